// The repost list of an item that carries a same-news list: the reposts are fetched, written as
// a list file under result/转载文章/, and the item's link then points at that file.
#pragma once

#include <string>
#include <vector>

#include "core/member_engine.h"
#include "core/search_task.h"

namespace lorvik::collector {

// The repost lists of one analyse call. add() fetches an item's list at once; write() then
// writes all lists together (one round of syncs instead of one per list), leaves alone a file
// that already holds the same rows, and points each item's same-news link at its file.
class RepostLists {
 public:
  // Called for an accepted item whose same-news count is above 1, before it is counted.
  void add(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store, int item);
  // Writes the lists added since the last call; the number of files actually rewritten.
  int write(SingleEngineResult& store);

  struct Pending {
    int item = 0;
    std::string fileName;
    std::string head;                      // the list up to the rows
    std::vector<std::string> rowStarts;    // each row up to its search-time cell
    std::string rowEnd;                    // every row from the engine-name cell on
    std::vector<std::string> searchTimes;  // of each row: when it was first found
    std::string textOnDisk;                // what the file held when the list was collected
  };

 private:
  std::vector<Pending> pending_;
};

// One list collected and written at once.
void collect_repost_list(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                         int item);

}  // namespace lorvik::collector
