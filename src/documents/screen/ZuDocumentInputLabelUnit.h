#pragma once
// ZuDocumentInputLabelUnit: the row above an input that shows the input's
// name (followed by "*" when the input is mandatory) in the screen's text
// view fitted to it (ZuDocumentElementText::getTextViewWithStringTextAlignmentMaxWidthResetWidth),
// and with an info text its info button right after the name. It is shown
// and hidden with its input: it carries the input's kind, code, rules,
// label position and display mode.
//
//   auto label = std::make_shared<ZuDocumentInputLabelUnit>(*element, *property, *screen, 320, "");
//
// Main thread only.

#include "documents/screen/ZuDocumentElementUnit.h"

class ZuDocumentInputContext;
class ZuDocumentProperty;

class ZuDocumentInputLabelUnit : public ZuDocumentElementUnit {
 public:
  // The row of the property's name above its input.
  static std::shared_ptr<ZuDocumentInputLabelUnit> addInputTopLabelWithNameViewElementDocumentProperty(
      const ZuDocumentElement& element, const ZuDocumentProperty& property, ZuDocumentInputContext& context,
      CGFloat width) {
    return addInputTopLabelWithNameViewElementDocumentPropertyInfoText(element, property, context, width, "");
  }
  // The same, with the info button of a non-empty info text right of the name.
  static std::shared_ptr<ZuDocumentInputLabelUnit> addInputTopLabelWithNameViewElementDocumentPropertyInfoText(
      const ZuDocumentElement& element, const ZuDocumentProperty& property, ZuDocumentInputContext& context,
      CGFloat width, const std::string& infoText) {
    return std::make_shared<ZuDocumentInputLabelUnit>(element, property, context, width, infoText);
  }
  ZuDocumentInputLabelUnit(const ZuDocumentElement& element, const ZuDocumentProperty& property,
                           ZuDocumentInputContext& context, CGFloat width, const std::string& infoText);

  // The label sits right on its input.
  CGFloat spaceAfter(bool /*firstOfArea*/, const ZuDocumentTopicSubview* /*next*/) const override { return 0; }

  // The text shown.
  const std::string& labelText() const { return labelText_; }

 private:
  std::string labelText_;
};
