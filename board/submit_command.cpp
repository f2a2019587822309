// starvolley-board submit: sends a recording to a board as the game does, keeps the name's
// token the first time, and waits for the board's verdict.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

#include "board/board_commands.h"
#include "board/board_paths.h"
#include "board/player_name.h"
#include "board/token_file.h"
#include "platform/files/quoted_excerpt.h"
#include "replay/file_text.h"

namespace {
struct BoardUrl {
  std::string Origin;  // scheme://host[:port]
  std::string Prefix;  // the path the board is served under, without a trailing slash
};

BoardUrl SplitUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  const std::string kind = scheme == std::string::npos ? "" : url.substr(0, scheme);
  if (kind != "http" && kind != "https") {
    throw BoardUsageError("--to needs a board's address, http://HOST[:PORT][/PATH], not " +
                          QuoteExcerpt(url));
  }
  const size_t path = url.find('/', scheme + 3);
  BoardUrl split{url.substr(0, path), path == std::string::npos ? "" : url.substr(path)};
  while (!split.Prefix.empty() && split.Prefix.back() == '/') split.Prefix.pop_back();
  if (split.Origin.size() <= scheme + 3) throw BoardUsageError("--to names no host");
  return split;
}

std::string ErrorOf(const httplib::Result& r) {
  try {
    return nlohmann::json::parse(r->body).at("error").get<std::string>();
  } catch (const std::exception&) {
    return "the board answered " + std::to_string(r->status);
  }
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}
}  // namespace

int RunSubmit(const std::vector<std::string>& args) {
  std::string file, to, name, token;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string* option = args[i] == "--to"      ? &to
                          : args[i] == "--name"  ? &name
                          : args[i] == "--token" ? &token
                                                 : nullptr;
    if (option) {
      if (i + 1 == args.size()) throw BoardUsageError(args[i] + " needs a value");
      *option = args[++i];
    } else if (args[i].rfind("--", 0) == 0 || !file.empty()) {
      throw BoardUsageError("submit takes no " + QuoteExcerpt(args[i]));
    } else {
      file = args[i];
    }
  }
  if (file.empty() || to.empty() || name.empty()) {
    throw BoardUsageError("submit needs FILE, --to URL and --name NAME");
  }
  std::string why;
  const std::optional<PlayerName> player = CheckPlayerName(name, &why);
  if (!player) throw BoardUsageError("--name: " + why);
  const BoardUrl board = SplitUrl(to);
  const std::string recording = ReadFileText(file);
  const std::string tokens = TokenFilePath();
  const std::string boardKey = board.Origin + board.Prefix;
  if (token.empty()) token = FindToken(tokens, boardKey, player->Key).value_or("");

  httplib::Client client(board.Origin);
  client.set_connection_timeout(10);
  client.set_read_timeout(30);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("X-Starvolley-Token", token);
  const std::string path =
      board.Prefix + "/api/runs?name=" + httplib::detail::encode_query_param(player->Shown);
  const httplib::Result posted = client.Post(path, headers, recording, "text/plain");
  if (!posted) {
    std::fprintf(stderr, "starvolley-board: the board at %s could not be reached (%s)\n",
                 to.c_str(), httplib::to_string(posted.error()).c_str());
    return BoardExit::Failed;
  }
  if (posted->status != 202 && posted->status != 200) {
    std::fprintf(stderr, "starvolley-board: the board refused the run: %s\n",
                 ErrorOf(posted).c_str());
    return BoardExit::Failed;
  }
  const nlohmann::json answer = nlohmann::json::parse(posted->body, nullptr, false);
  if (!answer.is_object() || !answer.contains("id")) {
    std::fprintf(stderr, "starvolley-board: the board's answer is not the board API's\n");
    return BoardExit::Failed;
  }
  const int64_t id = answer["id"].get<int64_t>();
  if (answer.value("duplicate", false))
    Say("the board has this run already: run " + std::to_string(id));
  if (answer.contains("token")) {
    const std::string fresh = answer["token"].get<std::string>();
    KeepToken(tokens, boardKey, player->Key, fresh);
    Say("the name " + player->Shown + " is yours on this board; its token is " + fresh);
    Say("it is kept in " + tokens + "; keep a copy to submit from another machine (--token)");
  }
  Say("run " + std::to_string(id) + " is pending: " + to + "/api/runs/" + std::to_string(id));
  // The verdict comes within seconds on a board that is not swamped.
  for (int tries = 0; tries < 120; ++tries) {
    const httplib::Result got = client.Get(board.Prefix + "/api/runs/" + std::to_string(id));
    if (got && got->status == 200) {
      const nlohmann::json run = nlohmann::json::parse(got->body, nullptr, false);
      const std::string status = run.is_object() ? run.value("status", "") : "";
      if (status == "accepted" || status == "hidden") {
        Say("accepted: wave " + std::to_string(run.value("wave", 0)) + ", skill level " +
            std::to_string(run.value("level", 0)));
        return BoardExit::Ok;
      }
      if (status == "rejected") {
        Say("rejected: " + run.value("reason", std::string()));
        return BoardExit::Failed;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  Say("still pending; see " + to + "/board");
  return BoardExit::Ok;
}
