/*
 * Fills a new style with its defaults in layers: fixed values and colours first, then optional
 * overrides from the bundle's info dictionary, then the app settings, whose style type decides the
 * margins. All of it is read during construction, so a setting must be in place before the style
 * is made.
 */
#include "documents/components/ZuDocumentViewerStyle.h"

#include "platform/foundation/NSBundle.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

std::shared_ptr<ZuDocumentViewerStyle> ZuDocumentViewerStyle::defaultStyle() {
  return std::make_shared<ZuDocumentViewerStyle>();
}

ZuDocumentViewerStyle::ZuDocumentViewerStyle()
    : backgroundColor_(KemColor::whiteBackgroundColor()),
      topicSliderBackgroundColor_(KemColor::whiteBackgroundColor()),
      sliderTintColor_(UIColor::colorWithRedGreenBlueAlpha(0, 122.0 / 255, 1, 1)),
      tintColor_(UIColor::colorWithRedGreenBlueAlpha(39.0 / 255, 141.0 / 255, 1, 1)),
      buttonBackgroundColor_(KemColor::appDocumentButtonListButtonSelectedBackgroundColor()),
      createObjectFailedDescription_(ZuVapraSettings::localizedString("DVCreateFolderDocumentObjectFailed")),
      postDocumentSuccessDescription_(ZuVapraSettings::localizedString("DVInputDocumentAddedToOutbox")) {
  const auto bundle = NSBundle::mainBundle();
  // An absent key leaves the 10 from the member's initialiser; a present one replaces it, even
  // when its text is no number and reads as 0.
  if (auto count = bundle->objectForInfoDictionaryKey("DocumentViewerMaximumMultipleSelectVisibleValuesCount")) {
    maximumMultipleSelectVisibleValuesCount_ = static_cast<std::int32_t>(count->integerValue());
  }
  if (auto validate = bundle->objectForInfoDictionaryKey("DocumentViewerValidateTextfieldsOnCharacterChange")) {
    validateTextfieldsOnCharacterChange_ = validate->boolValue();
  }

  styleType_ = ZuVapraSettings::getDocumentViewerStyleType();
  inputPropertyBackgroundColor_ = ZuVapraSettings::getInputPropertyBackgroundColor();
  inputPropertyBorderColor_ = KemColor::appInputPropertyBorderColor();
  inputPropertyDisabledTextColor_ = KemColor::lightGrayTextColor();
  // Any other type keeps both margins at 0.
  if (styleType_ == 1) {
    inputPropertyMarginLeft_ = 15;
    inputPropertyMarginRight_ = 15;
    backgroundColor_ = KemColor::whiteBackgroundColor();
  }
  // The total is stored, not computed on reading, so it must follow the margin choice: 15 + 15 =
  // 30 for type 1. Setting a margin later leaves it unchanged.
  inputPropertyTotalMargin_ = inputPropertyMarginLeft_ + inputPropertyMarginRight_;
}
