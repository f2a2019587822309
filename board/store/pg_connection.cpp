// The libpq calls: parameters sent as text (or bytes for bytea), results read as text, every
// failure a PgError that names what failed in the server's own words.
#include "board/store/pg_connection.h"

#include <charconv>

namespace {
// The length of the UTF-8 sequence that starts at text[at], or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t at) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = b(at);
  size_t length = 0;
  uint32_t least = 0;
  if (first < 0x80) return first == 0 ? 0 : 1;  // PostgreSQL's text holds no NUL
  if ((first & 0xe0) == 0xc0) {
    length = 2;
    least = 0x80;
  } else if ((first & 0xf0) == 0xe0) {
    length = 3;
    least = 0x800;
  } else if ((first & 0xf8) == 0xf0) {
    length = 4;
    least = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  uint32_t code = first & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((b(at + i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (b(at + i) & 0x3f);
  }
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

// text as valid UTF-8 without NUL, each byte that breaks it replaced by U+FFFD.
std::string ValidText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = Utf8Length(text, at);
    if (length == 0) {
      out += "\xef\xbf\xbd";
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

// libpq's message on one line: its first, without the hints that follow on lines of their own.
std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
}  // namespace

PgParams& PgParams::Add(int64_t value) {
  Values_.emplace_back(std::to_string(value));
  Formats_.push_back(0);
  return *this;
}

PgParams& PgParams::Add(std::string_view text) {
  Values_.emplace_back(ValidText(text));
  Formats_.push_back(0);
  return *this;
}

PgParams& PgParams::AddBytes(std::string_view bytes) {
  Values_.emplace_back(std::string(bytes));
  Formats_.push_back(1);
  return *this;
}

PgParams& PgParams::AddNull() {
  Values_.emplace_back(std::nullopt);
  Formats_.push_back(0);
  return *this;
}

std::vector<const char*> PgParams::Pointers() const {
  std::vector<const char*> pointers;
  for (const auto& v : Values_) pointers.push_back(v ? v->data() : nullptr);
  return pointers;
}

std::vector<int> PgParams::Lengths() const {
  std::vector<int> lengths;
  for (const auto& v : Values_) lengths.push_back(v ? static_cast<int>(v->size()) : 0);
  return lengths;
}

std::string PgResult::Text(int row, int column) const {
  return std::string(PQgetvalue(R_.get(), row, column),
                     static_cast<size_t>(PQgetlength(R_.get(), row, column)));
}

std::string PgResult::Bytes(int row, int column) const {
  size_t length = 0;
  unsigned char* bytes = PQunescapeBytea(
      reinterpret_cast<const unsigned char*>(PQgetvalue(R_.get(), row, column)), &length);
  if (!bytes) throw PgError("PostgreSQL: out of memory for a recording", "", false);
  std::string out(reinterpret_cast<const char*>(bytes), length);
  PQfreemem(bytes);
  return out;
}

int64_t PgResult::Int(int row, int column) const {
  const char* text = PQgetvalue(R_.get(), row, column);
  const char* end = text + PQgetlength(R_.get(), row, column);
  int64_t value = 0;
  std::from_chars(text, end, value);
  return value;
}

int64_t PgResult::Changed() const {
  const char* text = PQcmdTuples(R_.get());
  int64_t value = 0;
  std::from_chars(text, text + std::char_traits<char>::length(text), value);
  return value;
}

PgConnection::PgConnection(const std::string& url) {
  // The address's own settings come last, so they win over these defaults: a connection that
  // cannot be made fails in seconds, and no statement or idle transaction holds on for ever.
  const char* keywords[] = {"connect_timeout", "application_name", "options", "dbname", nullptr};
  const char* values[] = {"5", "starvolley-board",
                          "-c statement_timeout=30s -c idle_in_transaction_session_timeout=60s",
                          url.c_str(), nullptr};
  Conn_ = PQconnectdbParams(keywords, values, 1);
  if (!Conn_) throw PgError("PostgreSQL: out of memory", "", true);
  if (PQstatus(Conn_) != CONNECTION_OK) {
    const std::string why = Trimmed(PQerrorMessage(Conn_));
    PQfinish(Conn_);
    Conn_ = nullptr;
    throw PgError("cannot connect to PostgreSQL: " + why, "", true);
  }
  // The server's notices ("already exists, skipping") are for people at a console, not here.
  PQsetNoticeProcessor(
      Conn_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
  if (Conn_) PQfinish(Conn_);
}

PgResult PgConnection::Check(PGresult* raw, const char* sql) {
  PgResult result(raw);
  const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
    Fresh_ = false;
    return result;
  }
  const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
  std::string why = Trimmed(raw ? PQresultErrorMessage(raw) : PQerrorMessage(Conn_));
  if (why.empty()) why = Trimmed(PQerrorMessage(Conn_));
  std::string first(sql);
  first = first.substr(0, first.find_first_of("\n("));
  throw PgError("PostgreSQL failed (" + first.substr(0, 40) + "): " + why, state ? state : "",
                Broken());
}

PgResult PgConnection::Exec(const char* sql, const PgParams& params) {
  const std::vector<const char*> values = params.Pointers();
  const std::vector<int> lengths = params.Lengths();
  return Check(PQexecParams(Conn_, sql, params.Count(), nullptr, values.data(), lengths.data(),
                            params.Formats(), 0),
               sql);
}

void PgConnection::Execute(const char* sql) {
  Check(PQexec(Conn_, sql), sql);
}

PgTransaction::PgTransaction(PgConnection& db) : Db_(db) {
  Db_.Execute("BEGIN");
}

PgTransaction::~PgTransaction() {
  if (Done_ || Db_.Broken()) return;
  try {
    Db_.Execute("ROLLBACK");
  } catch (const StoreError&) {
    // A connection that cannot roll back is broken; its owner drops it.
  }
}

void PgTransaction::Commit() {
  Db_.Execute("COMMIT");
  Done_ = true;
}
