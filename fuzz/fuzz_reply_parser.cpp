// Feeds arbitrary bytes to the reply parser, into a class and into a message
// target, then packs what was read. Named failures are expected; anything
// else (a crash, a sanitizer report, another exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuParser.h"

namespace {

class MessageTarget : public ZuClass {
 public:
  MessageTarget() : ZuClass("Request") {}
  bool isMessage() const override { return true; }
};

void parseInto(const std::shared_ptr<ZuClass>& target, const std::uint8_t* data, std::size_t size) {
  ZuParser parser(target);
  try {
    parser.unpackFromXmlData({data, size});
  } catch (const ZuException&) {
  }
  std::string packed;
  target->packToString(packed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  parseInto(std::make_shared<ZuClass>("Class"), data, size);
  parseInto(std::make_shared<MessageTarget>(), data, size);
  return 0;
}
