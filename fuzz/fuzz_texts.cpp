// Reads arbitrary bytes with every reader of outside texts: as a property
// list (binary or XML), as a keyed archive and as a reply. Every text they
// produce, keys and element values included, must be valid UTF-8, and a
// parsed reply packs again into text that XML allows: a text that is not
// would be sent on and refused by the server. A tree named and filled with
// pieces of the bytes packs into a text whose own check answers as reading
// it whole. Named failures are the expected outcome for junk; anything else
// is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSPropertyListSerialization.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuUTF8.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuPackedText.h"
#include "runtime/ZuParser.h"

namespace {

void requireValid(const std::string& text) {
  if (!ZuUTF8::isValid(text)) std::abort();
}

void requireValidTexts(const ZuValue& value) {
  if (const auto* text = value.getIf<std::string>()) requireValid(*text);
  if (const auto* items = value.getIf<ZuValue::Array>()) {
    for (const ZuValue& item : *items) requireValidTexts(item);
  }
  if (const auto* entries = value.getIf<ZuValue::Dictionary>()) {
    for (const auto& [key, item] : *entries) {
      requireValid(key);
      requireValidTexts(item);
    }
  }
}

// The send reads a packed text only when a part of it was not checked as it
// was set: names, set values and values read in pieces.
void requireCheckedPacking(std::string_view bytes) {
  const std::size_t third = bytes.size() / 3;
  auto root = std::make_shared<ZuClass>("Class");
  try {
    root->attribute(bytes.substr(0, third))->setValue(bytes.substr(third, third));
    auto read = root->attribute("Read");
    read->appendValue(bytes.substr(third, third));
    read->appendValue(bytes.substr(2 * third));
    root->class_(bytes.substr(2 * third))->attribute("Set")->setValue(bytes.substr(0, third));
  } catch (const ZuException&) {
  }
  ZuPackedText text;
  root->packToText(text);
  if (text.firstNonXmlCharacter() != ZuUTF8::firstNonXmlCharacter(text.view())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (auto list = NSPropertyListSerialization::propertyListWithData(bytes, 32)) requireValidTexts(*list);
  try {
    requireValidTexts(NSKeyedUnarchiver::unarchiveObjectWithData(bytes));
  } catch (const ZuException&) {
  }
  auto reply = std::make_shared<ZuClass>("Class");
  try {
    ZuParser(reply).unpackFromXmlData(bytes);
  } catch (const ZuException&) {
  }
  std::string packed;
  reply->packToString(packed);
  if (ZuUTF8::firstNonXmlCharacter(packed) != std::string::npos) std::abort();
  requireCheckedPacking({reinterpret_cast<const char*>(data), size});
  return 0;
}
