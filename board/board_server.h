// BoardServer: the score board's HTTP side over a store: the JSON API, the board's pages and
// the game's site on one origin, the verifier threads, the limits on what one client may send,
// and the cache that lets board reads skip the store while nothing changed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "board/deadline_server.h"
#include "board/post_limiter.h"
#include "board/store/run_store.h"
#include "board/verify_queue.h"

struct BoardOptions {
  std::string Host = "127.0.0.1";
  int Port = 8080;         // 0: any free port
  std::string SiteFolder;  // empty: no game site, only the board
  int PostLimit = 20;      // runs one address may post a minute; 0: no limit
  int VerifyThreads = 2;
  // Behind a web server on this machine, a request from a loopback address gives its client's
  // address in X-Real-IP (nginx's proxy_set_header), which the post limit then counts.
  bool BehindProxy = false;
  // How long a request's headers and body may take to arrive, from its first byte.
  int RequestSeconds = 10;
};

class BoardServer {
 public:
  BoardServer(RunStore& store, BoardOptions options);
  ~BoardServer();
  BoardServer(const BoardServer&) = delete;
  BoardServer& operator=(const BoardServer&) = delete;

  // Binds the address; the port it got (the one asked for, or a free one for 0). Throws
  // std::runtime_error when the address cannot be had.
  int Bind();
  // Serves until Stop; returns false when serving failed.
  bool Serve();
  void Stop();

 private:
  struct CachedBoard {
    uint64_t Generation = 0;
    int64_t MadeMs = 0;
    bool Refreshing = false;  // one reader is making it anew; the others take this one
    std::shared_ptr<const std::vector<BoardEntry>> Entries;
  };
  struct Week {
    int64_t StartsMs = 0;
    int64_t EndsMs = 0;
    WeekSeed Seed;
  };

  void Routes();
  httplib::Server::HandlerResponse Screen(const httplib::Request& req, httplib::Response& res);
  // The game's page as the site has it, with a mark that tells its script a board serves it (so
  // it offers "Submit this run" and asks nothing of a plain static server). False: the site's
  // file could not be read, and the site's own serving answers.
  bool ServeGamePage(httplib::Response& res) const;
  void PostRun(const httplib::Request& req, httplib::Response& res);
  std::string ClientAddress(const httplib::Request& req) const;
  Week CurrentWeek();
  // The board "all" or "week" with its limit and offset, from the cache while it holds.
  std::shared_ptr<const std::vector<BoardEntry>> Board(const std::string& which, int64_t limit,
                                                       int64_t offset);

  RunStore& Store_;
  BoardOptions Options_;
  PostLimiter Limiter_;
  VerifyQueue Verifiers_;
  DeadlineServer Http_;
  std::mutex CacheLock_;
  std::condition_variable CacheFilled_;  // a board asked for the first time has been made
  std::map<std::tuple<std::string, int64_t, int64_t>, CachedBoard> Cache_;
  std::mutex WeekLock_;
  Week Week_;
};
