#include "store/store_session.h"

namespace lorvik::store {

StoreSession::StoreSession(std::unique_ptr<ResultsStore> store, int gatherId, std::string openError)
    : store_(std::move(store)), openError_(std::move(openError)) {
  run_.gatherId = gatherId;
}

bool StoreSession::start(const std::string& startTime) {
  run_.started = startTime;
  return ensure_run();
}

bool StoreSession::ensure_run() {
  if (!store_) {
    error_ = openError_;
    return openError_.empty();
  }
  if (run_.id != 0) return true;
  if (store_->begin_run(run_)) return true;
  error_ = store_->error();
  return false;
}

std::size_t StoreSession::waiting_items() const {
  std::size_t count = 0;
  for (const ItemBatch& batch : waiting_) count += batch.items.size();
  return count;
}

// Writes every waiting batch in one transaction; the last batch is this call's when outcome is
// given, and its new items are counted there.
bool StoreSession::flush(OutputOutcome* outcome) {
  if (!ensure_run()) return false;
  if (waiting_.empty()) return true;
  std::vector<std::vector<bool>> isNew;
  if (!store_->store_items(run_, waiting_, isNew)) {
    error_ = store_->error();
    return false;
  }
  if (outcome)
    for (bool fresh : isNew.back()) outcome->newItems += fresh ? 1 : 0;
  waiting_.clear();
  return true;
}

OutputOutcome StoreSession::output(ItemBatch batch, long long pagesFetched, long long requestsFailed) {
  OutputOutcome outcome;
  run_.pagesFetched = pagesFetched;
  run_.requestsFailed = requestsFailed;
  if (!enabled()) {
    outcome.stored = true;
    outcome.newItems = static_cast<int>(batch.items.size());
    return outcome;
  }
  waiting_.push_back(std::move(batch));
  outcome.stored = flush(&outcome);
  if (!outcome.stored) outcome.error = error_;
  return outcome;
}

StoreSession::FinishOutcome StoreSession::finish(const std::string& endTime, const std::string& exitState,
                                                 long long pagesFetched, long long requestsFailed) {
  FinishOutcome outcome;
  if (!enabled()) return outcome;
  run_.pagesFetched = pagesFetched;
  run_.requestsFailed = requestsFailed;
  if (!flush(nullptr)) {
    outcome.allStored = false;
    outcome.endRecorded = false;
    return outcome;
  }
  run_.ended = endTime;
  run_.exitState = exitState;
  if (!store_->end_run(run_)) {
    error_ = store_->error();
    outcome.endRecorded = false;
  }
  return outcome;
}

}  // namespace lorvik::store
