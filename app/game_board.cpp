// The name falls back on the login name, then on "Player", so that naming a board is all a
// player needs to do.
#include "app/game_board.h"

#include <cstdlib>

#include "board/client/player_name.h"
#include "verify/run_result.h"

namespace {
// A rejected setting is warned about, but a missing or rejected login name is passed over
// silently.
PlayerName NameFor(const std::string& setting, const WarningSink& warn) {
  std::string why;
  if (!setting.empty()) {
    if (std::optional<PlayerName> name = CheckPlayerName(setting, &why)) return *name;
    warn("board name \"" + setting + "\": " + why + "; using your login name");
  }
  const char* login = std::getenv("USER");
  if (login) {
    if (std::optional<PlayerName> name = CheckPlayerName(login, &why)) return *name;
  }
  // Dereferenced unchecked, so "Player" must keep passing CheckPlayerName whenever its rules
  // change.
  return *CheckPlayerName("Player", nullptr);
}
}  // namespace

// An empty state folder stays an empty path; appending to it would name /board-tokens at the file
// system's root.
GameBoard::GameBoard(const BoardAddress& board, const std::string& url,
                     const std::string& settingName, const std::string& stateFolder,
                     const WarningSink& warn, Host& under, std::function<uint32_t()> seedOf)
    : Url_(url),
      Kept_(under, std::move(seedOf), kFrameCap),
      Client_(board, url, NameFor(settingName, warn),
              stateFolder.empty() ? "" : stateFolder + "/board-tokens") {}

// Both callbacks hold this, so the board must outlive the shell's use of them.
void GameBoard::Attach(GameShell& shell) {
  shell.OnNewGame([this](const NewGame&) { Kept_.BeginGame(); });
  shell.OfferSubmit("S: submit this run to " + Url_, [this] {
    // Past kFrameCap frames the kept text lacks the run's end, so it is not sent; a run of exactly
    // kFrameCap still is.
    if (Kept_.TooLong()) {
      Client_.Tell("This run is longer than a board takes (20 minutes)");
    } else {
      Client_.Submit(Kept_.Text());
    }
  });
}

// An option that is present wins even when empty, while an empty setting counts as no board.
std::optional<std::string> ChosenBoard(const std::optional<std::string>& option,
                                       const std::string& setting) {
  if (option) return option;
  if (!setting.empty()) return setting;
  return std::nullopt;
}
