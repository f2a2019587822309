// GameBoard: the desktop's part of a score board, made only when the player named a board
// (--board URL, or board = URL in settings.ini): the game under way kept in memory, the line
// on the defeat screen that offers it, and its sending on a thread of its own with the answer
// as a short note. A replay and a time demo are never offered.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/kept_recording.h"
#include "board/client/board_client.h"
#include "platform/warnings.h"
#include "shell/game_shell.h"

class GameBoard {
 public:
  // The board's address; the player's name is the setting's, else the login name.
  GameBoard(const BoardAddress& board, const std::string& url, const std::string& settingName,
            const std::string& stateFolder, const WarningSink& warn, Host& under,
            std::function<uint32_t()> seedOf);

  // The host the shell goes over: the one that keeps the game's recording.
  Host& KeepingHost() { return Kept_; }
  // The defeat screen's line and S, and a fresh recording for each game.
  void Attach(GameShell& shell);
  std::string Note() { return Client_.Note(); }

 private:
  std::string Url_;
  KeptRecording Kept_;
  BoardClient Client_;
};

// The board the player named, if any: --board wins over the setting.
std::optional<std::string> ChosenBoard(const std::optional<std::string>& option,
                                       const std::string& setting);
