#pragma once
// KemLumoContentAlertController: an alert over the whole screen that shows
// a view of its own above a row of buttons; a tap on a button closes the
// alert, then hands the handler the button's index (0 for the first).
//
//   auto alert = KemLumoContentAlertController::alertWithContentViewButtonTitlesOnButtonTouchUpInside(
//       updateView, {"Cancel", "Ok"}, [](std::size_t index) { ... });
//   alert->showFromViewController(screen);
//
// Main loop only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIViewController.h"

class UIButton;

class KemLumoContentAlertController : public UIViewController {
 public:
  using OnButtonTouchUpInside = std::function<void(std::size_t index)>;

  static constexpr CGFloat kButtonHeight = 44;

  static std::shared_ptr<KemLumoContentAlertController> alertWithContentViewButtonTitlesOnButtonTouchUpInside(
      std::shared_ptr<UIView> contentView, std::vector<std::string> buttonTitles, OnButtonTouchUpInside handler);

  void showFromViewController(const std::shared_ptr<UIViewController>& host);

  void loadView() override;
  void viewDidLayoutSubviews() override;
  void didTouchUpInsideButton(UIButton& button);

  const std::shared_ptr<UIView>& contentView() const { return contentView_; }
  const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }

 private:
  std::shared_ptr<UIView> contentView_;
  std::vector<std::string> buttonTitles_;
  OnButtonTouchUpInside handler_;
  std::shared_ptr<UIView> dialogView_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
};
