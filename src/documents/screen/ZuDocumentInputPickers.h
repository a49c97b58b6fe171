#pragma once
// ZuDocumentInputPickers: the pickers a document screen's inputs open over
// it: the date, time or date-and-time popup of a date input, whose
// confirmed date goes to the input's field and answer, and the image
// picker of an image input (ZuDocumentImagePicker).
//
//   auto pickers = std::make_shared<ZuDocumentInputPickers>(*screen);
//   pickers->showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(0, "Date", now, tag);
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/ZuPickerViewPopupDelegate.h"

class UIImageView;
class ZuDocumentDefaultViewer;
class ZuDocumentImagePicker;

class ZuDocumentInputPickers : public ZuPickerViewPopupDelegate,
                               public std::enable_shared_from_this<ZuDocumentInputPickers> {
 public:
  // Does not take ownership of the screen.
  explicit ZuDocumentInputPickers(ZuDocumentDefaultViewer& screen);

  // The picker of that type (0 date, 1 time, 2 both) over the window,
  // starting at `date`; its confirmed date goes to the field of that tag
  // and to the answer of the code.
  void showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
      std::int32_t type, const std::string& propertyCode,
      const std::optional<std::chrono::system_clock::time_point>& date, std::int64_t textFieldTag);
  void zupickerViewDidConfirmWithDate(ZuPickerViewPopup& popup, std::chrono::system_clock::time_point date) override;
  // The image picker of an image input: nothing without a host; a request
  // while one is held only lets that one go; no camera is told in an
  // alert. The picture becomes the answer of the code, written into the
  // image view's list item, and the rules run.
  void showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
      std::int32_t sourceType, const std::string& propertyCode, std::int32_t maximumLength,
      const std::shared_ptr<UIImageView>& imageView, std::function<void()> onFinished);

 private:
  ZuDocumentDefaultViewer* screen_;
  std::shared_ptr<ZuDocumentImagePicker> imagePicker_;
};
