/* Compiled as C: the public header works without C++ and the exports link by their plain names.
   Runs in the program folder, whose dict/ the build wrote. */
#include <stdio.h>
#include <string.h>

#include "LorvikTWE.h"

int main(void) {
  /* "北京上海北京经济发展" in GBK */
  static const char text[] =
      "\xB1\xB1\xBE\xA9\xC9\xCF\xBA\xA3\xB1\xB1\xBE\xA9\xBE\xAD\xBC\xC3\xB7\xA2\xD5\xB9";
  KeywordRecord* records = NULL;
  int n = -1;
  int failures = 0;
  bool ready = Lorvik_TWE_Init();
  if (!ready) {
    fprintf(stderr, "C API check: Lorvik_TWE_Init failed\n");
    return 1;
  }
  records = Lorvik_TWE_Perform(text, 5, &n);
  if (records == NULL || n < 1 || n > 5) {
    failures++;
  } else {
    if (strcmp(records[0].text, "\xB1\xB1\xBE\xA9") != 0 || records[0].weight != 1.0 ||
        records[0].occurrences != 2)
      failures++;
    if (Lorvik_TWE_Finger(text) != Lorvik_TWE_Finger2(records, n)) failures++;
  }
  Lorvik_TWE_Free(records);
  if (Lorvik_TWE_Finger2(NULL, 3) != 0) failures++;
  Lorvik_TWE_Exit();
  if (Lorvik_TWE_Perform(text, 5, &n) != NULL) failures++;
  if (failures) fprintf(stderr, "C API check: %d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
