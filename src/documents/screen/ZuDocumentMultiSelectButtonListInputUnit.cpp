/*
 * Builds the button-list editor: choices become button entries, the list is placed beside an
 * optional left label, and the unit then takes on the list's height. The base class supplies the
 * settings, the initial codes and the storing of answers. A changed choice goes from the list's
 * callback to the string writer, along with the delayed visibility completion.
 */
#include "documents/screen/ZuDocumentMultiSelectButtonListInputUnit.h"

#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentButtonList.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "platform/uikit/UIButton.h"

namespace {

constexpr CGFloat kButtonListLeftLabelX = 22.5;
constexpr CGFloat kButtonListLeftLabelGap = 7.5;

}  // namespace

std::shared_ptr<ZuDocumentMultiSelectButtonListInputUnit> ZuDocumentMultiSelectButtonListInputUnit::
    addInputMultiSelectButtonListWithViewElementPropertySelectTypeMinimumCountSelectTypeMaximumCountSelectValuesMultiSelectValues(
        const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
        ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings) {
  return std::make_shared<ZuDocumentMultiSelectButtonListInputUnit>(element, property, context, width,
                                                                    std::move(settings));
}

ZuDocumentMultiSelectButtonListInputUnit::ZuDocumentMultiSelectButtonListInputUnit(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width, ZuDocumentSelectSettings settings)
    : ZuDocumentMultiSelectInputUnit(element, property, context, width, std::move(settings)) {
  const CGFloat W = availableWidth();
  std::vector<ZuDocumentButtonList::Entry> entries;
  // this-> is required: the parameter of the same name hides the accessor and has already been
  // moved from.
  for (const auto& value : this->settings().selectValues) {
    entries.emplace_back(ZuDocumentButtonList::Choice{value.code(), value.shownName()});
  }
  // The info button is added last so that it follows the choices; no entry is added when there is
  // none.
  if (auto info = getInfoButtonWithInfoText(ZuDocumentInputUnit::property().documentPropertyInfoText()))
    entries.emplace_back(info);
  CGFloat x = 0;
  CGFloat listWidth = W;
  // The list starts to the right of the label: a label 200 wide puts x at 200 + 7.5 = 207.5.
  if (hasLeftLabel()) {
    addLeftLabelToRowWithFrame(*this, {kButtonListLeftLabelX, -0.5, inputLeftLabelWidth(), 38});
    x = inputLeftLabelWidth() + kButtonListLeftLabelGap;
    listWidth = W - inputLeftLabelWidth();
  }
  // The callback captures copies of these two and not this, so it does not depend on the unit's
  // lifetime by itself.
  auto write = stringWriter();
  auto completion = delayedVisibilityCompletion();
  buttonList_ = ZuDocumentButtonList::listWithFrameSelectValuesMultiSelectValuesButtonBackgroundColorOnSelectedValueChanged(
      {x, 0, listWidth, 1}, std::move(entries), initialCodes(), style().buttonBackgroundColor(),
      [write, completion](const std::string& value) { write(value, completion); });
  buttonList_->setTag(inputTag());
  if (isReadOnly()) buttonList_->setEnabled(false);
  addSubview(buttonList_);
  // The list was created with a nominal height of 1, so the unit's height is read from the list
  // afterwards.
  setHeight(buttonList_->height());
  storeInitialAnswer(context);
}

std::shared_ptr<UIView> ZuDocumentMultiSelectButtonListInputUnit::control() const { return buttonList_; }
