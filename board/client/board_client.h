// The game's side of a score board: sending a recording (POST /api/runs) with the name's token,
// keeping the token of a new name, waiting for the verdict, and asking for the week's seed. Used
// by `starvolley-board submit` and by the desktop game, whose BoardClient sends from a thread of
// its own so that no frame waits for the network.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "board/client/player_name.h"

// A board's address split for the HTTP client: "http://host:8080/sub/" is the origin
// "http://host:8080" and the prefix "/sub".
struct BoardAddress {
  std::string Origin;
  std::string Prefix;
  std::string Key() const { return Origin + Prefix; }  // what tokens are kept under
};
// nullopt when url is not http:// or https:// with a host.
std::optional<BoardAddress> SplitBoardAddress(const std::string& url);

struct PostAnswer {
  bool Reached = false;    // the board answered at all
  int Status = 0;          // its HTTP status
  std::string Error;       // why it refused, or why it could not be reached
  int64_t Id = 0;          // the run's id (202, or a duplicate's 200)
  bool Duplicate = false;  // the board had this recording already
  std::string NewToken;    // the token of a name made by this run
};
PostAnswer PostRecording(const BoardAddress& board, const std::string& name,
                         const std::string& token, const std::string& recording);

// The run's state once it is no longer pending: "accepted: wave 3, skill level 2" or
// "rejected: REASON"; nullopt when it is still pending after `seconds`.
std::optional<std::string> AwaitVerdict(const BoardAddress& board, int64_t id, int seconds,
                                        bool* accepted);

// GET /api/week: the seed of this week's board; nullopt with *why when it cannot be had.
std::optional<uint32_t> FetchWeeklySeed(const BoardAddress& board, std::string* why);

// The desktop's sender: one run at a time, on a thread of its own, its progress and its answer
// kept as a short note for the shell to show.
class BoardClient {
 public:
  // tokenFile: where the name's token is kept (empty: nowhere, the token then lives for this
  // run only).
  BoardClient(BoardAddress board, std::string url, PlayerName name, std::string tokenFile);
  ~BoardClient();  // waits for a send under way (its timeouts bound the wait)
  BoardClient(const BoardClient&) = delete;
  BoardClient& operator=(const BoardClient&) = delete;

  // Sends the recording unless a send is under way; never blocks.
  void Submit(std::string recording);
  // The note to show now: while sending, then the answer for a few seconds; empty otherwise.
  std::string Note();
  // A note of the caller's own, shown for a few seconds.
  void Tell(std::string note) { SetNote(std::move(note), true); }

 private:
  void Send(std::string recording);
  void SetNote(std::string note, bool final);

  BoardAddress Board_;
  std::string Url_;
  PlayerName Name_;
  std::string TokenFile_;
  std::string Token_;  // a new name's token when there is no file to keep it in
  std::mutex Lock_;
  std::string Note_;
  std::chrono::steady_clock::time_point NoteUntil_;
  std::atomic<bool> Sending_ = false;
  std::thread Thread_;
};
