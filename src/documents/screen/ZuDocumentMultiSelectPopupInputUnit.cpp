/*
 * Builds a row holding one label and keeps three things in step: the shown text, the heights
 * around it and the stored answer. The constructor lays out the views and stores the initial
 * answer; connectTextLine must follow once a shared pointer owns the unit, since it hands the unit
 * out as tap target and to the search callback. A tap runs showPicker, and the popup answers
 * through onValuesSelected or onSearchItemSelected. Both end in showText, which does the fitting,
 * and write_, which does the storing. The popup and search callbacks hold the unit weakly, so an
 * answer that comes after it is gone does nothing.
 */
#include "documents/screen/ZuDocumentMultiSelectPopupInputUnit.h"

#include <algorithm>
#include <cmath>

#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentMultipleSelectPopupView.h"
#include "documents/components/ZuDocumentQueryByRulePopupView.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/components/ZuSearchItemSource.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Twice the vertical padding leaves 20 of the minimum 44 for text; a taller text makes the row
// grow.
constexpr CGFloat kTextLinePaddingY = 12;
constexpr CGFloat kTextLinePaddingX = 15;
constexpr CGFloat kPopupLineMinimumHeight = 44;
constexpr CGFloat kInfoButtonSide = 35;

}  // namespace

// Connecting is a second step because shared_from_this does not work until make_shared has
// returned.
std::shared_ptr<ZuDocumentMultiSelectPopupInputUnit> ZuDocumentMultiSelectPopupInputUnit::
    addInputMultiSelectControllerWithViewElementPropertySelectTypeMaximumCountIsCachableSearchRuleCodeRefreshRuleCodeSelectValuesMultiSelectValues(
        const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
        ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings) {
  auto unit = std::make_shared<ZuDocumentMultiSelectPopupInputUnit>(element, property, context, width, std::move(settings));
  unit->connectTextLine();
  return unit;
}

// The settings are moved into the base class first, so the body has to read them through
// this->settings(); the parameter of the same name is already moved from. The member initializers
// also rely on the finished base, for example for isReadOnly and style.
ZuDocumentMultiSelectPopupInputUnit::ZuDocumentMultiSelectPopupInputUnit(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings)
    : ZuDocumentMultiSelectInputUnit(element, property, context, width, std::move(settings)),
      textColor_(isReadOnly() ? style().inputPropertyDisabledTextColor() : context.textColor()),
      searchItemSource_(context.searchItemSource()),
      currentSelection_(initialCodes()),
      write_(selectionWriter()),
      completion_(visibilityCompletion(true)) {
  const CGFloat D = availableWidth() - style().inputPropertyTotalMargin();
  auto box = inputRowWithHeight(kPopupLineMinimumHeight);
  // N: the room of a tablet's left label before the line.
  const CGFloat N = hasLeftLabel() ? inputLeftLabelWidth() + kTextLinePaddingX : 0;
  // The background starts one point down, and showText later makes it one point lower than the
  // row, so that their bottom edges meet.
  if (hasLeftLabel()) {
    leftBackground_ = std::make_shared<UIView>(CGRect{0, 1, N, kPopupLineMinimumHeight});
    leftBackground_->setBackgroundColor(style().inputPropertyBackgroundColor());
    box->addSubview(leftBackground_);
    addLeftLabelToRowWithFrame(*box, {13, 3, inputLeftLabelWidth(), 38});
  }
  // The row starts where the left label's room ends, so x positions inside it count from N, not
  // from the edge of the box.
  row_ = std::make_shared<UIControl>(CGRect{N, 0, D - N, kPopupLineMinimumHeight});
  row_->setTag(inputTag());
  // A disabled control sends no touch events, so a read-only input never opens the popup.
  row_->setEnabled(!isReadOnly());
  auto info = getInfoButtonWithInfoText(ZuDocumentInputUnit::property().documentPropertyInfoText());
  // With D at 300, no left label and an info button, the text gets 300 - 30 - 35 = 235.
  const CGFloat textWidth = D - N - 2 * kTextLinePaddingX - (info ? kInfoButtonSide : 0);
  // The height of 0 is a placeholder: showText measures the text and sets it.
  textLine_ = std::make_shared<UILabel>(CGRect{kTextLinePaddingX, kTextLinePaddingY, textWidth, 0});
  textLine_->setTag(kTextLineTag);
  textLine_->setNumberOfLines(0);
  textLine_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15)));
  row_->addSubview(textLine_);
  if (info) {
    // The button is centred in the minimum height, at y 4.5, and showText does not move it, so it
    // stays level with the top of a row that has grown.
    info->setFrame({D - N - kInfoButtonSide - 4, (kPopupLineMinimumHeight - kInfoButtonSide) / 2, kInfoButtonSide,
                    kInfoButtonSide});
    row_->addSubview(info);
  }
  // The row has to be in the box before the first showText, which reaches the box through the
  // row's superview.
  box->addSubview(row_);
  addSubview(box);
  std::string names;
  // With a search rule the stored code is an item's id, whose name is not among the choices; the
  // line then shows the hint until connectTextLine has read the name.
  if (this->settings().searchRuleCode.empty()) {
    // Walking the choices rather than the codes puts the names in the order of the choices: codes
    // "c" and "a" show as the names of a, then c. A code that matches no choice adds no name.
    for (const auto& value : this->settings().selectValues) {
      if (std::find(currentSelection_.begin(), currentSelection_.end(), value.code()) != currentSelection_.end()) {
        names += (names.empty() ? "" : ", ") + value.shownName();
      }
    }
  }
  showText(names);
  storeInitialAnswer(context);
}

void ZuDocumentMultiSelectPopupInputUnit::connectTextLine() {
  auto self = std::static_pointer_cast<ZuDocumentMultiSelectPopupInputUnit>(shared_from_this());
  row_->addTargetActionForControlEvents(self, &ZuDocumentMultiSelectPopupInputUnit::showPicker,
                                        UIControlEventTouchUpInside);
  const std::string& rule = settings().searchRuleCode;
  // A name is read just for a rule with a stored code, and for the first code alone, since the
  // search form holds one item.
  if (rule.empty() || currentSelection_.empty() || !searchItemSource_) return;
  std::weak_ptr<UIView> weak = weak_from_this();
  searchItemSource_->readSearchItemByRuleSearchItemIdOnReadSearchItem(
      rule, currentSelection_.front(),
      [weak](const std::shared_ptr<ZuSearchItem>& item, const std::optional<ZuException>& error) {
        // The read can finish after the editor has been released; the lock then gives null and the
        // result is dropped.
        auto unit = std::static_pointer_cast<ZuDocumentMultiSelectPopupInputUnit>(weak.lock());
        if (!unit) return;
        // An item that cannot be read leaves the line without text.
        unit->showText(error || !item ? "" : item->searchItemName(), false);
      });
}

std::shared_ptr<UIView> ZuDocumentMultiSelectPopupInputUnit::control() const { return row_; }

// The text must be set before the label is measured, and each later height follows from that
// measurement. A text 20 high keeps the row at 44 with the label at y 12; a text 46 high makes it
// 70, again with y 12.
void ZuDocumentMultiSelectPopupInputUnit::showText(const std::string& text, bool hintWhenEmpty) {
  const std::string& hint = property().documentPropertyHint();
  const bool showsHint = hintWhenEmpty && text.empty() && !hint.empty();
  textLine_->setText(showsHint ? hint : text);
  // A hint in a read-only input keeps the disabled text colour instead of the placeholder colour.
  textLine_->setTextColor(showsHint && !isReadOnly() ? KemColor::placeholderColor() : textColor_);
  // The width stays fixed and the label wraps; rounding up keeps a fractional height from cutting
  // off the last line.
  textLine_->setHeight(std::ceil(textLine_->sizeThatFits({textLine_->width(), 0}).height));
  const CGFloat height = std::max(kPopupLineMinimumHeight, textLine_->height() + 2 * kTextLinePaddingY);
  textLine_->setOriginY((height - textLine_->height()) / 2);
  row_->setHeight(height);
  if (leftBackground_) leftBackground_->setHeight(height - 1);
  // The box and the unit itself take the same height, or the grown row would reach past them.
  row_->superview()->setHeight(height);
  setHeight(height);
}

void ZuDocumentMultiSelectPopupInputUnit::clearInputPropertyWithDocumentPropertyCode(const std::string& propertyCode) {
  if (propertyCode == this->propertyCode()) showText("", false);
}

void ZuDocumentMultiSelectPopupInputUnit::showPicker() {
  if (auto delegate = delegate_.lock()) delegate->endEditing();
  std::weak_ptr<UIView> weak = weak_from_this();
  const CGRect frame = UIScreen::mainScreen()->bounds();
  auto barColor = style().buttonBackgroundColor();
  const std::string& rule = settings().searchRuleCode;
  // Without a rule the popup gets the current codes to start from and the maximum count; the
  // search popup further down gets neither.
  if (rule.empty()) {
    ZuDocumentMultipleSelectPopupView::popupViewWithFrame(
        frame, barColor, settings().selectValues, currentSelection_, settings().maximumSelectCount,
        [weak](const ZuDocumentSelectValue::Values& chosen) {
          if (auto unit = std::static_pointer_cast<ZuDocumentMultiSelectPopupInputUnit>(weak.lock())) {
            unit->onValuesSelected(chosen);
          }
        })
        ->show();
    return;
  }
  // A white bar would hide the search popup's white texts.
  if (barColor && barColor->isEqual(*UIColor::whiteColor())) barColor = ZuVapraSettings::getNavigationBarForegroundColor();
  ZuDocumentQueryByRulePopupView::popupViewWithFrame(
      frame, barColor, searchItemSource_, {}, rule, 0, ZuDocumentQueryByRulePopupView::kDirectSearchMode,
      settings().isCachable,
      [weak](const std::string& searchItemId, const std::string& searchItemName) {
        if (auto unit = std::static_pointer_cast<ZuDocumentMultiSelectPopupInputUnit>(weak.lock())) {
          unit->onSearchItemSelected(searchItemId, searchItemName);
        }
      })
      ->show();
}

// Codes are joined with a bare comma and names with a comma and a space, so two choices give "a,c"
// and "Apple, Cherry". Choosing nothing stores empty texts and brings the hint back.
void ZuDocumentMultiSelectPopupInputUnit::onValuesSelected(const ZuDocumentSelectValue::Values& chosen) {
  std::string codes;
  std::string names;
  // The selection is rebuilt from the popup's answer so that the next opening starts from it.
  currentSelection_.clear();
  for (const auto& value : chosen) {
    codes += (codes.empty() ? "" : ",") + value.code();
    names += (names.empty() ? "" : ", ") + value.shownName();
    currentSelection_.push_back(value.code());
  }
  showText(names);
  write_(codes, names, completion_);
}

// The item's id is stored in the place of the codes. currentSelection_ can stay as it is, because
// with a rule it is read only once, in connectTextLine.
void ZuDocumentMultiSelectPopupInputUnit::onSearchItemSelected(const std::string& searchItemId,
                                                               const std::string& searchItemName) {
  showText(searchItemName);
  write_(searchItemId, searchItemName, completion_);
}
