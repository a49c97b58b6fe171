#include "documents/screen/ZuDocumentInputLabelUnit.h"

#include <algorithm>
#include <cmath>

#include "documents/ZuDocumentProperty.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "platform/uikit/UIButton.h"
#include "documents/screen/internal/ZuDocumentElementText.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIFont.h"
#include "ui/ZuLinkTextView.h"

ZuDocumentInputLabelUnit::ZuDocumentInputLabelUnit(const ZuDocumentElement& element, const ZuDocumentProperty& property,
                                                   ZuDocumentInputContext& context, CGFloat width,
                                                   const std::string& infoText)
    : ZuDocumentElementUnit(element, {0, 0, width, 0}, property.documentPropertyType(),
                            property.documentPropertyCode()),
      labelText_(property.documentPropertyName() + (property.documentPropertyRequirementType() == 1 ? "*" : "")) {
  setLabelPosition(property.documentPropertyLabelPosition());
  setDisplayMode(property.documentPropertyDisplayMode());
  const auto font = UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15));
  auto info = ZuDocumentInputUnit::getInfoButtonWithInfoText(infoText);
  const CGFloat textWidth = width - 30 - (info ? info->width() : 0);
  auto textView = ZuDocumentElementText::readOnlyTextView({15, 0, textWidth, 0}, labelText_, font, context.textColor(),
                                                          NSTextAlignment::Left, 25);
  const UIEdgeInsets insets = textView->textContainerInset();
  const CGFloat height =
      std::ceil(ZuDocumentElementText::textHeight(labelText_, *font, textWidth, 25) + insets.top + insets.bottom);
  textView->setHeight(height);
  setHeight(height);
  addSubview(textView);
  if (!info) return;
  info->setOrigin({textView->originX() + textWidth, 2});
  setHeight(std::max(height, info->frame().maxY()));
  addSubview(info);
}
