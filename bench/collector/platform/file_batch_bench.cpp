// The crash-safe write of one output call's files (nine repost lists of 5 KB and a 30 KB
// report, as in a whole run), in the system's temporary folder: CPU time of the writing thread
// and wall time per batch, on a quiet disk and while another writer fills the same file system
// with unwritten data (a download, a database, a build beside the collector).
//
// Batch: write_files_atomically as shipped (writeback of every file started, then each file
// synced alone). WholeFileSystemFlush: the same steps with one syncfs for the batch in place of
// the per-file syncs, the way the batch was synced before; it waits for the other writer's data.
//
// Four runs of eight batches each on the 15-core machine, ext4 without a journal, load average
// 1-3, per batch:
//   quiet:                      Batch cpu 1.5-1.9 ms, wall 3.3-3.6 ms;
//                               WholeFileSystemFlush cpu 1.1-1.2 ms, wall 3.0-3.5 ms (103 ms in
//                               the run where other programs had just written)
//   beside the other writer:    Batch cpu 1.1-1.8 ms, wall 3.0-4.6 ms;
//                               WholeFileSystemFlush cpu 1.9-2.3 ms, wall 316-506 ms
// Three runs on an ext4 with a journal (the usual kind; an image file on the same disk):
//   quiet:                      Batch cpu 1.0-1.4 ms, wall 5-30 ms;
//                               WholeFileSystemFlush cpu 1.1 ms, wall 3.8-4.3 ms
//   beside the other writer:    Batch cpu 1.3-1.4 ms, wall 4.2-5.0 ms;
//                               WholeFileSystemFlush cpu 1.3-1.6 ms, wall 352-606 ms
// The per-file syncs cost some CPU on a quiet disk without a journal; one flush of the whole file system
// makes every output call wait for everybody's data.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/filesystem.h"
#include "program_folder.h"

namespace {

namespace fs = std::filesystem;
using lorvik::test::TempProgramFolder;

constexpr int kLists = 9;
constexpr std::size_t kListBytes = 5000;
constexpr std::size_t kReportBytes = 30000;

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::vector<lorvik::platform::FileWrite> batch_files(const TempProgramFolder& folder, int round) {
  std::vector<lorvik::platform::FileWrite> files;
  for (int i = 0; i < kLists; ++i)
    files.push_back({folder.file("lists/" + std::to_string(round) + "_" + std::to_string(i) + ".xls"),
                     std::string(kListBytes, 'r')});
  files.push_back({folder.file("report.xls"), std::string(kReportBytes, 'w')});
  return files;
}

// The same steps as the shipped batch, with one syncfs of the whole file system for the data.
bool write_with_one_flush(const std::vector<lorvik::platform::FileWrite>& files) {
  std::vector<int> fds;
  bool ok = true;
  for (const auto& f : files) {
    const std::string temporary = f.gbkPath + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ok = ok && fd >= 0 &&
         ::write(fd, f.content.data(), f.content.size()) == static_cast<ssize_t>(f.content.size());
    fds.push_back(fd);
  }
  ok = ok && !fds.empty() && ::syncfs(fds.front()) == 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (fds[i] >= 0) ::close(fds[i]);
    ok = ok && ::rename((files[i].gbkPath + ".tmp").c_str(), files[i].gbkPath.c_str()) == 0;
  }
  for (const std::string& folder : {fs::path(files.front().gbkPath).parent_path().string(),
                                    fs::path(files.back().gbkPath).parent_path().string()}) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  return ok;
}

// Writes into a file of its own without syncing, so the file system always holds unwritten data.
class OtherWriter {
 public:
  explicit OtherWriter(const std::string& path) : path_(path) {
    thread_ = std::thread([this] {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0) return;
      const std::string block(1 << 20, 'd');
      std::size_t written = 0;
      while (!stop_.load()) {
        if (::write(fd, block.data(), block.size()) <= 0) break;
        written += block.size();
        if (written >= (std::size_t{1} << 30)) {  // keep the file at most 1 GB
          ::ftruncate(fd, 0);
          ::lseek(fd, 0, SEEK_SET);
          written = 0;
        }
      }
      ::close(fd);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // some data waiting already
  }
  ~OtherWriter() {
    stop_.store(true);
    thread_.join();
    ::unlink(path_.c_str());
  }

 private:
  std::string path_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

template <typename Write>
void run_batches(benchmark::State& state, bool besideOtherWriter, Write write) {
  TempProgramFolder folder;
  fs::create_directories(folder.file("lists"));
  std::unique_ptr<OtherWriter> other;
  if (besideOtherWriter) other = std::make_unique<OtherWriter>(folder.file("other.bin"));
  int round = 0;
  double cpuMs = 0;
  for (auto _ : state) {
    const auto files = batch_files(folder, round++);
    const double before = thread_cpu_ms();
    if (!write(files)) {
      state.SkipWithError("a file of the batch was not written");
      break;
    }
    cpuMs += thread_cpu_ms() - before;
  }
  state.counters["cpu_ms_per_batch"] = cpuMs / static_cast<double>(round);
}

void Batch(benchmark::State& state) {
  run_batches(state, state.range(0) == 1, [](const std::vector<lorvik::platform::FileWrite>& files) {
    for (bool ok : lorvik::platform::write_files_atomically(files))
      if (!ok) return false;
    return true;
  });
}
void WholeFileSystemFlush(benchmark::State& state) {
  run_batches(state, state.range(0) == 1, write_with_one_flush);
}

// Arg 0: quiet disk; 1: beside the other writer.
BENCHMARK(Batch)->Arg(0)->Arg(1)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WholeFileSystemFlush)->Arg(0)->Arg(1)->Iterations(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
