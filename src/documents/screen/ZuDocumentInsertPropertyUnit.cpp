/*
 * Turns an insert-property element into what the page shows for its code. The code is read from
 * the element first; the version and the creation time are then built here, and other codes are
 * looked up in the insert properties. A value found there leads to a logon button or to nothing,
 * and a missing or empty one to a placeholder that carries the element's visibility expressions.
 * Text is measured before its unit is made, because the unit's height comes from the label.
 */
#include "documents/screen/ZuDocumentInsertPropertyUnit.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentUnitContext.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "runtime/NSDate.h"
#include "settings/ZuVapraSettings.h"

namespace {

// The text of the first property of the "Insert" code, none without one.
std::optional<std::string> insertCodeOf(const ZuDocumentElement& element) {
  // The first match decides: if its value is empty, a later "Insert" property isn't tried.
  for (const auto& property : element.documentProperties()) {
    if (property && property->documentPropertyCode() == "Insert") return property->documentPropertyValue();
  }
  return std::nullopt;
}

std::shared_ptr<UILabel> insertPropertyLabel(CGFloat width, const std::string& text, const char* fontName,
                                             std::shared_ptr<UIColor> color) {
  auto label = std::make_shared<UILabel>(CGRect{0, 0, width, 0});
  label->setFont(UIFont::fontWithNameSize(fontName, ZuDocumentIdiom::tabletOr(19, 15)));
  label->setNumberOfLines(0);
  label->setText(text);
  label->setTextColor(std::move(color));
  // Measured last, since the height depends on the font, the text and the unlimited number of
  // lines set above. The label starts with height 0 and keeps its width.
  label->setHeight(label->sizeThatFits({width, 0}).height);
  return label;
}

// A missing key and a value that isn't text both give an empty string, so the version line is
// built in either case.
std::string bundleInfoText(const char* key) {
  auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
  const auto* text = value ? value->getIf<std::string>() : nullptr;
  return text ? *text : std::string();
}

}  // namespace

std::shared_ptr<ZuDocumentTopicSubview>
ZuDocumentInsertPropertyUnit::unitWithElementContextWidthPageHeightInsertPropertiesOnLogonAnonymous(
    const ZuDocumentElement& element, ZuDocumentUnitContext& context, CGFloat width, CGFloat pageHeight,
    const ZuExpression::InsertProperties& insertProperties, OnLogonAnonymous onLogonAnonymous) {
  // Leaves 15 points on both sides, as the unit is placed at x 15: a width of 320 gives 290.
  const CGFloat w = width - 30;
  const auto found = insertCodeOf(element);
  if (!found || found->empty()) return nullptr;
  const std::string& code = *found;
  // Handled before the insert properties are searched, so a pair with one of these two codes has
  // no effect.
  if (code == "VersionNumber" || code == "DocumentCreateTime") {
    std::string text;
    if (code == "VersionNumber") {
      text = ZuVapraSettings::localizedString("DVVersion") + ": " + bundleInfoText("CFBundleShortVersionString") +
             " (" + bundleInfoText("CFBundleVersion") + ")";
    } else if (context.document()->documentCreateDate()) {
      // A document without a creation date leaves the text empty, yet still gets its unit.
      text = NSDate::toDutchDateTime(*context.document()->documentCreateDate());
    }
    auto label = insertPropertyLabel(w, text, "HelveticaNeue-Light", context.textColor());
    return std::make_shared<ZuDocumentInsertPropertyUnit>(element, w, label->height(), label);
  }
  std::optional<std::string> value;
  for (const auto& pair : insertProperties) {
    // Pairs that are too short or whose first entry isn't text are passed over, which also makes
    // reading the second entry valid. The first pair with the code ends the search; a second entry
    // that isn't text counts as an empty value.
    const std::string* first = pair.size() >= 2 ? pair[0].getIf<std::string>() : nullptr;
    if (!first || *first != code) continue;
    const std::string* second = pair[1].getIf<std::string>();
    value = second ? *second : "";
    break;
  }
  if (value && !value->empty()) {
    if (code != "LogonAnonymous") return nullptr;
    auto label =
        insertPropertyLabel(w, *value, "HelveticaNeue", context.documentViewerStyle()->buttonBackgroundColor());
    auto area = std::make_shared<UIView>(label->frame());
    area->addSubview(label);
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(label->frame());
    // Added after the label and with the same frame, so the button lies on top and takes the
    // touches.
    area->addSubview(button);
    auto unit = std::make_shared<ZuDocumentInsertPropertyUnit>(element, w, label->height() + 5, area);
    unit->onLogonAnonymous_ = std::move(onLogonAnonymous);
    // Needs the unit's shared pointer, which doesn't exist until the constructor has returned, so
    // the button can't be connected in there.
    button->addTargetActionForControlEvents(unit, &ZuDocumentInsertPropertyUnit::logonAnonymousPressed,
                                            UIControlEventTouchUpInside);
    return unit;
  }
  // Reached with no value or an empty one. Adding the 30 back gives the full width, as the
  // placeholder starts at x 0 without the side margins.
  auto placeholder = ZuDocumentTopicSubview::insertPropertySubviewWithFrameInsertPropertyValueVisibilityExpressions(
      {0, 0, w + 30, pageHeight}, code, element.visibilityExpressions());
  placeholder->setDocumentElementLocation(element.documentElementLocation());
  return placeholder;
}

ZuDocumentInsertPropertyUnit::ZuDocumentInsertPropertyUnit(const ZuDocumentElement& element, CGFloat width,
                                                           CGFloat height, const std::shared_ptr<UIView>& content)
    : ZuDocumentElementUnit(element, {15, 0, width, height}, element.visibilityExpressions()) {
  addSubview(content);
}

void ZuDocumentInsertPropertyUnit::logonAnonymousPressed(UIButton&) {
  // The callback may be empty, and calling an empty std::function throws.
  if (onLogonAnonymous_) onLogonAnonymous_();
}
