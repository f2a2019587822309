// The message box that tells a player who started the game without a terminal why it could not
// go on. SDL shows it from a process of its own; the box must end with the game and hold none of
// the game's files, or a supervisor's timeout or "starvolley 2>&1 | cat" would wait for it.
#pragma once

// Shows text in an error box and waits until the player closes it. The box lives in a child
// process that keeps nothing of the game's but its own connection to the display, and ends
// when the game ends, however it ends (SIGTERM, SIGINT, SIGHUP while the box is up). Without a
// display it shows nothing and returns at once.
void ShowErrorBox(const char* text);
