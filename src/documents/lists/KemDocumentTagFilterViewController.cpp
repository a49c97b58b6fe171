/*
 * Builds the screen that the tag filters share: a table filling the space above a fixed bar with
 * two buttons of equal width. viewDidLoad creates the views and makes the screen itself the
 * table's data source and delegate, and viewDidLayoutSubviews gives table and buttons their
 * frames. The empty text is handed to the table as a section footer, depending on what the
 * subclass returns from showsEmptyView().
 */
#include "documents/lists/KemDocumentTagFilterViewController.h"

#include <algorithm>
#include <limits>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuNoItemsView.h"

namespace {

// Used at both sides of the bar and between the buttons, hence the three margins in the width
// calculation.
constexpr CGFloat kFilterButtonMargin = 8;
constexpr CGFloat kFilterButtonHeight = 44;

// Shows nothing while still counting as a height, so the table draws no
// default header or footer.
std::shared_ptr<UIView> emptyFilterSectionView() { return std::make_shared<UIView>(); }

// The key is looked up as a localized string, so callers pass keys and not finished titles.
std::shared_ptr<UIButton> filterButton(const std::string& key) {
  auto button = UIButton::buttonWithType(UIButtonType::Custom);
  button->setBackgroundColor(KemColor::appButtonBackgroundColor());
  button->setTitleColorForState(KemColor::appButtonForegroundColor(), UIControlStateNormal);
  button->setTitleForState(ZuVapraSettings::localizedString(key), UIControlStateNormal);
  return button;
}

}  // namespace

// Subclasses call this before their own set-up, since the table and the folder store are null
// until it has run.
void KemDocumentTagFilterViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // Without an app root the store stays null, so subclasses have to check it before use.
  if (auto lokari = ZuStatic::lokari()) folderDocumentManager_ = lokari->getFolderDocumentManager();
  setEdgesForExtendedLayout(UIRectEdgeNone);
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  setTitle(ZuVapraSettings::localizedString("Filters"));

  auto self = std::dynamic_pointer_cast<KemDocumentTagFilterViewController>(shared_from_this());
  tableView_ = std::make_shared<UITableView>();
  tableView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  view()->addSubview(tableView_);

  clearFiltersButton_ = filterButton("FiltersClear");
  clearFiltersButton_->addTargetActionForControlEvents(
      self, &KemDocumentTagFilterViewController::onDidSelectClearFiltersButton, UIControlEventTouchUpInside);
  submitFiltersButton_ = filterButton("FiltersApply");
  submitFiltersButton_->addTargetActionForControlEvents(
      self, &KemDocumentTagFilterViewController::onDidSelectSubmitFiltersButton, UIControlEventTouchUpInside);
  view()->addSubview(clearFiltersButton_);
  view()->addSubview(submitFiltersButton_);

  // Not added as a subview: the table receives it through the footer methods below.
  emptyTableView_ = std::make_shared<ZuNoItemsView>(CGRect{0, 0, view()->bounds().width(), 1},
                                                   ZuVapraSettings::localizedString("NoDocumentTagCategories"));
  emptyTableView_->setBackgroundColor(KemColor::defaultBackgroundColor());
}

void KemDocumentTagFilterViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  const CGRect bounds = view()->bounds();
  // Clamped at 0 for a view lower than the bar: a height of 40 would otherwise give the table -20.
  const CGFloat tableHeight = std::max<CGFloat>(bounds.height() - kButtonBarHeight, 0);
  tableView_->setFrame({0, 0, bounds.width(), tableHeight});
  // For a view of 320 by 480 the table is 420 high and each button 148 wide ((320 - 24) / 2). They
  // start at x 8 and 164, and at y 428, centred in the bar of 60.
  const CGFloat buttonWidth = (bounds.width() - 3 * kFilterButtonMargin) / 2;
  const CGFloat buttonY = tableHeight + (kButtonBarHeight - kFilterButtonHeight) / 2;
  clearFiltersButton_->setFrame({kFilterButtonMargin, buttonY, buttonWidth, kFilterButtonHeight});
  submitFiltersButton_->setFrame({2 * kFilterButtonMargin + buttonWidth, buttonY, buttonWidth, kFilterButtonHeight});
}

std::optional<CGFloat> KemDocumentTagFilterViewController::tableViewHeightForHeaderInSection(
    UITableView& /*tableView*/, std::int64_t /*section*/) {
  // For a floating-point type min() is the smallest positive normal value, not a negative one: too
  // small to see, yet not zero.
  return std::numeric_limits<double>::min();
}

std::shared_ptr<UIView> KemDocumentTagFilterViewController::tableViewViewForHeaderInSection(
    UITableView& /*tableView*/, std::int64_t /*section*/) {
  return emptyFilterSectionView();
}

std::optional<CGFloat> KemDocumentTagFilterViewController::tableViewHeightForFooterInSection(
    UITableView& /*tableView*/, std::int64_t /*section*/) {
  // Must test the same condition as the footer view below, or the empty text would get no room, or
  // an empty view the text's height.
  return showsEmptyView() ? emptyTableView_->height() : std::numeric_limits<double>::min();
}

std::shared_ptr<UIView> KemDocumentTagFilterViewController::tableViewViewForFooterInSection(
    UITableView& /*tableView*/, std::int64_t /*section*/) {
  return showsEmptyView() ? emptyTableView_ : emptyFilterSectionView();
}
