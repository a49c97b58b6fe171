#pragma once
// ZuDocumentDefaultViewer: the document screen. A view that shows one
// document as a strip of pages, one page per topic that is a page, each
// page W wide (W the frame's width), with a fixed top area, a scrolling
// body and a footer. Each element is built once per build into its layout
// unit, of the class its kind picks (ZuDocumentElementUnit), with the
// screen as the unit's context; a visibility pass then chooses the shown
// pages and units by their rules and stacks them, as often as the answers
// or the insert properties change.
//
//   auto screen = std::make_shared<ZuDocumentDefaultViewer>(
//       frame, document, true /*scrollable*/, true, false, true, insertProperties, 0, host, documentManager, style);
//   host->view()->addSubview(screen);
//   screen->setOnUpdatedHeight([](double height) { ... });   // called at once, then after each pass
//   ...
//   screen->reset();                                          // when the host lets go
//
// Inputs get the editor of their kind (ZuDocumentInputUnit), which stores
// every edit in the answer store and has the screen run its rules again.
//
// The screen checks its answers (one topic or all shown ones), sends them
// at once or through the outbox and closes itself; an input document whose
// topics show one at a time gets a bar of previous, next and send buttons
// at the end of each page.
//
// An input list collects the elements between its beginning and end as the
// template of its items (ZuDocumentInputListSubview), and asks the screen
// for each item's units when it is first laid out.
//
// Blocks and column groups hold the units of their elements
// (ZuDocumentContainerSubview); a list gives its texts bullets or gathers
// its images into a carousel; a map element shows only its frame.
//
// Not rendered yet (laid out as nothing): audio elements, which take no
// room.
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "documents/ZuDocumentFormSubmission.h"
#include "documents/ZuExpression.h"
#include "documents/screen/ZuDocumentCompletionStateHeader.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentPageBuilder.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UIView.h"

class UIButton;
class UIColor;
class UIViewController;
class ZuDocument;
class ZuDocumentAnswerStore;
class ZuDocumentAutocompleteControl;
class ZuDocumentElement;
class ZuDocumentElementImageListView;
class ZuDocumentElementInputAnswer;
class ZuDocumentFormSubmission;
class ZuDocumentManager;
class ZuDocumentScreenHost;
class ZuDocumentTopic;
class ZuDocumentButtonUnit;
class ZuDocumentContainerSubview;
class ZuDocumentInputListSubview;
class ZuDocumentTopicSubview;
class ZuDocumentVideoFileView;
class ZuDocumentViewerStyle;
class ZuDocumentListFileView;
class ZuFileInfo;
class ZuFileManager;
class ZuFolderDocumentManager;
class ZuFolderDocumentObjectManager;
class ZuFolderDocumentObjectPropertyValue;
class ZuFAB;
class ZuLoadingView;
class NSTimer;
class TextFieldValidator;
class TovelMinimalNotification;
struct ZuDocumentButtonSettings;

class ZuDocumentDefaultViewer : public UIView, public ZuDocumentInputContext {
 public:
  using InsertProperties = ZuExpression::InsertProperties;
  using Answers = ZuExpression::Answers;
  using OnUpdatedHeight = std::function<void(double height)>;
  using Units = std::vector<std::shared_ptr<ZuDocumentTopicSubview>>;

  // Tag of a topic's background view; its page view is then its second subview.
  static constexpr std::int64_t kTopicBackgroundTag = 123456789;
  // Tag of a page's fixed top area.
  static constexpr std::int64_t kTopAreaTag = 999;

  // Builds every page at once. The frame's width is the page width and its
  // height the page height for the life of the screen. The host is kept
  // weakly; insert properties are completed (OS, Platform, Time, State and
  // the persisted configuration values).
  ZuDocumentDefaultViewer(CGRect frame, std::shared_ptr<ZuDocument> document, bool scrollable, bool fullWidthImages,
                          bool showImagesOnly, bool autoRefresh, InsertProperties insertProperties,
                          std::int32_t documentViewType, const std::shared_ptr<UIViewController>& viewController,
                          std::shared_ptr<ZuDocumentManager> documentManager,
                          std::shared_ptr<ZuDocumentViewerStyle> documentViewerStyle);
  ~ZuDocumentDefaultViewer() override;

  // The document type code of the document screen shown last (user
  // defaults "CURRENT_DOCUMENT_TYPE"); none when never stored.
  static std::optional<std::string> currentDocumentType();
  static void setCurrentDocumentType(const std::string& documentTypeCode);

  // --- Pages --------------------------------------------------------------
  // Rebuilds every page; with refresh the document, services, style, host,
  // record values and answer store stay. Text being typed is stored first,
  // and the rebuilt field shows it.
  void refreshPages(bool refresh);
  // Releases everything; the screen is not used afterwards.
  void reset();
  void resetForRefresh(bool refresh);
  void resetViewsForRefresh(bool refresh);
  void viewWillAppear();
  // Pauses the videos. When its host leaves for good (popped or dismissed),
  // its views also stop reporting (the keyboard handling of its scroll views
  // and the delegates of its text fields and views end) and the screen lets
  // its answer store go; covered by a screen of its own or by one pushed or
  // presented over its host, it keeps them for its return.
  void viewWillDisappear();
  // The same for these views and everything in them; nothing while a
  // screen the screen presented is shown.
  void deactivateChildViewsWithSubviews(const std::vector<std::shared_ptr<UIView>>& views);

  // --- Visibility and navigation -----------------------------------------
  // Chooses the shown pages and units and stacks them. Nothing before the
  // first build or after a reset.
  void setElementVisibilities();
  void setTopicVisibilities();
  bool shouldSetElementVisibilitiesWithPropertyCode(const std::string& propertyCode) const;
  void setElementVisibilitiesWithPropertyCode(const std::string& propertyCode) {
    setElementVisibilitiesWithPropertyCodeForceRefresh(propertyCode, false);
  }
  void setElementVisibilitiesWithPropertyCodeForceRefresh(const std::string& propertyCode, bool forceRefresh);
  // One pass 0.4 s after the last of several calls.
  void setElementVisibilitiesAfterDelayWithPropertyCode(const std::string& propertyCode);
  // Blanks the shown choice of the multi-select popup lines of that code on
  // every page; the answers stay.
  void clearInputPropertyWithDocumentPropertyCode(const std::string& propertyCode);
  // 1-based, among the shown pages.
  std::int32_t currentVisibleTopicIndex() const;
  // 1-based, among all built pages.
  std::int32_t currentActualTopicIndex() const;
  std::int32_t getVisibleTopicIndexWithCount(std::int32_t count) const;
  void toPreviousTopic();
  void toNextTopic() { toNextTopicWithValidation(true); }
  void toNextTopicWithValidation(bool validate);
  // A visible index, 1-based; clamped to the shown pages.
  void toTopicAtIndex(std::int32_t index);
  void setTopicSlider();
  void setTopicBullets();
  void setTopicPositionForViewAtPosX(std::int32_t x);
  // YES when the host may close now. NO on a page whose back step moves
  // inside the document, and NO with the unsaved-answers alert (tag
  // kUnsavedAnswersAlertTag) when a form's answers have changed.
  bool navigationShouldPopOnBackButton();

  // --- Validation ----------------------------------------------------------
  // 0 accepts everything, 1 checks the topic on screen, 2 every shown topic.
  std::int32_t buttonValidationMode() const { return buttonValidationMode_; }
  void setButtonValidationMode(std::int32_t mode) { buttonValidationMode_ = mode; }
  // Every shown input of every shown topic; sets the mode to 2 first.
  bool hasValidInputAnswers();
  bool hasValidInputAnswersWithValidationModeCheck() { return hasValidInputAnswersForTopicWithIndex(-1); }
  // A 0-based topic, or -1 for what the mode says. Ends editing first; an
  // invalid input is named in one alert with an empty title.
  bool hasValidInputAnswersForTopicWithIndex(std::int32_t topicIndex);
  // Whether the answer satisfies the element's input; shows nothing. No
  // answer is always valid.
  bool hasValidInputAnswersWithElementInputAnswerTopicIndex(
      const ZuDocumentElement& element, const std::shared_ptr<ZuDocumentElementInputAnswer>& answer,
      std::int32_t topicIndex);
  // The text-field validator of the input of that code, among the 0-based
  // topic's units (every topic's with -1 or a topic that has no units).
  std::shared_ptr<TextFieldValidator> textFieldValidatorWithDocumentPropertyCodeTopicIndex(
      const std::string& propertyCode, std::int32_t topicIndex) const;
  // The first validator in a depth-first search of the views.
  static std::shared_ptr<TextFieldValidator> getTextFieldValidatorInSubviews(
      const std::vector<std::shared_ptr<UIView>>& views);

  // --- Sending and closing ---------------------------------------------------
  static constexpr std::int64_t kUnsavedAnswersAlertTag = 1000;
  void sendInputAnswers() { sendInputAnswersWithOnFinished(nullptr); }
  // Waits until every queued edit is written, checks every shown input and
  // sends: through the outbox (the screen closes), or at once with post
  // type 1 (the screen closes once the server took the answers; a failure
  // keeps the answers and enables the send button again). The completion
  // runs once the answers are handed on, or after a failed check.
  void sendInputAnswersWithOnFinished(std::function<void()> onFinished);
  // The host's own close when it offers one, else a pop, else nothing but a
  // line in the device log (there is no home screen to go to).
  void closeDocumentViewer();
  void closeDocumentViewerAfterSave();
  bool viewControllerHasPreviousViewController() const;
  // The answer to one of the screen's alerts: its tag and the button's
  // index (0 is the cancel button).
  void alertViewClickedButtonAtIndex(std::int64_t tag, std::int64_t buttonIndex);
  // The send button of the last page built, or none.
  const std::shared_ptr<UIButton>& inputSendButton() const { return pageBuilder_->inputSendButton(); }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }

  // --- Record values ---------------------------------------------------------
  // A form opened on a record (or on the user's property sheet) shows the
  // record's values as its answers and writes them back as the record's
  // Set, the sheet's Set or, for a new record, a Create.
  using PropertyValues = std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>;
  // The input kind that asks for the values of every kind.
  static constexpr std::int32_t kAllInputKinds = 99999;
  // Stores the record id and reads its values: the style's values at once
  // when it has some and forbids the read, else the record manager's.
  void setFolderDocumentObjectId(std::optional<std::string> folderDocumentObjectId);
  const PropertyValues& folderDocumentObjectPropertyValues() const { return folderDocumentObjectPropertyValues_; }
  std::int64_t folderDocumentObjectVersionNumber() const { return folderDocumentObjectVersionNumber_; }
  // Reads the record's values (the sheet's for a property sheet); after a
  // save (isInitialized) the document's own refresh rule is skipped.
  void getFolderDocumentObjectPropertyValuesWithIsInitialized(bool isInitialized);
  // A record that no longer exists closes the screen; other failures only
  // show a pending topic. Values replace the answers when forced, newer,
  // or when nothing has been answered yet; else they are only kept.
  void onGetFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValuesExceptionNewVersion(
      const PropertyValues& values, const std::optional<ZuException>& exception, bool newVersion);
  // The values to write: ("FolderDocumentObjectParentId", id) first when the
  // style names a parent, then the record's values with the answers' texts,
  // then the shown inputs the record lacks (kAllInputKinds: every kind).
  PropertyValues getAllFolderDocumentObjectPropertyValues() {
    return getAllFolderDocumentObjectPropertyValuesWithDocumentPropertyType(kAllInputKinds);
  }
  PropertyValues getAllFolderDocumentObjectPropertyValuesWithDocumentPropertyType(std::int32_t documentPropertyType);
  // The rows of an input-list answer, numbered "1", "2", ... each holding
  // its answers (and their rows in turn).
  static PropertyValues getFolderDocumentObjectPropertyValuesWithInputAnswer(const ZuDocumentElementInputAnswer& answer);
  // Once every edit is written and the answers are valid, writes the values
  // (the sheet's Set for a property sheet without rule) and then closes the
  // screen, or reads the record again and shows the topic (a visible index,
  // -1 none). A failure shows the rule's reason or
  // "DVSetFolderDocumentObjectFailed" and keeps the answers. The completion
  // runs unless the screen closes; at once, sending nothing, without a
  // record id on a form that is not a property sheet.
  void setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(
      std::int32_t topicIndex, bool closeDocument, const std::optional<std::string>& ruleCode,
      std::function<void()> onFinished);
  void setFolderDocumentObjectPropertyValuesWithRuleCodeOnFinished(const std::optional<std::string>& ruleCode,
                                                                   std::function<void()> onFinished) {
    setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(-1, false, ruleCode,
                                                                                    std::move(onFinished));
  }
  void setFolderDocumentObjectPropertyValuesAndCloseDocumentWithRuleCodeOnFinished(
      const std::optional<std::string>& ruleCode, std::function<void()> onFinished) {
    setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(-1, true, ruleCode,
                                                                                    std::move(onFinished));
  }
  void setFolderDocumentObjectPropertyValuesAndGoToTopicRuleCodeOnFinished(std::int32_t topicIndex,
                                                                           const std::optional<std::string>& ruleCode,
                                                                           std::function<void()> onFinished) {
    setFolderDocumentObjectPropertyValuesAndGoToTopicCloseDocumentRuleCodeOnFinished(topicIndex, false, ruleCode,
                                                                                    std::move(onFinished));
  }
  // Once every edit is written and the answers are valid, creates a record
  // from the values in the style's folder, shows the success banner, empties
  // the answers and closes; a failure shows the rule's reason or the
  // style's failure text and keeps the answers. The element name is unused.
  void createFolderDocumentObjectWithRuleCodeElementNameOnFinished(const std::optional<std::string>& ruleCode,
                                                                   const std::string& elementName,
                                                                   std::function<void()> onFinished);
  // Runs the server's rule over the values to write and shows what it
  // computes; a failed rule changes nothing, so unsaved edits stay.
  void performRefreshRuleWithRefreshRuleCode(const std::optional<std::string>& refreshRuleCode);
  // ("FolderDocumentObjectParentId", id) when the style names a parent.
  PropertyValues getDefaultRefreshRuleProperties() const;
  // Each value (code and text) replaces the first of its code, or is added.
  void updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(const PropertyValues& values);
  // NO when a shown text-like answer with a text fails its field's
  // validator; checks nothing else and shows nothing.
  bool hasValidConstraints();
  // --- Button elements -----------------------------------------------------
  // The tap: remembers the pressed action for record lists, sets the
  // validation mode and, 0.05 s later (after a "Yes" when it asks first),
  // runs the action.
  void buttonElementTapped(UIButton& control);
  // Runs one action; the button stays disabled until the action enables it
  // again. The completion runs when the action finishes.
  void performButtonActionWithButtonSettingsOnFinished(const std::shared_ptr<UIButton>& button,
                                                        const ZuDocumentButtonSettings& settings,
                                                        std::function<void()> onFinished);
  // The host's own close, else closeDocumentViewer.
  void onCloseDocument();

  // --- What the button actions (ZuDocumentButtonActionTable) work with -----
  std::shared_ptr<UIViewController> host() const { return viewController_.lock(); }
  bool fullWidthImages() const { return fullWidthImages_; }
  bool autoRefresh() const { return autoRefresh_; }
  const std::shared_ptr<ZuFolderDocumentObjectManager>& folderDocumentObjectManager() const {
    return folderDocumentObjectManager_;
  }
  // The value of the first record value of that code, none without one.
  std::optional<std::string> valueOfPropertyCode(const std::string& code) const;
  // The document's setting of that code, else the answer of that code.
  std::string configValueOrAnswerWithCode(const std::string& code) const;
  // The page being built steps back by the count (negative) instead of
  // closing when its back button is pressed.
  void setBackStepOfBuiltTopicWithCount(std::int32_t count);
  // Queues the answers in the outbox through the submission; NO (with an
  // alert) when nothing was queued.
  bool queueInputAnswers(const Answers& answers);
  // As queueInputAnswers, and closes once they are queued.
  bool queueInputAnswersAndClose(const Answers& answers);
  const std::shared_ptr<ZuDocumentFormSubmission>& submission() const { return submission_; }
  // --- Insert properties and text commands -------------------------------
  void setInsertProperties(const InsertProperties& insertProperties);
  void updateInsertProperties(const InsertProperties& insertProperties);
  // The host's answers to the push and location requests the document's
  // buttons started: the insert properties are applied again, so that
  // persisted switches reach the rules; a refused location access is
  // told with an alert.
  void onRegisteredForPushNotifications();
  void onRequestedAuthorizationForLocationUpdates(bool granted);
  const InsertProperties& insertProperties() const { return insertProperties_; }
  // The sum of the amounts of the answers a "Config" topic's property names,
  // as decimal text; "" when no configuration property has that code.
  std::string getConfigPropertyValueWithCode(const std::string& code) const;
  std::string getTranslatedElementTextFromTextWithCommands(const std::string& text) const override {
    return getTranslatedElementTextFromTextWithCommandsGetPaymentAmount(text, false);
  }
  std::string getTranslatedElementTextFromTextWithCommandsGetPaymentAmount(const std::string& text,
                                                                          bool getPaymentAmount) const;

  // --- Element rendering ---------------------------------------------------
  // The text of the codes' answers, else of the shown record's values, else
  // of their configuration values, in a unit `maxWidth` wide; none when
  // they give no text.
  std::shared_ptr<ZuDocumentTopicSubview> getTopicSubviewForInsertPropertyValueMaxWidthDocumentElementLocation(
      const std::string& insertPropertyValue, float maxWidth, std::int32_t documentElementLocation) const;
  ZuDocumentAnswerStore::Handler activeInputListPosition() const override;
  // The picker of that type (0 date, 1 time, 2 both) over the window,
  // starting at `date`; its confirmed date goes to the field of that tag
  // and to the answer of the code.
  void showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
      std::int32_t type, const std::string& propertyCode,
      const std::optional<std::chrono::system_clock::time_point>& date, std::int64_t textFieldTag);
  void zupickerViewDidConfirmWithDate(class ZuPickerViewPopup& popup, std::chrono::system_clock::time_point date);
  // The image picker of an image input (ZuDocumentImagePicker): nothing
  // without a host; a request while one is held only lets that one go; no
  // camera is told in an alert. The picture becomes the answer of the
  // code, written into the image view's list item, and the rules run.
  void showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
      std::int32_t sourceType, const std::string& propertyCode, std::int32_t maximumLength,
      const std::shared_ptr<class UIImageView>& imageView, std::function<void()> onFinished);
  // A platform screen over the host, full screen and animated; the screen
  // keeps its views until it is shown again.
  void presentModalViewController(const std::shared_ptr<UIViewController>& controller);
  void addLinkButtonWithTarget(UIButton& button, std::string target) override;
  void addZoomButtonWithImageData(UIButton& button, Bytes imageData) override;
  // Shows the image stored under the zoom button's tag full screen.
  void zoomPressed(UIButton& button);
  // Pushes the image's full-screen screen onto the host's navigation.
  void showFullScreenImageWithData(const Bytes& imageData);
  // Opens the link target stored under the button's tag.
  void buttonPressed(UIButton& button);
  float getInputLeftLabelWidthForTopic(const ZuDocumentTopic& topic) const;

  // --- Bar buttons and archiving --------------------------------------------
  // Puts the screen's buttons into the host's navigation bar, after the
  // host's own: the switch between the document and its single web page,
  // archive (or unarchive, for the archived version when the edition names
  // an icon for it) when archiving is on, and, when the style allows a
  // conversation, the conversation's button once its unread count arrives
  // ("IconChat" for none, "IconChatNewMessage" otherwise), which opens it.
  // Nothing without a host or on a header document; the host's own
  // buttons stay while the screen has none to show.
  void setBarButtonItems();
  // Pushes the in-app web page screen for the address on the host's
  // navigation stack; nothing without one.
  void openWebViewerWithUrl(const std::string& url);
  // One topic with exactly one web element laid out.
  bool hasSingleWebView() const;
  // Shows the web page instead of the document, or back.
  void switchWebViews();
  // Keeps the document in the archive, tells so in a banner (made once)
  // and updates the bar; nothing without a host.
  void archiveDocument();
  void unarchiveDocument();
  const std::shared_ptr<TovelMinimalNotification>& archivedNotification() const {
    return archivedNotification_;
  }

  // --- Completion states -------------------------------------------------
  // A document type of completion mode 2 shows a record's completion state
  // in a header over each shown page that holds an input; flat rows show
  // the state of the topic they lead to whenever the mode is not 0.
  // Recomputes the headers' states after an answer changed.
  void refreshHeaderCompletionStateViews();
  // The state of the visible topic (-1: the whole document) for the shown
  // record and the current answers, stored for the next lookup;
  // ZuCompletionState::kNeverObtained without a record or a record manager.
  std::int32_t obtainCompletionStateWithVisibleTopicIndex(std::int32_t visibleTopicIndex);
  // The headers of the last visibility pass, in page order.
  const Units& headerCompletionStateViews() const { return headerCompletionStateViews_; }
  const std::vector<std::shared_ptr<ZuDocumentButtonUnit>>& flatCompletionStateButtons() const {
    return pageBuilder_->flatCompletionStateButtons();
  }

  // --- Accessors for the hosts -------------------------------------------
  // 1 posts the answers at once, other values through the outbox.
  void setDocumentPostType(std::int32_t postType);
  std::int32_t documentPostType() const;
  // Stores the block and, when there is one, calls it at once with the
  // current height; later it hears the height after each pass of a screen
  // that is not scrollable.
  void setOnUpdatedHeight(OnUpdatedHeight onUpdatedHeight);
  const OnUpdatedHeight& onUpdatedHeight() const { return onUpdatedHeight_; }
  Answers getInputAnswers() const;
  void setScrollViewScrollingEnabled(bool enabled);
  void disableScrollViews() { setScrollViewScrollingEnabled(false); }
  void enableScrollViews() { setScrollViewScrollingEnabled(true); }
  // Plays the first video element of the screen.
  void playVideo();
  // Pauses every video element and recorded video; going off screen, the
  // elements also let go of their players' updates.
  void pauseVideos(bool willDisappear);
  void playAdvertisement() { playVideo(); }
  void pauseAdvertisement() { pauseVideos(false); }
  bool imagesLoading() const { return imagesLoading_; }
  bool hasVideoFile() const { return hasVideoFile_; }
  // YES while a file's preview is on screen.
  bool viewingDocument() const;
  const std::optional<std::string>& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  bool closeDocumentAfterSave() const { return closeDocumentAfterSave_; }
  const std::shared_ptr<ZuDocument>& document() const override { return document_; }
  const std::shared_ptr<ZuDocumentManager>& documentManager() const override { return documentManager_; }
  const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle() const override { return documentViewerStyle_; }
  // Black, until blocks set their own.
  const std::shared_ptr<UIColor>& textColor() const override { return pageBuilder_->textColor(); }
  bool listMode() const override { return pageBuilder_->listMode(); }
  std::int32_t listModeType() const override { return pageBuilder_->listModeType(); }
  bool showImagesOnly() const { return showImagesOnly_; }
  // Answers a computation of the screen's completion states later on the
  // main loop, while the screen lives.
  ZuDocumentCompletionStateHeader::ObtainCompletionState completionStateComputation() const;
  std::int32_t documentTypeDirection() const { return documentTypeDirection_; }
  const std::string& routeKML() const { return routeKML_; }
  // The floating button in the bottom-right corner that opens the route
  // map of a document with a route; none without a route or without the
  // route map in the app.
  void addKMLRouteButtonToView(UIView& view);
  void toKMLRoute();
  const std::shared_ptr<ZuFAB>& kmlRouteButton() const { return kmlRouteButton_; }
  // None for a document that takes no answers and names no store or record.
  const std::shared_ptr<ZuDocumentAnswerStore>& answerStore() const override { return answerStore_; }
  std::int32_t topicIndex() const override { return topicIndex_; }
  float inputLeftLabelWidth() const override { return inputLeftLabelWidth_; }
  const std::shared_ptr<ZuDocument>& userDefaultsDocument() const override { return userDefaultsDocument_; }
  std::int32_t inputCount() const override { return inputCount_; }
  void setInputCount(std::int32_t count) override { inputCount_ = count; }
  std::weak_ptr<ZuDocumentInputDelegate> inputDelegate() const override;
  // The record manager's searches; none without a record manager.
  std::shared_ptr<ZuSearchItemSource> searchItemSource() const override { return searchItemSource_; }
  std::shared_ptr<ZuDocumentAutocompleteControl> documentAutocompleteControl() const override {
    return documentAutocompleteControl_;
  }

  // --- Files and media (ZuDocumentDefaultViewerMedia.cpp) --------------------
  std::shared_ptr<ZuFileManager> fileManager() const override { return fileManager_; }
  void loadFileInfoOnceWithFileId(const std::string& fileId) override;
  void addFileButtonWithFileInfoFileView(UIButton& button, std::shared_ptr<ZuFileInfo> info,
                                         std::shared_ptr<ZuDocumentListFileView> fileView) override;
  // Opens the file of the file-link button: its copy, or a download first.
  void fileButtonPressed(UIButton& button);
  // Downloads the file's version into its copy, showing progress on the
  // row, and previews it. A file without id, a refused or empty reply or a
  // failed write keeps what was on the device and shows the localised
  // "DownloadingDocumentFailed".
  void loadFileFileView(const std::shared_ptr<ZuFileInfo>& info, const std::shared_ptr<ZuDocumentListFileView>& fileView);
  // Previews the bytes as a file named "<length>__<name>" in the documents
  // directory, written first when it is not there.
  void previewFileWithFileDataFileName(const Bytes& fileData, const std::string& fileName);
  void previewFileWithFilePathFileName(const std::string& path, const std::string& fileName);
  // The preview of the file shown last; none before the first.
  const std::shared_ptr<class ZuDocumentFilePreview>& filePreview() const { return filePreview_; }
  void loadGraphImageWithElementSizeOnDidLoadGraphImage(const ZuDocumentElement& element, CGSize size,
                                                        OnDidLoadGraphImage onDidLoadGraphImage) override;
  bool webViewWebMode() const override { return webViewWebMode_; }
  // Web links open with the system, as long as there is no in-app viewer.
  void addWebView(WKWebView& webView) override;
  void addYouTubePlayerView(YTPlayerView& playerView) override;
  void addVideoFileView(ZuDocumentVideoFileView& videoView) override;
  std::int32_t webViewCount() const { return webViewCount_; }
  // The screen's embedded players, one playing at a time; none before the first.
  const std::shared_ptr<class ZuDocumentPlayerGroup>& playerGroup() const { return playerGroup_; }

  // --- State the tests and the second half read ----------------------------
  std::int32_t topicCount() const { return topicCount_; }
  std::int32_t currentTopicCount() const { return currentTopicCount_; }
  const std::vector<std::shared_ptr<ZuDocumentTopic>>& topics() const { return topics_; }
  const std::vector<Units>& topicSubviews() const { return topicSubviews_; }
  const std::shared_ptr<UIView>& topicViewer() const { return topicViewer_; }
  std::int32_t topicViewerMinX() const { return topicViewerMinX_; }
  std::int32_t topicViewerMaxX() const { return topicViewerMaxX_; }
  const std::shared_ptr<UIView>& topicSliderItems() const { return topicSliderItems_; }
  const std::shared_ptr<UIView>& topicBulletsView() const { return topicBulletsView_; }
  // The page view of a built page (0-based actual position), or none.
  std::shared_ptr<UIView> pageViewAt(std::size_t position) const;

 private:
  class Receiver;

  struct TopicAndView {
    std::shared_ptr<ZuDocumentTopic> topic;
    std::shared_ptr<UIView> view;
  };

  // The text input being typed into when the pages are rebuilt.
  struct TypedTextInput {
    std::string propertyCode;
    ZuDocumentAnswerStore::Handler position;
    std::shared_ptr<UIView> input;
    std::optional<std::string> text;
  };

  void setTopicsAndConfigurationValues();
  // The focused text field or text view of one of the screen's inputs.
  std::optional<TypedTextInput> typedTextInput() const;
  static std::optional<std::string> textOfInput(const UIView& input);
  // Shows the text in the rebuilt input of the same code and place, while
  // the store writes what its old field stored.
  void showTypedTextInput(const TypedTextInput& typed);
  // Whether the host leaves for good rather than being covered.
  bool isHostLeaving() const;
  // The answers the rules read (none without an answer store).
  Answers answers() const;
  // The answer's text as a text command shows it.
  std::string commandTextOfAnswer(const ZuDocumentElementInputAnswer& answer, const std::string& code,
                                  bool getPaymentAmount) const;
  std::shared_ptr<UIView> getBackgroundViewForTopicTopicCount(const ZuDocumentTopic& topic, std::int32_t n);
  std::shared_ptr<UIView> getTopicViewForTopicTopicCountPaddingBackgroundViewAvailable(const ZuDocumentTopic& topic,
                                                                                      std::int32_t n, float padding,
                                                                                      bool backgroundViewAvailable);
  bool expressionsHold(const std::vector<std::shared_ptr<class ZuDocumentVisibilityExpression>>& expressions,
                       const Answers& answers) const;
  bool isTopicShown(const ZuDocumentTopic& topic, const Units& units, const Answers& answers) const;
  bool getTopicHasVisibleInputProperties(const Units& units, const Answers& answers) const;
  // `visibleTopicIndex` is the page's position among the shown pages.
  void layoutPage(const std::shared_ptr<UIView>& pageView, const Units& units, const Answers& answers,
                  std::int32_t visibleTopicIndex);
  // Hands the shown record's id to every flat row.
  void updateFlatCompletionStateButtons();
  // Whether the archive holds this version of the document.
  bool isDocumentArchived() const;
  void openDocumentThread();
  // Moves the strip to x within its limits, animated or not.
  void moveStripTo(float x, bool animated);
  // The checked half of a send, once the answer store has written every edit.
  void sendValidInputAnswersWithOnFinished(const std::function<void()>& onFinished);
  // Shows what the submission did, and closes on a send that is done.
  void showSubmissionOutcomeWithAnswersFolderDocumentObjectIdOnFinished(
      ZuDocumentFormSubmission::Outcome outcome, const Answers& answers,
      const std::optional<std::string>& folderDocumentObjectId, const std::function<void()>& onFinished);
  // The checks only the screen's fields can make.
  ZuDocumentFormSubmission::InputChecks inputChecks() const;
  void setSendingState(bool sending);
  // Record half (ZuDocumentDefaultViewerRecords.cpp).
  void onSetFolderDocumentObjectPropertyValuesWithExceptionGoToTopicCloseDocumentRuleCodeOnFinished(
      const std::optional<ZuException>& exception, std::int32_t topicIndex, bool closeDocument,
      const std::optional<std::string>& ruleCode, const std::function<void()>& onFinished);
  // The property sheet's Set for a sheet without rule, else the record's.
  void writeFolderDocumentObjectPropertyValuesWithRuleCodeOnWritten(
      const PropertyValues& values, const std::optional<std::string>& ruleCode,
      std::function<void(const std::optional<std::string>&, const std::optional<ZuException>&)> onWritten);
  void updateUserDefaultsDocumentWithFolderDocumentObjectPropertyValues(const PropertyValues& values);
  // The back guard of a screen that shows a record: the save on leaving,
  // or the question whether to keep the answers in the history.
  bool navigationShouldPopWithFolderDocumentObject();
  void showSaveToHistoricDocumentsAlert();
  void showUnsavedAnswersAlert();
  CGFloat pageWidth() const { return frame_.width(); }
  CGFloat pageHeight() const { return frame_.height(); }
  // Services and inputs.
  std::shared_ptr<ZuFileManager> fileManager_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::shared_ptr<ZuSearchItemSource> searchItemSource_;
  // One for all the screen's text inputs, when the edition offers it.
  std::shared_ptr<ZuDocumentAutocompleteControl> documentAutocompleteControl_;
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentViewerStyle> documentViewerStyle_;
  std::weak_ptr<UIViewController> viewController_;
  CGRect frame_;
  bool scrollable_;
  bool fullWidthImages_;
  bool showImagesOnly_;
  bool autoRefresh_;
  std::int32_t documentTypeDirection_ = 0;
  std::string documentDirectory_;
  std::shared_ptr<Receiver> receiver_;

  // Answers and insert properties. The caller's pairs are kept apart so
  // that a rebuild completes them afresh instead of adding a second "State".
  InsertProperties callerInsertProperties_;
  InsertProperties insertProperties_;
  std::shared_ptr<ZuDocumentAnswerStore> answerStore_;
  std::shared_ptr<ZuDocument> userDefaultsDocument_;
  // The answers' send: validation, the road, the inbox and the drafts.
  std::shared_ptr<ZuDocumentFormSubmission> submission_;
  bool isInputDocument_ = false;
  std::int32_t inputCount_ = 0;
  std::map<std::string, std::string> visibilityExpressionCodes_;
  std::shared_ptr<NSTimer> setElementVisibilitiesTimer_;
  std::int32_t buttonValidationMode_ = 0;
  std::shared_ptr<TovelMinimalNotification> archivedNotification_;
  // The host's right bar buttons are the screen's.
  bool hasSetBarButtonItems_ = false;
  // Made by the last visibility pass, one per page that shows one.
  Units headerCompletionStateViews_;

  // Record shown by the screen.
  std::optional<std::string> folderDocumentObjectId_;
  std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>> folderDocumentObjectPropertyValues_;
  std::int32_t setFolderDocumentObjectGoToTopicIndex_ = -1;
  std::int64_t folderDocumentObjectVersionNumber_ = 0;
  bool hasSavedFolderDocumentObjects_ = false;
  bool closeDocumentAfterSave_ = false;

  // Pages and topics.
  std::vector<std::shared_ptr<ZuDocumentTopic>> topics_;
  std::vector<TopicAndView> topicsAndTopicViews_;
  std::vector<Units> topicSubviews_;
  std::int32_t topicIndex_ = 0;
  std::int32_t topicCount_ = 0;
  std::int32_t currentTopicCount_ = 0;
  bool multiTopics_ = false;
  std::shared_ptr<UIView> topicViewer_;
  std::int32_t topicViewerMinX_ = 0;
  std::int32_t topicViewerMaxX_ = 0;
  std::map<std::string, std::string> topicBackButtons_;
  float inputLeftLabelWidth_ = 0;
  std::string routeKML_;
  std::shared_ptr<ZuFAB> kmlRouteButton_;
  bool viewControllerHasNavigationBar_ = false;
  bool viewControllerHasTabBar_ = false;
  std::shared_ptr<ZuLoadingView> loadingView_;
  OnUpdatedHeight onUpdatedHeight_;

  // Header of the strip.
  std::shared_ptr<UIView> topicSliderBackground_;
  std::shared_ptr<UIView> topicSliderItems_;
  std::int32_t topicItemWidth_ = 0;
  std::shared_ptr<UIView> topicBulletsView_;
  // Fixed by the first page laid out after a build.
  std::optional<CGRect> topicBulletsViewFrame_;

  // Builds the pages' units.
  std::shared_ptr<ZuDocumentPageBuilder> pageBuilder_;
  std::vector<std::string> urls_;
  std::int32_t urlCount_ = 0;
  std::vector<Bytes> zoomImageData_;
  std::int32_t webViewCount_ = 0;
  bool webViewWebMode_ = false;
  bool hasVideoFile_ = false;
  bool imagesLoading_ = false;
  // File ids whose fresh information this screen asked for, and the file
  // links of the pages built, by their buttons' tags.
  std::set<std::string> loadedFileIds_;
  struct FileLink {
    std::shared_ptr<ZuFileInfo> info;
    std::weak_ptr<ZuDocumentListFileView> fileView;
  };
  std::vector<FileLink> fileLinks_;
  std::shared_ptr<class ZuDocumentFilePreview> filePreview_;
  std::shared_ptr<class ZuDocumentWebNavigation> webNavigation_;
  std::shared_ptr<class ZuDocumentPlayerGroup> playerGroup_;
  std::vector<std::weak_ptr<ZuDocumentVideoFileView>> videoFileViews_;
  bool showingModalViewController_ = false;
  std::shared_ptr<class ZuDocumentImagePicker> imagePicker_;
};
