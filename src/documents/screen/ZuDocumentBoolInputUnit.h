#pragma once
// ZuDocumentBoolInputUnit: the editor of a yes/no input: a row with the
// input's name and a switch. The switch starts on when the answer is
// exactly "true" (or, without an answer, when the default value is "true"
// in any case); a user-defaults value overrides both. Each flip is stored
// as "true" or "false", then the screen runs its rules and the input's
// refresh rule. A new answer is filed with the switch's state at once.
//
//   auto editor = std::make_shared<ZuDocumentBoolInputUnit>(element, property, *screen, 320);
//   ZuUIDriver::tap(editor->control());   // stores "true"
//
// Main thread only.

#include "documents/screen/ZuDocumentInputUnit.h"

class ZuSwitch;

class ZuDocumentBoolInputUnit : public ZuDocumentInputUnit {
 public:
  // The editor of a bool input (its own row carries its name).
  static std::shared_ptr<ZuDocumentBoolInputUnit> addInputBoolToViewElementProperty(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width) {
    return std::make_shared<ZuDocumentBoolInputUnit>(element, property, context, width);
  }
  ZuDocumentBoolInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                          const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                          CGFloat width);

  std::shared_ptr<UIView> control() const override;

 private:
  std::shared_ptr<ZuSwitch> switch_;
};
