#pragma once
// Reading and writing whole files of bytes, as the platform's data type does.
//
//   if (!NSData::writeToFileAtomically(bytes, folder + "/name")) ...
//   std::optional<Bytes> back = NSData::dataWithContentsOfFile(folder + "/name");
//
// An atomic write goes to a new temporary file beside the target (named
// ".zu-" and six random characters), is flushed to disk and then renamed over
// the target, so a reader or a crash sees the old file or the new one, never
// part of one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

namespace NSData {

// Replaces the file at `path` with `data` atomically. Returns false when the
// write fails; any earlier file is then left as it was and no temporary file
// remains. The folder must exist.
bool writeToFileAtomically(std::span<const std::uint8_t> data, const std::string& path);

// Whether `fileName` is that of an atomic write's temporary file, in progress
// or left behind by a crash.
bool isTemporaryFileName(std::string_view fileName);

// The whole content of the regular file at `path`, or null when there is none
// or it cannot be read.
std::optional<Bytes> dataWithContentsOfFile(const std::string& path);

}  // namespace NSData
