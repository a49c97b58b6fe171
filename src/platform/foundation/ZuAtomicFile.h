#pragma once
// ZuAtomicFile: a file written piece by piece that takes the place of its
// target only when whole.
//
// The pieces go to a new temporary file beside the target (named as
// NSData's atomic writes name theirs, so folder listings pass it over);
// commit() renames it over the target. A file that is not committed, or
// whose commit fails, is removed when the object ends: a reader or a crash
// sees the old target or the new one, never part of one.
//
//   ZuAtomicFile file(folder + "/video.mp4");
//   for (const Bytes& chunk : chunks) if (!file.append(chunk)) return false;
//   return file.commit(false);
//
// A durable commit flushes the file to disk before the rename and the folder
// after it; the rename asks the file layer's fault seam first
// (ZuFileFaults.h).

#include <cstdint>
#include <span>
#include <string>

class ZuAtomicFile {
 public:
  // Opens the temporary file; isOpen() says whether that worked (the folder
  // must exist).
  explicit ZuAtomicFile(std::string path);
  ~ZuAtomicFile();
  ZuAtomicFile(const ZuAtomicFile&) = delete;
  ZuAtomicFile& operator=(const ZuAtomicFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // Bytes appended so far.
  std::uint64_t size() const { return size_; }

  // Appends the bytes; false when the file is not open or the write fails
  // (the file is then unusable and commit() fails).
  bool append(std::span<const std::uint8_t> data);
  // Renames the whole file over the target; false when anything failed, and
  // then the target is as it was. Once only.
  bool commit(bool durable);

 private:
  void discard();

  std::string path_;
  std::string folder_;
  std::string temporary_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};
