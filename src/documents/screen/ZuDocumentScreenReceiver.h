#pragma once
// ZuDocumentScreenReceiver: receives the signature canvas's notifications,
// the route button's tap and its inputs' requests (stored edits, pickers,
// previews, rules) for a document screen, which cannot hand itself out
// while it is being built.
//
//   auto receiver = std::make_shared<ZuDocumentScreenReceiver>(*screen);
//   unit->setDelegate(receiver);
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "documents/screen/ZuDocumentInputDelegate.h"
#include "platform/foundation/Bytes.h"

struct NSNotification;
class UIImageView;
class UIViewController;
class ZuDocumentDefaultViewer;

class ZuDocumentScreenReceiver : public ZuDocumentInputDelegate {
 public:
  // Does not take ownership of the screen.
  explicit ZuDocumentScreenReceiver(ZuDocumentDefaultViewer& screen);

  // The canvas is being drawn on: the screen's scroll views hold still.
  void signatureStarted(const NSNotification&);
  void signatureFinished(const NSNotification&);
  void toKMLRoute();
  // The record shown, once the screen's owner holds the screen.
  void setFolderDocumentObjectId(const std::string& recordId);

  // The inputs' requests, handed to the screen or its helpers.
  void setElementVisibilitiesWithPropertyCode(const std::string& propertyCode) override;
  void setElementVisibilitiesAfterDelayWithPropertyCode(const std::string& propertyCode) override;
  void setElementVisibilities() override;
  void performRefreshRuleWithRefreshRuleCode(const std::string& refreshRuleCode) override;
  void closeDocumentViewerAfterSave() override;
  void endEditing() override;
  void refreshHeaderCompletionStateViews() override;
  void showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
      std::int32_t type, const std::string& propertyCode,
      const std::optional<std::chrono::system_clock::time_point>& date, std::int64_t textFieldTag) override;
  void showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
      std::int32_t sourceType, const std::string& propertyCode, std::int32_t maximumLength,
      const std::shared_ptr<UIImageView>& imageView, std::function<void()> onFinished) override;
  void presentModalViewController(const std::shared_ptr<UIViewController>& controller) override;
  std::shared_ptr<UIViewController> hostViewController() const override;
  void pauseVideos(bool willDisappear) override;
  void previewFileWithFileDataFileName(const Bytes& fileData, const std::string& fileName) override;
  void showFullScreenImageWithData(const Bytes& imageData) override;

 private:
  ZuDocumentDefaultViewer* screen_;
};
