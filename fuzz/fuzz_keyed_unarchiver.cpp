// Reads arbitrary bytes as a keyed archive, as the object store reads its
// files; whatever reads back must write and read back again, and a tree that
// comes back is packed.
//
// Named failures of the first read are the expected outcome for junk;
// anything else (a crash, a sanitizer report, a failure of the second read)
// is a finding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClassElement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ZuValue root;
  try {
    root = NSKeyedUnarchiver::unarchiveObjectWithData(std::span(data, size));
  } catch (const ZuException&) {
    return 0;
  }
  NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(root));
  if (auto element = root.objectOfClass<ZuClassElement>()) {
    std::string xml;
    element->packToString(xml);
  }
  return 0;
}
