/*
 * Keeps a table per kind of content, keyed by control state, and shows the entries that apply
 * through one label and one image view. Changing a title, colour or image writes its table entry
 * and then runs updateContent, which resolves the present state and asks for layout. Changes of
 * state and tint take the same path, while the insets only ask for layout. The layout pass
 * measures both subviews afresh and places them as a pair, so no sizes are stored between passes.
 */
#include "platform/uikit/UIButton.h"

#include <algorithm>
#include <cmath>

UIButton::UIButton(CGRect frame, UIButtonType type)
    : UIControl(frame),
      type_(type),
      titleLabel_(std::make_shared<UILabel>()),
      imageView_(std::make_shared<UIImageView>()) {
  setOpaque(false);
  titleLabel_->setFont(UIFont::systemFontOfSize(type == UIButtonType::System ? 15 : 18));
  addSubview(imageView_);
  addSubview(titleLabel_);
  // Needs both subviews in place, as it writes to them at once.
  updateContent();
}

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type) {
  return std::make_shared<UIButton>(CGRectZero, type);
}

// The state is looked up as one whole key, not flag by flag, so a combination without its own
// entry goes straight to normal. An entry that is nullopt or null counts as absent: with "OK" for
// normal and nullopt for highlighted, highlighted shows "OK". An optional holding "" does count,
// and blanks the title for that state.
template <class V>
V UIButton::valueForState(const std::map<std::uint32_t, V>& values, std::uint32_t state) {
  auto it = values.find(state);
  if (it != values.end() && it->second) return it->second;
  it = values.find(UIControlStateNormal);
  return it != values.end() ? it->second : V{};
}

void UIButton::setTitleForState(std::optional<std::string> title, std::uint32_t state) {
  titles_[state] = std::move(title);
  updateContent();
}

std::optional<std::string> UIButton::titleForState(std::uint32_t state) const { return valueForState(titles_, state); }

void UIButton::setAttributedTitleForState(std::optional<NSAttributedString> title, std::uint32_t state) {
  attributedTitles_[state] = std::move(title);
  updateContent();
}

std::optional<NSAttributedString> UIButton::attributedTitleForState(std::uint32_t state) const {
  return valueForState(attributedTitles_, state);
}

void UIButton::setTitleColorForState(std::shared_ptr<UIColor> color, std::uint32_t state) {
  titleColors_[state] = std::move(color);
  updateContent();
}

std::shared_ptr<UIColor> UIButton::titleColorForState(std::uint32_t state) const {
  if (auto color = valueForState(titleColors_, state)) return color;
  // Without a colour of its own a system button shows its tint, a custom one white.
  return type_ == UIButtonType::System ? tintColor() : UIColor::whiteColor();
}

void UIButton::setImageForState(std::shared_ptr<UIImage> image, std::uint32_t state) {
  images_[state] = std::move(image);
  // A name left from an earlier setImageNamedForState would otherwise be shown by updateContent
  // when the new image is null.
  imageNames_.erase(state);
  updateContent();
}

void UIButton::setImageNamedForState(std::string name, std::uint32_t state, UIImageRenderingMode mode) {
  auto image = UIImage::imageNamed(name);
  // Artwork that was not found is stored as null, and the name kept beside it lets updateContent
  // tell which one. The name is moved from only after the lookup has used it.
  images_[state] = image && mode != UIImageRenderingMode::Automatic ? image->imageWithRenderingMode(mode) : image;
  imageNames_[state] = std::move(name);
  updateContent();
}

std::shared_ptr<UIImage> UIButton::imageForState(std::uint32_t state) const { return valueForState(images_, state); }

void UIButton::setBackgroundImageForState(std::shared_ptr<UIImage> image, std::uint32_t state) {
  backgroundImages_[state] = std::move(image);
  updateContent();
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(std::uint32_t state) const {
  return valueForState(backgroundImages_, state);
}

void UIButton::setContentEdgeInsets(UIEdgeInsets insets) {
  contentEdgeInsets_ = insets;
  setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(UIEdgeInsets insets) {
  titleEdgeInsets_ = insets;
  setNeedsLayout();
}

void UIButton::setImageEdgeInsets(UIEdgeInsets insets) {
  imageEdgeInsets_ = insets;
  setNeedsLayout();
}

void UIButton::stateDidChange() { updateContent(); }

// A system button without a title colour reads its tint while the content is resolved, so the
// label has to be written again.
void UIButton::tintColorDidChange() { updateContent(); }

void UIButton::updateContent() {
  // The lookup includes the normal state's fallback, so an attributed title set for normal wins
  // over a plain title set for highlighted.
  if (auto attributed = attributedTitleForState(state())) {
    titleLabel_->setText(attributed->string());
    const NSAttributes none;
    // An empty attributed string has no index 0 to ask about; the empty attributes keep the
    // label's font and lead to the state's title colour.
    const auto& first = attributed->length() > 0 ? attributed->attributesAtIndex(0) : none;
    if (first.font) titleLabel_->setFont(first.font);
    titleLabel_->setTextColor(first.foregroundColor ? first.foregroundColor : titleColorForState(state()));
  } else {
    titleLabel_->setText(currentTitle().value_or(""));
    titleLabel_->setTextColor(titleColorForState(state()));
  }
  auto image = currentImage();
  auto named = imageNames_.find(state());
  if (named == imageNames_.end()) named = imageNames_.find(UIControlStateNormal);
  // The name counts only when no image resolves at all. If the highlighted artwork is missing but
  // normal has an image, that image is shown.
  if (!image && named != imageNames_.end()) {
    imageView_->setImageNamed(named->second);  // missing artwork, told by its name
  } else {
    imageView_->setImage(std::move(image));
  }
  setNeedsLayout();
}

CGSize UIButton::sizeThatFits(CGSize /*size*/) const {
  // An empty title counts as no size without asking the label, so an image-only button takes its
  // size from the image and the content insets alone. With a 40 by 20 title, a 16 by 16 image and
  // content insets of 4 all round, the result is 64 by 28.
  const CGSize title = titleLabel_->text().empty() ? CGSizeZero : titleLabel_->sizeThatFits(CGSizeZero);
  const CGSize image = imageView_->sizeThatFits(CGSizeZero);
  return {title.width + image.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
          std::max(title.height, image.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
}

void UIButton::layoutSubviews() {
  const CGRect content = UIEdgeInsetsInsetRect(bounds(), contentEdgeInsets_);
  const CGSize title = titleLabel_->text().empty() ? CGSizeZero : titleLabel_->sizeThatFits(CGSizeZero);
  // The image insets leave the image its room: an image larger than the
  // room is scaled down into it, keeping its shape; a smaller one keeps
  // its size, moved by half of what the insets take from either side.
  const CGRect room = UIEdgeInsetsInsetRect(content, imageEdgeInsets_);
  CGSize image = imageView_->sizeThatFits(CGSizeZero);
  // An image without a size would mean dividing by zero. For a 40 by 10 image in a 20 by 20 room
  // the scale is min(1, 0.5, 2) = 0.5, giving 20 by 5. Insets larger than the button make the room
  // negative, and the clamp then gives scale 0 instead of a negative size.
  if (image.width > 0 && image.height > 0) {
    const CGFloat scale = std::clamp<CGFloat>(
        std::min({CGFloat{1}, room.width() / image.width, room.height() / image.height}), 0, 1);
    image = {image.width * scale, image.height * scale};
  }
  // Image and title side by side, centred as a pair.
  const CGFloat x = content.minX() + std::floor((content.width() - title.width - image.width) / 2);
  // With 100 of content width, a title of 40 and an image of 16, x is floor(44 / 2) = 22 and the
  // title starts at 38. A pair wider than the content sticks out on both sides.
  imageView_->setFrame({x + (imageEdgeInsets_.left - imageEdgeInsets_.right) / 2,
                        room.minY() + std::floor((room.height() - image.height) / 2), image.width, image.height});
  // The title insets cut into the title's own frame after centring. Left 5 and right -5 slide it
  // by 5 at the same width, while left 5 alone also narrows it by 5.
  titleLabel_->setFrame(UIEdgeInsetsInsetRect(
      {x + image.width, content.minY() + std::floor((content.height() - title.height) / 2), title.width, title.height},
      titleEdgeInsets_));
}
