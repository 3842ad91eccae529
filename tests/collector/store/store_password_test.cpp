// A PostgreSQL server that asks for a password: dbpwd, the password file and PGPASSWORD each
// let the store in, a wrong one does not, and no message, log or console line shows it.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "pg_server.h"
#include "program_folder.h"
#include "run_capture.h"
#include "store/results_store.h"

namespace lorvik::store {
namespace {

namespace e2e = collector::e2e;

// The colon and backslash have a meaning in password files, and the quotes and backslash in
// connection strings. It holds no '<' or '&', so it can stand in XML text unescaped.
const std::string kPassword = "Pw:with'quote\"semi;colon\\back";

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    // The old value is copied because setenv may invalidate the pointer from getenv. The flag
    // tells a variable that was unset from one that was set but empty.
    if (const char* old = ::getenv(name)) previous_ = old, hadValue_ = true;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (hadValue_)
      ::setenv(name_, previous_.c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::string previous_;
  bool hadValue_ = false;
};

// One password-protected server serves the whole suite, so what one test stores is still there for
// the next. Missing server programs leave the pointer null and skip the tests, while a failed
// start is kept as text and fails each of them in SetUp.
class PasswordStore : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (test::PgServer::binaries().empty()) return;
    server = new test::PgServer(kPassword);
    if (!server->start()) startError = server->error();
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    // This check comes before anything else because settings() dereferences the pointer.
    if (!server) GTEST_SKIP() << "PostgreSQL server programs not installed (initdb, pg_ctl)";
    ASSERT_TRUE(startError.empty()) << startError;
  }

  StoreSettings settings(const std::string& password) const {
    return store_settings("postgresql", server->socket_folder(), "postgres", test::PgServer::kUser, password);
  }

  // false with the store's message when it cannot record a run.
  static bool reaches(const StoreSettings& s, std::string& message) {
    // Success needs a recorded run, not just a store object, so each success adds a run to the
    // shared database. Without a store object the message comes from the factory's error.
    std::string error;
    auto store = make_results_store(s, error);
    RunRecord run;
    const bool ok = store && store->begin_run(run);
    message = store ? store->error() : error;
    return ok;
  }

  static test::PgServer* server;
  static std::string startError;
  test::TempProgramFolder folder;
};

test::PgServer* PasswordStore::server = nullptr;
std::string PasswordStore::startError;

TEST_F(PasswordStore, EachWayOfGivingThePasswordLetsTheStoreIn) {
  std::string message;
  EXPECT_TRUE(reaches(settings(kPassword), message)) << "dbpwd: " << message;
  {
    // The password file: host:port:database:user:password, ':' and '\' escaped.
    std::string escaped;
    // For example, a:b\c becomes a\:b\\c, so the colon is not read as the end of a field.
    for (char c : kPassword) {
      if (c == ':' || c == '\\') escaped += '\\';
      escaped += c;
    }
    const std::string file = folder.file("pgpass");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a connection reads it. The mode set next matters too: libpq ignores a password file that
    // group or others can access.
    std::ofstream(file) << "*:*:*:" << test::PgServer::kUser << ":" << escaped << "\n";
    ::chmod(file.c_str(), 0600);
    // The enclosing block ends this setting before the PGPASSWORD case, which could otherwise
    // succeed through the file.
    ScopedEnvironment passfile("PGPASSFILE", file);
    EXPECT_TRUE(reaches(settings(""), message)) << "password file: " << message;
  }
  {
    ScopedEnvironment variable("PGPASSWORD", kPassword);
    EXPECT_TRUE(reaches(settings(""), message)) << "PGPASSWORD: " << message;
  }
}

TEST_F(PasswordStore, AWrongPasswordIsRefusedWithoutShowingIt) {
  // Points libpq at a missing file, so that a password file in the user's home cannot supply a
  // password and let the last check in.
  ScopedEnvironment noFile("PGPASSFILE", folder.file("no-such-file"));
  const std::string wrong = "wrong-Secret-42";
  std::string message;
  EXPECT_FALSE(reaches(settings(wrong), message));
  // The message still has to name the password as the cause, while the checks after it make sure
  // that neither the wrong nor the right one is quoted.
  EXPECT_NE(message.find("password"), std::string::npos) << message;
  EXPECT_EQ(message.find(wrong), std::string::npos) << message;
  EXPECT_EQ(message.find(kPassword), std::string::npos) << message;
  EXPECT_EQ(describe(settings(wrong)).find(wrong), std::string::npos);
  // No password anywhere: refused too (the server really asks).
  EXPECT_FALSE(reaches(settings(""), message));
}

// A collector run with dbpwd in its configuration stores its rows and never prints or logs it.
TEST_F(PasswordStore, TheCollectorNeverShowsDbpwd) {
  demo::DemoEngineOptions options;
  options.port = 0;
  options.seed = 31;
  options.pages = 1;
  options.itemsPerPage = 5;
  demo::DemoEngine engine(options);
  ASSERT_TRUE(engine.start()) << engine.error();
  test::TempProgramFolder program(true);
  e2e::write_engines(program, {{9, engine.port()}});
  e2e::write_tasks(program, {e2e::task(2, "环保任务", "环保")});
  e2e::write_config(program, e2e::Settings{});
  const std::string& password = kPassword;  // XML text carries it as it is
  std::string xml = program.read("serverconfig.xml");
  const std::string marker = "<!-- e2e -->";
  // The marker comes from e2e::write_config, which therefore runs first; were it missing, replace
  // would throw std::out_of_range. It is kept, with the keys placed right behind it.
  xml.replace(xml.find(marker), marker.size(),
              marker + "<dbservertype>postgresql</dbservertype><dbservername>" + server->socket_folder() +
                  "</dbservername><dbname>postgres</dbname><dbuser>" + test::PgServer::kUser +
                  "</dbuser><dbpwd>" + password + "</dbpwd>");
  program.write("serverconfig.xml", xml);

  const test::CapturedRun run = test::run_and_capture({LORVIK_COLLECTOR_PROGRAM}, program.path(), 120);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find(password), std::string::npos);
  const std::string log = e2e::run_log(program);
  // Shows that the password did reach the program, so its absence from the log means something.
  EXPECT_NE(log.find("password set"), std::string::npos) << log;
  EXPECT_EQ(log.find(password), std::string::npos);
  std::vector<StoredItem> items;
  std::string error;
  auto store = make_results_store(settings(password), error);
  ASSERT_TRUE(store && store->query_items({}, items)) << (store ? store->error() : error);
  // The query has no task filter, so the counts match only while no other test of this suite
  // stores items; reaches() adds runs alone.
  EXPECT_EQ(items.size(), e2e::report_rows(program, "环保任务").size());
  // Keeps the comparison above from passing as 0 == 0.
  EXPECT_FALSE(items.empty());
}

}  // namespace
}  // namespace lorvik::store
