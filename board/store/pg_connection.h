// One connection to PostgreSQL through libpq, and the passing of values to its statements: every
// value from outside goes as a parameter, never into the statement's text. A connection that
// the server dropped says so (Broken), so its owner makes a new one instead of using it again.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/store/run_store.h"

// A failure PostgreSQL reported, with its SQLSTATE ("" when the connection itself failed), and
// whether the connection was lost with it.
struct PgError : StoreError {
  PgError(const std::string& message, std::string state, bool lost)
      : StoreError(message), State(std::move(state)), Lost(lost) {}
  std::string State;
  bool Lost;
};

// A statement's parameters, in order ($1, $2, ...): text, whole numbers, bytes, or NULL.
class PgParams {
 public:
  PgParams& Add(int64_t value);
  PgParams& Add(std::string_view text);  // bytes that are not UTF-8 become U+FFFD
  PgParams& Add(const char* text) { return Add(std::string_view(text)); }
  PgParams& AddBytes(std::string_view bytes);  // for a bytea column, as they are
  PgParams& AddNull();

  int Count() const { return static_cast<int>(Values_.size()); }
  std::vector<const char*> Pointers() const;
  std::vector<int> Lengths() const;
  const int* Formats() const { return Formats_.data(); }

 private:
  std::vector<std::optional<std::string>> Values_;
  std::vector<int> Formats_;
};

// What a statement gave back: its rows, read by row and column.
class PgResult {
 public:
  explicit PgResult(PGresult* result) : R_(result, PQclear) {}
  int Rows() const { return PQntuples(R_.get()); }
  bool IsNull(int row, int column) const { return PQgetisnull(R_.get(), row, column) != 0; }
  std::string Text(int row, int column) const;
  int64_t Int(int row, int column) const;  // a column of text format
  bool Bool(int row, int column) const { return Text(row, column) == "t"; }
  // A bytea column's bytes, from the text PostgreSQL sends for it.
  std::string Bytes(int row, int column) const;
  // How many rows an UPDATE, INSERT or DELETE touched.
  int64_t Changed() const;

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> R_;
};

class PgConnection {
 public:
  // Connects to url (a libpq connection string or a postgresql:// address). Throws StoreError.
  explicit PgConnection(const std::string& url);
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;
  ~PgConnection();

  // Runs one statement with its parameters. Throws PgError, with the server's SQLSTATE kept.
  PgResult Exec(const char* sql, const PgParams& params = {});
  // Runs constant SQL of one or more statements, with no parameters (the schema, BEGIN).
  void Execute(const char* sql);
  // True once the connection is lost: it is of no more use.
  bool Broken() const { return PQstatus(Conn_) != CONNECTION_OK; }
  // True while no statement has been sent yet over this connection's use (see UseBegins).
  bool Fresh() const { return Fresh_; }
  void UseBegins() { Fresh_ = true; }
  PGconn* Raw() { return Conn_; }

 private:
  PgResult Check(PGresult* result, const char* sql);

  PGconn* Conn_ = nullptr;
  bool Fresh_ = true;
};

// BEGIN, and ROLLBACK unless Commit is called (and the connection still holds it).
class PgTransaction {
 public:
  explicit PgTransaction(PgConnection& db);
  PgTransaction(const PgTransaction&) = delete;
  PgTransaction& operator=(const PgTransaction&) = delete;
  ~PgTransaction();
  void Commit();

 private:
  PgConnection& Db_;
  bool Done_ = false;
};
