#pragma once
// UIImageView: a view that shows one image. Template images take the view's
// tint colour.
//
//   auto icon = std::make_shared<UIImageView>(UIImage::imageNamed("IconNoFile"));
//   icon->frame();   // the image's size at the origin

#include <memory>
#include <string>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

class UIImageView : public UIView {
 public:
  explicit UIImageView(CGRect frame = CGRectZero);
  // Sized to the image (zero without one), at the origin.
  explicit UIImageView(std::shared_ptr<UIImage> image);
  // Sized to the bundle's artwork of that name, at the origin, keeping the
  // name as setImageNamed does.
  static std::shared_ptr<UIImageView> imageViewNamed(std::string name);

  const std::shared_ptr<UIImage>& image() const { return image_; }
  void setImage(std::shared_ptr<UIImage> image) {
    image_ = std::move(image);
    imageName_.clear();
  }

  // Shows the bundle's artwork of that name (none when the bundle lacks it)
  // and keeps the name, so that missing artwork can be told from no image.
  void setImageNamed(std::string name);
  // The artwork name last asked for with setImageNamed; empty otherwise.
  const std::string& imageName() const { return imageName_; }

  const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(std::shared_ptr<UIImage> image) { highlightedImage_ = std::move(image); }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

  // Makes the image (when there is one) a template image and the tint the
  // colour, so the image shows in that colour; returns this view.
  std::shared_ptr<UIImageView> imageViewWithColor(std::shared_ptr<UIColor> color);

  // Where the shown image is drawn when the view lies at `rect`: placed by
  // the content mode (fit letterboxes, fill reaches past the rectangle);
  // the rectangle itself without an image.
  CGRect imageRectInRect(CGRect rect) const;

  // The image's size, or zero without one.
  CGSize sizeThatFits(CGSize size) const override;
  // The image's size; none without an image.
  CGSize intrinsicContentSize() const override;

  // "image=NAME" for a named image, "image=WxH" for another one.
  std::string debugAttributes() const override;

  // The picture load under way into this view (ZuImageLoader); replacing or
  // dropping it stops that load.
  const std::shared_ptr<void>& imageLoad() const { return imageLoad_; }
  void setImageLoad(std::shared_ptr<void> load) { imageLoad_ = std::move(load); }

 private:
  std::shared_ptr<UIImage> image_;
  std::string imageName_;
  std::shared_ptr<UIImage> highlightedImage_;
  bool highlighted_ = false;
  std::shared_ptr<void> imageLoad_;
};
