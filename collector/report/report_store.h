// The collector's side of the results store: the run is recorded at start-up, every output call
// hands the report rows it added to the store (texts converted from GBK to UTF-8 here), and the
// end of the run settles what never reached the store. A failing store never stops the run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/member_engine.h"
#include "core/search_task.h"

namespace lorvik::collector {

// What a report row does not carry but the store keeps, gathered when the row is made.
struct StoredRowDetails {
  std::string siteName;  // GBK
  int siteCategory = 0;
  double score = 0.0;
  int scoreWords = 0;
  std::string matchedWords;  // GBK, the content-match words
};

// Opens the store of the configuration's db keys and records the run's start (logged once when
// it fails; the rows then wait for the first output call that reaches it).
void store_start_run();

// Stores the report rows from firstRow on (details[i] belongs to row firstRow + i). Answers how
// many of them the store did not know before; while the store fails, all of them.
int store_report_rows(const OrigalQueryResult& task, const MemberEngine& engine, std::size_t firstRow,
                      const std::vector<StoredRowDetails>& details);

// Records the end of the run; exitCode, or 3 when some rows never reached the store.
int store_finish_run(const char* exitState, int exitCode);

// Drops the store session (tests run the stages in one process).
void store_reset();

}  // namespace lorvik::collector
