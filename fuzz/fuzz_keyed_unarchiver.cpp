// Reads arbitrary bytes as a keyed archive, as the object store reads its
// files, and packs a tree that comes back.
//
// Named failures are the expected outcome for junk; anything else (a crash, a
// sanitizer report, another exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClassElement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    NSCodingValue root = NSKeyedUnarchiver::unarchiveObjectWithData(std::span(data, size));
    if (auto element = root.objectOfClass<ZuClassElement>()) {
      std::string xml;
      element->packToString(xml);
    }
  } catch (const ZuException&) {
  }
  return 0;
}
