#pragma once
// ZuVamoDashboardItem: a tile of the Vamo home: its localised title, the
// name of its image, its type (what it opens and which count it shows),
// whether it shows an unread count and whether its image shows large.
//
//   auto tile = ZuVamoDashboardItem::dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemTypeShowUnreadCount(
//       title, "ic_work_216pixels", 0, true);

#include <cstdint>
#include <memory>
#include <string>

class ZuVamoDashboardItem {
 public:
  // The tiles' types: what a tile opens and which count it shows.
  enum Tile : std::int32_t {
    kVacanciesTile = 0,
    kGatheringsTile = 1,
    kTeamsTile = 2,
    kServicesTile = 3,
    kMessagesTile = 4,
    kPaymentsTile = 5,
    kApplicationTipsTile = 6,
    kQuestionsTile = 7,
    kContactTile = 8,
    kSettingsTile = 9,
    kTipsTile = 10,
    kCompanyPresentationsTile = 11,
    kVolunteerWorkTile = 12,
  };

  ZuVamoDashboardItem(std::string title, std::string imageName, std::int32_t type, bool showUnreadCount,
                      bool scaleImageToSize)
      : dashboardItemTitle_(std::move(title)),
        dashboardItemImageName_(std::move(imageName)),
        dashboardItemType_(type),
        showUnreadCount_(showUnreadCount),
        scaleImageToSize_(scaleImageToSize) {}

  // No count, small image.
  static std::shared_ptr<ZuVamoDashboardItem> dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemType(
      std::string title, std::string imageName, std::int32_t type) {
    return std::make_shared<ZuVamoDashboardItem>(std::move(title), std::move(imageName), type, false, false);
  }
  // Small image.
  static std::shared_ptr<ZuVamoDashboardItem>
  dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemTypeShowUnreadCount(std::string title,
                                                                                        std::string imageName,
                                                                                        std::int32_t type,
                                                                                        bool showUnreadCount) {
    return std::make_shared<ZuVamoDashboardItem>(std::move(title), std::move(imageName), type, showUnreadCount, false);
  }
  static std::shared_ptr<ZuVamoDashboardItem>
  dashboardItemDashboardItemTitleDashboardItemImageNameDashboardItemTypeShowUnreadCountScaleImageToSize(
      std::string title, std::string imageName, std::int32_t type, bool showUnreadCount, bool scaleImageToSize) {
    return std::make_shared<ZuVamoDashboardItem>(std::move(title), std::move(imageName), type, showUnreadCount,
                                                 scaleImageToSize);
  }

  const std::string& dashboardItemTitle() const { return dashboardItemTitle_; }
  void setDashboardItemTitle(std::string title) { dashboardItemTitle_ = std::move(title); }
  const std::string& dashboardItemImageName() const { return dashboardItemImageName_; }
  void setDashboardItemImageName(std::string name) { dashboardItemImageName_ = std::move(name); }
  std::int32_t dashboardItemType() const { return dashboardItemType_; }
  void setDashboardItemType(std::int32_t type) { dashboardItemType_ = type; }
  bool showUnreadCount() const { return showUnreadCount_; }
  void setShowUnreadCount(bool show) { showUnreadCount_ = show; }
  bool scaleImageToSize() const { return scaleImageToSize_; }
  void setScaleImageToSize(bool scale) { scaleImageToSize_ = scale; }

 private:
  std::string dashboardItemTitle_;
  std::string dashboardItemImageName_;
  std::int32_t dashboardItemType_ = 0;
  bool showUnreadCount_ = false;
  bool scaleImageToSize_ = false;
};
