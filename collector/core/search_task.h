// A search task as loaded from the task list, with its run state, and the task list itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/hash_dictionary.h"
#include "core/single_engine_result.h"

namespace lorvik::collector {

constexpr int kRecordLimit = 10000;  // report rows per task and run
constexpr int kReportColumns = 14;

using ReportRow = std::array<std::string, kReportColumns>;

struct SortPair {
  int row = -1;
  int time = -1;
};

struct OrigalQueryResult {
  int taskId = 0;
  std::string taskName;  // TOPICNAME, at most 99 bytes
  std::string reservedText1, reservedText2;
  int reserved1 = 0;
  std::string engineTypes;  // ENGINETYPE, at most 51 bytes
  int recordLimit = kRecordLimit;
  int reserved2 = 0;
  std::string keywordListA = "##";  // negative words (read by judging)
  std::string keywordListB = "##";
  std::string keywordListC = "##";  // positive words (read by judging)
  std::string searchConditions;     // TOPICTEXT, at most 1999 bytes, "#"-separated
  int state = 0;                    // 1 = enabled
  int fixedSite = 0;                // GATHERTYPE 1 = fixed-site task
  int nextPageCount = 0;
  int reserved3 = 0;
  std::string filterList;   // "#" + FILTERDICT + "#", blanks as "#"
  std::string keywordList;  // "#" + conditions + "#", blanks as "#"
  int filterMatcherIndex = 0;
  int acceptedItems = 0;  // items accepted in this pass
  int engineSlotCount = 0;
  int duplicateItems = 0;
  int newRows = 0;                                // new report rows of this pass
  std::vector<SingleEngineResult> engineResults;  // engine count + 1 slots
  HashDictionary linkDictionary;
  HashDictionary titleDictionary;
  int itemsExamined = 0;
  int rowsWritten = 0;
  int waitInterval = 0;   // seconds
  int remainingWait = 0;  // seconds
  int lastCheckTime = 0;  // seconds since 1970
  int pagePassCounter = 1;
  std::string reportFileName;
  std::string fileSafeName;           // the task's name in its report and repost folder names, unique
  bool reportPending = false;         // the rows in memory are not yet in the report file
  std::vector<ReportRow> reportRows;  // grows up to kRecordLimit
  int rowCount = 0;
  std::vector<SortPair> sortTable;  // grows with the rows
  int collectionPeriod = 0;         // GATHERDAYNUM * 86400
  int searchField = 1;              // SEARCHFIELD
  int longestFilterWord = 0;
};

struct SearchTaskList {
  int enabledCount = 0;
  int reserved = 0;
  int capacity = 0;                      // max_searchtask_num
  std::vector<int16_t> slotFlags;        // capacity + 1 flags: -1 free, 1 in use
  std::vector<OrigalQueryResult> tasks;  // capacity + 1 records
};

}  // namespace lorvik::collector
