// One SQLite connection with its prepared statements, each prepared once and kept, and the
// binding and reading of their values. Every value from outside is bound, never spliced in.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : Db_(db), S_(statement) {}
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();  // resets the statement for its next use

  SqliteStatement& Bind(int at, int64_t value);
  SqliteStatement& Bind(int at, std::string_view text);
  SqliteStatement& BindBlob(int at, std::string_view bytes);
  SqliteStatement& BindNull(int at);
  // True while a row is there to read; false once done. Throws StoreError on failure.
  bool Step();
  // Runs a statement that returns no row.
  void Run();

  int64_t Int(int column) const { return sqlite3_column_int64(S_, column); }
  std::string Text(int column) const;
  bool IsNull(int column) const { return sqlite3_column_type(S_, column) == SQLITE_NULL; }

 private:
  sqlite3* Db_;
  sqlite3_stmt* S_;
};

class SqliteConnection {
 public:
  // Opens (and with create, makes) the file, in WAL mode with a busy timeout. A durable
  // connection's commits are on the disk before they return; the others' survive a crash of the
  // process but may be lost to one of the machine.
  SqliteConnection(const std::string& path, bool create, bool durable = true);
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection();

  // The statement for sql, prepared on first use. sql must be a constant of the program.
  SqliteStatement Prepare(const char* sql);
  // Runs constant SQL of one or more statements (the schema, BEGIN, COMMIT).
  void Execute(const char* sql);
  int64_t LastInsertId() const { return sqlite3_last_insert_rowid(Db_); }
  int Changes() const { return sqlite3_changes(Db_); }

 private:
  sqlite3* Db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> Statements_;
};

// BEGIN IMMEDIATE, and ROLLBACK unless Commit is called.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteConnection& db);
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  ~SqliteTransaction();
  void Commit();

 private:
  SqliteConnection& Db_;
  bool Done_ = false;
};
