// The collector's dictionary loader and judge stage, driven with one task of one engine slot.
#include "collector_scoring.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>

#include "core/limits.h"
#include "core/member_engine.h"
#include "core/search_task.h"
#include "judge/judging.h"
#include "judge/judging_dictionary.h"
#include "platform/encoding.h"
#include "platform/filesystem.h"
#include "setup/dofile.h"

namespace lorvik::sentiment_eval {

using namespace lorvik::collector;

namespace {

constexpr int kSearchFieldAny = 2;

// An anonymous in-memory file holding bytes, so the collector's loader (which reads a path) can
// read the unscrambled dictionary without it ever touching the disk.
class MemoryFile {
 public:
  // write may take fewer bytes than offered, hence the loop. On failure the descriptor is closed
  // and set to -1, so ok() answers false and the destructor does not close it again.
  explicit MemoryFile(const std::string& bytes) : fd_(memfd_create("catetorydic.txt", MFD_CLOEXEC)) {
    std::size_t written = 0;
    while (fd_ >= 0 && written < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
      if (n <= 0) {
        ::close(fd_);
        fd_ = -1;
        break;
      }
      written += static_cast<std::size_t>(n);
    }
  }
  ~MemoryFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  // Opening this path gives a new file position at byte 0, although fd_ itself stands at the end
  // after the writes. It is valid only while this object lives.
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

}  // namespace

// Defined here so that the header needs none of the collector's types.
struct CollectorScorer::State {
  HashDictionary wordDic;
  std::array<HashDictionary, 3> prefixDics;
  AttributeOfDic attributes;
};

// The tables are set up with kDictionarySize, and the loader and the judge stage are told the same
// size; the three must stay equal.
CollectorScorer::CollectorScorer() : state_(std::make_unique<State>()) {
  Init_one_Dictionnary(state_->wordDic, kDictionarySize);
  for (HashDictionary& dic : state_->prefixDics) Init_one_Dictionnary(dic, kDictionarySize);
}

// Defaulted here, where State is complete; unique_ptr could not delete it from the header.
CollectorScorer::~CollectorScorer() = default;

bool CollectorScorer::load(const std::string& path, bool scrambled, std::string& error) {
  std::string bytes;
  if (!lorvik::platform::read_file(path, bytes)) {
    error = "cannot read the dictionary " + path;
    return false;
  }
  // The bytes are changed in place, so from here on both kinds of file are handled as a plain word
  // list.
  if (scrambled) scramble_bytes(bytes, data_file_key());
  MemoryFile plain(bytes);
  if (!plain.ok()) {
    error = "cannot hold the unscrambled dictionary in memory";
    return false;
  }
  // The loader is given a path, so plain must outlive this call. Its result is judged by the word
  // count alone.
  Load_Judging_Dictionnary(plain.path(), state_->wordDic, state_->prefixDics, kDictionarySize,
                           state_->attributes);
  if (state_->attributes.wordCount == 0) {
    error = "the dictionary " + path + " holds no word line" +
            (scrambled ? " (is it scrambled with this build's key?)" : "");
    return false;
  }
  return true;
}

int CollectorScorer::word_count() const { return state_->attributes.wordCount; }

// Builds one task with a single engine slot holding all texts as items, and runs the judge stage
// over it once. No texts give an empty result.
std::vector<double> CollectorScorer::score(const std::vector<std::string>& utf8Texts) const {
  OrigalQueryResult task;
  task.filterList = "##";
  task.longestFilterWord = 0;
  task.filterMatcherIndex = -1;
  task.searchField = kSearchFieldAny;
  task.engineResults.resize(1);
  SingleEngineResult& store = task.engineResults[0];
  for (const std::string& text : utf8Texts) {
    // Sized so that FIELD_SUMMARY is the last valid index; fields other than title and summary
    // stay empty.
    std::vector<std::string> fields(FIELD_SUMMARY + 1);
    fields[FIELD_TITLE] = lorvik::platform::utf8_to_gbk(text);
    fields[FIELD_SUMMARY] = fields[FIELD_TITLE];
    // mainTexts and items grow together, so an index means the same text in both and in the
    // returned scores.
    store.mainTexts.push_back(fields[FIELD_SUMMARY]);
    store.items.push_back(std::move(fields));
  }
  store.itemCount = static_cast<int>(store.items.size());
  std::vector<MemberEngine> engines(1);
  JudgingSingleOrigalQueryResult(task, engines, 1, state_->wordDic, kDictionarySize, state_->attributes, 0);
  // Takes one score per text, in input order; evaluate_file in main.cpp pairs them with labels by
  // index.
  return std::vector<double>(store.scores.begin(), store.scores.begin() + store.itemCount);
}

}  // namespace lorvik::sentiment_eval
