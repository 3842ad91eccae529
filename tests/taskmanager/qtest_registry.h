// One test program for all QtTest classes of the task manager: each test file registers its class
// with LORVIK_QTEST, and the program runs the class named by its first argument (every class
// when there is none), passing the remaining arguments to QtTest.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace lorvik::test {

using QtTestFactory = std::function<std::unique_ptr<QObject>()>;

// Adds a test class under its name; returns a value only so registration can happen at start-up.
int register_qtest(const char* name, QtTestFactory factory);

// Runs the named class (or all, in name order); the exit status of QTest::qExec, or 2 for an
// unknown name.
int run_qtests(int argc, char** argv);

}  // namespace lorvik::test

#define LORVIK_QTEST(Class)                                \
  [[maybe_unused]] static const int lorvik_qtest_##Class = \
      lorvik::test::register_qtest(#Class, [] { return std::make_unique<Class>(); });
