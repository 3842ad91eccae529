// Plain records of the results store: a task, an item as one output call hands it over, a
// collector run, and what a query answers. Texts are UTF-8; times are local times in the form
// "YYYY-MM-DD HH:MM:SS" (empty = unknown).
#pragma once

#include <string>
#include <vector>

namespace lorvik::store {

struct TaskRecord {
  std::string name;        // unique in the store
  int taskNumber = 0;      // the task list's ID
  std::string conditions;  // the search conditions, '#'-separated
};

struct ItemRecord {
  std::string link;  // unique per task
  std::string title;
  std::string source;
  std::string siteName;  // from the site classifier; empty when not classified
  int siteCategory = 0;
  std::string publishTime;
  std::string searchTime;  // when this collector saw it
  std::string engine;
  double score = 0.0;
  std::string label;   // "正面", "中性" or "负面"
  int scoreWords = 0;  // sentiment-dictionary words the score came from; 0 = unscored
  std::string matchedWords;
  long long clicks = 0;
  long long replies = 0;
  int sameNews = 0;
  std::string repostFile;  // repost list below result/, empty = none
  int gatherId = 0;        // the collector that saw it
};

// The items of one task handed over by one output call.
struct ItemBatch {
  TaskRecord task;
  std::vector<ItemRecord> items;
};

struct RunRecord {
  long long id = 0;  // 0 until the store has recorded the run
  int gatherId = 0;
  std::string started;
  std::string ended;  // empty while running
  long long pagesFetched = 0;
  long long requestsFailed = 0;
  long long rowsNew = 0;  // items this run stored first
  std::string exitState = "running";
};

// An item as the store holds it.
struct StoredItem {
  std::string taskName;
  ItemRecord item;  // gatherId: the collector that found it first
  std::string firstSearch;
  std::string lastSearch;
};

// Which items a query answers: one task or all, items seen (between their first and last
// search) at some time from seenFrom to seenTo, only items first seen at or after
// firstSeenSince. Times canonical; empty = no limit.
struct ItemQuery {
  std::string taskName;  // empty = all tasks
  std::string seenFrom;
  std::string seenTo;
  std::string firstSeenSince;
};

}  // namespace lorvik::store
