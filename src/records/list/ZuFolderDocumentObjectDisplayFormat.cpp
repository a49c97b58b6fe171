/*
 * Turns record values into what a list row shows. valueWithCodeFormatCodesRecordConvertMap picks
 * between a single value and a filled format and leaves the filling to
 * stringWithFormatCodesRecordConvert; localizedDateValue gives the short form of dates. Pictures
 * go through documentsImageAddress to the image loader, and a missing view ends either image
 * method at once.
 */
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "library/MapLibraryManager.h"
#include "library/ZuDocumentServices.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/NSString.h"
#include "runtime/ZuDateFormatter.h"
#include "settings/ZuVapraSettings.h"

namespace {

// The text with every occurrence of the code replaced by the value.
std::string replacingEveryCode(std::string text, const std::string& code, const std::string& value) {
  // An empty code would match at every position and the loop would never end.
  if (code.empty()) return text;
  // The search goes on behind the inserted value, so a value that contains its own code, such as
  // "AA" for "A", is not replaced again without end.
  for (auto at = text.find(code); at != std::string::npos; at = text.find(code, at + value.size())) {
    text.replace(at, code.size(), value);
  }
  return text;
}

// The filled format without the spaces, commas and bars an empty value left at
// either end (" Delft" of an address without a postal code).
std::string withoutDanglingSeparators(const std::string& text) {
  constexpr const char* kSeparators = " ,|";
  const auto first = text.find_first_not_of(kSeparators);
  // Text made of separators alone has nothing to keep, and substr would throw on npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kSeparators) - first + 1);
}

}  // namespace

std::string ZuFolderDocumentObjectDisplayFormat::stringWithFormatCodesRecordConvert(
    std::string format, const std::vector<std::string>& codes, const ZuFolderDocumentObject* record,
    const Convert& convert) {
  bool found = false;
  for (const auto& code : codes) {
    std::string value = record ? record->getDocumentPropertyValueWithPropertyCode(code) : std::string();
    if (!value.empty()) {
      if (convert) value = convert(value);
      // Set by the record's own value, whatever the conversion returns. It keeps the fixed words
      // of a format from showing alone when no code has a value.
      found = true;
    }
    // Each code works on the text left by the earlier ones. "Street HouseNumber, City" with
    // "Canal", "12" and no city becomes "Canal 12, ", and the trim at the end leaves "Canal 12".
    format = replacingEveryCode(std::move(format), code, value);
  }
  return found ? withoutDanglingSeparators(format) : "";
}

std::string ZuFolderDocumentObjectDisplayFormat::valueWithCodeFormatCodesRecordConvertMap(
    const std::optional<std::string>& code, const std::optional<std::string>& format,
    std::optional<std::vector<std::string>>& codes, const ZuFolderDocumentObject* record, const Convert& convert,
    const Convert& map) {
  const bool hasCode = code && !code->empty();
  const bool hasFormat = format && !format->empty();
  std::string value;
  if (hasCode && !hasFormat) {
    // convert is called without a check, even when there is no record, so this path needs a
    // callable one; the format path also accepts none.
    value = convert(record ? record->getDocumentPropertyValueWithPropertyCode(*code) : std::string());
    if (map) value = map(value);
  } else if (hasCode) {
    // Written through the reference, so the owner's list holds just this code after the call.
    codes = std::vector<std::string>{*code};
  }
  // A list of codes takes precedence: when it is set, the value worked out above from a single
  // code is dropped.
  if (!codes) return value;
  if (!hasFormat) return "";
  return stringWithFormatCodesRecordConvert(*format, *codes, record, convert);
}

std::string ZuFolderDocumentObjectDisplayFormat::localizedDateValue(DateForm form, const std::string& value) {
  using Style = ZuDateFormatter::Style;
  std::optional<ZuDateFormatter::time_point> date;
  Style dateStyle = Style::Short;
  Style timeStyle = Style::Short;
  switch (form) {
    case DateForm::DateTime:
      date = NSString::toDateTime(value);
      break;
    case DateForm::Date:
      date = NSString::toDate(value);
      // A full date-time is accepted too; Style::None then leaves its time of day out.
      if (!date) date = NSString::toDateTime(value);
      timeStyle = Style::None;
      break;
    case DateForm::Time:
      date = NSString::toTime(value);
      if (!date) date = NSString::toDateTime(value);
      dateStyle = Style::None;
      break;
  }
  if (!date) return value;
  return ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(*date, dateStyle, timeStyle);
}

void ZuFolderDocumentObjectDisplayFormat::loadBinaryValueImageIntoImageView(const std::string& binaryValue,
                                                                            const std::string& propertyCode,
                                                                            const std::shared_ptr<UIImageView>& imageView,
                                                                            const std::string& placeholderImageName) {
  if (!imageView) return;
  // The service names files by their id without braces, as the photo pager asks.
  const std::string fileId =
      binaryValue.find("binaryid") == std::string::npos
          ? ""
          : NSString::stringByStrippingBrackets(
                ZuFolderDocumentObject::getBinaryValueDictWithPropertyValue(binaryValue)["binaryid"]);
  if (fileId.empty()) {
    // Cancelled before the placeholder is set, or a load that finishes late could put its picture
    // over it.
    ZuImageLoader::cancelImageLoadOfImageView(*imageView);
    imageView->setImageNamed(placeholderImageName);
    return;
  }
  // The file id goes in the place of the record id, and the property code doubles as the name.
  loadDocumentsImageIntoImageView(fileId, propertyCode, propertyCode, imageView, placeholderImageName);
}

void ZuFolderDocumentObjectDisplayFormat::loadDocumentsImageIntoImageView(const std::string& folderDocumentObjectId,
                                                                          const std::string& propertyCode,
                                                                          const std::string& name,
                                                                          const std::shared_ptr<UIImageView>& imageView,
                                                                          const std::string& placeholderImageName) {
  if (!imageView) return;
  // The address need not change when the stored picture does, so kRefreshCached is what lets a new
  // picture be seen.
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      documentsImageAddress(folderDocumentObjectId, propertyCode, name, std::nullopt), imageView,
      placeholderImageName, ZuImageLoader::kRefreshCached, nullptr);
}

std::string ZuFolderDocumentObjectDisplayFormat::documentsImageAddress(const std::string& folderDocumentObjectId,
                                                                       const std::string& propertyCode,
                                                                       const std::string& name,
                                                                       const std::optional<std::string>& imageType) {
  auto lokari = ZuStatic::lokari();
  // Without lokari or its library manager the address is still built, with an empty device code.
  auto library = lokari ? lokari->getMapLibraryManager() : nullptr;
  ZuDocumentServices::Parameters parameters{
      {"FolderDocumentObjectId", folderDocumentObjectId},
      {"ApplicationCode", ZuVapraSettings::bundleString("ApplicationCode").value_or("")},
      {"DeviceCode", library ? library->deviceIdentifier().value_or("") : ""},
      {"DocumentPropertyCode", propertyCode}};
  // loadDocumentsImageIntoImageView passes no type, so its addresses lack this parameter.
  if (imageType) parameters.emplace_back("ImageType", *imageType);
  parameters.emplace_back("Name", name);
  return ZuDocumentServices::urlWithServiceParameters("Documents", parameters);
}
