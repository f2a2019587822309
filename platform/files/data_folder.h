// Where the game's data files lie, found from the executable's own folder: beside it in the
// build tree, in ../share/starvolley/ once installed. Never the working directory, so the game
// starts the same from any folder.
#pragma once

#include <string>

// The folder (ending in '/') that holds fileName: programFolder itself when the file lies
// there, otherwise the installed share/starvolley/ folder next to programFolder's parent when
// the file lies there. When neither holds it, the installed folder if it exists, else
// programFolder, so that the error that follows names the place the file was meant to be.
std::string FindDataFolder(const std::string& programFolder,
                           const std::string& fileName = "test.bmp");
