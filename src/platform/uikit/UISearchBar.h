#pragma once
// UISearchBar: a search field on a bar. The field sits in the bar's one
// content view (the first subview's first subview), where screens that tune
// it look for it. Its return key is the search key, which the keyboard
// enables only while there is text unless the field's
// enablesReturnKeyAutomatically is turned off.
//
//   auto bar = std::make_shared<UISearchBar>(CGRect{0, 0, 320, 44});
//   bar->setPlaceholder("Search");
//   bar->setDelegate(screen);           // searchBarSearchButtonClicked
//   ZuUIDriver::typeText(bar->searchTextField(), "acme\n");
//
// Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UIView.h"

class UISearchBarFieldDelegate;
class UITextField;

class UISearchBar : public UIView {
 public:
  explicit UISearchBar(CGRect frame = CGRectZero);
  ~UISearchBar() override;

  const std::string& text() const;
  void setText(std::string text);
  const std::optional<std::string>& placeholder() const;
  void setPlaceholder(std::optional<std::string> placeholder);

  std::shared_ptr<UISearchBarDelegate> delegate() const { return delegate_.lock(); }
  // Does not take ownership.
  void setDelegate(std::weak_ptr<UISearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<UITextField>& searchTextField() const { return field_; }

  // Keyboard focus is the field's.
  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override;

  // The content view fills the bar; the field sits 8 points in from its
  // sides, 28 high, in the middle.
  void layoutSubviews() override;

 private:
  friend class UISearchBarFieldDelegate;

  std::shared_ptr<UIView> content_;
  std::shared_ptr<UITextField> field_;
  // The field holds its delegate weakly; the bar keeps it.
  std::shared_ptr<UISearchBarFieldDelegate> fieldDelegate_;
  std::weak_ptr<UISearchBarDelegate> delegate_;
};
