/*
 * Builds the row for a URL element, or hands the element to the web unit when its view mode asks
 * for that. The constructor works out the title and target first, because the target's scheme
 * decides the kind of button and the row's height. The context translates both texts, supplies the
 * colours and finally takes over the taps by receiving the target.
 */
#include "documents/screen/ZuDocumentUrlUnit.h"

#include "documents/screen/ZuDocumentWebUnit.h"

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentTelephoneButton.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

std::shared_ptr<ZuDocumentElementUnit> ZuDocumentUrlUnit::addUrlToViewElement(const ZuDocumentElement& element,
                                                                              ZuDocumentUnitContext& context,
                                                                              CGFloat width) {
  if (element.getDocumentPropertyValueWithDocumentPropertyCode("ViewMode") == "1") {
    return std::make_shared<ZuDocumentWebUnit>(element, context, width);
  }
  return std::make_shared<ZuDocumentUrlUnit>(element, context, width);
}

// The row starts with no height and gets it at the end, once the target is known. With a width of
// 320 it is 290 wide, 15 in from either side.
ZuDocumentUrlUnit::ZuDocumentUrlUnit(const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width)
    : ZuDocumentElementUnit(element, {15, 0, width - 30, 0}, element.visibilityExpressions()) {
  std::string name;
  // The loop runs to the end, so the last "Name" wins; null entries are skipped and an element
  // without a name gets an empty title.
  for (const auto& property : element.documentProperties()) {
    if (property && property->documentPropertyCode() == "Name") {
      name = context.getTranslatedElementTextFromTextWithCommands(property->documentPropertyValue());
    }
  }
  std::string target = targetOfElementContext(element, context);
  const bool telephone = target.starts_with("tel:");
  const CGFloat height = telephone ? 50 : 22;
  std::shared_ptr<UIButton> button;
  if (telephone) {
    button = std::make_shared<ZuDocumentTelephoneButton>(CGRect{0, 0, width - 30, height}, name,
                                                         context.documentViewerStyle());
  } else {
    button = std::make_shared<UIButton>(CGRect{0, 0, width - 30, height});
    button->setTitleForState(name, UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15)));
    button->titleLabel()->setTextAlignment(NSTextAlignment::Left);
    const auto& textColor = context.textColor();
    // Black is replaced by a blue so that a link stands out from ordinary black text. The null
    // check comes first because isEqual is called through the pointer; a missing colour is passed
    // on as it is.
    const bool black = textColor && textColor->isEqual(*UIColor::blackColor());
    button->setTitleColorForState(black ? UIColor::colorWithRedGreenBlueAlpha(0.224, 0.416, 0.675, 1) : textColor,
                                  UIControlStateNormal);
  }
  // The target is moved away here, so anything that depends on it, such as the telephone choice,
  // has to be settled before this call.
  context.addLinkButtonWithTarget(*button, std::move(target));
  setHeight(height);
  addSubview(button);
}

std::string ZuDocumentUrlUnit::targetOfElementContext(const ZuDocumentElement& element,
                                                      ZuDocumentUnitContext& context) {
  std::string target;
  for (const auto& property : element.documentProperties()) {
    if (property && property->documentPropertyCode() == "Url") {
      target = context.getTranslatedElementTextFromTextWithCommands(property->documentPropertyValue());
    }
  }
  if (!target.starts_with("http://") && !target.starts_with("https://") && !target.starts_with("tel:")) {
    target = "http://" + target;
  }
  return target;
}
