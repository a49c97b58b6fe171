#pragma once
// KemLumoMenuViewController: the "more" tab of the workforce shell: under a
// header in the bar's colour, a column of four tiles: the absence list,
// the availability, the settings and log-off (after "No"/"Yes"). A tile
// that opens a screen blocks further taps until the menu shows again, so
// that a double tap pushes one screen.
//
//   auto more = std::make_shared<KemLumoMenuViewController>();

#include <memory>
#include <vector>

#include "navigation/KemDashboardItem.h"
#include "ui/ZuViewController.h"

class KemDashboardView;
class UIImageView;

class KemLumoMenuViewController : public ZuViewController {
 public:
  static constexpr CGFloat kTileHeight = 52;
  static constexpr CGFloat kMargin = 15;
  static constexpr CGFloat kHeaderHeight = 120;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void setupView();
  std::vector<std::shared_ptr<KemDashboardItem>> getDashboardItems() const;
  void didSelectDashboardItem(const KemDashboardItem& item);

  bool isTransitioningToDashboardItem() const { return isTransitioningToDashboardItem_; }
  const std::shared_ptr<UIView>& headerBackgroundView() const { return headerBackgroundView_; }
  const std::shared_ptr<UIImageView>& userImageView() const { return userImageView_; }
  const std::shared_ptr<UIView>& dashboardItemsView() const { return dashboardItemsView_; }
  const std::vector<std::shared_ptr<KemDashboardView>>& dashboardViews() const { return dashboardViews_; }

 private:
  bool isTransitioningToDashboardItem_ = false;
  std::shared_ptr<UIView> headerBackgroundView_;
  std::shared_ptr<UIImageView> userImageView_;
  std::shared_ptr<UIView> dashboardItemsView_;
  std::vector<std::shared_ptr<KemDashboardView>> dashboardViews_;
};
