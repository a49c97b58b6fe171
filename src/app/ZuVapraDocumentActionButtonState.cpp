/*
 * Carries an action number and two texts through a keyed archive. The factory and the decoder both
 * end in the same constructor, which moves the texts into place. The keys used for encoding and
 * decoding must stay in step, and the registered name must match className() for an archived state
 * to be read back.
 */
#include "app/ZuVapraDocumentActionButtonState.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Binds the archived class name to the decoder before main() runs, as a side effect of
// constructing this constant.
const NSKeyedUnarchiver::Registration kZuVapraDocumentActionButtonState(
    "ZuVapraDocumentActionButtonState", &ZuVapraDocumentActionButtonState::initWithCoder);

}  // namespace

ZuVapraDocumentActionButtonState::ZuVapraDocumentActionButtonState(std::int64_t buttonAction,
                                                                   std::string documentPropertyCode,
                                                                   std::string documentPropertyValue)
    : buttonAction_(buttonAction),
      documentPropertyCode_(std::move(documentPropertyCode)),
      documentPropertyValue_(std::move(documentPropertyValue)) {}

std::shared_ptr<ZuVapraDocumentActionButtonState>
ZuVapraDocumentActionButtonState::documentActionButtonStateWithButtonActionDocumentPropertyCodeDocumentPropertyValue(
    std::int64_t buttonAction, std::string documentPropertyCode, std::string documentPropertyValue) {
  // The texts arrive by value and are moved on, so a caller that passes temporaries pays for no
  // extra copy.
  return std::make_shared<ZuVapraDocumentActionButtonState>(buttonAction, std::move(documentPropertyCode),
                                                            std::move(documentPropertyValue));
}

void ZuVapraDocumentActionButtonState::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeInt64ForKey(buttonAction_, "buttonAction");
  // Both texts are written even when empty, since the fields have no absent state.
  coder.encodeObjectForKey(documentPropertyCode_, "documentPropertyCode");
  coder.encodeObjectForKey(documentPropertyValue_, "documentPropertyValue");
}

std::shared_ptr<ZuVapraDocumentActionButtonState> ZuVapraDocumentActionButtonState::initWithCoder(
    NSKeyedUnarchiver& coder) {
  // A text that cannot be decoded becomes "", so after reading, a missing key and an empty text
  // look the same.
  return std::make_shared<ZuVapraDocumentActionButtonState>(
      coder.decodeInt64ForKey("buttonAction"),
      coder.decodeObjectOfClassForKey<std::string>("documentPropertyCode").value_or(""),
      coder.decodeObjectOfClassForKey<std::string>("documentPropertyValue").value_or(""));
}
