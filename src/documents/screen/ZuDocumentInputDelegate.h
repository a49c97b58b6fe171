#pragma once
// ZuDocumentInputDelegate: what the document screen does once an editor's
// edit is stored: it lays the pages out again by their rules, runs the
// input's refresh rule and, for text fields, may close or refresh its
// completion headers. Editors hold it weakly, so a write that completes
// after the screen is gone does nothing.
//
//   if (auto delegate = weakDelegate.lock()) delegate->setElementVisibilitiesWithPropertyCode("Weight");
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

class UIImageView;
class UIViewController;

class ZuDocumentInputDelegate {
 public:
  virtual ~ZuDocumentInputDelegate() = default;

  // Runs the visibility pass when a rule reads that property code.
  virtual void setElementVisibilitiesWithPropertyCode(const std::string& propertyCode) = 0;
  // The same pass once quick edits have settled; at once by default.
  virtual void setElementVisibilitiesAfterDelayWithPropertyCode(const std::string& propertyCode) {
    setElementVisibilitiesWithPropertyCode(propertyCode);
  }
  // Stacks the shown units again, as when a unit's height changed.
  virtual void setElementVisibilities() {}
  // Nothing for the empty code.
  virtual void performRefreshRuleWithRefreshRuleCode(const std::string& refreshRuleCode) = 0;
  // Closes the screen when it is set to close after a save.
  virtual void closeDocumentViewerAfterSave() {}
  // Refreshes the completion state shown in the page headers.
  virtual void refreshHeaderCompletionStateViews() {}
  // Ends the editing of every field on the screen.
  virtual void endEditing() {}
  // Offers a date (type 0), time (1) or date and time (2) picker starting
  // at `date`; the confirmed date goes to the field of that tag and to the
  // answer of that code.
  virtual void showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
      std::int32_t /*type*/, const std::string& /*propertyCode*/,
      const std::optional<std::chrono::system_clock::time_point>& /*date*/, std::int64_t /*textFieldTag*/) {}
  // Offers the photo library (source 0) or the camera (1); the picture
  // taken shows in the image view, `onFinished` runs, and the picture, as
  // JPEG of at most `maximumLength` KiB, becomes the answer of that code.
  virtual void showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
      std::int32_t /*sourceType*/, const std::string& /*propertyCode*/, std::int32_t /*maximumLength*/,
      const std::shared_ptr<UIImageView>& /*imageView*/, std::function<void()> /*onFinished*/) {}
  // Presents a screen of the platform (a picker) over the screen's host,
  // full screen and animated; the screen stays set up behind it until it
  // is shown again.
  virtual void presentModalViewController(const std::shared_ptr<UIViewController>& /*controller*/) {}
  // Pauses the screen's videos, as when other media start.
  virtual void pauseVideos(bool /*willDisappear*/) {}
  // The screen that shows the document, on whose navigation stack editors
  // push their own screens; none once it is gone.
  virtual std::shared_ptr<UIViewController> hostViewController() const { return nullptr; }
  // Shows the file's content in the platform's preview.
  virtual void previewFileWithFileDataFileName(const Bytes& /*fileData*/, const std::string& /*fileName*/) {}
  // Shows the picture full screen.
  virtual void showFullScreenImageWithData(const Bytes& /*imageData*/) {}
};
