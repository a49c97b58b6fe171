#pragma once
// UIBarButtonItem: a button of a navigation bar: a title, an image or a view
// of its own, and one action. The target is held weakly. An image shows by
// its shape in the tint, unless its rendering mode keeps its colours.
//
//   auto back = std::make_shared<UIBarButtonItem>(button);        // custom view
//   auto done = std::make_shared<UIBarButtonItem>("Done", UIBarButtonItemStyle::Done);
//   done->setTargetAction(screen, &Screen::finish);

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

enum class UIBarButtonItemStyle { Plain = 0, Bordered = 1, Done = 2 };

class UIButton;

class UIBarButtonItem : public std::enable_shared_from_this<UIBarButtonItem> {
 public:
  explicit UIBarButtonItem(std::shared_ptr<UIView> customView);
  UIBarButtonItem(std::optional<std::string> title, UIBarButtonItemStyle style);
  UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style);

  template <class T>
  void setTargetAction(const std::shared_ptr<T>& target, void (T::*action)()) {
    action_ = [weak = std::weak_ptr<T>(target), action] {
      if (auto t = weak.lock()) ((*t).*action)();
    };
  }
  // Runs the action, when there is one and the item is enabled.
  void performAction();

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title);
  const std::shared_ptr<UIImage>& image() const { return image_; }
  void setImage(std::shared_ptr<UIImage> image);
  // The bundle's artwork of that name; the name is kept, so that the bar's
  // button tells artwork the bundle lacks.
  void setImageNamed(std::string name);
  // The artwork name last asked for with setImageNamed; empty otherwise.
  const std::string& imageName() const { return imageName_; }
  const std::shared_ptr<UIView>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<UIView> view) { customView_ = std::move(view); }
  UIBarButtonItemStyle style() const { return style_; }
  const std::shared_ptr<UIColor>& tintColor() const { return tintColor_; }
  void setTintColor(std::shared_ptr<UIColor> color);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // What the bar shows for the item: its custom view, or a button with its
  // title or image that performs the action when tapped. Made on first use.
  std::shared_ptr<UIView> barView();

 private:
  void updateButton();

  std::optional<std::string> title_;
  std::shared_ptr<UIImage> image_;
  std::string imageName_;
  std::shared_ptr<UIView> customView_;
  UIBarButtonItemStyle style_ = UIBarButtonItemStyle::Plain;
  std::shared_ptr<UIColor> tintColor_;
  bool enabled_ = true;
  std::function<void()> action_;
  std::shared_ptr<UIButton> button_;
};
