#pragma once
// ZuDropdownNotification: the app's drop-down banner: a short message that
// drops from the top edge over everything, stays 5 s and goes away, earlier
// when tapped or swiped up.
//
//   ZuDropdownNotification::showDescriptionNotificationWithDescription(
//       ZuVapraSettings::localizedString("SettingsPasswordChanged"));
//
// Three kinds: information (icon, "JustNow" caption and title; 64 points),
// description (one centred text; its height + 50) and success (green bar
// with a check icon, title and description; 74 points). Nothing keeps a
// shown banner but the key window; several may show at once. Main thread
// only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/ZuDropdownBannerView.h"

class ZuDropdownNotification : public ZuDropdownBannerView {
 public:
  static constexpr std::int32_t kInformation = 0;
  static constexpr std::int32_t kDescription = 1;
  static constexpr std::int32_t kSuccess = 2;
  static constexpr double kShowSeconds = 5.0;

  // Each makes a banner of its kind and shows it for 5 s; the banner is
  // returned for whoever wants to look at it.
  static std::shared_ptr<ZuDropdownNotification> showDescriptionNotificationWithDescription(
      const std::optional<std::string>& description);
  static std::shared_ptr<ZuDropdownNotification> showInfoNotificationWithTitle(const std::optional<std::string>& title);
  static std::shared_ptr<ZuDropdownNotification> showSuccessNotificationWithTitleDescription(
      const std::optional<std::string>& title, const std::optional<std::string>& description);

  // Builds the content of `type` (another value builds none), sized to the
  // main screen's width, with a tap recognizer on the banner; the class
  // operations above connect it to handleTap.
  ZuDropdownNotification(std::int32_t type, const std::optional<std::string>& title,
                         const std::optional<std::string>& description);

  std::shared_ptr<UITapGestureRecognizer> tapGesture() const override { return tapGesture_; }
  void setTapGesture(std::shared_ptr<UITapGestureRecognizer> tapGesture) { tapGesture_ = std::move(tapGesture); }

  void createInfoViewWithTitle(const std::optional<std::string>& title);
  void createDescriptionViewWithDescription(const std::optional<std::string>& description);
  void createSuccessViewWithTitleDescription(const std::optional<std::string>& title,
                                             const std::optional<std::string>& description);

 private:
  static std::shared_ptr<ZuDropdownNotification> show(std::int32_t type, const std::optional<std::string>& title,
                                                      const std::optional<std::string>& description);
  // Adds the content view and takes its x, width and height, at y `top`.
  void adopt(const std::shared_ptr<UIView>& content, CGFloat top);

  std::shared_ptr<UITapGestureRecognizer> tapGesture_;
};
