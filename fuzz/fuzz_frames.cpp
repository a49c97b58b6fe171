// Opens arbitrary bytes as a reply body, with and without a connection key.
//
// Each input is tried as it arrived and again behind a correct outer length
// word, so that every input also reaches the frame parsers. Named failures are
// the expected outcome for junk; anything else (a crash, a sanitizer report,
// another exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuBlowfish.h"
#include "runtime/ZuWireFrame.h"

namespace {

void openReply(const Bytes& body, const std::shared_ptr<ZuBlowfish>& encryptor) {
  try {
    ZuWireFrame::openReply(body, encryptor);
  } catch (const ZuException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto encryptor = std::make_shared<ZuBlowfish>("fuzz key");
  const Bytes body(data, data + size);
  Bytes framed = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                  static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
  framed.insert(framed.end(), body.begin(), body.end());
  for (const auto& key : {std::shared_ptr<ZuBlowfish>(), encryptor}) {
    openReply(body, key);
    openReply(framed, key);
  }
  return 0;
}
