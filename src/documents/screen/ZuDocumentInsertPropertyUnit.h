#pragma once
// ZuDocumentInsertPropertyUnit: an insert-property element on a document
// page, 15 points in from each side: the app's version ("VersionNumber") or
// the document's creation time ("DocumentCreateTime") as a text, or the
// text of the "LogonAnonymous" insert property as a button.
//
//   auto unit = ZuDocumentInsertPropertyUnit::unitWithElementContextWidthPageHeightInsertPropertiesOnLogonAnonymous(
//       *element, *screen, 320, 480, insertProperties, [] { ... });
//
// Another code with a value shows nothing; one without gives the place of
// its codes' values, which each visibility pass of the screen fills.
// Main thread only.

#include <functional>
#include <memory>

#include "documents/ZuExpression.h"
#include "documents/screen/ZuDocumentElementUnit.h"

class UIButton;

class ZuDocumentInsertPropertyUnit : public ZuDocumentElementUnit {
 public:
  using OnLogonAnonymous = std::function<void()>;

  // The unit for an area `width` wide on a page `pageHeight` high; none
  // for an element without code or an insert property shown elsewhere.
  static std::shared_ptr<ZuDocumentTopicSubview> unitWithElementContextWidthPageHeightInsertPropertiesOnLogonAnonymous(
      const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width, CGFloat pageHeight,
      const ZuExpression::InsertProperties& insertProperties, OnLogonAnonymous onLogonAnonymous);
  // A unit `height` high holding the content.
  ZuDocumentInsertPropertyUnit(const ZuDocumentElement& element, CGFloat width, CGFloat height,
                               const std::shared_ptr<UIView>& content);

  // Spaced as every unit that names no room of its own.
  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override {
    return ZuDocumentTopicSubview::spaceAfter(firstOfArea, next);
  }

 private:
  void logonAnonymousPressed(UIButton& button);

  OnLogonAnonymous onLogonAnonymous_;
};
