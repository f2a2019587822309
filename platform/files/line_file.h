// A text file written a whole line at a time, as a recording or a trace is: a write that fails
// part-way (a full disk, a file-size limit, a reader gone from a pipe) cuts the file back to its
// last whole line and ends the writing, so what was written before still reads line by line.
// A regular file is locked while it is written, so two programs never write into one file.
#pragma once

#include <cstddef>
#include <string>

class LineFile {
 public:
  enum class Mode {
    Replace,    // the named file, its old text kept until the first write or Begin
    CreateNew,  // a file that must not exist yet: one that does is never touched
  };
  enum class Refusal {
    None,
    Exists,  // CreateNew, and the file is there already
    Busy,    // another program holds the file's lock: it is writing it
    Failed,  // the file cannot be opened; Error() tells why
  };

  LineFile() = default;
  // Opens path for writing, close-on-exec, and locks it when it is a regular file. Nothing of
  // the file changes yet. Open() is false when it was refused, Refused() saying how.
  LineFile(const std::string& path, Mode mode);
  // A descriptor the caller keeps (standard output): written to, never closed or locked.
  static LineFile Borrow(int fd);
  ~LineFile();
  LineFile(LineFile&& other) noexcept;
  LineFile& operator=(LineFile&& other) noexcept;
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  bool Open() const { return Fd_ >= 0; }
  Refusal Refused() const { return Refused_; }
  // The errno of the failed open, write or close.
  int Error() const { return Error_; }

  // The old text of a replaced regular file goes: the program has begun to write it.
  void Begin();
  // Writes size bytes that end on a line break (after an implicit Begin). False once a write
  // has failed: the file then ends at its last whole line and nothing more is written to it.
  bool Write(const char* data, size_t size);
  bool Failed() const { return Failed_; }
  // Whether it is a regular file (not a pipe, a terminal or a device).
  bool Regular() const { return Regular_; }
  // Whether the writing has begun (Begin, or a first Write).
  bool Begun() const { return Begun_; }
  // Closes the file, releasing its lock; false when the close reports an error (a network
  // file system's delayed write). A file this object made and never began is removed again:
  // a program that never ran leaves nothing behind.
  bool Close();

 private:
  void Fail(int error, const char* data, size_t written);

  std::string Path_;
  int Fd_ = -1;
  bool Owned_ = true;
  bool Regular_ = false;
  bool Created_ = false;
  bool Begun_ = false;
  bool Failed_ = false;
  Refusal Refused_ = Refusal::None;
  int Error_ = 0;
  long long Start_ = 0;    // where the writing began in the file
  long long Written_ = 0;  // bytes written since then
};
