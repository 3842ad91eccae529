/*
 * Keeps the test factories in a name-ordered map filled during static initialisation, then builds
 * and runs one class or the whole set, giving QtTest the program name and the arguments left over.
 */
#include "qtest_registry.h"

#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace lorvik::test {

namespace {

// The map is built on first use, so registrations from other files' static initialisers find it
// ready.
std::map<std::string, QtTestFactory>& registry() {
  static std::map<std::string, QtTestFactory> classes;
  return classes;
}

}  // namespace

int register_qtest(const char* name, QtTestFactory factory) {
  registry()[name] = std::move(factory);
  return 0;
}

int run_qtests(int argc, char** argv) {
  std::vector<char*> rest{argv[0]};
  std::string only;
  if (argc > 1 && argv[1][0] != '-') {
    only = argv[1];
    for (int i = 2; i < argc; ++i) rest.push_back(argv[i]);
  } else {
    for (int i = 1; i < argc; ++i) rest.push_back(argv[i]);
  }
  if (!only.empty() && registry().count(only) == 0) {
    std::fprintf(stderr, "no test class %s; the classes are:\n", only.c_str());
    for (const auto& entry : registry()) std::fprintf(stderr, "  %s\n", entry.first.c_str());
    return 2;
  }
  int status = 0;
  for (const auto& [name, factory] : registry()) {
    if (!only.empty() && name != only) continue;
    const std::unique_ptr<QObject> test = factory();
    // OR keeps a failure: results 1 and 2 give 3.
    status |= QTest::qExec(test.get(), static_cast<int>(rest.size()), rest.data());
  }
  return status;
}

}  // namespace lorvik::test
