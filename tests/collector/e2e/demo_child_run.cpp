#include "demo_child_run.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

#include "platform/clock.h"
#include "core/process_state.h"
#include "run/collector_run.h"

namespace lorvik::collector::e2e {

namespace {

bool port_answers(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::vector<TaskRecord> word_tasks(int count) {
  const char* const words[] = {"环保", "教育", "医疗", "交通", "能源",
                               "体育", "旅游", "科技", "农业", "金融"};
  std::vector<TaskRecord> tasks;
  for (int i = 0; i < count; ++i)
    tasks.push_back(
        task(2 + i, "任务" + std::to_string(i), std::string(words[i % 10]) + (i >= 10 ? " 城市" : "")));
  return tasks;
}

DemoChildRun run_collector_child(test::TempProgramFolder& folder, const demo::DemoEngineOptions& options) {
  DemoChildRun run;
  const pid_t child = ::fork();
  if (child == 0) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    while (!port_answers(options.port)) ::usleep(10000);
    folder.enter();
    reset_globals();
    platform::FakeClock clock(std::time(nullptr));
    platform::set_clock(&clock);
    ::_exit(collector_main());
  }
  demo::DemoEngine engine(options);
  if (!engine.start()) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    run.error = engine.error();
    return run;
  }
  int status = 0;
  ::wait4(child, &status, 0, &run.usage);
  run.stats = engine.stats();
  engine.stop();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.error = "the collector run failed";
  return run;
}

}  // namespace lorvik::collector::e2e
