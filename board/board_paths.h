// Where the board keeps its things by default: the store in the XDG data folder, the names'
// tokens a submitter holds in the XDG state folder, and the game's site beside the program.
#pragma once

#include <string>

// $XDG_DATA_HOME/starvolley/board.db (~/.local/share/...), its folder made if missing.
std::string DefaultStorePath();
// $XDG_STATE_HOME/starvolley/board-tokens (~/.local/state/...), its folder made if missing.
std::string TokenFilePath();
// The built site of this checkout (build-web/ beside the build folder) or the installed one
// (share/starvolley/site/); empty when neither is there.
std::string DefaultSiteFolder();
