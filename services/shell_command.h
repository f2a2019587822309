// What the player asks of the program around the game, apart from playing it: the keys the
// shell answers (pause, window mode, play again, sound), read by the host from its events and
// handed to the shell. The game's own keys (Escape) are not among them.
#pragma once

enum class ShellCommand { Pause, ToggleFullscreen, PlayAgain, Mute, VolumeUp, VolumeDown, Quit };
