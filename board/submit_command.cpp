// starvolley-board submit: sends a recording to a board as the game does, keeps the name's
// token the first time, and waits for the board's verdict.
#include <cstdio>

#include "board/board_commands.h"
#include "board/board_paths.h"
#include "board/client/board_client.h"
#include "board/client/player_name.h"
#include "board/client/token_file.h"
#include "platform/files/quoted_excerpt.h"
#include "replay/file_text.h"

namespace {
// The flush shows each line at once even when stdout is a pipe, so the run's number is out before
// the wait for the verdict begins.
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
      // Checked before ++i steps onto the value. The value is taken as it stands, even if it
      // starts with "--", and a repeated option keeps its last value.
      if (i + 1 == args.size()) throw BoardUsageError(args[i] + " needs a value");
      *option = args[++i];
    } else if (args[i].rfind("--", 0) == 0 || !file.empty()) {
      // Reached by an unknown option and by a second file name alike.
      throw BoardUsageError("submit takes no " + QuoteExcerpt(args[i]));
    } else {
      file = args[i];
    }
  }
  // An option given an empty value counts as missing here; only --token may be left out.
  if (file.empty() || to.empty() || name.empty()) {
    throw BoardUsageError("submit needs FILE, --to URL and --name NAME");
  }
  std::string why;
  const std::optional<PlayerName> player = CheckPlayerName(name, &why);
  if (!player) throw BoardUsageError("--name: " + why);
  const std::optional<BoardAddress> board = SplitBoardAddress(to);
  if (!board) {
    throw BoardUsageError("--to needs a board's address, http://HOST[:PORT][/PATH], not " +
                          QuoteExcerpt(to));
  }
  const std::string recording = ReadFileText(file);
  const std::string tokens = TokenFilePath();
  // A token on the command line wins over the kept one, which is looked up by board and name
  // together.
  if (token.empty()) token = FindToken(tokens, board->Key(), player->Key).value_or("");

  const PostAnswer answer = PostRecording(*board, player->Shown, token, recording);
  if (!answer.Error.empty()) {
    std::fprintf(stderr, "starvolley-board: %s%s\n",
                 answer.Reached ? "the board refused the run: " : "", answer.Error.c_str());
    return BoardExit::Failed;
  }
  if (answer.Duplicate) Say("the board has this run already: run " + std::to_string(answer.Id));
  // Kept before the wait below, so the token is on disk even if the wait is cut short or the run
  // is turned down.
  if (!answer.NewToken.empty()) {
    KeepToken(tokens, board->Key(), player->Key, answer.NewToken);
    Say("the name " + player->Shown + " is yours on this board; its token is " + answer.NewToken);
    Say("it is kept in " + tokens + "; keep a copy to submit from another machine (--token)");
  }
  Say("run " + std::to_string(answer.Id) + " is pending: " + to + "/api/runs/" +
      std::to_string(answer.Id));
  bool accepted = false;
  const std::optional<std::string> verdict = AwaitVerdict(*board, answer.Id, 60, &accepted);
  // No verdict in time still exits with Ok: the board has the run, so Ok means accepted or still
  // pending, and Failed covers a rejected run.
  if (!verdict) {
    Say("still pending; see " + to + "/board");
    return BoardExit::Ok;
  }
  Say(*verdict);
  return accepted ? BoardExit::Ok : BoardExit::Failed;
}
