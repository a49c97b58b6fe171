#pragma once
// UIContextualAction: one button that a swiped table row offers beside it,
// with a title, a background and a handler that says, through its
// completion, whether it did what it offered.
//
//   auto done = UIContextualAction::contextualActionWithStyleTitleHandler(
//       UIContextualActionStyle::Normal, "Done",
//       [](UIContextualAction&, UIView&, std::function<void(bool)> completion) { completion(true); });
//   done->setBackgroundColor(UIColor::greenColor());
//
// The table hides the row's buttons when the completion runs (or at the
// next touch elsewhere); a completion that never runs leaves them shown.

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIColor;
class UIView;

enum class UIContextualActionStyle { Normal = 0, Destructive = 1 };

class UIContextualAction {
 public:
  // (the action, the button pressed, completion(performed)).
  using Handler = std::function<void(UIContextualAction& action, UIView& sourceView,
                                     std::function<void(bool actionPerformed)> completion)>;

  UIContextualAction(UIContextualActionStyle style, std::optional<std::string> title, Handler handler)
      : style_(style), title_(std::move(title)), handler_(std::move(handler)) {}
  static std::shared_ptr<UIContextualAction> contextualActionWithStyleTitleHandler(UIContextualActionStyle style,
                                                                                   std::optional<std::string> title,
                                                                                   Handler handler) {
    return std::make_shared<UIContextualAction>(style, std::move(title), std::move(handler));
  }

  UIContextualActionStyle style() const { return style_; }
  const std::optional<std::string>& title() const { return title_; }
  // None: red for a destructive action, grey for a normal one.
  const std::shared_ptr<UIColor>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::shared_ptr<UIColor> color) { backgroundColor_ = std::move(color); }
  const Handler& handler() const { return handler_; }

 private:
  UIContextualActionStyle style_;
  std::optional<std::string> title_;
  Handler handler_;
  std::shared_ptr<UIColor> backgroundColor_;
};
