// Each command parses its own options; every failure is one line on standard error that
// starts with "starvolley-board: ".
#include "board/board_commands.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "board/board_paths.h"
#include "board/board_server.h"
#include "board/client/player_name.h"
#include "board/client/token_file.h"
#include "board/postgres_commands.h"
#include "board/store/run_leases.h"
#include "board/store/sqlite_store.h"
#include "board/verify_queue.h"
#include "platform/files/quoted_excerpt.h"
#include "replay/file_error.h"
#include "replay/file_text.h"

namespace {
// Printed to standard output with status 0 for a help request, and to standard error under the
// message for a wrong command line. The option lists passed to Parse decide what is accepted, so a
// new option has to be added in both places.
const char* const kUsage =
    "usage: starvolley-board [--listen ADDR:PORT] [--db PATH | --postgres URL] [--site DIR] "
    "[--post-limit N] "
    "[--verify-threads N] [--request-seconds N] [--behind-proxy]\n"
    "       starvolley-board submit FILE --to URL --name NAME [--token TOKEN]\n"
    "       starvolley-board hide ID REASON [--db PATH | --postgres URL]\n"
    "       starvolley-board unhide ID [--db PATH | --postgres URL]\n"
    "       starvolley-board reverify [--db PATH | --postgres URL] [--threads N]\n"
    "       starvolley-board verify --postgres URL [--threads N] [--lease-seconds N] "
    "[--poll-seconds N]\n"
    "       starvolley-board migrate --from FILE --postgres URL\n";

using UsageError = BoardUsageError;

// Hands the status back so that a caller can report and return in one expression; Serve also uses
// it with 0 for a notice that stops nothing.
int Say(int status, const std::string& message) {
  std::fprintf(stderr, "starvolley-board: %s\n", message.c_str());
  return status;
}

// The options after the command: each "--name value" (flags in `flags` take none) and the
// words that are not options, in order.
struct Parsed {
  // Keyed by the option with its dashes, as "--db"; a flag is stored with an empty value, so its
  // presence is tested with count().
  std::map<std::string, std::string> Options;
  std::vector<std::string> Words;
};

// Starts at `from`: 1 steps over the command's name, 0 is for serving, which has no name. Throws
// UsageError on an unknown option, a repeated one or one without its value.
Parsed Parse(const std::vector<std::string>& args, size_t from,
             const std::vector<std::string>& valued, const std::vector<std::string>& flags) {
  Parsed parsed;
  for (size_t i = from; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only a leading "--" makes an option, so "-5" is kept as a word and is left for the command
    // to judge.
    if (a.rfind("--", 0) != 0) {
      parsed.Words.push_back(a);
      continue;
    }
    const bool isFlag = std::find(flags.begin(), flags.end(), a) != flags.end();
    if (!isFlag && std::find(valued.begin(), valued.end(), a) == valued.end()) {
      throw UsageError("unknown option " + QuoteExcerpt(a));
    }
    if (parsed.Options.count(a)) throw UsageError(a + " given twice");
    if (isFlag) {
      parsed.Options[a] = "";
      continue;
    }
    if (i + 1 == args.size()) throw UsageError(a + " needs a value");
    // The next argument is taken whatever it looks like, even when it starts with "--". `a` stays
    // bound to the option's own element while i moves on to the value.
    parsed.Options[a] = args[++i];
  }
  return parsed;
}

// Reads a decimal number from 0 to `most`, or throws UsageError naming `what`. The whole text has
// to be used up: "80x" stops at the x and is refused, as are an empty text, a leading plus and a
// number too large for 64 bits.
int64_t Number(const std::string& text, const std::string& what, int64_t most) {
  int64_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > most) {
    throw UsageError(what + " needs a whole number from 0 to " + std::to_string(most) + ", not " +
                     QuoteExcerpt(text));
  }
  return value;
}

// An explicit --db wins, even over an existing default file; OpenStore asks for this path only
// when --postgres is absent.
std::string StorePath(const Parsed& p) {
  const auto found = p.Options.find("--db");
  return found != p.Options.end() ? found->second : DefaultStorePath();
}

// The SQLite file of --db (or the default one), or PostgreSQL at --postgres.
std::unique_ptr<RunStore> OpenStore(const Parsed& p) {
  // Refused rather than ranked, so that a command never works on a store other than the one its
  // caller had in mind.
  if (p.Options.count("--postgres") && p.Options.count("--db")) {
    throw UsageError("--db and --postgres name two stores; give one");
  }
  const auto url = p.Options.find("--postgres");
  return url != p.Options.end() ? OpenBoardStore(url->second, "")
                                : OpenBoardStore("", StorePath(p));
}

// hardware_concurrency may return 0 when the number of cores is unknown; one thread is used then.
int DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

// Runs the server until it stops or a signal ends it. The order matters: options are checked
// first, then signals are blocked, then the store, the server and the verifiers are made, and the
// port is bound before the address is printed.
int Serve(const std::vector<std::string>& args) {
  const Parsed p = Parse(args, 0,
                         {"--listen", "--db", "--postgres", "--site", "--post-limit",
                          "--verify-threads", "--request-seconds"},
                         {"--behind-proxy"});
  // RunBoardCommand sends here whatever it does not recognise, so a mistyped command such as "hid"
  // ends up as a word and is reported as unknown.
  if (!p.Words.empty()) throw UsageError("unknown command " + QuoteExcerpt(p.Words[0]));
  BoardOptions options;
  if (p.Options.count("--listen")) {
    const std::string& listen = p.Options.at("--listen");
    // The last colon splits address from port, since an IPv6 address has colons of its own:
    // "[::1]:8080" gives "[::1]" and 8080, and the brackets are then taken off to leave "::1".
    const size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon == 0) {
      throw UsageError("--listen needs ADDR:PORT, not " + QuoteExcerpt(listen));
    }
    options.Host = listen.substr(0, colon);
    if (options.Host.size() > 2 && options.Host.front() == '[' && options.Host.back() == ']') {
      options.Host = options.Host.substr(1, options.Host.size() - 2);
    }
    options.Port = static_cast<int>(Number(listen.substr(colon + 1), "--listen's port", 65535));
  }
  if (p.Options.count("--post-limit")) {
    options.PostLimit =
        static_cast<int>(Number(p.Options.at("--post-limit"), "--post-limit", 1000000));
  }
  options.VerifyThreads =
      p.Options.count("--verify-threads")
          ? static_cast<int>(Number(p.Options.at("--verify-threads"), "--verify-threads", 1024))
          : DefaultThreads();
  options.BehindProxy = p.Options.count("--behind-proxy") > 0;
  if (p.Options.count("--request-seconds")) {
    // A 0 is raised to 1, so the limit is between one second and an hour.
    options.RequestSeconds = std::max(
        1, static_cast<int>(Number(p.Options.at("--request-seconds"), "--request-seconds", 3600)));
  }
  options.SiteFolder = p.Options.count("--site") ? p.Options.at("--site") : DefaultSiteFolder();
  // Only a folder named on the command line must hold the site. Without --site the default folder
  // is taken as it is, and an empty one only brings the notice below.
  if (p.Options.count("--site") &&
      !std::filesystem::is_regular_file(std::filesystem::path(options.SiteFolder) / "index.html")) {
    return Say(BoardExit::BadInput, options.SiteFolder + ": no index.html, not the game's site");
  }

  // SIGINT and SIGTERM are taken by one thread that stops the server, blocked before any other
  // thread starts so that none of them gets them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // A new thread inherits the mask of the thread that starts it, so this has to come before the
  // store, the server and the verifiers, which may start threads.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const std::unique_ptr<RunStore> store = OpenStore(p);
  // A shared store's runs are claimed under leases by threads of their own, not the
  // server's queue, so that servers and verifiers on other machines never replay one twice.
  const int verifyThreads = options.VerifyThreads;
  // The wanted number was copied to verifyThreads first, because the server's own count is set to
  // 0 here while the lease verifiers still need it.
  if (dynamic_cast<RunLeases*>(store.get())) options.VerifyThreads = 0;
  BoardServer server(*store, options);
  // Declared after the store and the server, so it is destroyed before both and the verifiers
  // never outlive the store they use.
  const std::unique_ptr<LeaseVerifier> leaseVerifiers = SharedStoreVerifiers(*store, verifyThreads);
  // The port is taken from Bind, not from the options, and is the one printed below.
  const int port = server.Bind();
  if (options.SiteFolder.empty()) {
    Say(0, "the game's site is not built (scripts/web --build); serving the board alone");
  }
  // An IPv6 host gets its brackets back, since a URL needs them to tell the address from the port:
  // "::1" is printed as "[::1]".
  std::printf("listening on http://%s:%d/\n",
              options.Host.find(':') != std::string::npos ? ("[" + options.Host + "]").c_str()
                                                          : options.Host.c_str(),
              port);
  // Standard output is buffered when it goes to a pipe or a file; without the flush a script
  // waiting for the address would not see it while Serve runs.
  std::fflush(stdout);
  std::atomic<bool> stopping = false;
  std::thread signals([&] {
    int got = 0;
    sigwait(&stopSignals, &got);
    // Set before Stop, so that the main thread already finds it true when Serve returns because of
    // the signal.
    stopping = true;
    server.Stop();
  });
  const bool served = server.Serve();
  // When Serve returns by itself the signal thread still waits in sigwait, and join would hang. A
  // SIGTERM sent to that thread alone wakes it.
  if (!stopping) pthread_kill(signals.native_handle(), SIGTERM);
  signals.join();
  return served || stopping ? BoardExit::Ok : Say(BoardExit::Failed, "serving failed");
}

// Serves both hide and unhide, which differ in the words they need and the store call they make.
// Words and ID are checked before the store is opened, so a wrong command line never touches it.
int Hide(const std::vector<std::string>& args, bool hide) {
  const Parsed p = Parse(args, 1, {"--db", "--postgres"}, {});
  if (p.Words.size() != (hide ? 2u : 1u)) {
    throw UsageError(hide ? "hide needs a run's ID and a reason" : "unhide needs a run's ID");
  }
  const int64_t id = Number(p.Words[0], "the run's ID", INT64_MAX);
  const std::unique_ptr<RunStore> store = OpenStore(p);
  const bool done = hide ? store->Hide(id, p.Words[1]) : store->Unhide(id);
  if (!done) return Say(BoardExit::Failed, "no run " + std::to_string(id));
  std::printf(hide ? "run %lld hidden\n" : "run %lld shown again\n", static_cast<long long>(id));
  return BoardExit::Ok;
}

// The one-line result that Reverify compares and prints. An accepted run shows its figures;
// another shows its state and, if there is one, the reason.
std::string Describe(const StoredRun& run) {
  if (run.State == "accepted") {
    return "accepted, wave " + std::to_string(run.Wave) + ", skill level " +
           std::to_string(run.Level) + ", " + std::to_string(run.Frames) + " frames";
  }
  return run.State + (run.Reason.empty() ? "" : ": " + run.Reason);
}

// Replays every stored run again and prints those whose result changed. Runs of a shared store are
// only handed back to its verifiers, and the command ends there.
int Reverify(const std::vector<std::string>& args) {
  const Parsed p = Parse(args, 1, {"--db", "--postgres", "--threads"}, {});
  if (!p.Words.empty()) throw UsageError("reverify takes no " + QuoteExcerpt(p.Words[0]));
  const int threads =
      p.Options.count("--threads")
          ? std::max<int>(1, static_cast<int>(Number(p.Options.at("--threads"), "--threads", 1024)))
          : DefaultThreads();
  const std::unique_ptr<RunStore> shared = OpenStore(p);
  // A shared store's runs go back to its verifiers, whichever machines they run on.
  if (RequeueForVerifiers(*shared)) return BoardExit::Ok;
  RunStore& store = *shared;
  const std::vector<int64_t> ids = store.AllRuns();
  std::atomic<size_t> next = 0;
  std::atomic<size_t> changed = 0;
  std::mutex printing;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      // Each next++ gives an index to one worker only, so no run is replayed twice and a slow run
      // does not hold up the others. Workers stop once the index passes the end; `ids` is not
      // changed meanwhile.
      for (size_t i = next++; i < ids.size(); i = next++) {
        const std::optional<StoredRun> before = store.Run(ids[i]);
        VerifyStoredRun(store, ids[i]);
        const std::optional<StoredRun> after = store.Run(ids[i]);
        if (!before || !after) continue;
        const std::string was = Describe(*before);
        const std::string now = Describe(*after);
        // Describe leaves the seed out, so it is compared separately; a run where only the seed
        // changed is counted and printed with the same text on both sides.
        if (was != now || before->Seed != after->Seed) {
          ++changed;
          const std::lock_guard lock(printing);
          std::printf("run %lld: %s -> %s\n", static_cast<long long>(ids[i]), was.c_str(),
                      now.c_str());
        }
      }
    });
  }
  for (std::thread& w : workers) w.join();
  std::printf("reverified %zu runs, %zu changed\n", ids.size(), changed.load());
  return BoardExit::Ok;
}
// Takes no --db: this command works on a PostgreSQL store only. Options not given keep the
// defaults of VerifyCommand.
int Verify(const std::vector<std::string>& args) {
  const Parsed p =
      Parse(args, 1, {"--postgres", "--threads", "--lease-seconds", "--poll-seconds"}, {});
  if (!p.Words.empty()) throw UsageError("verify takes no " + QuoteExcerpt(p.Words[0]));
  if (!p.Options.count("--postgres")) throw UsageError("verify needs --postgres URL");
  VerifyCommand command;
  command.Url = p.Options.at("--postgres");
  if (p.Options.count("--threads")) {
    command.Threads =
        std::max(1, static_cast<int>(Number(p.Options.at("--threads"), "--threads", 1024)));
  }
  if (p.Options.count("--lease-seconds")) {
    // Seconds become milliseconds in 64 bits, with 0 raised to 1: "0" gives 1000 and the largest,
    // 86400, gives 86400000.
    command.LeaseMs = 1000 * std::max<int64_t>(1, Number(p.Options.at("--lease-seconds"),
                                                         "--lease-seconds", 86400));
  }
  if (p.Options.count("--poll-seconds")) {
    command.PollMs =
        1000 * std::max<int64_t>(1, Number(p.Options.at("--poll-seconds"), "--poll-seconds", 3600));
  }
  return RunVerifyCommand(command);
}

// Both ends must be named; the default store path is not used as the source, so a move never
// starts from a file nobody named.
int Migrate(const std::vector<std::string>& args) {
  const Parsed p = Parse(args, 1, {"--from", "--postgres"}, {});
  if (!p.Words.empty()) throw UsageError("migrate takes no " + QuoteExcerpt(p.Words[0]));
  if (!p.Options.count("--from") || !p.Options.count("--postgres")) {
    throw UsageError("migrate needs --from FILE and --postgres URL");
  }
  return RunMigrateCommand(p.Options.at("--from"), p.Options.at("--postgres"));
}
}  // namespace

// Turns every outcome into an exit status. The commands throw for wrong usage and failures, and
// the handlers below sort these into BadInput and Failed.
int RunBoardCommand(const std::vector<std::string>& args) {
  try {
    if (!args.empty() && (args[0] == "--help" || args[0] == "help")) {
      std::fputs(kUsage, stdout);
      return BoardExit::Ok;
    }
    // With no arguments, or with an option first, nothing below matches and the board is served.
    const std::string command = args.empty() ? "" : args[0];
    if (command == "submit") return RunSubmit(args);
    if (command == "hide") return Hide(args, true);
    if (command == "unhide") return Hide(args, false);
    if (command == "reverify") return Reverify(args);
    if (command == "verify") return Verify(args);
    if (command == "migrate") return Migrate(args);
    return Serve(args);
  } catch (const UsageError& e) {
    // BoardUsageError is a std::runtime_error, so its handler has to stand before the one for
    // std::exception, or the usage would not be printed.
    std::fprintf(stderr, "starvolley-board: %s\n%s", e.what(), kUsage);
    return BoardExit::BadInput;
  } catch (const FileError& e) {
    return Say(BoardExit::BadInput, e.what());
  } catch (const std::exception& e) {
    return Say(BoardExit::Failed, e.what());
  }
}
