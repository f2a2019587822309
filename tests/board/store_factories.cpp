// The SQLite store in a file of the test's folder.
#include "board/store_factories.h"

#include "board/store/sqlite_store.h"

std::vector<StoreFactory> StoreFactories() {
  return {{"Sqlite", [](const std::string& folder) -> std::unique_ptr<RunStore> {
             return std::make_unique<SqliteStore>(folder + "/board.db");
           }}};
}
