#pragma once
// UIAlertController: an alert or an action sheet: a title, a message, buttons
// (actions) and, for alerts, text fields. It is presented like any screen and
// records what it shows, so a test reads it and taps a button:
//
//   auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
//       "Logout failed", "No connection", UIAlertControllerStyle::Alert);
//   alert->addAction(UIAlertAction::actionWithTitleStyleHandler("OK", UIAlertActionStyle::Default, nullptr));
//   screen->presentViewControllerAnimatedCompletion(alert, true, nullptr);
//   ...
//   ZuUIDriver::tapAlertButton("OK");     // dismisses; the handler runs afterwards
//
// Nothing waits for the person: tapping a button dismisses the alert and
// runs the action's handler once the dismissal has finished.
// It shows over the current screen, which stays on screen under it: neither
// its presentation nor its dismissal make that screen disappear or appear.
//
// The view: a box 270 points wide (an alert, centred) or as wide as the
// screen less 20 (a sheet, at the bottom) holding the title, the message, the
// text fields and one 44-point button per action, in order (a sheet's cancel
// action last).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"

enum class UIAlertControllerStyle { ActionSheet = 0, Alert = 1 };
enum class UIAlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };

class UIAlertAction {
 public:
  using Handler = std::function<void(UIAlertAction&)>;

  UIAlertAction(std::optional<std::string> title, UIAlertActionStyle style, Handler handler)
      : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}
  static std::shared_ptr<UIAlertAction> actionWithTitleStyleHandler(std::optional<std::string> title,
                                                                    UIAlertActionStyle style, Handler handler);

  const std::optional<std::string>& title() const { return title_; }
  UIAlertActionStyle style() const { return style_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  const Handler& handler() const { return handler_; }

 private:
  std::optional<std::string> title_;
  UIAlertActionStyle style_;
  Handler handler_;
  bool enabled_ = true;
};

class UIAlertController : public UIViewController {
 public:
  UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                    UIAlertControllerStyle preferredStyle);
  static std::shared_ptr<UIAlertController> alertControllerWithTitleMessagePreferredStyle(
      std::optional<std::string> title, std::optional<std::string> message, UIAlertControllerStyle preferredStyle);

  const std::optional<std::string>& message() const { return message_; }
  void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
  UIAlertControllerStyle preferredStyle() const { return style_; }

  void addAction(std::shared_ptr<UIAlertAction> action);
  const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
  const std::shared_ptr<UIAlertAction>& preferredAction() const { return preferredAction_; }
  void setPreferredAction(std::shared_ptr<UIAlertAction> action) { preferredAction_ = std::move(action); }

  // Alerts only; the handler sets the field up.
  void addTextFieldWithConfigurationHandler(const std::function<void(UITextField&)>& configure);
  const std::vector<std::shared_ptr<UITextField>>& textFields() const { return textFields_; }

  // The button shown for the action, once the view is loaded.
  std::shared_ptr<UIButton> buttonForAction(const UIAlertAction& action);

  void loadView() override;
  void viewWillLayoutSubviews() override;

 private:
  // Dismisses the alert, then runs the action's handler.
  void choose(const std::shared_ptr<UIAlertAction>& action);
  // The actions in the order they show.
  std::vector<std::shared_ptr<UIAlertAction>> shownActions() const;

  std::optional<std::string> message_;
  UIAlertControllerStyle style_;
  std::vector<std::shared_ptr<UIAlertAction>> actions_;
  std::shared_ptr<UIAlertAction> preferredAction_;
  std::vector<std::shared_ptr<UITextField>> textFields_;
  std::shared_ptr<UIView> box_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> messageLabel_;
  std::vector<std::pair<std::shared_ptr<UIAlertAction>, std::shared_ptr<UIButton>>> buttons_;
  bool chosen_ = false;
};
