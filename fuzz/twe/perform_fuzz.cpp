// Fuzzes keyword extraction and the fingerprint over arbitrary bytes with the real dictionary.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LorvikTWE.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The library reads ./dict/ of the program folder the build laid out.
  if (chdir(LORVIK_APP_DIR) != 0 || !Lorvik_TWE_Init()) {
    std::fprintf(stderr, "perform_fuzz: no dictionary in %s/dict\n", LORVIK_APP_DIR);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // cut at the first zero byte
  int n = 0;
  const int count = size > 0 ? 1 + data[0] % 12 : 10;
  KeywordRecord* records = Lorvik_TWE_Perform(text.c_str(), count, &n);
  if (!records || n < 0 || n > count) std::abort();
  for (int i = 0; i < n; ++i) {
    if (records[i].text[255] != '\0' || records[i].padding != 0) std::abort();
  }
  (void)Lorvik_TWE_Finger2(records, n);
  Lorvik_TWE_Free(records);
  (void)Lorvik_TWE_Finger(text.c_str());
  return 0;
}
