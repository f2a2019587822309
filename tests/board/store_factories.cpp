// The stores the store tests run against: the SQLite store in a file of the test's folder, and
// the PostgreSQL store in a database of its own on the tests' own cluster, started on first
// use (so listing the tests starts nothing; each test has a cluster of its own) and gone with
// the test's process.
#include "board/store_factories.h"

#include <map>

#include "board/postgres_cluster.h"
#include "board/store/postgres_store.h"
#include "board/store/sqlite_store.h"

namespace {
struct PostgresDatabases {
  std::unique_ptr<PostgresCluster> Cluster;
  std::map<std::string, std::string> ByFolder;  // the test's folder: its database's name
};
}  // namespace

std::vector<StoreFactory> StoreFactories() {
  auto databases = std::make_shared<PostgresDatabases>();
  return {{"Sqlite",
           [](const std::string& folder) -> std::unique_ptr<RunStore> {
             return std::make_unique<SqliteStore>(folder + "/board.db");
           }},
          {"Postgres", [databases](const std::string& folder) -> std::unique_ptr<RunStore> {
             if (!databases->Cluster) databases->Cluster = std::make_unique<PostgresCluster>();
             auto [at, made] = databases->ByFolder.try_emplace(
                 folder, "board" + std::to_string(databases->ByFolder.size()));
             if (made) databases->Cluster->CreateDatabase(at->second);
             return std::make_unique<PostgresStore>(databases->Cluster->Url(at->second));
           }}};
}
