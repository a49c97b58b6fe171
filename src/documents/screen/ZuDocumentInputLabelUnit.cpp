/*
 * Builds the name row of an input as a fitted text view, with an optional info button behind it.
 * The constructor first reserves the button's width, then fits the text, and last sizes the row
 * around both. The label's offset is handed over to the row, so the children are placed from the
 * row's own corner.
 */
#include "documents/screen/ZuDocumentInputLabelUnit.h"

#include <algorithm>

#include "documents/ZuDocumentProperty.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/internal/ZuDocumentElementText.h"
#include "platform/uikit/UIButton.h"
#include "ui/ZuLinkTextView.h"

ZuDocumentInputLabelUnit::ZuDocumentInputLabelUnit(const ZuDocumentElement& element, const ZuDocumentProperty& property,
                                                   ZuDocumentInputContext& context, CGFloat width,
                                                   const std::string& infoText)
    : ZuDocumentElementUnit(element, {0, 0, width, 0}, property.documentPropertyType(),
                            property.documentPropertyCode()),
      labelText_(property.documentPropertyName() + (property.documentPropertyRequirementType() == 1 ? "*" : "")) {
  setLabelPosition(property.documentPropertyLabelPosition());
  setDisplayMode(property.documentPropertyDisplayMode());
  auto info = ZuDocumentInputUnit::getInfoButtonWithInfoText(infoText);
  // The button's width is taken off before the text is fitted, so a long name cannot push the
  // button out of the row.
  const CGFloat maxWidth = width - (info ? info->width() : 0);
  // Fitted to the name, so that the info button follows its last word.
  auto label = ZuDocumentElementText::getTextViewWithStringTextAlignmentMaxWidthResetWidth(
      labelText_, NSTextAlignment::Left, maxWidth, false, context.textColor(), context.listMode(),
      context.linkTextViewDelegate());
  const CGPoint origin = label->frame().origin;
  // The row takes over this origin below; left on the label too, the offset would count twice.
  label->setOrigin({0, 0});
  // The row stays inside the room it was given, and holds its info button.
  setFrame({origin.x, origin.y, std::min(maxWidth, width - origin.x), label->height()});
  addSubview(label);
  if (!info) return;
  info->setOrigin({label->width(), 2});
  // The button starts 2 points down and may reach lower than a one-line name, so the row grows to
  // hold it.
  setHeight(std::max(label->height(), info->frame().maxY()));
  addSubview(info);
}
