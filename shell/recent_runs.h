// The recent runs: every game played kept as a recording in "runs" in the state folder, named by
// the moment it began, the newest kept and the oldest removed first; and "last", "last-2", ...,
// the names the command line watches them by.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// "STATE/runs"; empty when there is no state folder.
std::string RunsFolder(const std::string& stateFolder);

// The file name of the game begun at `when` (UTC, to the millisecond), the nth begun in that
// millisecond: "run-2027-01-03-16-46-16-123.rec", then "run-2027-01-03-16-46-16-123_2.rec", ...
// Names sort as the games began.
std::string RunFileName(std::chrono::system_clock::time_point when, int nth);

// The files of one runs folder. Only names RunFileName makes are the folder's runs: anything
// else in it is never listed nor removed.
class RecentRuns {
 public:
  // keep: how many runs the folder holds at most once Prune has run.
  RecentRuns(std::string folder, int keep);

  struct Made {
    std::string Path;   // the new file, empty, when Error is empty
    std::string Error;  // what failed: "cannot create FOLDER: ..."
  };
  // Makes the file of a game begun at `when`, creating the folder as needed. The file is
  // created exclusively, so that two games begun in the same millisecond (in one program or two)
  // never share one: the second takes the next free nth.
  Made Create(std::chrono::system_clock::time_point when) const;

  // The runs' paths, oldest first.
  std::vector<std::string> List() const;

  // Removes the oldest runs until at most keep remain. A run another game removed meanwhile is
  // no matter; one that cannot be removed stays.
  void Prune() const;

  const std::string& Folder() const { return Folder_; }

 private:
  std::string Folder_;
  int Keep_;
};

// The newest-first number a recent run's name asks for: "last" and "last-1" the newest, 1;
// "last-2" the one before, 2; and so on. Nothing for any other name, which is a file's.
std::optional<int> RecentRunNumber(const std::string& name);

// The file a recent run's name stands for (one RecentRunNumber knows), among the runs of the
// state folder. A run that is not there throws FileError saying so, in one line.
std::string FindRecentRun(const std::string& name, const std::string& stateFolder);

// The file --replay names: a recent run's for "last", "last-2", ..., else the name itself. A
// --trace into the run found would destroy it, and throws FileError as two options naming one
// file are refused (the command line has refused that already for a file named).
std::string ReplayFile(const std::string& replay, const std::optional<std::string>& trace,
                       const std::string& stateFolder);
