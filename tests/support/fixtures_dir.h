// Where the recorded third-party pages are: LORVIK_FIXTURES_DIR from the environment when it is
// set (a checkout that does not sit beside them), else the folder beside the source tree that the
// build names. Every suite that reads recorded pages asks here and skips with this message when
// the folder is absent.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lorvik::test {

inline std::filesystem::path fixtures_dir() {
  const char* fromEnvironment = std::getenv("LORVIK_FIXTURES_DIR");
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
#ifdef LORVIK_FIXTURES_DIR
  return LORVIK_FIXTURES_DIR;
#else
  return "../shared/fixtures";
#endif
}

// The sub-folder (e.g. "serp", "pages", "sentiment") of the fixtures, or empty when it is absent.
inline std::filesystem::path fixtures_subdir(const std::string& name) {
  const std::filesystem::path folder = fixtures_dir() / name;
  std::error_code error;
  return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

inline std::string fixtures_missing_message(const std::string& name) {
  return "recorded data not found: " + (fixtures_dir() / name).string() +
         " (set LORVIK_FIXTURES_DIR to the fixtures folder)";
}

}  // namespace lorvik::test

// Skips the current test with a clear message when the fixtures sub-folder is absent.
#define LORVIK_REQUIRE_FIXTURES(name)                                 \
  do {                                                                \
    if (::lorvik::test::fixtures_subdir(name).empty())                \
      GTEST_SKIP() << ::lorvik::test::fixtures_missing_message(name); \
  } while (0)
