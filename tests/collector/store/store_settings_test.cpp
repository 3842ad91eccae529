// Reading the db keys and the store's time texts.
#include <gtest/gtest.h>

#include "store/store_settings.h"
#include "store/store_time.h"

namespace lorvik::store {
namespace {

TEST(StoreSettings, TheTypeChoosesTheStore) {
  struct Case {
    const char* type;
    StoreKind kind;
  };
  for (const Case& c : std::vector<Case>{{"", StoreKind::Sqlite},
                                         {"sqlite", StoreKind::Sqlite},
                                         {" SQLite ", StoreKind::Sqlite},
                                         {"postgresql", StoreKind::Postgresql},
                                         {"PostgreSQL", StoreKind::Postgresql},
                                         {"none", StoreKind::None},
                                         {"mssql", StoreKind::Unknown}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(store_settings(c.type, "", "", "", "").kind, c.kind);
  }
  EXPECT_EQ(store_settings("", "", "", "", "", "/srv/app").sqliteFile, "/srv/app/result/results.sqlite");
  EXPECT_EQ(store_settings("", "", "", "", "").sqliteFile, "./result/results.sqlite");
}

TEST(StoreSettings, ServerNamesGiveHostAndPort) {
  struct Case {
    const char* server;
    const char* host;
    const char* port;
  };
  for (const Case& c : std::vector<Case>{{"db.example.org", "db.example.org", ""},
                                         {"db.example.org:6543", "db.example.org", "6543"},
                                         {" 127.0.0.1:5432 ", "127.0.0.1", "5432"},
                                         {"/var/run/postgresql", "/var/run/postgresql", ""},
                                         {"/tmp/with:colon", "/tmp/with:colon", ""},
                                         {"[::1]:5433", "::1", "5433"},
                                         {"::1", "::1", ""},
                                         {"host:notaport", "host:notaport", ""},
                                         {"", "", ""}}) {
    SCOPED_TRACE(c.server);
    std::string host, port;
    split_server(c.server, host, port);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
  }
}

TEST(StoreSettings, TheDescriptionNeverHoldsThePassword) {
  const StoreSettings s = store_settings("postgresql", "db:5432", "results", "collector", "s3cr3t-Pw");
  const std::string text = describe(s);
  EXPECT_EQ(text.find("s3cr3t-Pw"), std::string::npos) << text;
  EXPECT_NE(text.find("results"), std::string::npos) << text;
  EXPECT_NE(text.find("password set"), std::string::npos) << text;
  EXPECT_EQ(s.password, "s3cr3t-Pw");
}

TEST(StoreTime, TimesBecomeCanonicalOrEmpty) {
  struct Case {
    const char* text;
    const char* canonical;
  };
  for (const Case& c : std::vector<Case>{{"2026-12-31 9:5:3", "2026-12-31 09:05:03"},
                                         {"2026-1-2", "2026-01-02 00:00:00"},
                                         {"2024-02-29 23:59:59", "2024-02-29 23:59:59"},
                                         {"2026-02-29 10:00:00", ""},
                                         {"2026-13-01", ""},
                                         {"2026-12-31 24:00:00", ""},
                                         {"2026-12-31 10:00", ""},
                                         {"2026-12-31 10:00:00x", ""},
                                         {"3小时前", ""},
                                         {"0001-1-1 0:0:0", "0001-01-01 00:00:00"},
                                         {"999-12-31 23:59:59", "0999-12-31 23:59:59"},
                                         {"", ""}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(canonical_time(c.text), c.canonical);
  }
  const std::string now = now_time();
  EXPECT_EQ(canonical_time(now), now);
}

}  // namespace
}  // namespace lorvik::store
