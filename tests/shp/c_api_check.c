/* Compiled as C: the public header works without C++ and the exports link by their plain names. */
#include <stdio.h>
#include <string.h>

#include "LorvikSHP.h"

int main(void) {
  static const char page[] =
      "<html><head><title>C caller</title></head><body><p>Body text, from C.</p></body></html>";
  void* handle = Lorvik_SHP_Create(page, (int32_t)(sizeof page - 1), "http://127.0.0.1/");
  char* text = NULL;
  int32_t seconds = -1;
  int failures = 0;
  if (handle == NULL) return 1;
  if (!Lorvik_SHP_GetTitle(handle, NULL, &text) || strcmp(text, "C caller") != 0) failures++;
  Lorvik_SHP_Free(handle, &text);
  if (!Lorvik_SHP_GetMainText(handle, &text) || strstr(text, "Body text, from C.") == NULL) failures++;
  Lorvik_SHP_Free(handle, &text);
  if (text != NULL) failures++;
  if (!Lorvik_SHP_GetPublishTime(handle, &seconds) || seconds != 0) failures++;
  Lorvik_SHP_Destroy(handle);
  if (failures) fprintf(stderr, "C API check: %d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
