// The SQLite C API behind the store: errors become StoreError naming SQLite's message.
#include "board/store/sqlite_connection.h"

#include "board/store/run_store.h"

namespace {
// SQLite's message describes the connection's latest failed call, so this must run straight after
// the failure, before another call on the same connection replaces it.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}
}  // namespace

// The statement itself stays in the connection's cache. A reset keeps bound values, so they are
// cleared too, and a parameter left unbound next time reads as NULL instead of an old value.
SqliteStatement::~SqliteStatement() {
  sqlite3_reset(S_);
  sqlite3_clear_bindings(S_);
}

SqliteStatement& SqliteStatement::Bind(int at, int64_t value) {
  if (sqlite3_bind_int64(S_, at, value) != SQLITE_OK) Fail(Db_, "binding a value");
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go as soon as this
// returns.
SqliteStatement& SqliteStatement::Bind(int at, std::string_view text) {
  if (sqlite3_bind_text64(S_, at, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
      SQLITE_OK) {
    Fail(Db_, "binding a text");
  }
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int at, std::string_view bytes) {
  if (sqlite3_bind_blob64(S_, at, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail(Db_, "binding a recording");
  }
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int at) {
  if (sqlite3_bind_null(S_, at) != SQLITE_OK) Fail(Db_, "binding a null");
  return *this;
}

bool SqliteStatement::Step() {
  const int status = sqlite3_step(S_);
  if (status == SQLITE_ROW) return true;
  if (status == SQLITE_DONE) return false;
  Fail(Db_, "running a statement");
}

void SqliteStatement::Run() {
  while (Step()) {
  }
}

// The pointer is fetched before the size, so the size is that of the value as fetched. SQLite
// gives a null pointer for NULL and for an empty blob; both come back as an empty string.
std::string SqliteStatement::Text(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(S_, column));
  const int size = sqlite3_column_bytes(S_, column);
  return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// NOMUTEX leaves locking to the callers: two threads must not use one connection at the same time.
// Without create, a missing file is an error.
SqliteConnection::SqliteConnection(const std::string& path, bool create, bool durable) {
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &Db_, flags, nullptr) != SQLITE_OK) {
    const std::string message = Db_ ? sqlite3_errmsg(Db_) : "out of memory";
    sqlite3_close(Db_);
    Db_ = nullptr;
    throw StoreError(path + ": cannot open the store: " + message);
  }
  sqlite3_extended_result_codes(Db_, 1);
  // Another process (a moderator's command) may write at the same time: wait for it.
  sqlite3_busy_timeout(Db_, 10000);
  // One writer and readers beside it.
  Execute("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;");
  Execute(durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

// SQLite refuses to close a connection that still has statements, so they are finalized first.
SqliteConnection::~SqliteConnection() {
  for (auto& [sql, statement] : Statements_) sqlite3_finalize(statement);
  sqlite3_close(Db_);
}

// The cache compares the pointer, not the text, so sql must keep its address and contents as long
// as the connection lives. Two live SqliteStatements for the same pointer would share one cursor
// and its bindings.
SqliteStatement SqliteConnection::Prepare(const char* sql) {
  auto found = Statements_.find(sql);
  if (found == Statements_.end()) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(Db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
      Fail(Db_, "preparing a statement");
    }
    found = Statements_.emplace(sql, statement).first;
  }
  return SqliteStatement(Db_, found->second);
}

void SqliteConnection::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(Db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "unknown failure";
    sqlite3_free(message);
    throw StoreError("the store failed: " + text);
  }
}

// Taking the write lock at the start puts the wait for another writer here, not midway between a
// read and the write that depends on it.
SqliteTransaction::SqliteTransaction(SqliteConnection& db) : Db_(db) {
  Db_.Execute("BEGIN IMMEDIATE");
}

// This may run while an exception unwinds, so a failing ROLLBACK must not throw out of it.
SqliteTransaction::~SqliteTransaction() {
  if (!Done_) {
    try {
      Db_.Execute("ROLLBACK");
    } catch (const StoreError&) {
      // A failed commit may have rolled back already.
    }
  }
}

void SqliteTransaction::Commit() {
  Db_.Execute("COMMIT");
  Done_ = true;
}
