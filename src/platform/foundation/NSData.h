#pragma once
// Reading and writing whole files of bytes, as the platform's data type does.
//
//   if (!NSData::writeToFileAtomically(bytes, folder + "/name")) ...
//   std::optional<Bytes> back = NSData::dataWithContentsOfFile(folder + "/name");
//
// An atomic write goes to a new temporary file beside the target (named
// ".zu-" and six random characters) and is renamed over the target, so a
// reader or a crash sees the old file or the new one, never part of one. A
// durable write also flushes the file to disk before the rename and the
// folder after it, so the new file survives a power cut; a cache, which can
// be fetched again, skips both flushes (each costs milliseconds).
// The rename asks the file layer's fault seam first (ZuFileFaults.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace NSData {

// Replaces the file at `path` with `data` atomically. Returns false when the
// write fails; any earlier file is then left as it was and no temporary file
// remains. The folder must exist. `durable` flushes the file and its folder.
bool writeToFileAtomically(std::span<const std::uint8_t> data, const std::string& path, bool durable = true);

// Makes a rename in the folder at `path` survive a power cut. Best effort:
// what was renamed is already in place.
void flushFolder(const std::string& path);

// How many flushes to disk (of a file or a folder) writes have made in the
// current environment, so tests and benchmarks can see what a write pays.
std::uint64_t diskFlushCount();

// Makes the folder at `path`, with its missing parents, and leaves it open to
// its owner alone (mode 0700) whatever the umask, an existing folder too: a
// folder that others may write lets them replace or delete its files. NO
// when that fails.
bool createPrivateDirectory(const std::string& path);

// How the temporary file of an atomic write begins (ZuAtomicFile.h).
inline constexpr std::string_view kTemporaryFilePrefix = ".zu-";

// Whether `fileName` is that of an atomic write's temporary file, in progress
// or left behind by a crash.
bool isTemporaryFileName(std::string_view fileName);

// The largest file dataWithContentsOfFile reads: archives, defaults and
// configuration are far smaller, and a bigger file is refused before a byte
// of it is read.
inline constexpr std::uint64_t kMaxFileSize = std::uint64_t{256} << 20;

// The whole content of the regular file at `path`, or null when there is none,
// it cannot be read or it is larger than kMaxFileSize. Anything else at the
// path (a folder, a FIFO, a device) reads as null without waiting on it.
std::optional<Bytes> dataWithContentsOfFile(const std::string& path);

// The same, as text, for contents handed on as a string (replies, markup).
std::optional<std::string> stringWithContentsOfFile(const std::string& path);

}  // namespace NSData
