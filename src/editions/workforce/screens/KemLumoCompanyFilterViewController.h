#pragma once
// KemLumoCompanyFilterViewController: a workforce screen with the company
// filter panel under its navigation bar: the filter in an area 48 points
// high that an arrow button in the bar folds to 0 and back. The absence,
// availability and settings screens put the arrow on their own navigation
// item; the tab screens on the tab container's, which every tab shares.
//
//   class KemLumoAbsenceViewController : public KemLumoCompanyFilterViewController { ... };
//   // viewDidLoad: setCompanyFilterView(); viewWillAppear: setCompanyFilterToggle();
//
// The screen's view holds the panel area at its top; a member lays its
// other views below companyFilterBackgroundView(). Main loop only.

#include <memory>
#include <vector>

#include "editions/workforce/screens/KemLumoCompanyFilter.h"
#include "ui/ZuViewController.h"

class NSLayoutConstraint;
class UIBarButtonItem;
class UINavigationItem;

class KemLumoCompanyFilterViewController : public ZuViewController {
 public:
  static constexpr CGFloat kCompanyFilterHeight = 48;
  static constexpr const char* kArrowUpImage = "baseline_keyboard_arrow_up_white_24pt";
  static constexpr const char* kArrowDownImage = "baseline_keyboard_arrow_down_white_24pt";

  // The three company rows of the placeholder filters, the same everywhere.
  static KemLumoCompanyFilter::Items placeholderCompanyTabItems();

  void loadView() override;

  // Builds the filter from companyTabItems() with the screen's selection.
  void setCompanyFilterView();
  // The arrow (up while shown) as the right bar button of toggleNavigationItem().
  void setCompanyFilterToggle();
  void toggleCompanyFilterView();

  bool isCompanyFilterViewVisible() const { return isCompanyFilterViewVisible_; }
  void setIsCompanyFilterViewVisible(bool visible) { isCompanyFilterViewVisible_ = visible; }
  const std::shared_ptr<UIView>& companyFilterBackgroundView() const { return companyFilterBackgroundView_; }
  const std::shared_ptr<NSLayoutConstraint>& companyFilterBackgroundViewHeightConstraint() const {
    return companyFilterBackgroundViewHeightConstraint_;
  }
  const std::shared_ptr<KemLumoCompanyFilter>& companyFilter() const { return companyFilter_; }

 protected:
  // The entries; the placeholder companies unless a screen has its own.
  virtual KemLumoCompanyFilter::Items companyTabItems() const { return placeholderCompanyTabItems(); }
  // What a picked entry does; nothing unless a screen says.
  virtual void didSelectTab(const KemLumoCompanyFilterTabItem& /*item*/) {}
  // The item that carries the arrow: the screen's own.
  virtual std::shared_ptr<UINavigationItem> toggleNavigationItem();
  // Buttons to the right of the arrow.
  virtual std::vector<std::shared_ptr<UIBarButtonItem>> rightBarButtonItemsBesideToggle() { return {}; }
  // The shell's item, for the tab screens.
  std::shared_ptr<UINavigationItem> parentNavigationItem();

 private:
  bool isCompanyFilterViewVisible_ = false;
  std::shared_ptr<UIView> companyFilterBackgroundView_;
  std::shared_ptr<NSLayoutConstraint> companyFilterBackgroundViewHeightConstraint_;
  std::shared_ptr<KemLumoCompanyFilter> companyFilter_;
};
