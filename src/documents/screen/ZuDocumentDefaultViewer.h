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
// The screen keeps the pages, their visibility and stacking, and its
// host's life cycle; the rest is done by helpers it owns, each made with
// the screen and living as long: the page builder (ZuDocumentPageBuilder),
// the paging (ZuDocumentTopicPaging), the checks (ZuDocumentInputValidation),
// the send and the close (ZuDocumentAnswerSender), the button taps
// (ZuDocumentButtonTaps), the completion states
// (ZuDocumentScreenCompletionStates), the record shown
// (ZuDocumentRecordEditor), the texts' commands (ZuDocumentTextCommandValues),
// the insert properties (ZuDocumentScreenInsertProperties), the files, links
// and media (ZuDocumentScreenMedia), the pickers (ZuDocumentInputPickers), the
// slider or bullets over the strip (ZuDocumentTopicStripHeader) and the bar
// buttons (ZuDocumentBarButtons).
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
#include "documents/screen/ZuDocumentScreenInsertProperties.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UITextViewDelegate.h"
#include "platform/uikit/UIView.h"

class NSTimer;
class UIButton;
class UIColor;
class UIViewController;
class ZuDocument;
class ZuDocumentAnswerSender;
class ZuDocumentAnswerStore;
class ZuDocumentAutocompleteControl;
class ZuDocumentBarButtons;
class ZuDocumentButtonTaps;
class ZuDocumentButtonUnit;
class ZuDocumentElement;
class ZuDocumentFormSubmission;
class ZuDocumentInputPickers;
class ZuDocumentInputValidation;
class ZuDocumentListFileView;
class ZuDocumentManager;
class ZuDocumentRecordEditor;
class ZuDocumentScreenCompletionStates;
class ZuDocumentScreenMedia;
class ZuDocumentScreenReceiver;
class ZuDocumentTextCommandValues;
class ZuDocumentTopic;
class ZuDocumentTopicPaging;
class ZuDocumentTopicStripHeader;
class ZuDocumentTopicSubview;
class ZuDocumentVideoFileView;
class ZuDocumentViewerStyle;
class ZuFAB;
class ZuFileInfo;
class ZuFileManager;
class ZuFolderDocumentManager;
class ZuFolderDocumentObjectManager;
class ZuLoadingView;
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
  // A scrollable screen fills the room its host gives it, which may change
  // after its pages were built (a host placed below its bars once shown):
  // its pages take the new height and are laid out again.
  void setFrame(CGRect frame) override;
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
  // Moves the strip of pages by buttons, index and drag, and keeps the
  // pages' back steps (ZuDocumentTopicPaging). The page build of a
  // scrollable screen with several pages has it follow the drags of its
  // host's view, unless the document pages by input buttons (topic header
  // view mode 3) or not at all (4).
  ZuDocumentTopicPaging& paging() const { return *paging_; }
  // The slider or bullets that mark the page on screen (ZuDocumentTopicStripHeader).
  ZuDocumentTopicStripHeader& stripHeader() const { return *stripHeader_; }
  // The page size: the frame's the screen was made with, its height
  // following the room of a scrollable screen.
  CGFloat pageWidth() const { return frame_.width(); }
  CGFloat pageHeight() const { return frame_.height(); }
  // YES when the host may close now. NO on a page whose back step moves
  // inside the document, and NO with the unsaved-answers alert (tag
  // ZuDocumentAnswerSender::kUnsavedAnswersAlertTag) when a form's answers
  // have changed. A form without a record waits for its queued edits (and
  // closes itself when it may) and stays, telling the person, while an
  // answer the disk refused is only on the screen.
  bool navigationShouldPopOnBackButton();

  // --- Validation, sending and closing ---------------------------------------
  // Checks the answers before a step or a send (ZuDocumentInputValidation).
  ZuDocumentInputValidation& validation() const { return *validation_; }
  // Sends the answers and closes the screen (ZuDocumentAnswerSender).
  ZuDocumentAnswerSender& sender() const { return *sender_; }
  // The send button of the last page built, or none.
  const std::shared_ptr<UIButton>& inputSendButton() const { return pageBuilder_->inputSendButton(); }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }

  // --- The record shown ---------------------------------------------------------
  // Reads and writes the values of the record the screen shows
  // (ZuDocumentRecordEditor); made with the screen and kept for its life.
  ZuDocumentRecordEditor& recordEditor() const { return *recordEditor_; }
  // --- Button elements -----------------------------------------------------
  // Runs the taps of the button elements (ZuDocumentButtonTaps).
  ZuDocumentButtonTaps& buttonTaps() const { return *buttonTaps_; }

  // --- What the button actions (ZuDocumentButtonActionTable) work with -----
  std::shared_ptr<UIViewController> host() const { return viewController_.lock(); }
  bool fullWidthImages() const { return fullWidthImages_; }
  bool autoRefresh() const { return autoRefresh_; }
  const std::shared_ptr<ZuFolderDocumentObjectManager>& folderDocumentObjectManager() const {
    return folderDocumentObjectManager_;
  }
  // The document's setting of that code, else the answer of that code.
  std::string configValueOrAnswerWithCode(const std::string& code) const;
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
  const InsertProperties& insertProperties() const { return insertProperties_.insertProperties(); }
  // What the screen's maker gave, before completion.
  const InsertProperties& callerInsertProperties() const { return insertProperties_.callerInsertProperties(); }
  std::string getTranslatedElementTextFromTextWithCommands(const std::string& text) const override;
  // What the texts show for their commands and insert-property codes.
  const ZuDocumentTextCommandValues& textCommandValues() const { return *textCommandValues_; }

  // --- Element rendering ---------------------------------------------------
  ZuDocumentAnswerStore::Handler activeInputListPosition() const override;
  // The date and image pickers the inputs open (ZuDocumentInputPickers).
  ZuDocumentInputPickers& inputPickers() const { return *inputPickers_; }
  // Opens the address with the system when an app of the device takes it;
  // otherwise nothing happens.
  static void openUrl(const std::string& url);
  // A person tapped a link in a text of the screen: an address a web page
  // can show opens in the in-app web screen over the host (NO: the system
  // opens nothing); any other (a phone number), or without a navigation
  // over the host, is the system's to open (YES).
  bool textViewShouldInteractWithURLInRange(UITextView& textView, const std::string& URL, NSRange characterRange);
  // Hands the taps to textViewShouldInteractWithURLInRange.
  std::weak_ptr<UITextViewDelegate> linkTextViewDelegate() const override { return linkTaps_; }
  // A platform screen over the host, full screen and animated; the screen
  // keeps its views until it is shown again.
  void presentModalViewController(const std::shared_ptr<UIViewController>& controller);

  // --- Bar buttons ----------------------------------------------------------
  // The buttons in the host's navigation bar (ZuDocumentBarButtons).
  ZuDocumentBarButtons& barButtons() const { return *barButtons_; }

  // --- Completion states -------------------------------------------------
  // The record's completion states in the pages' headers and the flat rows
  // (ZuDocumentScreenCompletionStates).
  ZuDocumentScreenCompletionStates& completionStates() const { return *completionStates_; }
  // The flat rows of the last build, in page order.
  const std::vector<std::shared_ptr<ZuDocumentButtonUnit>>& flatCompletionStateButtons() const {
    return pageBuilder_->flatCompletionStateButtons();
  }

  // --- Accessors for the hosts -------------------------------------------
  // Stores the block and, when there is one, calls it at once with the
  // current height; later it hears the height after each pass of a screen
  // that is not scrollable.
  void setOnUpdatedHeight(OnUpdatedHeight onUpdatedHeight);
  const OnUpdatedHeight& onUpdatedHeight() const { return onUpdatedHeight_; }
  Answers getInputAnswers() const;
  // The answers the rules read (none without an answer store).
  Answers answers() const;
  // Whether every one of the visibility expressions holds for the answers.
  bool expressionsHold(const std::vector<std::shared_ptr<class ZuDocumentVisibilityExpression>>& expressions,
                       const Answers& answers) const;
  void setScrollViewScrollingEnabled(bool enabled);
  void disableScrollViews() { setScrollViewScrollingEnabled(false); }
  void enableScrollViews() { setScrollViewScrollingEnabled(true); }
  // The first video element plays, or every video pauses (ZuDocumentScreenMedia).
  void playAdvertisement();
  void pauseAdvertisement();
  bool imagesLoading() const { return imagesLoading_; }
  // A page's picture is not in the store yet.
  void setImagesLoading(bool loading) { imagesLoading_ = loading; }
  bool scrollable() const { return scrollable_; }
  // The host shows a navigation bar, or sits in a tab bar, as the last build found.
  bool viewControllerHasNavigationBar() const { return viewControllerHasNavigationBar_; }
  bool viewControllerHasTabBar() const { return viewControllerHasTabBar_; }
  bool hasVideoFile() const;
  // YES while a file's preview is on screen.
  bool viewingDocument() const;
  const std::shared_ptr<ZuDocument>& document() const override { return document_; }
  const std::shared_ptr<ZuDocumentManager>& documentManager() const override { return documentManager_; }
  const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle() const override { return documentViewerStyle_; }
  // Black, until blocks set their own.
  const std::shared_ptr<UIColor>& textColor() const override { return pageBuilder_->textColor(); }
  bool listMode() const override { return pageBuilder_->listMode(); }
  std::int32_t listModeType() const override { return pageBuilder_->listModeType(); }
  bool showImagesOnly() const { return showImagesOnly_; }
  std::int32_t documentTypeDirection() const { return documentTypeDirection_; }
  const std::string& routeKML() const { return routeKML_; }
  // The floating button in the bottom-right corner that opens the route
  // map of a document with a route; none without a route or without the
  // route map in the app.
  void addKMLRouteButtonToView(UIView& view);
  // The height left for the pages: the frame's height less 20, less the
  // header above the pages, the host's navigation bar and the topic slider
  // (44 each, the last two when shown); never below 0.
  std::int32_t getViewHeight() const;
  // The header a host puts above the pages, in points.
  std::int32_t headerViewHeight() const { return headerViewHeight_; }
  void setHeaderViewHeight(std::int32_t height) { headerViewHeight_ = height; }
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

  // --- Files, links and media (ZuDocumentScreenMedia) ------------------------
  ZuDocumentScreenMedia& media() const { return *media_; }
  // A screen of the screen's own is shown over its host: going off screen
  // is no leaving then.
  void setShowingModalViewController(bool showing) { showingModalViewController_ = showing; }
  std::shared_ptr<ZuFileManager> fileManager() const override;
  void loadFileInfoOnceWithFileId(const std::string& fileId) override;
  void addFileButtonWithFileInfoFileView(UIButton& button, std::shared_ptr<ZuFileInfo> info,
                                         std::shared_ptr<ZuDocumentListFileView> fileView) override;
  void loadGraphImageWithElementSizeOnDidLoadGraphImage(const ZuDocumentElement& element, CGSize size,
                                                        OnDidLoadGraphImage onDidLoadGraphImage) override;
  bool webViewWebMode() const override;
  void addWebView(WKWebView& webView) override;
  void addYouTubePlayerView(YTPlayerView& playerView) override;
  void addVideoFileView(ZuDocumentVideoFileView& videoView) override;
  void addLinkButtonWithTarget(UIButton& button, std::string target) override;
  void addZoomButtonWithImageData(UIButton& button, Bytes imageData) override;

  // --- State the tests and the second half read ----------------------------
  std::int32_t topicCount() const { return topicCount_; }
  // More than one page was built.
  bool multiTopics() const { return multiTopics_; }
  std::int32_t currentTopicCount() const { return currentTopicCount_; }
  const std::vector<std::shared_ptr<ZuDocumentTopic>>& topics() const { return topics_; }
  const std::vector<Units>& topicSubviews() const { return topicSubviews_; }
  // The built pages with their topics, in order.
  struct TopicAndView {
    std::shared_ptr<ZuDocumentTopic> topic;
    std::shared_ptr<UIView> view;
  };
  const std::vector<TopicAndView>& topicsAndTopicViews() const { return topicsAndTopicViews_; }
  const std::shared_ptr<UIView>& topicViewer() const { return topicViewer_; }
  // The page view of a built page (0-based actual position), or none.
  std::shared_ptr<UIView> pageViewAt(std::size_t position) const;

 private:
  void setTopicsAndConfigurationValues();
  // Whether the host leaves for good rather than being covered.
  bool isHostLeaving() const;
  bool isTopicShown(const ZuDocumentTopic& topic, const Units& units, const Answers& answers) const;
  bool getTopicHasVisibleInputProperties(const Units& units, const Answers& answers) const;
  // `visibleTopicIndex` is the page's position among the shown pages.
  void layoutPage(const std::shared_ptr<UIView>& pageView, const Units& units, const Answers& answers,
                  std::int32_t visibleTopicIndex);
  // Services and inputs.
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
  std::shared_ptr<ZuDocumentScreenReceiver> receiver_;

  // Answers and insert properties.
  ZuDocumentScreenInsertProperties insertProperties_;
  std::shared_ptr<ZuDocumentAnswerStore> answerStore_;
  std::shared_ptr<ZuDocument> userDefaultsDocument_;
  // The answers' send: validation, the road, the inbox and the drafts.
  std::shared_ptr<ZuDocumentFormSubmission> submission_;
  bool isInputDocument_ = false;
  std::int32_t inputCount_ = 0;
  std::map<std::string, std::string> visibilityExpressionCodes_;
  std::shared_ptr<NSTimer> setElementVisibilitiesTimer_;
  std::shared_ptr<ZuDocumentInputValidation> validation_;
  std::shared_ptr<ZuDocumentAnswerSender> sender_;
  std::shared_ptr<ZuDocumentButtonTaps> buttonTaps_;
  std::shared_ptr<ZuDocumentScreenCompletionStates> completionStates_;

  // Record shown by the screen.
  std::shared_ptr<ZuDocumentRecordEditor> recordEditor_;
  std::shared_ptr<ZuDocumentTextCommandValues> textCommandValues_;
  std::shared_ptr<ZuDocumentBarButtons> barButtons_;
  std::shared_ptr<ZuDocumentScreenMedia> media_;
  // The follower of the texts' link taps, which hold it weakly.
  std::shared_ptr<UITextViewDelegate> linkTaps_;
  std::shared_ptr<ZuDocumentInputPickers> inputPickers_;
  std::shared_ptr<ZuDocumentTopicStripHeader> stripHeader_;

  // Pages and topics.
  std::vector<std::shared_ptr<ZuDocumentTopic>> topics_;
  std::vector<TopicAndView> topicsAndTopicViews_;
  std::vector<Units> topicSubviews_;
  std::int32_t topicIndex_ = 0;
  std::int32_t topicCount_ = 0;
  std::int32_t currentTopicCount_ = 0;
  bool multiTopics_ = false;
  std::shared_ptr<UIView> topicViewer_;
  std::shared_ptr<ZuDocumentTopicPaging> paging_;
  float inputLeftLabelWidth_ = 0;
  std::string routeKML_;
  std::shared_ptr<ZuFAB> kmlRouteButton_;
  std::int32_t headerViewHeight_ = 0;
  bool viewControllerHasNavigationBar_ = false;
  bool viewControllerHasTabBar_ = false;
  std::shared_ptr<ZuLoadingView> loadingView_;
  OnUpdatedHeight onUpdatedHeight_;

  // Builds the pages' units.
  std::shared_ptr<ZuDocumentPageBuilder> pageBuilder_;
  bool imagesLoading_ = false;
  bool showingModalViewController_ = false;
};
