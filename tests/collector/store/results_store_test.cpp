// Both results stores against real databases: first finder kept, items seen again updated,
// outside text stored as it is, queries, and a newer schema refused without a change.
#include <gtest/gtest.h>

#include "store/store_session.h"
#include "store_backends.h"

namespace lorvik::store {
namespace {

RunRecord run_of(ResultsStore& store, int gatherId) {
  RunRecord run;
  run.gatherId = gatherId;
  run.started = "2026-12-31 08:00:00";
  EXPECT_TRUE(store.begin_run(run)) << store.error();
  EXPECT_GT(run.id, 0);
  return run;
}

ItemBatch batch(const std::string& task, std::vector<ItemRecord> items) {
  ItemBatch b;
  b.task.name = task;
  b.task.taskNumber = 2;
  b.task.conditions = "交通 拥堵#地铁";
  b.items = std::move(items);
  return b;
}

const StoredItem* find(const std::vector<StoredItem>& items, const std::string& task,
                       const std::string& link) {
  for (const StoredItem& s : items)
    if (s.taskName == task && s.item.link == link) return &s;
  return nullptr;
}

class ResultsStoreTest : public StoreBackendTest {};

TEST_P(ResultsStoreTest, AnItemSeenAgainKeepsItsFirstFinderAndGetsItsNewCounts) {
  auto store = make_store();
  ASSERT_TRUE(store);
  RunRecord first = run_of(*store, 1);
  std::vector<std::vector<bool>> isNew;
  ASSERT_TRUE(
      store->store_items(first,
                         {batch("城市交通", {item("http://a/1", "地铁一号线", "2026-12-31 08:01:00", 1),
                                             item("http://a/2", "地铁二号线", "2026-12-31 08:01:00", 1)})},
                         isNew))
      << store->error();
  EXPECT_EQ(isNew, (std::vector<std::vector<bool>>{{true, true}}));
  EXPECT_EQ(first.rowsNew, 2);

  RunRecord second = run_of(*store, 2);
  ItemRecord again = item("http://a/2", "地铁二号线（更新）", "2026-12-31 09:30:00", 2);
  again.clicks = 999;
  again.replies = 55;
  again.sameNews = 6;
  // The same link in another task is that task's own item.
  ASSERT_TRUE(store->store_items(
      second,
      {batch("城市交通", {item("http://a/3", "地铁三号线", "2026-12-31 09:30:00", 2), again}),
       batch("食品安全", {item("http://a/2", "地铁二号线", "2026-12-31 09:30:00", 2)})},
      isNew))
      << store->error();
  EXPECT_EQ(isNew, (std::vector<std::vector<bool>>{{true, false}, {true}}));
  EXPECT_EQ(second.rowsNew, 2);
  second.ended = "2026-12-31 09:40:00";
  second.exitState = "finished";
  ASSERT_TRUE(store->end_run(second)) << store->error();

  std::vector<StoredItem> items;
  ASSERT_TRUE(store->query_items({}, items)) << store->error();
  ASSERT_EQ(items.size(), 4u);
  const StoredItem* seen = find(items, "城市交通", "http://a/2");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->item.gatherId, 1);
  EXPECT_EQ(seen->item.title, "地铁二号线");
  EXPECT_EQ(seen->firstSearch, "2026-12-31 08:01:00");
  EXPECT_EQ(seen->lastSearch, "2026-12-31 09:30:00");
  EXPECT_EQ(seen->item.clicks, 999);
  EXPECT_EQ(seen->item.replies, 55);
  EXPECT_EQ(seen->item.sameNews, 6);
  const StoredItem* other = find(items, "食品安全", "http://a/2");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->item.gatherId, 2);
  // Every field comes back as it went in.
  const StoredItem* full = find(items, "城市交通", "http://a/1");
  ASSERT_NE(full, nullptr);
  const ItemRecord expected = item("http://a/1", "地铁一号线", "2026-12-31 08:01:00", 1);
  EXPECT_EQ(full->item.source, expected.source);
  EXPECT_EQ(full->item.siteName, expected.siteName);
  EXPECT_EQ(full->item.siteCategory, expected.siteCategory);
  EXPECT_EQ(full->item.publishTime, expected.publishTime);
  EXPECT_EQ(full->item.engine, expected.engine);
  EXPECT_DOUBLE_EQ(full->item.score, expected.score);
  EXPECT_EQ(full->item.label, expected.label);
  EXPECT_EQ(full->item.scoreWords, expected.scoreWords);
  EXPECT_EQ(full->item.matchedWords, expected.matchedWords);
  EXPECT_EQ(full->item.repostFile, expected.repostFile);

  EXPECT_EQ(query_raw(settings(), "SELECT rows_new FROM runs WHERE gather_id = 2"), "2");
  EXPECT_EQ(query_raw(settings(), "SELECT exit_state FROM runs WHERE gather_id = 2"), "finished");
  EXPECT_EQ(query_raw(settings(), "SELECT count(*) FROM tasks"), "2");
}

TEST_P(ResultsStoreTest, OutsideTextIsStoredAsItIsAndNeverRunsAsSql) {
  auto store = make_store();
  ASSERT_TRUE(store);
  RunRecord run = run_of(*store, 1);
  const std::string hostileTask = "x'); DROP TABLE items; --\"任务,\n第二行";
  const std::string hostileTitle = "标题 ' OR '1'='1 \\ $1 ?1 ;";
  std::vector<std::vector<bool>> isNew;
  ASSERT_TRUE(store->store_items(
      run, {batch(hostileTask, {item("http://a/'quote", hostileTitle, "2026-12-31 08:01:00", 1)})}, isNew))
      << store->error();
  std::vector<StoredItem> items;
  ItemQuery query;
  query.taskName = hostileTask;
  ASSERT_TRUE(store->query_items(query, items)) << store->error();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].taskName, hostileTask);
  EXPECT_EQ(items[0].item.title, hostileTitle);
  EXPECT_EQ(items[0].item.link, "http://a/'quote");
  std::vector<std::string> names;
  ASSERT_TRUE(store->task_names(names));
  EXPECT_EQ(names, std::vector<std::string>{hostileTask});
}

TEST_P(ResultsStoreTest, QueriesSelectByTaskSeenDaysAndFirstSeenTime) {
  auto store = make_store();
  ASSERT_TRUE(store);
  RunRecord run = run_of(*store, 1);
  std::vector<std::vector<bool>> isNew;
  ASSERT_TRUE(store->store_items(run,
                                 {batch("甲", {item("http://a/1", "一", "2026-12-29 23:59:59", 1),
                                               item("http://a/2", "二", "2026-12-30 10:00:00", 1)}),
                                  batch("乙", {item("http://a/3", "三", "2026-12-31 00:00:00", 1)})},
                                 isNew));
  // Item 1 is seen again on the 31st: its days run from the 29th to the 31st.
  ASSERT_TRUE(
      store->store_items(run, {batch("甲", {item("http://a/1", "一", "2026-12-31 12:00:00", 1)})}, isNew));

  struct Case {
    const char* task;
    const char* from;
    const char* to;
    const char* since;
    std::vector<std::string> links;
  };
  const std::vector<Case> cases = {
      {"", "", "", "", {"http://a/1", "http://a/2", "http://a/3"}},
      {"甲", "", "", "", {"http://a/1", "http://a/2"}},
      {"", "2026-12-30 00:00:00", "2026-12-30 23:59:59", "", {"http://a/1", "http://a/2"}},
      {"", "2026-12-31 00:00:00", "2026-12-31 23:59:59", "", {"http://a/1", "http://a/3"}},
      {"", "", "2026-12-29 23:59:59", "", {"http://a/1"}},
      {"", "", "", "2026-12-30 10:00:00", {"http://a/2", "http://a/3"}},
      {"甲", "", "", "2026-12-30 10:00:01", {}},
      {"丙", "", "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.task) + "|" + c.from + "|" + c.to + "|" + c.since);
    std::vector<StoredItem> items;
    ASSERT_TRUE(store->query_items({c.task, c.from, c.to, c.since}, items)) << store->error();
    std::vector<std::string> links;
    for (const StoredItem& s : items) links.push_back(s.item.link);
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links, c.links);
  }
}

TEST_P(ResultsStoreTest, ANewerSchemaIsRefusedAndLeftUnchanged) {
  {
    auto store = make_store();
    ASSERT_TRUE(store);
    RunRecord run = run_of(*store, 1);
    std::vector<std::vector<bool>> isNew;
    ASSERT_TRUE(
        store->store_items(run, {batch("甲", {item("http://a/1", "一", "2026-12-30 10:00:00", 1)})}, isNew));
  }
  ASSERT_TRUE(execute_raw(settings(), "UPDATE schema_version SET version = 99"));

  auto store = make_store();
  ASSERT_TRUE(store);
  RunRecord run;
  EXPECT_FALSE(store->begin_run(run));
  EXPECT_NE(store->error().find("schema version 99"), std::string::npos) << store->error();
  std::vector<std::vector<bool>> isNew;
  EXPECT_FALSE(
      store->store_items(run, {batch("甲", {item("http://a/2", "二", "2026-12-30 10:00:00", 1)})}, isNew));
  std::vector<StoredItem> items;
  EXPECT_FALSE(store->query_items({}, items));
  EXPECT_EQ(query_raw(settings(), "SELECT version FROM schema_version"), "99");
  EXPECT_EQ(query_raw(settings(), "SELECT count(*) FROM items"), "1");
  EXPECT_EQ(query_raw(settings(), "SELECT count(*) FROM runs"), "1");
}

// A session whose store fails keeps the items and stores them, with the next call's, once the
// store answers again.
TEST_P(ResultsStoreTest, ASessionKeepsWhatTheStoreMissedForTheNextCall) {
  auto store = make_store();
  ASSERT_TRUE(store);
  StoreSession session(std::move(store), 7);
  ASSERT_TRUE(session.start("2026-12-31 08:00:00")) << session.error();
  OutputOutcome ok = session.output(batch("甲", {item("http://a/1", "一", "2026-12-31 08:01:00", 7)}), 10, 0);
  EXPECT_TRUE(ok.stored);
  EXPECT_EQ(ok.newItems, 1);

  // The items table goes away under the store: writes fail until it is back.
  ASSERT_TRUE(execute_raw(settings(), "ALTER TABLE items RENAME TO items_away"));
  OutputOutcome failed =
      session.output(batch("甲", {item("http://a/2", "二", "2026-12-31 08:02:00", 7)}), 20, 0);
  EXPECT_FALSE(failed.stored);
  EXPECT_FALSE(failed.error.empty());
  EXPECT_EQ(session.waiting_items(), 1u);
  ASSERT_TRUE(execute_raw(settings(), "ALTER TABLE items_away RENAME TO items"));

  OutputOutcome back = session.output(batch("甲", {item("http://a/1", "一", "2026-12-31 08:03:00", 7),
                                                   item("http://a/3", "三", "2026-12-31 08:03:00", 7)}),
                                      30, 0);
  EXPECT_TRUE(back.stored) << back.error;
  EXPECT_EQ(back.newItems, 1);  // http://a/3; http://a/1 is known
  EXPECT_EQ(session.waiting_items(), 0u);
  const auto end = session.finish("2026-12-31 08:10:00", "finished", 40, 0);
  EXPECT_TRUE(end.allStored);
  EXPECT_TRUE(end.endRecorded);
  EXPECT_EQ(query_raw(settings(), "SELECT count(*) FROM items"), "3");
  EXPECT_EQ(query_raw(settings(), "SELECT rows_new FROM runs"), "3");
  EXPECT_EQ(query_raw(settings(), "SELECT pages_fetched FROM runs"), "40");
}

TEST_P(ResultsStoreTest, ASessionEndsWithTheItemsThatNeverReachedTheStore) {
  auto store = make_store();
  ASSERT_TRUE(store);
  StoreSession session(std::move(store), 7);
  ASSERT_TRUE(session.start("2026-12-31 08:00:00"));
  ASSERT_TRUE(execute_raw(settings(), "ALTER TABLE items RENAME TO items_away"));
  EXPECT_FALSE(
      session.output(batch("甲", {item("http://a/1", "一", "2026-12-31 08:01:00", 7)}), 1, 0).stored);
  const auto end = session.finish("2026-12-31 08:10:00", "finished", 1, 0);
  EXPECT_FALSE(end.allStored);
  EXPECT_EQ(session.waiting_items(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, ResultsStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgresql),
                         backend_name);

TEST(StoreSessionOff, WithoutAStoreEveryReportedRowCountsAsNew) {
  StoreSession session(nullptr, 1);
  EXPECT_FALSE(session.enabled());
  ItemBatch b;
  b.items.resize(3);
  const OutputOutcome outcome = session.output(b, 0, 0);
  EXPECT_TRUE(outcome.stored);
  EXPECT_EQ(outcome.newItems, 3);
  EXPECT_TRUE(session.finish("2026-12-31 08:10:00", "finished", 0, 0).allStored);
}

TEST(StoreSessionOff, AnUnknownStoreTypeFailsEveryCallWithItsReason) {
  std::string error;
  auto store = make_results_store(store_settings("mysql", "", "", "", ""), error);
  EXPECT_EQ(store, nullptr);
  EXPECT_NE(error.find("mysql"), std::string::npos);
  StoreSession session(std::move(store), 1, error);
  EXPECT_TRUE(session.enabled());
  EXPECT_FALSE(session.start("2026-12-31 08:00:00"));
  ItemBatch b;
  b.items.resize(1);
  EXPECT_FALSE(session.output(b, 0, 0).stored);
  EXPECT_FALSE(session.finish("2026-12-31 08:10:00", "finished", 0, 0).allStored);
}

}  // namespace
}  // namespace lorvik::store
