#include "store/results_store.h"

#include "store/postgres_store.h"
#include "store/sqlite_store.h"

namespace lorvik::store {

std::unique_ptr<ResultsStore> make_results_store(const StoreSettings& settings, std::string& error) {
  error.clear();
  switch (settings.kind) {
    case StoreKind::None:
      return nullptr;
    case StoreKind::Sqlite:
      return std::make_unique<SqliteStore>(settings.sqliteFile);
    case StoreKind::Postgresql:
      return std::make_unique<PostgresStore>(settings);
    case StoreKind::Unknown:
      break;
  }
  error = "unknown dbservertype \"" + settings.typeText + "\" (expected sqlite, postgresql or none)";
  return nullptr;
}

}  // namespace lorvik::store
