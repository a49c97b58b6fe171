#pragma once
// UIButton: a control with a title, an image and a background image per
// state. A state without its own value shows the normal state's.
//
//   auto button = UIButton::buttonWithType(UIButtonType::Custom);
//   button->setTitleForState("OK", UIControlStateNormal);
//   button->setTitleColorForState(UIColor::redColor(), UIControlStateNormal);
//   button->addTargetActionForControlEvents(screen, &Screen::confirm, UIControlEventTouchUpInside);
//   button->titleLabel()->text();   // "OK"
//
// The title label and the image view are subviews that the button keeps up to
// date with its state and lays out centred, image before title. The image
// insets leave the image its room, into which a larger image is scaled down.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

enum class UIButtonType { Custom = 0, System = 1 };

class UIButton : public UIControl {
 public:
  explicit UIButton(CGRect frame = CGRectZero, UIButtonType type = UIButtonType::Custom);

  static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);

  UIButtonType buttonType() const { return type_; }

  void setTitleForState(std::optional<std::string> title, std::uint32_t state);
  std::optional<std::string> titleForState(std::uint32_t state) const;
  // Shown instead of the plain title; its first run's font and colour, where
  // set, are the title label's.
  void setAttributedTitleForState(std::optional<NSAttributedString> title, std::uint32_t state);
  std::optional<NSAttributedString> attributedTitleForState(std::uint32_t state) const;
  void setTitleColorForState(std::shared_ptr<UIColor> color, std::uint32_t state);
  std::shared_ptr<UIColor> titleColorForState(std::uint32_t state) const;
  void setImageForState(std::shared_ptr<UIImage> image, std::uint32_t state);
  std::shared_ptr<UIImage> imageForState(std::uint32_t state) const;
  // The bundle's artwork of that name in the rendering mode; the name is
  // kept, so that the image view tells artwork the bundle lacks.
  void setImageNamedForState(std::string name, std::uint32_t state,
                             UIImageRenderingMode mode = UIImageRenderingMode::Automatic);
  void setBackgroundImageForState(std::shared_ptr<UIImage> image, std::uint32_t state);
  std::shared_ptr<UIImage> backgroundImageForState(std::uint32_t state) const;

  // What the button shows in its present state.
  std::optional<std::string> currentTitle() const { return titleForState(state()); }
  std::shared_ptr<UIImage> currentImage() const { return imageForState(state()); }
  std::shared_ptr<UIImage> currentBackgroundImage() const { return backgroundImageForState(state()); }

  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

  UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(UIEdgeInsets insets);
  UIEdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
  void setTitleEdgeInsets(UIEdgeInsets insets);
  UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(UIEdgeInsets insets);

  // Image and title side by side plus the content insets.
  CGSize sizeThatFits(CGSize size) const override;
  // sizeThatFits of no size.
  CGSize intrinsicContentSize() const override { return sizeThatFits(CGSizeZero); }
  void layoutSubviews() override;

 protected:
  void stateDidChange() override;
  void tintColorDidChange() override;

 private:
  template <class V>
  static V valueForState(const std::map<std::uint32_t, V>& values, std::uint32_t state);
  void updateContent();

  UIButtonType type_;
  std::map<std::uint32_t, std::optional<std::string>> titles_;
  std::map<std::uint32_t, std::optional<NSAttributedString>> attributedTitles_;
  std::map<std::uint32_t, std::shared_ptr<UIColor>> titleColors_;
  std::map<std::uint32_t, std::shared_ptr<UIImage>> images_;
  std::map<std::uint32_t, std::shared_ptr<UIImage>> backgroundImages_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIImageView> imageView_;
  std::map<std::uint32_t, std::string> imageNames_;
  UIEdgeInsets contentEdgeInsets_;
  UIEdgeInsets titleEdgeInsets_;
  UIEdgeInsets imageEdgeInsets_;
};
