/*
 * Works out how many bytes a download may hold. A positive announced size is the bound as it
 * stands; without one, the kind's key is looked up in the user defaults, then in the main bundle's
 * information dictionary, and the built-in default closes the chain. Both settings are read on
 * each call, so a change counts from the next download that asks.
 */
#include "platform/foundation/ZuDownloadLimits.h"

#include <string>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

std::uint64_t defaultOfKind(ZuDownloadLimits::Kind kind) {
  switch (kind) {
    case ZuDownloadLimits::Kind::kFile:
    case ZuDownloadLimits::Kind::kVideo:
      return 512 * kMiB;
    case ZuDownloadLimits::Kind::kAudio:
      return 64 * kMiB;
    case ZuDownloadLimits::Kind::kImage:
    case ZuDownloadLimits::Kind::kRecordContent:
      return 32 * kMiB;
    case ZuDownloadLimits::Kind::kPaymentReply:
      return kMiB;
  }
  // Reached only by a value outside the enumeration; it gets the smallest of the limits.
  return kMiB;
}

}  // namespace

std::string_view ZuDownloadLimits::keyOfKind(Kind kind) {
  switch (kind) {
    case Kind::kFile:
      return "ZuMaximumFileDownloadSize";
    case Kind::kImage:
      return "ZuMaximumImageDownloadSize";
    case Kind::kAudio:
      return "ZuMaximumAudioDownloadSize";
    case Kind::kVideo:
      return "ZuMaximumVideoDownloadSize";
    case Kind::kRecordContent:
      return "ZuMaximumRecordContentDownloadSize";
    case Kind::kPaymentReply:
      return "ZuMaximumPaymentReplySize";
  }
  return "";
}

std::uint64_t ZuDownloadLimits::maximumSizeOfKind(Kind kind) {
  const std::string_view key = keyOfKind(kind);
  // A setting that is no positive number is no setting.
  if (auto value = NSUserDefaults::standardUserDefaults()->objectForKey(key); value && value->integerValue() > 0) {
    // The check for a positive value keeps negatives out of this cast, where -1 would turn into an
    // enormous limit.
    return static_cast<std::uint64_t>(value->integerValue());
  }
  if (auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key); value && value->integerValue() > 0) {
    return static_cast<std::uint64_t>(value->integerValue());
  }
  return defaultOfKind(kind);
}

std::uint64_t ZuDownloadLimits::boundOfKindAnnouncedSize(Kind kind, std::int64_t announcedSize) {
  // 43 gives 43 whatever the kind's maximum is; 0 and -5 count as not announced.
  return announcedSize > 0 ? static_cast<std::uint64_t>(announcedSize) : maximumSizeOfKind(kind);
}
