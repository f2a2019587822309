// The routes, and the screening every request passes before its body is read: a compressed
// body (which the library would inflate without a bound) is 415, a declared length over the
// limit is 413, and an address over its post limit is 429, all with the connection closed.
#include "board/board_server.h"

#include <openssl/rand.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <stdexcept>

#include "board/board_page.h"
#include "board/board_week.h"
#include "board/client/player_name.h"
#include "board/run_json.h"
#include "board/tokens.h"
#include "platform/files/read_file.h"
#include "verify/recording_hash.h"
#include "verify/verifier.h"

namespace {
using httplib::Request;
using httplib::Response;
using HandlerResponse = httplib::Server::HandlerResponse;

// A board is read from the cache for this long at most, so writes by another process (a
// moderator's command) show within a second.
constexpr int64_t kCacheMs = 1000;
// The error text of /api/boards spells this limit out as 100, so the two change together.
constexpr int64_t kMaxLimit = 100;

void Json(Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, "application/json");
}

void Error(Response& res, int status, const std::string& message) {
  Json(res, status, ErrorJson(message));
}

// The refused body is still unread on the connection. Kept open, the connection would have those
// bytes taken for the start of its next request.
void Refuse(Response& res, int status, const std::string& message) {
  Error(res, status, message);
  res.set_header("Connection", "close");
  DeadlineServer::CloseAfterThisReply();
}

// At most 18 digits, so the largest value, 999999999999999999, fits an int64_t. The whole text
// must be used up: "12a" and "" give nothing, and so does "-5", which from_chars itself would
// take.
std::optional<int64_t> WholeNumber(const std::string& text) {
  int64_t value = 0;
  if (text.empty() || text.size() > 18) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// An absent parameter gives the fallback, a malformed one nothing, so the caller can answer 400
// instead of quietly using the default.
std::optional<int64_t> Parameter(const Request& req, const char* key, int64_t fallback) {
  if (!req.has_param(key)) return fallback;
  return WholeNumber(req.get_param_value(key));
}

// Throws when OpenSSL has no random bytes; going on would hand out the seed 0.
uint32_t RandomSeed() {
  uint32_t seed = 0;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&seed), sizeof seed) != 1) {
    throw std::runtime_error("no random bytes for the week's seed");
  }
  return seed;
}

bool IsLoopback(const std::string& address) {
  return address.rfind("127.", 0) == 0 || address == "::1";
}

// Leaves the status alone, so a caller may set 400 first; left unset, the library sends 200.
void Page(Response& res, const std::string& html) {
  res.set_content(html, "text/html; charset=utf-8");
  // The pages carry no script; this keeps it so even if a text slipped through unescaped.
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'; "
                 "base-uri 'none'; form-action 'self'; frame-ancestors 'none'");
}
}  // namespace

// The members are made in the order the class declares them: Options_ has taken over the options
// before the limiter and the verifiers read it, and the parameter itself is moved from by then.
BoardServer::BoardServer(RunStore& store, BoardOptions options)
    : Store_(store),
      Options_(std::move(options)),
      Limiter_(Options_.PostLimit),
      Verifiers_(store, Options_.VerifyThreads) {
  Http_.set_tcp_nodelay(true);
  Http_.set_payload_max_length(kMaxBoardPostBytes);
  Http_.set_read_timeout(5, 0);
  Http_.set_write_timeout(5, 0);
  Http_.set_keep_alive_timeout(5);
  Http_.set_keep_alive_max_count(1000);
  Http_.RequestDeadline = std::chrono::seconds(Options_.RequestSeconds);
  // Connections are each a thread's while they last; enough of them that a few slow clients
  // (each dropped at its deadline) leave the rest served.
  Http_.new_task_queue = [] { return new httplib::ThreadPool(64); };
  Routes();
}

BoardServer::~BoardServer() {
  Stop();
}

// Both ways of binding give -1 on failure, so one test covers them. With port 0 the result is the
// port the system chose, which the caller can learn only from here.
int BoardServer::Bind() {
  const int port = Options_.Port == 0
                       ? Http_.bind_to_any_port(Options_.Host)
                       : (Http_.bind_to_port(Options_.Host, Options_.Port) ? Options_.Port : -1);
  if (port <= 0) {
    throw std::runtime_error("cannot listen on " + Options_.Host + ":" +
                             std::to_string(Options_.Port));
  }
  return port;
}

// Blocks the calling thread. Bind must have succeeded before, since this only accepts on the
// socket it opened.
bool BoardServer::Serve() {
  return Http_.listen_after_bind();
}

void BoardServer::Stop() {
  Http_.stop();
}

// The header counts only with BehindProxy set and a connection from this machine. A client
// connecting directly could write any address there and get a new post allowance with each
// request.
std::string BoardServer::ClientAddress(const Request& req) const {
  if (Options_.BehindProxy && IsLoopback(req.remote_addr) && req.has_header("X-Real-IP")) {
    return req.get_header_value("X-Real-IP");
  }
  return req.remote_addr;
}

// Runs before routing: Handled ends the request with the reply in res, Unhandled lets it go on to
// the site's files and the routes. A post refused for its encoding or length is not put to the
// limiter.
HandlerResponse BoardServer::Screen(const Request& req, Response& res) {
  res.set_header("X-Content-Type-Options", "nosniff");
  if (req.has_header("Content-Encoding") &&
      req.get_header_value("Content-Encoding") != "identity") {
    Refuse(res, 415, "the board takes no compressed body; send the recording as it is");
    return HandlerResponse::Handled;
  }
  if (req.has_header("Content-Length")) {
    const std::optional<int64_t> length = WholeNumber(req.get_header_value("Content-Length"));
    // A length that is no whole number, or has more than 18 digits, is refused like one that is
    // too large.
    if (!length || *length > static_cast<int64_t>(kMaxBoardPostBytes)) {
      Refuse(res, 413, "a recording is at most 1 MiB");
      return HandlerResponse::Handled;
    }
  }
  if (req.method == "POST" && req.path == "/api/runs" && !Limiter_.Allow(ClientAddress(req))) {
    Refuse(res, 429, "too many runs from this address; try again in a minute");
    res.set_header("Retry-After", "60");
    return HandlerResponse::Handled;
  }
  // The library looks in the mounted site folder before it tries the routes, so a route for "/"
  // would lose to the plain index.html. The marked page therefore has to go out from here.
  if ((req.method == "GET" || req.method == "HEAD") &&
      (req.path == "/" || req.path == "/index.html") && !Options_.SiteFolder.empty() &&
      ServeGamePage(res)) {
    return HandlerResponse::Handled;
  }
  return HandlerResponse::Unhandled;
}

// The file is read anew for each request, so a rebuilt site shows without a restart. A page over 1
// MiB, or one without a plain "<head>", also gives false.
bool BoardServer::ServeGamePage(Response& res) const {
  constexpr std::size_t kMaxPageBytes = std::size_t{1} << 20;
  const FileRead page = ReadRegularFile(
      (std::filesystem::path(Options_.SiteFolder) / "index.html").string(), kMaxPageBytes);
  if (!page.Ok) return false;
  std::string text = page.Data;
  const std::size_t head = text.find("<head>");
  if (head == std::string::npos) return false;
  // 6 is the length of "<head>", so the mark becomes the first thing inside it.
  text.insert(head + 6, "\n<meta name=\"starvolley-board\" content=\"served\">");
  res.status = 200;
  res.set_content(text, "text/html; charset=utf-8");
  return true;
}

void BoardServer::Routes() {
  Http_.set_pre_routing_handler(
      [this](const Request& req, Response& res) { return Screen(req, res); });
  // What failed is told to the server's log only: a store's message names its database, its
  // socket or its host, which are nobody's business outside.
  Http_.set_exception_handler([](const Request& req, Response& res, std::exception_ptr e) {
    std::string what = "unknown failure";
    try {
      std::rethrow_exception(e);
    } catch (const StoreError& error) {
      std::fprintf(stderr, "starvolley-board: %s %s: the store failed: %s\n", req.method.c_str(),
                   req.path.c_str(), error.what());
      // 503 and not 500: the request may be good, and the same one can succeed once the store
      // answers again.
      Error(res, 503, "the board's store is out of reach for now; try again later");
      return;
    } catch (const std::exception& error) {
      what = error.what();
    } catch (...) {
    }
    std::fprintf(stderr, "starvolley-board: %s %s: %s\n", req.method.c_str(), req.path.c_str(),
                 what.c_str());
    Error(res, 500, "the board failed on this request");
  });
  // The library calls this for every error status, also those the routes set themselves. Only an
  // empty body is filled in; without that test "no such run" would be replaced by "no such page
  // (404)".
  Http_.set_error_handler([](const Request&, Response& res) {
    if (res.body.empty()) {
      Error(res, res.status,
            res.status == 413 ? "a recording is at most 1 MiB"
                              : "no such page (" + std::to_string(res.status) + ")");
    }
  });

  Http_.Post("/api/runs", [this](const Request& req, Response& res) { PostRun(req, res); });
  Http_.Get(R"(/api/runs/(\d{1,18}))", [this](const Request& req, Response& res) {
    // The value is always there: the route's pattern lets through 1 to 18 digits, just what
    // WholeNumber takes. Widening the pattern alone would dereference nothing. A longer id matches
    // no route and ends as 404.
    const std::optional<StoredRun> run = Store_.Run(*WholeNumber(req.matches[1]));
    if (!run) return Error(res, 404, "no such run");
    Json(res, 200, DumpJson(RunJson(*run)));
  });
  Http_.Get(R"(/api/runs/(\d{1,18})/rec)", [this](const Request& req, Response& res) {
    const std::optional<std::string> rec = Store_.Recording(*WholeNumber(req.matches[1]));
    if (!rec) return Error(res, 404, "no such run");
    res.set_content(*rec, "text/plain; charset=utf-8");
  });
  Http_.Get(R"(/api/boards/(all|week))", [this](const Request& req, Response& res) {
    const std::optional<int64_t> limit = Parameter(req, "limit", 50);
    const std::optional<int64_t> offset = Parameter(req, "offset", 0);
    if (!limit || *limit < 1 || *limit > kMaxLimit || !offset) {
      return Error(res, 400, "limit is 1 to 100 and offset a whole number of 0 or more");
    }
    // Board returns a shared list, which stays alive until the answer is written even if the cache
    // drops it meanwhile.
    Json(res, 200, DumpJson(BoardJson(*Board(req.matches[1], *limit, *offset))));
  });
  Http_.Get("/api/week", [this](const Request&, Response& res) {
    const Week week = CurrentWeek();
    Json(res, 200,
         DumpJson({{"seed", week.Seed.Seed},
                   {"starts", IsoTime(week.StartsMs)},
                   {"ends", IsoTime(week.EndsMs)},
                   {"announced", IsoTime(week.Seed.AnnouncedMs)}}));
  });
  Http_.Get("/api/players", [this](const Request& req, Response& res) {
    std::string why;
    const std::optional<PlayerName> name = CheckPlayerName(req.get_param_value("name"), &why);
    if (!name) return Error(res, 400, why);
    nlohmann::json runs = nlohmann::json::array();
    for (const StoredRun& run : Store_.RunsOf(name->Key)) runs.push_back(RunJson(run));
    Json(res, 200, DumpJson({{"runs", runs}}));
  });
  Http_.Get("/board", [this](const Request&, Response& res) {
    const Week week = CurrentWeek();
    BoardPageData data;
    data.Week = *Board("week", kMaxLimit, 0);
    data.AllTime = *Board("all", kMaxLimit, 0);
    data.WeekSeed = week.Seed.Seed;
    data.WeekStartsMs = week.StartsMs;
    data.WeekEndsMs = week.EndsMs;
    Page(res, BoardPage(data));
  });
  Http_.Get("/board/player", [this](const Request& req, Response& res) {
    const std::string asked = req.get_param_value("name");
    std::string why;
    const std::optional<PlayerName> name = CheckPlayerName(asked, &why);
    if (!name) {
      res.status = 400;
      // A refused name can be of any length, so only its first 100 bytes are shown back.
      return Page(res, PlayerPage(asked.substr(0, 100), {}));
    }
    Page(res, PlayerPage(name->Shown, Store_.RunsOf(name->Key)));
  });
  if (!Options_.SiteFolder.empty()) {
    Http_.set_mount_point("/", Options_.SiteFolder);
    Http_.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  }
}

// The cheap checks come first: a wrong type, a bad name or too many frames is answered before
// anything is hashed or stored. What the store decides about name, token and recording then picks
// the answer.
void BoardServer::PostRun(const Request& req, Response& res) {
  const std::string type = req.get_header_value("Content-Type");
  // A missing type is let through, and the prefix test also takes "text/plain; charset=utf-8".
  if (!type.empty() && type.rfind("text/plain", 0) != 0) {
    return Error(res, 415, "send the recording as text/plain, as the game writes it");
  }
  std::string why;
  const std::optional<PlayerName> name = CheckPlayerName(req.get_param_value("name"), &why);
  if (!name) return Error(res, 400, why);
  const int64_t frames = CountFrameLines(req.body);
  if (frames > kFrameCap) {
    return Error(res, 413,
                 "the recording has " + std::to_string(frames) + " frames; a board takes at most " +
                     std::to_string(kFrameCap) + " (20 minutes)");
  }
  Submission s;
  s.Name = name->Shown;
  s.NameKey = name->Key;
  if (req.has_header("X-Starvolley-Token")) {
    s.PresentedTokenHash = HashToken(req.get_header_value("X-Starvolley-Token"));
  }
  // Made for each post, since only the store's outcome tells whether the name is new. The store
  // gets just the hash; the token itself leaves once, in the answer to a new name, and is dropped
  // otherwise.
  const std::string token = NewToken();
  s.NewTokenHash = HashToken(token);
  s.Recording = req.body;
  s.Hash = Sha256Hex(req.body);
  s.Address = ClientAddress(req);
  s.SubmittedMs = NowMs();
  const SubmitOutcome out = Store_.Submit(s);
  using Kind = SubmitOutcome::Kind;
  switch (out.What) {
    case Kind::TokenNeeded:
      return Error(res, 401,
                   "the name " + name->Shown + " is taken; send its token in X-Starvolley-Token");
    case Kind::TokenWrong:
      return Error(res, 403, "that is not the token of the name " + name->Shown);
    case Kind::OtherName:
      return Json(res, 409,
                  DumpJson({{"error", "this recording is already run " + std::to_string(out.Id) +
                                          ", under another name"},
                            {"id", out.Id}}));
    case Kind::Duplicate: {
      // The earlier run may have been judged since it was sent, so its present status is read. The
      // 200 tells a repeat from the 202 of a new run.
      const std::optional<StoredRun> run = Store_.Run(out.Id);
      return Json(
          res, 200,
          DumpJson(
              {{"id", out.Id}, {"status", run ? run->Status : "pending"}, {"duplicate", true}}));
    }
    case Kind::Added:
      break;
  }
  // The run is committed: only now does the client hear that it was taken.
  nlohmann::json answer = {{"id", out.Id}, {"status", "pending"}};
  if (out.NewName) answer["token"] = token;
  Json(res, 202, DumpJson(answer));
  // Only the id is queued, so the run must be in the store before this call; the outcomes that
  // added nothing have returned above.
  Verifiers_.Add(out.Id);
}

// The week is kept until the clock leaves it. Week_ starts with both bounds at 0, so the first
// call fills it, and a clock set back before StartsMs makes it anew too. The lock is held over the
// store call, so that one caller fetches the seed while the others wait.
BoardServer::Week BoardServer::CurrentWeek() {
  const int64_t now = NowMs();
  const std::lock_guard lock(WeekLock_);
  if (now >= Week_.EndsMs || now < Week_.StartsMs) {
    const WeekBounds bounds = WeekOf(now);
    // RandomSeed's number is only offered; the seed in use is the one the store returns. If the
    // store throws, Week_ keeps its old value and the next call tries again.
    Week_ = {bounds.StartsMs, bounds.EndsMs, Store_.SeedOfWeek(bounds.StartsMs, RandomSeed(), now)};
  }
  return Week_;
}

std::shared_ptr<const std::vector<BoardEntry>> BoardServer::Board(const std::string& which,
                                                                  int64_t limit, int64_t offset) {
  // Read before the query, never after. If a write moves the generation from 7 to 8 during the
  // query, the list is filed under 7 and the next reader makes it anew; read afterwards, 8 could
  // mark old rows as current.
  const uint64_t generation = Store_.BoardGeneration();
  const int64_t now = NowMs();
  const auto key = std::make_tuple(which, limit, offset);
  {
    // A board gone out of date is made anew by one reader; the others are answered with the
    // one before meanwhile, so a write never stalls the readers behind one query. A board asked
    // for the first time is made by one reader too, the others waiting for it.
    std::unique_lock lock(CacheLock_);
    auto found = Cache_.find(key);
    if (found == Cache_.end()) {
      // An entry with no list and Refreshing set is this reader's claim: those who come next for
      // the same key wait at CacheFilled_ instead of asking the store as well.
      Cache_[key] = {0, 0, true, nullptr};
    } else {
      // Only a board without any list yet makes a reader wait. The entry is looked up again at
      // each wake, because it may have been erased while the lock was released.
      CacheFilled_.wait(lock, [&] {
        found = Cache_.find(key);
        return found == Cache_.end() || found->second.Entries || !found->second.Refreshing;
      });
      if (found == Cache_.end()) {
        // The reader that held the claim failed and took its entry away, so this one claims the
        // key in its place.
        Cache_[key] = {0, 0, true, nullptr};
      } else {
        CachedBoard& cached = found->second;
        // Both must hold: a list made at 5000 ms is fresh at 5999 and stale at 6000, and stale at
        // once when the generation has moved.
        const bool fresh = cached.Generation == generation && now - cached.MadeMs < kCacheMs;
        if (cached.Entries && (fresh || cached.Refreshing)) return cached.Entries;
        cached.Refreshing = true;
      }
    }
  }
  // From here to the filing of the result CacheLock_ is not held, so a slow query does not hold up
  // readers of other boards.
  BoardQuery query;
  query.Limit = limit;
  query.Offset = offset;
  if (which == "week") {
    const Week week = CurrentWeek();
    query.Seed = week.Seed.Seed;
    // The window opens when the seed was announced if that came after Monday 00:00. For "all" the
    // seed and both times keep their defaults.
    query.FromMs = std::max(week.StartsMs, week.Seed.AnnouncedMs);
    query.ToMs = week.EndsMs;
  }
  std::shared_ptr<const std::vector<BoardEntry>> entries;
  try {
    entries = std::make_shared<const std::vector<BoardEntry>>(Store_.Board(query));
  } catch (...) {
    {
      const std::lock_guard lock(CacheLock_);
      const auto found = Cache_.find(key);
      if (found != Cache_.end()) {
        // Gives the claim back. A board with an older list keeps it for the next reader to renew;
        // one without is erased, so that a waiting reader finds it gone and makes its own try.
        found->second.Refreshing = false;
        if (!found->second.Entries) Cache_.erase(found);
      }
    }
    CacheFilled_.notify_all();
    throw;
  }
  {
    const std::lock_guard lock(CacheLock_);
    // Offsets are the visitor's to choose: the cache keeps a bounded number of pages.
    if (Cache_.size() > 256) {
      // Entries being made are spared, this call's own among them, since others may be waiting on
      // them. Lists already handed out live on through their shared pointers.
      for (auto at = Cache_.begin(); at != Cache_.end();) {
        at = at->second.Refreshing ? std::next(at) : Cache_.erase(at);
      }
    }
    Cache_[key] = {generation, now, false, entries};
  }
  // One condition serves all keys, so every waiter is woken and checks its own.
  CacheFilled_.notify_all();
  return entries;
}
