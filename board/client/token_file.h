// The tokens a submitter holds, one per board and name: a small text file of lines
// "BOARD<TAB>NAME-KEY<TAB>TOKEN", replaced whole (atomically) when a token is added.
#pragma once

#include <optional>
#include <string>

std::optional<std::string> FindToken(const std::string& file, const std::string& board,
                                     const std::string& nameKey);
// Throws std::runtime_error when the file cannot be written.
void KeepToken(const std::string& file, const std::string& board, const std::string& nameKey,
               const std::string& token);
