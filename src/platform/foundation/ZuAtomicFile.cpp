/*
 * Builds a file under a temporary name in the target's folder and renames it over the target once
 * it is complete. The constructor opens the temporary file, append() extends it, commit() closes
 * and renames it, and discard() cleans up after a failure or at destruction. Two members carry the
 * state: a negative fd_ makes append() and commit() return false, and an empty temporary_ means
 * there is nothing to unlink.
 */
#include "platform/foundation/ZuAtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/foundation/NSData.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"

namespace {

bool flushToDisk(int fd) {
  const auto environment = ZuEnvironment::current();
  environment->diskFlushes.fetch_add(1, std::memory_order_relaxed);
  // With real flushes switched off the call still counts and reports success.
  return !environment->flushesReachTheDisk.load(std::memory_order_relaxed) || ::fsync(fd) == 0;
}

}  // namespace

void NSData::flushFolder(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  flushToDisk(fd);
  ::close(fd);
}

ZuAtomicFile::ZuAtomicFile(std::string path) : path_(std::move(path)) {
  const std::string::size_type slash = path_.rfind('/');
  folder_ = slash == std::string::npos ? std::string(".") : path_.substr(0, slash);
  // A fixed short name keeps the temporary file valid however long the
  // target's name is.
  temporary_ = folder_ + "/" + std::string(NSData::kTemporaryFilePrefix) + "XXXXXX";
  fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) temporary_.clear();
}

ZuAtomicFile::~ZuAtomicFile() { discard(); }

bool ZuAtomicFile::append(std::span<const std::uint8_t> data) {
  if (fd_ < 0) return false;
  // write() may take fewer bytes than offered: if 4 of 10 go out, the next round offers the
  // remaining 6.
  while (!data.empty()) {
    const ssize_t written = ::write(fd_, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      discard();
      return false;
    }
    data = data.subspan(static_cast<std::size_t>(written));
    size_ += static_cast<std::uint64_t>(written);
  }
  return true;
}

bool ZuAtomicFile::commit(bool durable) {
  if (fd_ < 0) return false;
  bool written = !durable || flushToDisk(fd_);
  written = ::close(fd_) == 0 && written;
  // Cleared whether or not close() succeeded, so discard() cannot close the same descriptor twice.
  fd_ = -1;
  if (written && ZuFileFaults::allowsChangeOf(path_) && std::rename(temporary_.c_str(), path_.c_str()) == 0) {
    temporary_.clear();
    if (durable) NSData::flushFolder(folder_);
    return true;
  }
  discard();
  return false;
}

void ZuAtomicFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}
