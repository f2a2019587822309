// The board's API through cpp-httplib's client, its JSON through nlohmann's parser; any answer
// that is not the API's is an error in words, never a crash.
#include "board/client/board_client.h"

#include <httplib.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "board/client/token_file.h"

namespace {
// A client for one call or one round of polling. The timeouts are in seconds: 5 to connect, 20 for
// each read or write.
std::unique_ptr<httplib::Client> ClientFor(const BoardAddress& board) {
  auto client = std::make_unique<httplib::Client>(board.Origin);
  client->set_connection_timeout(5);
  client->set_read_timeout(20);
  client->set_write_timeout(20);
  return client;
}

// With exceptions off, text that is not JSON gives a discarded value. It is no object, so the
// callers' is_object tests turn it away.
nlohmann::json JsonOf(const std::string& body) {
  return nlohmann::json::parse(body, nullptr, false);
}
}  // namespace

std::optional<BoardAddress> SplitBoardAddress(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return std::nullopt;
  const std::string kind = url.substr(0, scheme);
  if (kind != "http" && kind != "https") return std::nullopt;
  const size_t path = url.find('/', scheme + 3);
  BoardAddress board{url.substr(0, path), path == std::string::npos ? "" : url.substr(path)};
  while (!board.Prefix.empty() && board.Prefix.back() == '/') board.Prefix.pop_back();
  if (board.Origin.size() <= scheme + 3) return std::nullopt;
  return board;
}

// An empty Error means the board took the run or already had it. With an Error, Reached tells a
// board that answered from one that could not be reached.
PostAnswer PostRecording(const BoardAddress& board, const std::string& name,
                         const std::string& token, const std::string& recording) {
  PostAnswer answer;
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("X-Starvolley-Token", token);
  const std::string path =
      board.Prefix + "/api/runs?name=" + httplib::detail::encode_query_param(name);
  const httplib::Result posted = ClientFor(board)->Post(path, headers, recording, "text/plain");
  if (!posted) {
    answer.Error = "the board could not be reached (" + httplib::to_string(posted.error()) + ")";
    return answer;
  }
  answer.Reached = true;
  answer.Status = posted->status;
  const nlohmann::json body = JsonOf(posted->body);
  // 202 is a new run, 200 one the board already had. Other answers give the board's own words if
  // it sent any, else the status.
  if (posted->status != 202 && posted->status != 200) {
    answer.Error = body.is_object() && body.contains("error") && body["error"].is_string()
                       ? body["error"].get<std::string>()
                       : "the board answered " + std::to_string(posted->status);
    return answer;
  }
  if (!body.is_object() || !body.contains("id") || !body["id"].is_number_integer()) {
    answer.Error = "the board's answer is not the board API's";
    return answer;
  }
  answer.Id = body["id"].get<int64_t>();
  answer.Duplicate = body.value("duplicate", false);
  if (body.contains("token") && body["token"].is_string()) {
    answer.NewToken = body["token"].get<std::string>();
  }
  return answer;
}

// Asks every 300 ms until the board has judged the run. A failed request or an unreadable answer
// counts as no verdict yet. The time is checked only between requests, so a slow one can run past
// it; accepted is left untouched when nothing is returned.
std::optional<std::string> AwaitVerdict(const BoardAddress& board, int64_t id, int seconds,
                                        bool* accepted) {
  const auto client = ClientFor(board);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    const httplib::Result got = client->Get(board.Prefix + "/api/runs/" + std::to_string(id));
    const nlohmann::json run = got && got->status == 200 ? JsonOf(got->body) : nlohmann::json();
    const std::string status = run.is_object() ? run.value("status", "") : "";
    // A hidden run has passed the replay as well, so its sender is told it was accepted.
    if (status == "accepted" || status == "hidden") {
      if (accepted) *accepted = true;
      return "accepted: wave " + std::to_string(run.value("wave", 0)) + ", skill level " +
             std::to_string(run.value("level", 0));
    }
    if (status == "rejected") {
      if (accepted) *accepted = false;
      return "rejected: " + run.value("reason", std::string());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return std::nullopt;
}

std::optional<uint32_t> FetchWeeklySeed(const BoardAddress& board, std::string* why) {
  const httplib::Result got = ClientFor(board)->Get(board.Prefix + "/api/week");
  if (!got) {
    if (why) *why = "the board could not be reached (" + httplib::to_string(got.error()) + ")";
    return std::nullopt;
  }
  const nlohmann::json week = JsonOf(got->body);
  // The order matters: the seed is read as a number only once it is known to be there and
  // unsigned. A value above 32 bits is refused, since the cast would cut it to another seed.
  if (got->status != 200 || !week.is_object() || !week.contains("seed") ||
      !week["seed"].is_number_unsigned() || week["seed"].get<uint64_t>() > UINT32_MAX) {
    if (why) *why = "the board gave no week's seed (" + std::to_string(got->status) + ")";
    return std::nullopt;
  }
  return week["seed"].get<uint32_t>();
}

BoardClient::BoardClient(BoardAddress board, std::string url, PlayerName name,
                         std::string tokenFile)
    : Board_(std::move(board)),
      Url_(std::move(url)),
      Name_(std::move(name)),
      TokenFile_(std::move(tokenFile)) {}

// Destroying a joinable std::thread ends the program, so this waits for a send under way, its wait
// for the verdict included.
BoardClient::~BoardClient() {
  if (Thread_.joinable()) Thread_.join();
}

// One send at a time: a call while another is running is dropped and its recording with it.
void BoardClient::Submit(std::string recording) {
  if (Sending_.exchange(true)) return;
  if (Thread_.joinable()) Thread_.join();  // the last send is over: its thread has ended
  SetNote("Sending the run to " + Url_ + " ...", false);
  Thread_ = std::thread([this, text = std::move(recording)]() mutable { Send(std::move(text)); });
}

// Runs on the sending thread and reports only through SetNote. Token_ needs no lock, because
// Submit joins the last thread before it starts the next.
void BoardClient::Send(std::string recording) {
  try {
    // Without a token file, the token got by an earlier send of this object is used. An empty one
    // sends no header, as for a name not yet taken.
    const std::string token =
        TokenFile_.empty() ? Token_ : FindToken(TokenFile_, Board_.Key(), Name_.Key).value_or("");
    const PostAnswer answer = PostRecording(Board_, Name_.Shown, token, recording);
    if (!answer.Error.empty()) {
      SetNote(answer.Reached ? "The board refused the run: " + answer.Error
                             : "The board " + Url_ + " could not be reached",
              true);
    } else {
      // The board gives a new name's token only once, so it is kept before the wait for the
      // verdict begins.
      if (!answer.NewToken.empty()) {
        Token_ = answer.NewToken;
        if (!TokenFile_.empty()) KeepToken(TokenFile_, Board_.Key(), Name_.Key, answer.NewToken);
      }
      SetNote("Run " + std::to_string(answer.Id) + " sent; the board replays it ...", false);
      const std::optional<std::string> verdict = AwaitVerdict(Board_, answer.Id, 30, nullptr);
      std::string note = verdict ? *verdict : "still pending: see " + Url_ + "/board";
      note[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
      SetNote(note, true);
    }
  } catch (const std::exception& e) {
    // An exception leaving a thread's function would end the program, so it becomes a note.
    SetNote(std::string("The run was not sent: ") + e.what(), true);
  }
  // Last of all, so that a new Submit, which joins this thread, has next to nothing to wait for.
  Sending_ = false;
}

// A final note shows for 6 seconds. One about work under way gets 60, longer than the 30 seconds
// given to the verdict, and is normally replaced before that.
void BoardClient::SetNote(std::string note, bool final) {
  const std::lock_guard lock(Lock_);
  Note_ = std::move(note);
  NoteUntil_ = std::chrono::steady_clock::now() + std::chrono::seconds(final ? 6 : 60);
}

// Gives a copy made under the lock, as the sending thread may replace the note at any moment;
// empty once its time is over.
std::string BoardClient::Note() {
  const std::lock_guard lock(Lock_);
  return std::chrono::steady_clock::now() < NoteUntil_ ? Note_ : std::string();
}
