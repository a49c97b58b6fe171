#pragma once
// ZuDocumentNumberInputUnit: the editor of a float (kind 4) or integer
// (kind 1) input: a validating text field on a number keyboard that
// enforces the settings' whole-number minimum and maximum ("FloatType" /
// "IntegerType"; values below 1 set no limit). It shows the answer's text,
// or the default value without an answer; a user-defaults value overrides
// both. A float row is 47 high, 3 more than its wrapper.
//
//   auto editor = ZuDocumentNumberInputUnit::addInputIntegerToViewElementProperty(element, property, *screen, 320);
//   editor->textField()->minValue();   // 2 for "FloatTypeMinimumValue" 2.5
//
// Main thread only.

#include "documents/screen/ZuDocumentTextFieldInputUnit.h"

class ZuDocumentNumberInputUnit : public ZuDocumentTextFieldInputUnit {
 public:
  // Integer and float inputs share this editor; the property's kind
  // decides its keyboard and checks.
  static std::shared_ptr<ZuDocumentNumberInputUnit> addInputIntegerToViewElementProperty(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width);
  static std::shared_ptr<ZuDocumentNumberInputUnit> addInputFloatToViewElementProperty(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width) {
    return addInputIntegerToViewElementProperty(element, property, context, width);
  }

  // Use addInputIntegerToViewElementProperty, which also makes the unit the
  // field's delegate.
  ZuDocumentNumberInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                            const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                            CGFloat width);
};
