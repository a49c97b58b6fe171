/*
 * Turns record values into what the Prasko rows display: texts, colours, image addresses and
 * heights. The functions keep no state of their own; what they need beyond their arguments comes
 * from the build's settings and the main run loop's clock. Missing input gives a fallback or an
 * empty string, and loadUserPicture relies on that: an empty address selects the default picture
 * instead of a load.
 */
#include "editions/prasko/ZuPraskoRowViews.h"

#include "conversations/screens/ZuRelativeDate.h"
#include "library/ZuDocumentServices.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"

std::shared_ptr<UIColor> ZuPraskoRowViews::labelColor() {
  auto color = UIColor::colorFromHex(ZuVapraSettings::bundleString("NavigationBarBackgroundColor").value_or(""));
  return color ? color : UIColor::blackColor();
}

std::string ZuPraskoRowViews::functionText(const std::string& function) {
  return function.empty() ? ZuVapraSettings::localizedString("QXVFunctionUnknown") : function;
}

std::string ZuPraskoRowViews::userPictureAddress(const std::string& pictureId) {
  if (pictureId.empty()) return "";
  return ZuDocumentServices::urlWithServiceParameters(
      "Documents", {{"UserPictureId", NSString::stringByStrippingBrackets(pictureId)},
                    {"ImageWidth", "150"},
                    {"ImageHeight", "150"}});
}

void ZuPraskoRowViews::loadUserPicture(const std::shared_ptr<UIImageView>& imageView, const std::string& pictureId) {
  const std::string address = userPictureAddress(pictureId);
  if (address.empty()) {
    // A load begun for an earlier member may still be running on this view. It is cancelled before
    // the default is set, or its late image could replace the default.
    ZuImageLoader::cancelImageLoadOfImageView(*imageView);
    imageView->setImageNamed(kDefaultPicture);
    return;
  }
  // The default picture serves as the placeholder, and no completion is passed, so the caller is
  // not told when the image arrives.
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      address, imageView, kDefaultPicture, ZuImageLoader::kRefreshCached, nullptr);
}

std::string ZuPraskoRowViews::postImageAddress(const std::string& binaryValue) {
  auto parts = ZuFolderDocumentObject::getBinaryValueDictWithPropertyValue(binaryValue);
  const std::string binaryId = NSString::stringByStrippingBrackets(parts["binaryid"]);
  if (binaryId.empty()) return "";
  return ZuFolderDocumentObjectDisplayFormat::documentsImageAddress(binaryId, "TimelineItemPostImage",
                                                                    parts["filename"], "Jpg");
}

CGFloat ZuPraskoRowViews::imageAreaHeight(CGSize imageSize) {
  // The shape is tested before the height, so a square image of 400 by 400 gets 200, while one 200
  // wide and 360 high gets 350. A narrow image 250 high falls through to 200.
  if (imageSize.height <= imageSize.width) return 200;
  if (imageSize.height >= 350) return 350;
  return imageSize.height >= 300 ? 300 : 200;
}

std::string ZuPraskoRowViews::relativeTime(const std::string& wireDateTime, bool absentIsNow) {
  // The clock is read once, so an absent time counted as now has an elapsed time of exactly zero.
  const auto now = NSRunLoop::mainRunLoop()->wallNow();
  if (wireDateTime.empty()) return absentIsNow ? ZuRelativeDate::textSince(now, now) : "";
  const auto date = NSString::toDateTime(wireDateTime);
  // A time that is present but cannot be parsed gives "" even with absentIsNow set; only an empty
  // one counts as now.
  return date ? ZuRelativeDate::textSince(*date, now) : "";
}
