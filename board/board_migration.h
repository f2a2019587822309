// The move of a board from its SQLite file to PostgreSQL: every name with its token's hash,
// every run with its id, result and moderation, and every week's seed. Runs already moved are
// passed by, so a move that was cut short can be run again.
#pragma once

#include <cstdint>
#include <string>

#include "board/store/postgres_store.h"

struct MigrationCount {
  int64_t Runs = 0;   // runs in the file
  int64_t Added = 0;  // of them, new in PostgreSQL
  int64_t Weeks = 0;
};

// Throws StoreError when either store fails.
MigrationCount MigrateBoard(const std::string& sqlitePath, PostgresStore& to);
