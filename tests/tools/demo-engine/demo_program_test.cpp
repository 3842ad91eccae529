// The program lorvik-demo-engine: prints its address, ends by itself after --max-requests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "demo_engine.h"
#include "run_capture.h"

namespace lorvik::demo {

using namespace lorvik::test;

namespace {

// A port that was free a moment ago.
int free_port() {
  // Port 0 lets the system choose. The probe stops listening when it goes out of scope, which
  // leaves the port free for the program, though nothing reserves it in between. A return of 0
  // means that no port was found, and the caller asserts against it.
  lorvik::demo::DemoEngineOptions options;
  options.port = 0;
  lorvik::demo::DemoEngine probe(options);
  if (!probe.start()) return 0;
  return probe.port();
}

}  // namespace

TEST(DemoEngineProgram, EndsAfterMaxRequestsAndReportsItsCounters) {
  const int port = free_port();
  ASSERT_GT(port, 0);
  CapturedRun run;
  // run_and_capture returns only when the program has ended, so it needs a thread of its own while
  // the requests are sent from here.
  std::thread program([&] {
    run = run_and_capture(
        {LORVIK_DEMO_ENGINE_PROGRAM, "--port", std::to_string(port), "--max-requests", "2", "--seed", "5"},
        ".", 20);
  });
  int answered = 0;
  // The program may not be listening yet, so a failed request is tried again after 20 ms. The loop
  // ends at two answers, the limit given to the program.
  for (int attempt = 0; attempt < 200 && answered < 2; ++attempt) {
    httplib::Client client("127.0.0.1", port);
    auto result = client.Get("/s?q=%CB%AE&field=title&page=0");
    if (result && result->status == 200) {
      ++answered;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // run is written by the thread and may be read only after this join.
  program.join();
  EXPECT_EQ(answered, 2);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("listening on http://127.0.0.1:" + std::to_string(port) + "/"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("requests=2\nsearch=2\n"), std::string::npos) << run.output;
}

TEST(DemoEngineProgram, RejectsBadOptions) {
  // The first two options get a value that is no number, and the third does not exist.
  for (const char* option : {"--port", "--delay-ms", "--bogus"}) {
    CapturedRun run = run_and_capture({LORVIK_DEMO_ENGINE_PROGRAM, option, "x"}, ".", 10);
    EXPECT_EQ(run.exitCode, 2) << option << run.output;
    EXPECT_NE(run.output.find("usage:"), std::string::npos);
  }
}

}  // namespace lorvik::demo
