#pragma once
// ZuPraskoRowViews: what the Prasko rows share: the label colour of the
// build, the member's function or its unknown text, the member pictures and
// post images of the Documents service, and the height of a post's image
// area by the image's shape.
//
//   ZuPraskoRowViews::loadUserPicture(pictureView, "{6A1F}");   // ...Documents?UserPictureId=6A1F&ImageWidth=150...
//   ZuPraskoRowViews::imageAreaHeight({300, 320});               // 300
//
// Main loop only.

#include <memory>
#include <string>

#include "platform/uikit/CGGeometry.h"

class UIColor;
class UIImageView;

class ZuPraskoRowViews {
 public:
  ZuPraskoRowViews() = delete;

  static constexpr const char* kDefaultPicture = "IconProfileDefault";
  static constexpr const char* kLoadingImage = "loading-image-icon";
  // The rows' margin and the size of a member picture.
  static constexpr CGFloat kMargin = 15;
  static constexpr CGFloat kPictureSize = 50;

  // The build's "NavigationBarBackgroundColor", black when it does not read.
  static std::shared_ptr<UIColor> labelColor();
  // The function, or the localised unknown function when there is none.
  static std::string functionText(const std::string& function);
  // The member picture's address without the id's braces; "" without an id.
  static std::string userPictureAddress(const std::string& pictureId);
  // The default picture without an id, else the member's picture over it.
  static void loadUserPicture(const std::shared_ptr<UIImageView>& imageView, const std::string& pictureId);
  // The post image's address of a binary value ("binaryid:{..},filename:..")
  // as a record's stored picture; "" when the value names no binary id.
  static std::string postImageAddress(const std::string& binaryValue);
  // 200 for an image not higher than wide; a higher one 350 from 350 high,
  // 300 from 300 high, else 200.
  static CGFloat imageAreaHeight(CGSize imageSize);
  // How long ago the wire date-time was, "" when it does not read; an absent
  // (empty) time reads as the moment of filling where `absentIsNow`.
  static std::string relativeTime(const std::string& wireDateTime, bool absentIsNow);
};
