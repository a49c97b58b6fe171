#pragma once
// ZuDownloadLimits: how large a download of each kind may grow.
//
// A download the server announced a size for (a file's info, a shared item)
// may grow to that size; one without grows to its kind's maximum. A maximum
// is the user default of the kind's key when set to a positive number of
// bytes, else the bundle's Info.plist value of that key, else the kind's
// default:
//
//   | kind           | key                                  | default  |
//   | file           | "ZuMaximumFileDownloadSize"          | 512 MiB  |
//   | image          | "ZuMaximumImageDownloadSize"         | 32 MiB   |
//   | audio          | "ZuMaximumAudioDownloadSize"         | 64 MiB   |
//   | video          | "ZuMaximumVideoDownloadSize"         | 512 MiB  |
//   | record content | "ZuMaximumRecordContentDownloadSize" | 32 MiB   |
//   | payment reply  | "ZuMaximumPaymentReplySize"          | 1 MiB    |
//
//   auto bound = ZuDownloadLimits::boundOfKindAnnouncedSize(ZuDownloadLimits::Kind::kFile, info->fileSize());
//
// Images, audio, record contents and the payment reply are held in memory
// once whole (to be decoded or parsed); files and video are streamed to disk.

#include <cstdint>
#include <string_view>

class ZuDownloadLimits {
 public:
  enum class Kind { kFile, kImage, kAudio, kVideo, kRecordContent, kPaymentReply };

  ZuDownloadLimits() = delete;

  // The setting's key of the kind.
  static std::string_view keyOfKind(Kind kind);
  // The kind's maximum in bytes, by the setting or the default.
  static std::uint64_t maximumSizeOfKind(Kind kind);
  // The bytes a download may hold: the announced size when it is positive,
  // else the kind's maximum.
  static std::uint64_t boundOfKindAnnouncedSize(Kind kind, std::int64_t announcedSize);
};
