// The error box's process: forked from the game, its descriptors given up, tied to the game's
// life by the parent-death signal, and leader of its own process group so that SDL's own child
// (the box is drawn in a further fork) goes with it.
#include "app/error_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace {
// The game is gone: the box's whole group goes, SDL's drawing child included.
void EndTheBoxGroup(int) {
  kill(0, SIGKILL);
}

// In the box's process: nothing of the game's stays open. Standard input, output and error
// become /dev/null; every other descriptor (the game's files, its display connection) closes.
void GiveUpTheGamesDescriptors() {
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0) {
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  }
  close_range(3, ~0U, 0);
}

[[noreturn]] void RunBox(pid_t game, const char* text) {
  setpgid(0, 0);
  struct sigaction end {};
  end.sa_handler = EndTheBoxGroup;
  sigaction(SIGTERM, &end, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The game may have ended before the signal was asked for.
  if (getppid() != game) _exit(0);
  GiveUpTheGamesDescriptors();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Starvolley", text, nullptr);
  _exit(0);
}

// The signals that end the game end it while the box is up too, even where SDL's handlers had
// turned them into a quit event; one the caller chose to ignore (nohup) stays ignored.
void LetEndingSignalsEndTheGame() {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
      struct sigaction fallback {};
      fallback.sa_handler = SIG_DFL;
      sigaction(signal, &fallback, nullptr);
    }
  }
}
}  // namespace

void ShowErrorBox(const char* text) {
  LetEndingSignalsEndTheGame();
  const pid_t game = getpid();
  const pid_t box = fork();
  if (box < 0) return;  // no box: the line on standard error says it all
  if (box == 0) RunBox(game, text);
  int status = 0;
  while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
  }
}
