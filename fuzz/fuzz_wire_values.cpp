// Feeds arbitrary texts to the readers of wire values, as a reply's
// attributes would reach them. Nothing may raise or crash; a date read back
// must write and read again to the same moment.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "runtime/NSData.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool zoneSet = [] {
    setenv("TZ", "Europe/Amsterdam", 1);
    tzset();
    return true;
  }();
  (void)zoneSet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto date = NSString::toDateTime(text)) {
    if (NSString::toDateTime(NSDate::toDateTime(*date)) != date &&
        *date != std::chrono::system_clock::time_point::max() && *date != std::chrono::system_clock::time_point::min()) {
      std::abort();
    }
  }
  (void)NSString::toDate(text);
  (void)NSString::toBoolean(text);
  if (auto bytes = NSString::hexToData(text)) (void)NSData::dataToHex(*bytes);
  (void)NSString::toHexString(text);
  (void)NSString::calculateMD5Hash(text);
  return 0;
}
