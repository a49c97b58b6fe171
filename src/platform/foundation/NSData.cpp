#include "platform/foundation/NSData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"

namespace {

bool writeAll(int fd, std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data = data.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

constexpr std::string_view kTemporaryPrefix = ".zu-";

bool flushToDisk(int fd) {
  ZuEnvironment::current()->diskFlushes.fetch_add(1, std::memory_order_relaxed);
  return ::fsync(fd) == 0;
}

}  // namespace

namespace NSData {

void flushFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  flushToDisk(fd);
  ::close(fd);
}

bool writeToFileAtomically(std::span<const std::uint8_t> data, const std::string& path, bool durable) {
  std::string::size_type slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  // A fixed short name keeps the temporary file valid however long the
  // target's name is.
  std::string temporary = folder + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool written = writeAll(fd, data) && (!durable || flushToDisk(fd));
  written = ::close(fd) == 0 && written;
  written = written && ZuFileFaults::allowsChangeOf(path);
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) {
    if (durable) flushFolder(folder);
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

std::uint64_t diskFlushCount() { return ZuEnvironment::current()->diskFlushes.load(std::memory_order_relaxed); }

bool createPrivateDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return !error && ::chmod(path.c_str(), 0700) == 0;
}

bool isTemporaryFileName(std::string_view fileName) {
  return fileName.size() == kTemporaryPrefix.size() + 6 && fileName.starts_with(kTemporaryPrefix);
}

std::optional<Bytes> dataWithContentsOfFile(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer forever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  Bytes bytes;
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            static_cast<std::uint64_t>(status.st_size) <= kMaxFileSize;
  if (ok) bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::uint8_t buffer[65536];
  while (ok) {
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ok = count == 0;
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + count);
    // The file may grow while it is read.
    ok = bytes.size() <= kMaxFileSize;
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

}  // namespace NSData
