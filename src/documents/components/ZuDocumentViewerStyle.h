#pragma once
// ZuDocumentViewerStyle: the options a screen hands to the document it
// shows: colours, margins, record ids and values, texts for the record and
// post messages, and flags such as read-only or advertisement. A plain
// value object; its only behaviour is its defaults.
//
//   auto style = ZuDocumentViewerStyle::defaultStyle();
//   style->setIsReadOnly(true);
//   style->setFolderDocumentObjectId(recordId);
//
// Most screens start from ZuStatic::getDocumentViewerStyle, which adds the
// bundle's viewer colours, the archive flag and the logged-in state. The
// defaults read the bundle, the colour table and the localised texts when
// the style is made.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/UIColor.h"

class ZuFolderDocumentObjectPropertyValue;

class ZuDocumentViewerStyle {
 public:
  // The folder document id and the record id (none when there is none).
  using OnDidSendDocumentPropertyValues = std::function<void(const std::string& folderDocumentId,
                                                             const std::optional<std::string>& folderDocumentObjectId)>;

  // A new style with the defaults.
  static std::shared_ptr<ZuDocumentViewerStyle> defaultStyle();
  ZuDocumentViewerStyle();

  // Background of the container, the document screen and its pages.
  const std::shared_ptr<UIColor>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::shared_ptr<UIColor> value) { backgroundColor_ = std::move(value); }
  // Background of the topic strip.
  const std::shared_ptr<UIColor>& topicSliderBackgroundColor() const { return topicSliderBackgroundColor_; }
  void setTopicSliderBackgroundColor(std::shared_ptr<UIColor> value) { topicSliderBackgroundColor_ = std::move(value); }
  // Slider of the embedded video player.
  const std::shared_ptr<UIColor>& sliderTintColor() const { return sliderTintColor_; }
  void setSliderTintColor(std::shared_ptr<UIColor> value) { sliderTintColor_ = std::move(value); }
  // The floating route button.
  const std::shared_ptr<UIColor>& tintColor() const { return tintColor_; }
  void setTintColor(std::shared_ptr<UIColor> value) { tintColor_ = std::move(value); }
  // Buttons, pickers, multiple-select tints, the telephone button.
  const std::shared_ptr<UIColor>& buttonBackgroundColor() const { return buttonBackgroundColor_; }
  void setButtonBackgroundColor(std::shared_ptr<UIColor> value) { buttonBackgroundColor_ = std::move(value); }
  // A conversation button is offered.
  bool isThreadAllowed() const { return isThreadAllowed_; }
  void setIsThreadAllowed(bool value) { isThreadAllowed_ = value; }
  // A folder's header document: no bar buttons, no shared items counted.
  bool isHeaderDocument() const { return isHeaderDocument_; }
  void setIsHeaderDocument(bool value) { isHeaderDocument_ = value; }
  // Shown as an advertisement (web and video elements).
  bool isAdvertisement() const { return isAdvertisement_; }
  void setIsAdvertisement(bool value) { isAdvertisement_ = value; }
  // The archive button is offered.
  bool archivingEnabled() const { return archivingEnabled_; }
  void setArchivingEnabled(bool value) { archivingEnabled_ = value; }
  // Which answer store the document opens.
  const std::string& answerStoreIdentifier() const { return answerStoreIdentifier_; }
  void setAnswerStoreIdentifier(std::string value) { answerStoreIdentifier_ = std::move(value); }
  // The record whose values the document reads and writes.
  const std::string& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  void setFolderDocumentObjectId(std::string value) { folderDocumentObjectId_ = std::move(value); }
  // A banner after a record was saved.
  bool showNotificationOnObjectSet() const { return showNotificationOnObjectSet_; }
  void setShowNotificationOnObjectSet(bool value) { showNotificationOnObjectSet_ = value; }
  // The record is saved when the user goes back.
  bool saveObjectOnClose() const { return saveObjectOnClose_; }
  void setSaveObjectOnClose(bool value) { saveObjectOnClose_ = value; }
  // Sending creates a record.
  bool createObjectOnSave() const { return createObjectOnSave_; }
  void setCreateObjectOnSave(bool value) { createObjectOnSave_ = value; }
  // Message after a record was created.
  const std::string& createObjectSuccessDescription() const { return createObjectSuccessDescription_; }
  void setCreateObjectSuccessDescription(std::string value) { createObjectSuccessDescription_ = std::move(value); }
  // Message when creating a record failed.
  const std::string& createObjectFailedDescription() const { return createObjectFailedDescription_; }
  void setCreateObjectFailedDescription(std::string value) { createObjectFailedDescription_ = std::move(value); }
  // Folder of a record created on save.
  const std::string& createObjectFolderId() const { return createObjectFolderId_; }
  void setCreateObjectFolderId(std::string value) { createObjectFolderId_ = std::move(value); }
  // Banner after the answers went to the outbox.
  const std::string& postDocumentSuccessDescription() const { return postDocumentSuccessDescription_; }
  void setPostDocumentSuccessDescription(std::string value) { postDocumentSuccessDescription_ = std::move(value); }
  // The fetched record values are always taken.
  bool forceObjectUpdate() const { return forceObjectUpdate_; }
  void setForceObjectUpdate(bool value) { forceObjectUpdate_ = value; }
  // Default threshold of the multiple-select input.
  std::int32_t maximumMultipleSelectVisibleValuesCount() const { return maximumMultipleSelectVisibleValuesCount_; }
  void setMaximumMultipleSelectVisibleValuesCount(std::int32_t value) {
    maximumMultipleSelectVisibleValuesCount_ = value;
  }
  // Text inputs validate on every change.
  bool validateTextfieldsOnCharacterChange() const { return validateTextfieldsOnCharacterChange_; }
  void setValidateTextfieldsOnCharacterChange(bool value) { validateTextfieldsOnCharacterChange_ = value; }
  // Stored answers are cleared when the document opens.
  bool disableCache() const { return disableCache_; }
  void setDisableCache(bool value) { disableCache_ = value; }
  // The document is shown read-only.
  bool isReadOnly() const { return isReadOnly_; }
  void setIsReadOnly(bool value) { isReadOnly_ = value; }
  // Hides the login button when YES, the log-off button when NO.
  bool isLoggedIn() const { return isLoggedIn_; }
  void setIsLoggedIn(bool value) { isLoggedIn_ = value; }
  // The given record values are used, not fetched.
  bool disallowFolderDocumentObjectGet() const { return disallowFolderDocumentObjectGet_; }
  void setDisallowFolderDocumentObjectGet(bool value) { disallowFolderDocumentObjectGet_ = value; }
  // The document edits the user's own property sheet.
  bool isUserPropertySheet() const { return isUserPropertySheet_; }
  void setIsUserPropertySheet(bool value) { isUserPropertySheet_ = value; }
  // The container counts no shared items.
  bool disallowFileSharing() const { return disallowFileSharing_; }
  void setDisallowFileSharing(bool value) { disallowFileSharing_ = value; }
  // 0 plain rows with separator lines, 1 inset rows.
  std::int64_t styleType() const { return styleType_; }
  void setStyleType(std::int64_t value) { styleType_ = value; }
  // Background of input rows.
  const std::shared_ptr<UIColor>& inputPropertyBackgroundColor() const { return inputPropertyBackgroundColor_; }
  void setInputPropertyBackgroundColor(std::shared_ptr<UIColor> value) {
    inputPropertyBackgroundColor_ = std::move(value);
  }
  // Text of disabled inputs.
  const std::shared_ptr<UIColor>& inputPropertyDisabledTextColor() const { return inputPropertyDisabledTextColor_; }
  void setInputPropertyDisabledTextColor(std::shared_ptr<UIColor> value) {
    inputPropertyDisabledTextColor_ = std::move(value);
  }
  // Separator lines and borders of inputs.
  const std::shared_ptr<UIColor>& inputPropertyBorderColor() const { return inputPropertyBorderColor_; }
  void setInputPropertyBorderColor(std::shared_ptr<UIColor> value) { inputPropertyBorderColor_ = std::move(value); }
  // Left inset of input rows, in points.
  double inputPropertyMarginLeft() const { return inputPropertyMarginLeft_; }
  void setInputPropertyMarginLeft(double value) { inputPropertyMarginLeft_ = value; }
  // Right inset of input rows, in points.
  double inputPropertyMarginRight() const { return inputPropertyMarginRight_; }
  void setInputPropertyMarginRight(double value) { inputPropertyMarginRight_ = value; }
  // Width taken from input rows, in points.
  double inputPropertyTotalMargin() const { return inputPropertyTotalMargin_; }
  void setInputPropertyTotalMargin(double value) { inputPropertyTotalMargin_ = value; }
  // Parent record of records created from the document.
  const std::optional<std::string>& folderDocumentObjectParentId() const { return folderDocumentObjectParentId_; }
  void setFolderDocumentObjectParentId(std::optional<std::string> value) {
    folderDocumentObjectParentId_ = std::move(value);
  }
  // Shown while a record is saved on closing.
  const std::optional<std::string>& savingObjectDescription() const { return savingObjectDescription_; }
  void setSavingObjectDescription(std::optional<std::string> value) { savingObjectDescription_ = std::move(value); }
  // The container's red banner text.
  const std::optional<std::string>& expiredDocumentDescription() const { return expiredDocumentDescription_; }
  void setExpiredDocumentDescription(std::optional<std::string> value) {
    expiredDocumentDescription_ = std::move(value);
  }
  // Record values given by the opening screen.
  const std::optional<std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>>&
  folderDocumentObjectPropertyValues() const {
    return folderDocumentObjectPropertyValues_;
  }
  void setFolderDocumentObjectPropertyValues(
      std::optional<std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>> value) {
    folderDocumentObjectPropertyValues_ = std::move(value);
  }
  // The record whose shared files the document shows.
  const std::optional<std::string>& fileSharingObjectId() const { return fileSharingObjectId_; }
  void setFileSharingObjectId(std::optional<std::string> value) { fileSharingObjectId_ = std::move(value); }
  // Shared folders, for the file-sharing button.
  std::int64_t fileSharingFolderCount() const { return fileSharingFolderCount_; }
  void setFileSharingFolderCount(std::int64_t value) { fileSharingFolderCount_ = value; }
  // Shared files, for the same button.
  std::int64_t fileSharingFileCount() const { return fileSharingFileCount_; }
  void setFileSharingFileCount(std::int64_t value) { fileSharingFileCount_ = value; }
  // The history record the document belongs to.
  const std::optional<std::string>& historicDocumentId() const { return historicDocumentId_; }
  void setHistoricDocumentId(std::optional<std::string> value) { historicDocumentId_ = std::move(value); }
  // Called after the record values were sent.
  const OnDidSendDocumentPropertyValues& onDidSendDocumentPropertyValues() const {
    return onDidSendDocumentPropertyValues_;
  }
  void setOnDidSendDocumentPropertyValues(OnDidSendDocumentPropertyValues value) {
    onDidSendDocumentPropertyValues_ = std::move(value);
  }

 private:
  std::shared_ptr<UIColor> backgroundColor_;
  std::shared_ptr<UIColor> topicSliderBackgroundColor_;
  std::shared_ptr<UIColor> sliderTintColor_;
  std::shared_ptr<UIColor> tintColor_;
  std::shared_ptr<UIColor> buttonBackgroundColor_;
  bool isThreadAllowed_ = false;
  bool isHeaderDocument_ = false;
  bool isAdvertisement_ = false;
  bool archivingEnabled_ = false;
  std::string answerStoreIdentifier_;
  std::string folderDocumentObjectId_;
  bool showNotificationOnObjectSet_ = true;
  bool saveObjectOnClose_ = false;
  bool createObjectOnSave_ = false;
  std::string createObjectSuccessDescription_;
  std::string createObjectFailedDescription_;
  std::string createObjectFolderId_;
  std::string postDocumentSuccessDescription_;
  bool forceObjectUpdate_ = false;
  std::int32_t maximumMultipleSelectVisibleValuesCount_ = 10;
  bool validateTextfieldsOnCharacterChange_ = false;
  bool disableCache_ = false;
  bool isReadOnly_ = false;
  bool isLoggedIn_ = false;
  bool disallowFolderDocumentObjectGet_ = false;
  bool isUserPropertySheet_ = false;
  bool disallowFileSharing_ = false;
  std::int64_t styleType_ = 0;
  std::shared_ptr<UIColor> inputPropertyBackgroundColor_;
  std::shared_ptr<UIColor> inputPropertyDisabledTextColor_;
  std::shared_ptr<UIColor> inputPropertyBorderColor_;
  double inputPropertyMarginLeft_ = 0;
  double inputPropertyMarginRight_ = 0;
  double inputPropertyTotalMargin_ = 0;
  std::optional<std::string> folderDocumentObjectParentId_;
  std::optional<std::string> savingObjectDescription_;
  std::optional<std::string> expiredDocumentDescription_;
  std::optional<std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>> folderDocumentObjectPropertyValues_;
  std::optional<std::string> fileSharingObjectId_;
  std::int64_t fileSharingFolderCount_ = 0;
  std::int64_t fileSharingFileCount_ = 0;
  std::optional<std::string> historicDocumentId_;
  OnDidSendDocumentPropertyValues onDidSendDocumentPropertyValues_;
};
