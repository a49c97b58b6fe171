#include "editions/prasko/ZuPraskoRowViews.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "conversations/screens/ZuRelativeDate.h"
#include "library/MapLibraryManager.h"
#include "library/ZuDocumentServices.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObject.h"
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
    ZuImageLoader::cancelImageLoadOfImageView(*imageView);
    imageView->setImageNamed(kDefaultPicture);
    return;
  }
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      address, imageView, kDefaultPicture, ZuImageLoader::kRefreshCached, nullptr);
}

std::string ZuPraskoRowViews::postImageAddress(const std::string& binaryValue) {
  const auto parts = ZuFolderDocumentObject::getBinaryValueDictWithPropertyValue(binaryValue);
  const auto binaryId = parts.find("binaryid");
  if (binaryId == parts.end() || NSString::stringByStrippingBrackets(binaryId->second).empty()) return "";
  const auto fileName = parts.find("filename");
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  const auto& library = root ? root->getMapLibraryManager() : nullptr;
  return ZuDocumentServices::urlWithServiceParameters(
      "Documents", {{"FolderDocumentObjectId", NSString::stringByStrippingBrackets(binaryId->second)},
                    {"ApplicationCode", ZuVapraSettings::bundleString("ApplicationCode").value_or("")},
                    {"DeviceCode", library ? library->deviceIdentifier().value_or("") : ""},
                    {"DocumentPropertyCode", "TimelineItemPostImage"},
                    {"ImageType", "Jpg"},
                    {"Name", fileName == parts.end() ? "" : fileName->second}});
}

CGFloat ZuPraskoRowViews::imageAreaHeight(CGSize imageSize) {
  if (imageSize.height <= imageSize.width) return 200;
  if (imageSize.height >= 350) return 350;
  return imageSize.height >= 300 ? 300 : 200;
}

std::string ZuPraskoRowViews::relativeTime(const std::string& wireDateTime, std::chrono::system_clock::time_point now) {
  return ZuRelativeDate::textSince(NSString::toDateTime(wireDateTime).value_or(now), now);
}
