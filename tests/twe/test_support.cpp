/*
 * Gives the keyword tests their text conversion, scratch files, child processes and tiny
 * dictionary. build_tiny_dictionary writes the word table out as source lists and has
 * run_dict_builder turn them into dictionary files, so tests know each df they put in. run_program
 * sends a child's output to files in a TempDir and reads them back once the child has ended. A
 * child that cannot be started or is killed by a signal shows as status -1, while a failed
 * write_file throws.
 */
#include "test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/encoding.h"

extern char** environ;

namespace lorvik::twe {

std::string to_gbk(const std::string& utf8) { return platform::utf8_to_gbk(utf8); }
std::string to_utf8(const std::string& gbk) { return platform::gbk_to_utf8(gbk); }

TempDir::TempDir() {
  std::random_device seed;
  // The process id keeps test programs running side by side apart, and the random number does so
  // for several folders of one process.
  path_ = std::filesystem::temp_directory_path() /
          ("twe-test-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, since an exception leaving a
  // destructor would end the program.
  std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

const std::vector<TinyWord>& tiny_words() {
  // Some entries are there for longest-match cases: "中国" begins "中国人", and "甲乙丙" passes through
  // "甲乙", which is no word, so a broken match falls back to "甲".
  static const std::vector<TinyWord> words = {
      {"中国", "ns", 999}, {"中国人", "n", 100}, {"北京", "ns", 99}, {"上海", "ns", 199},
      {"经济", "n", 5000}, {"发展", "vn", 3000}, {"科技", "n", 800}, {"创新", "v", 400},
      {"市场", "n", 2000}, {"甲", "n", 5},       {"甲乙丙", "n", 5}, {"人", "n", 1},
      {"因为", "c", 5},    {"事情", "n", 50},    {"天津", "ns", 0},  {"城市", "n", 600},
  };
  return words;
}

int run_dict_builder(const std::vector<std::string>& args) {
  std::vector<std::string> all = {TWE_DICTBUILD_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv wants writable char pointers, so they point into the copies in all, which must not grow
  // or change after this loop.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// args[0] must be the program's path, because posix_spawn does not search PATH.
ProgramRun run_program(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  ProgramRun run;
  TempDir folder;
  const std::string outPath = (folder.path() / "out").string();
  const std::string errPath = (folder.path() / "err").string();
  std::vector<std::string> all = args;
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = environment;
  // The inherited entries come after the caller's, so a lookup that takes the first match, as
  // glibc's getenv does, finds the caller's value for a repeated name.
  for (char** e = environ; *e; ++e) env.push_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With files instead of pipes the child cannot block on a full pipe, so waiting first and
  // reading afterwards works for output of any length.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return run;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read only after waitpid, when the output is complete, and before folder's destructor removes
  // the files on return.
  run.out = read_file(outPath);
  run.err = read_file(errPath);
  return run;
}

int build_tiny_dictionary(const std::filesystem::path& dictDir) {
  // The lists go beside the result: for a dictDir ending in "dict" the folder is "dict-sources".
  const std::filesystem::path sources = dictDir.parent_path() / (dictDir.filename().string() + "-sources");
  std::filesystem::create_directories(sources);
  std::string words;
  std::string idf;
  char line[128];
  for (const TinyWord& w : tiny_words()) {
    words += std::string(w.text) + " 10 " + w.pos + "\n";
    // IDF is ln(total / df): df 999 gives ln(1088899 / 999), about 6.994, and twelve decimals are
    // enough to recover 999 from it. A df of 0 gets no line, which also avoids dividing by zero.
    if (w.df > 0) {
      std::snprintf(line, sizeof line, " %.12f\n", std::log(static_cast<double>(kTinyTotal) / w.df));
      idf += w.text + std::string(line);
    }
  }
  write_file(sources / "dict.txt", words);
  write_file(sources / "idf.txt", idf);
  // This stop word is also in tiny_words(), so the lists hold a word that is both.
  write_file(sources / "stop.txt", "事情\n");
  write_file(sources / "user.txt", "# none\n");
  const std::string data = std::string(LORVIK_SOURCE_DIR) + "/data/twe";
  return run_dict_builder({"--words", (sources / "dict.txt").string(), "--idf",
                           (sources / "idf.txt").string(), "--data", data, "--stopwords",
                           (sources / "stop.txt").string(), "--userdict", (sources / "user.txt").string(),
                           "--out", dictDir.string()});
}

std::filesystem::path real_dict_dir() { return std::filesystem::path(LORVIK_APP_DIR) / "dict"; }

}  // namespace lorvik::twe
