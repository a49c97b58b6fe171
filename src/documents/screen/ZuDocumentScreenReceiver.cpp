/*
 * Passes requests about a document screen on to the screen itself or to the helper that handles
 * them: record editor, sender, completion states, input pickers or media. Each method is a single
 * call with the arguments it was given, and the receiver keeps no state besides the pointer to its
 * screen. Helpers are fetched from the screen on each call, so none is held here.
 */
#include "documents/screen/ZuDocumentScreenReceiver.h"

#include <utility>

#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentInputPickers.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentScreenCompletionStates.h"
#include "documents/screen/ZuDocumentScreenMedia.h"
#include "platform/foundation/NSNotification.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIViewController.h"

// Only the address is kept, without ownership, and nothing is asked of the screen until a request
// arrives. The screen must outlive every call made here.
ZuDocumentScreenReceiver::ZuDocumentScreenReceiver(ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

// Works as a pair with signatureFinished: the scroll views stay disabled until that notification
// arrives, so a drawn stroke doesn't scroll the page.
void ZuDocumentScreenReceiver::signatureStarted(const NSNotification&) { screen_->disableScrollViews(); }

void ZuDocumentScreenReceiver::signatureFinished(const NSNotification&) { screen_->enableScrollViews(); }

void ZuDocumentScreenReceiver::toKMLRoute() { screen_->toKMLRoute(); }

void ZuDocumentScreenReceiver::setElementVisibilitiesWithPropertyCode(const std::string& propertyCode) {
  screen_->setElementVisibilitiesWithPropertyCode(propertyCode);
}

void ZuDocumentScreenReceiver::setElementVisibilitiesAfterDelayWithPropertyCode(const std::string& propertyCode) {
  screen_->setElementVisibilitiesAfterDelayWithPropertyCode(propertyCode);
}

void ZuDocumentScreenReceiver::setElementVisibilities() { screen_->setElementVisibilities(); }

void ZuDocumentScreenReceiver::performRefreshRuleWithRefreshRuleCode(const std::string& refreshRuleCode) {
  screen_->recordEditor().performRefreshRuleWithRefreshRuleCode(refreshRuleCode);
}

void ZuDocumentScreenReceiver::closeDocumentViewerAfterSave() { screen_->sender().closeDocumentViewerAfterSave(); }

// In UIKit, true forces the active field to give up the keyboard even if it would refuse.
void ZuDocumentScreenReceiver::endEditing() { screen_->endEditing(true); }

void ZuDocumentScreenReceiver::refreshHeaderCompletionStateViews() {
  screen_->completionStates().refreshHeaderCompletionStateViews();
}

void ZuDocumentScreenReceiver::setFolderDocumentObjectId(const std::string& recordId) {
  screen_->recordEditor().setFolderDocumentObjectId(recordId);
}

void ZuDocumentScreenReceiver::showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
    std::int32_t type, const std::string& propertyCode,
    const std::optional<std::chrono::system_clock::time_point>& date, std::int64_t textFieldTag) {
  screen_->inputPickers().showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
      type, propertyCode, date, textFieldTag);
}

// The callback arrives by value and is moved on, so it's handed over without another copy and must
// not be used here afterwards.
void ZuDocumentScreenReceiver::showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
    std::int32_t sourceType, const std::string& propertyCode, std::int32_t maximumLength,
    const std::shared_ptr<UIImageView>& imageView, std::function<void()> onFinished) {
  screen_->inputPickers().showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
      sourceType, propertyCode, maximumLength, imageView, std::move(onFinished));
}

void ZuDocumentScreenReceiver::presentModalViewController(const std::shared_ptr<UIViewController>& controller) {
  screen_->presentModalViewController(controller);
}

// Read from the screen each time because it may be null; the media make the same check before they
// push or preview.
std::shared_ptr<UIViewController> ZuDocumentScreenReceiver::hostViewController() const { return screen_->host(); }

// With true, the recorded videos are also told that they go off screen; with false they are just
// paused.
void ZuDocumentScreenReceiver::pauseVideos(bool willDisappear) { screen_->media().pauseVideos(willDisappear); }

// The bytes reach the preview through a copy in the documents directory. A name that is no usable
// file name shows nothing.
void ZuDocumentScreenReceiver::previewFileWithFileDataFileName(const Bytes& fileData, const std::string& fileName) {
  screen_->media().previewFileWithFileDataFileName(fileData, fileName);
}

// Has an effect only while the screen's host sits in a navigation controller, since the image is
// pushed there.
void ZuDocumentScreenReceiver::showFullScreenImageWithData(const Bytes& imageData) {
  screen_->media().showFullScreenImageWithData(imageData);
}
