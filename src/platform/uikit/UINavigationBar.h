#pragma once
// UINavigationBar: the bar above a navigation stack. It shows the top item's
// title (or title view) in the middle, its left items from the left edge and
// its right items from the right edge, 8 points apart, each centred on the
// bar's height. Items without a view of their own show as buttons.
//
// While the stack is deeper than one screen and the top item has no left item
// and does not hide it, a back button titled with the previous item's back
// item, else its title, else "Back", stands first on the left; tapping it runs
// onBack.
//
// The look every bar takes is set on the appearance bar, before the bars
// join a window:
//
//   UINavigationBar::appearance()->setBarTintColor(KemColor::appBackgroundColor());
//
// A bar takes the appearance's tint, bar tint and title attributes when it
// joins a window or is laid out in one, each unless it has its own, and its
// autoresizing mask when the appearance has one.

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIView.h"

enum class UIBarPosition { Any = 0, Bottom = 1, Top = 2, TopAttached = 3 };
enum class UIBarMetrics { Default = 0, Compact = 1, DefaultPrompt = 101, CompactPrompt = 102 };

// The text attributes of the bar's title; an empty member keeps the default.
struct UITextAttributes {
  std::shared_ptr<UIColor> foregroundColor;
  std::shared_ptr<UIFont> font;
};

class UINavigationBar : public UIView {
 public:
  static constexpr CGFloat kHeight = 44;

  explicit UINavigationBar(CGRect frame = CGRectZero);

  // The environment's appearance bar, which joins no window.
  static std::shared_ptr<UINavigationBar> appearance();

  // The items of the stack, bottom to top.
  const std::vector<std::shared_ptr<UINavigationItem>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<UINavigationItem>> items);
  std::shared_ptr<UINavigationItem> topItem() const;
  std::shared_ptr<UINavigationItem> backItem() const;

  const std::shared_ptr<UIColor>& barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::shared_ptr<UIColor> color) { barTintColor_ = std::move(color); }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent) { translucent_ = translucent; }
  const UITextAttributes& titleTextAttributes() const { return titleTextAttributes_; }
  void setTitleTextAttributes(UITextAttributes attributes);

  void setBackgroundImageForBarPositionBarMetrics(std::shared_ptr<UIImage> image, UIBarPosition position,
                                                  UIBarMetrics metrics);
  std::shared_ptr<UIImage> backgroundImageForBarPositionBarMetrics(UIBarPosition position, UIBarMetrics metrics) const;
  const std::shared_ptr<UIImage>& shadowImage() const { return shadowImage_; }
  void setShadowImage(std::shared_ptr<UIImage> image) { shadowImage_ = std::move(image); }

  // The platform's back button; shown only while it applies.
  const std::shared_ptr<UIButton>& backButton() const { return backButton_; }
  // Whether the back button applies to the items now.
  bool showsBackButton() const;
  // Run when the back button is tapped.
  std::function<void()> onBack;

  void layoutSubviews() override;

 protected:
  void didMoveToWindow() override;

 private:
  // Fills what the bar lacks from the appearance while it is in a window;
  // answers whether it changed the bar's look.
  bool applyAppearance();

  std::vector<std::shared_ptr<UINavigationItem>> items_;
  std::shared_ptr<UIColor> barTintColor_;
  bool translucent_ = true;
  UITextAttributes titleTextAttributes_;
  std::map<std::pair<UIBarPosition, UIBarMetrics>, std::shared_ptr<UIImage>> backgroundImages_;
  std::shared_ptr<UIImage> shadowImage_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UILabel> titleLabel_;
};
