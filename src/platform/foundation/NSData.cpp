/*
 * Reads whole regular files into memory and replaces files through ZuAtomicFile. Both readers
 * share one template that checks the opened file first and then collects its blocks, and every
 * failure ends as null or false.
 */
#include "platform/foundation/NSData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/foundation/ZuAtomicFile.h"
#include "platform/foundation/ZuEnvironment.h"

namespace NSData {

bool writeToFileAtomically(std::span<const std::uint8_t> data, const std::string& path, bool durable) {
  ZuAtomicFile file(path);
  // A failed append skips the commit, so incomplete data never takes the target's place.
  return file.append(data) && file.commit(durable);
}

std::uint64_t diskFlushCount() { return ZuEnvironment::current()->diskFlushes.load(std::memory_order_relaxed); }

bool createPrivateDirectory(const std::string& path) {
  std::error_code error;
  // The error code decides, because create_directories also returns false when the folder already
  // exists.
  std::filesystem::create_directories(path, error);
  return !error && ::chmod(path.c_str(), 0700) == 0;
}

bool isTemporaryFileName(std::string_view fileName) {
  // The prefix has 4 characters, so only names of exactly 10 pass, such as ".zu-a1B2c3".
  return fileName.size() == kTemporaryFilePrefix.size() + 6 && fileName.starts_with(kTemporaryFilePrefix);
}

namespace {

// Reads in blocks: a byte at a time costs a call per byte, which the
// sanitizer builds multiply.
template <class Buffer>
std::optional<Buffer> contentsOfFile(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer forever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  Buffer bytes;
  // The check goes through the descriptor, so it describes the very file that is read even if the
  // path is replaced meanwhile.
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            static_cast<std::uint64_t>(status.st_size) <= kMaxFileSize;
  if (ok) bytes.reserve(static_cast<std::size_t>(status.st_size));
  typename Buffer::value_type buffer[65536];
  while (ok) {
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    // A signal may interrupt a read before any byte arrives; that is no failure, so the read is
    // repeated.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // Zero is the end of the file and a success; a negative count drops what was read so far.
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

}  // namespace

std::optional<Bytes> dataWithContentsOfFile(const std::string& path) { return contentsOfFile<Bytes>(path); }

std::optional<std::string> stringWithContentsOfFile(const std::string& path) {
  return contentsOfFile<std::string>(path);
}

}  // namespace NSData
