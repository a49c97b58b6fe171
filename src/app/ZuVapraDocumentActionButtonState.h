#pragma once
// ZuVapraDocumentActionButtonState: the document button pressed last (its
// action number, property code and property value), kept in the state
// store so that the record list that opened the document applies the
// change when it reloads. Archived under "buttonAction",
// "documentPropertyCode" and "documentPropertyValue".
//
//   ZuVapraStateManager::setDocumentActionButtonState(
//       ZuVapraDocumentActionButtonState::documentActionButtonStateWithButtonActionDocumentPropertyCodeDocumentPropertyValue(
//           17, "Status", "Done"));
//   auto state = ZuVapraStateManager::getDocumentActionButtonState().objectOfClass<ZuVapraDocumentActionButtonState>();

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuVapraDocumentActionButtonState : public NSCoding {
 public:
  // The action that waits for the outbox before the list refreshes.
  static constexpr std::int64_t kWaitForSaving = 17;

  ZuVapraDocumentActionButtonState(std::int64_t buttonAction, std::string documentPropertyCode,
                                   std::string documentPropertyValue);
  static std::shared_ptr<ZuVapraDocumentActionButtonState>
  documentActionButtonStateWithButtonActionDocumentPropertyCodeDocumentPropertyValue(std::int64_t buttonAction,
                                                                                     std::string documentPropertyCode,
                                                                                     std::string documentPropertyValue);

  std::int64_t buttonAction() const { return buttonAction_; }
  const std::string& documentPropertyCode() const { return documentPropertyCode_; }
  const std::string& documentPropertyValue() const { return documentPropertyValue_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuVapraDocumentActionButtonState"; }
  static std::shared_ptr<ZuVapraDocumentActionButtonState> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::int64_t buttonAction_;
  std::string documentPropertyCode_;
  std::string documentPropertyValue_;
};
