#pragma once
// ZuVamoDashboardView: a tile of the Vamo home: a coloured border around an
// inner area with the tile's image (small above the title, or large), its
// title, and an unread count badge beside the image shown. The colours
// follow the build's application code; a tap hands the model back.
//
//   auto tile = ZuVamoDashboardView::initWithFrameDashboardItemOnSelected(
//       frame, item, [home](const auto& item) { home->open(*item); });
//   tile->updateUnreadCount();   // again when the home comes back
//
// Count answers may arrive on any thread; the badge changes on the main
// loop. Main loop only otherwise.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class ZuVamoDashboardItem;

class ZuVamoDashboardView : public UIView {
  struct Passkey {};

 public:
  using OnSelected = std::function<void(const std::shared_ptr<ZuVamoDashboardItem>& item)>;

  // A tile laid out and set up; without a model: no title, no image, no count.
  static std::shared_ptr<ZuVamoDashboardView> initWithFrameDashboardItemOnSelected(
      CGRect frame, std::shared_ptr<ZuVamoDashboardItem> dashboardItem, OnSelected onSelected);
  static std::shared_ptr<ZuVamoDashboardView> initWithFrame(CGRect frame);

  ZuVamoDashboardView(Passkey, CGRect frame, std::shared_ptr<ZuVamoDashboardItem> dashboardItem, OnSelected onSelected);

  // Colours, title and image from the model and the build; then the count.
  void setupView();
  // Asks for the tile's count when it shows one: the vacancies folder's
  // (type 0), the gatherings rule's (1) or the inbox rule's (4).
  void updateUnreadCount();
  // Replaces the badge: a count above 0 shows one, 0 or less none.
  void updateBadgeWithUnreadCount(std::int32_t count);
  // The tap's action.
  void onSelect();

  const std::shared_ptr<ZuVamoDashboardItem>& dashboardItem() const { return dashboardItem_; }
  const std::string& title() const { return title_; }
  const std::shared_ptr<UIImage>& image() const { return image_; }
  const std::shared_ptr<UIView>& borderView() const { return borderView_; }
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UIView>& badgeContainerView() const { return badgeContainerView_; }
  const std::shared_ptr<UIImageView>& largeImageView() const { return largeImageView_; }
  const std::shared_ptr<UIView>& largeImageBadgeContainerView() const { return largeImageBadgeContainerView_; }

 private:
  // The tile's views, as its layout file places them.
  void commonInit();

  std::shared_ptr<ZuVamoDashboardItem> dashboardItem_;
  OnSelected onSelected_;
  std::string title_;
  std::shared_ptr<UIImage> image_;
  std::shared_ptr<UIView> borderView_;
  std::shared_ptr<UIView> backgroundView_;
  std::shared_ptr<UIImageView> imageView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIView> badgeContainerView_;
  std::shared_ptr<UIImageView> largeImageView_;
  std::shared_ptr<UIView> largeImageBadgeContainerView_;
  std::shared_ptr<UIButton> tapButton_;
};
