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
// An input list collects the elements between its beginning and end as the
// template of its items (ZuDocumentInputListSubview), and asks the screen
// for each item's units when it is first laid out.
//
// Not rendered yet (laid out as nothing): the editors of multiple-select,
// range, image, file and video inputs; buttons, blocks, columns and lists, insert-property, map, audio, video,
// YouTube, graph and file-link elements; the links table, the file-sharing
// button and the input buttons row; the web form of URL elements (shown as
// its link).
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/ZuExpression.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputListEngine.h"
#include "platform/foundation/Bytes.h"
#include "platform/uikit/UIView.h"

class UIButton;
class UIColor;
class UIViewController;
class ZuDocument;
class ZuDocumentAnswerStore;
class ZuDocumentElement;
class ZuDocumentElementInputAnswer;
class ZuDocumentManager;
class ZuDocumentTopic;
class ZuDocumentContainerSubview;
class ZuDocumentInputListSubview;
class ZuDocumentTopicSubview;
class ZuDocumentViewerStyle;
class ZuFileManager;
class ZuFolderDocumentManager;
class ZuFolderDocumentObjectManager;
class ZuFolderDocumentObjectPropertyValue;
class ZuLoadingView;
class NSTimer;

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
  // Rebuilds every page; with refresh the document, services, style, host
  // and record values stay.
  void refreshPages(bool refresh);
  // Releases everything; the screen is not used afterwards.
  void reset();
  void resetForRefresh(bool refresh);
  void resetViewsForRefresh(bool refresh);
  void viewWillAppear();
  void viewWillDisappear();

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
  // YES when the host may close now.
  bool navigationShouldPopOnBackButton();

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
  void addElementsToViewElements(const std::shared_ptr<UIView>& view,
                                 const std::vector<std::shared_ptr<ZuDocumentElement>>& elements);
  void addDocumentTopicSubview(const std::shared_ptr<ZuDocumentTopicSubview>& unit);
  // One editor per property of the element, in order; in a document shown
  // read-only, editable properties become read-only first.
  void addInputPropertyToViewElement(const std::shared_ptr<UIView>& view,
                                     const std::shared_ptr<ZuDocumentElement>& element);
  // Opens an input list: the elements up to its end become its template.
  void addBeginInputListToViewElement(const std::shared_ptr<UIView>& view,
                                      const std::shared_ptr<ZuDocumentElement>& element);
  // Closes the innermost open input list and places it where it began.
  void addEndInputList();
  // Builds the units of one item of the list from the template, each
  // editor reading and writing that item's answers; hands them to the block.
  void getInputListItemElementViewsWithInputListInputListCodeInputListItemIndexElementsOnDidGetInputListItemElementViews(
      ZuDocumentInputListSubview& inputList, const std::string& inputListCode, std::int64_t inputListItemIndex,
      const std::vector<std::shared_ptr<ZuDocumentElement>>& elements,
      const std::function<void(const Units&)>& onDidGetInputListItemElementViews);
  ZuDocumentAnswerStore::Handler activeInputListPosition() const override;
  // The picker of that type (0 date, 1 time, 2 both) over the window,
  // starting at `date`; its confirmed date goes to the field of that tag
  // and to the answer of the code.
  void showDateTimePickerOfTypeDocumentPropertyCodeDocumentPropertyValueTextFieldTag(
      std::int32_t type, const std::string& propertyCode,
      const std::optional<std::chrono::system_clock::time_point>& date, std::int64_t textFieldTag);
  void zupickerViewDidConfirmWithDate(class ZuPickerViewPopup& popup, std::chrono::system_clock::time_point date);
  void addLinkButtonWithTarget(UIButton& button, std::string target) override;
  // Opens the link target stored under the button's tag.
  void buttonPressed(UIButton& button);
  float getInputLeftLabelWidthForTopic(const ZuDocumentTopic& topic) const;

  // --- Accessors for the hosts -------------------------------------------
  // 1 posts the answers at once, other values through the outbox.
  void setDocumentPostType(std::int32_t postType) { documentPostType_ = postType; }
  std::int32_t documentPostType() const { return documentPostType_; }
  // Stores the block and, when there is one, calls it at once with the
  // current height; later it hears the height after each pass of a screen
  // that is not scrollable.
  void setOnUpdatedHeight(OnUpdatedHeight onUpdatedHeight);
  const OnUpdatedHeight& onUpdatedHeight() const { return onUpdatedHeight_; }
  Answers getInputAnswers() const;
  void setScrollViewScrollingEnabled(bool enabled);
  void disableScrollViews() { setScrollViewScrollingEnabled(false); }
  void enableScrollViews() { setScrollViewScrollingEnabled(true); }
  void playVideo() {}
  void pauseVideos(bool /*willDisappear*/) {}
  void playAdvertisement() { playVideo(); }
  void pauseAdvertisement() { pauseVideos(false); }
  bool imagesLoading() const { return imagesLoading_; }
  bool hasVideoFile() const { return hasVideoFile_; }
  bool viewingDocument() const { return viewingDocument_; }
  const std::optional<std::string>& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  bool closeDocumentAfterSave() const { return closeDocumentAfterSave_; }
  void setCloseDocumentAfterSave(bool close) { closeDocumentAfterSave_ = close; }
  const std::shared_ptr<ZuDocument>& document() const override { return document_; }
  const std::shared_ptr<ZuDocumentManager>& documentManager() const override { return documentManager_; }
  const std::shared_ptr<ZuDocumentViewerStyle>& documentViewerStyle() const override { return documentViewerStyle_; }
  // Black, until blocks set their own.
  const std::shared_ptr<UIColor>& textColor() const override { return textColor_; }
  bool listMode() const override { return listMode_; }
  std::int32_t documentTypeDirection() const { return documentTypeDirection_; }
  const std::string& routeKML() const { return routeKML_; }
  // None for a document that takes no answers and names no store or record.
  const std::shared_ptr<ZuDocumentAnswerStore>& answerStore() const override { return answerStore_; }
  std::int32_t topicIndex() const override { return topicIndex_; }
  float inputLeftLabelWidth() const override { return inputLeftLabelWidth_; }
  const std::shared_ptr<ZuDocument>& userDefaultsDocument() const override { return userDefaultsDocument_; }
  std::int32_t inputCount() const override { return inputCount_; }
  void setInputCount(std::int32_t count) override { inputCount_ = count; }
  std::weak_ptr<ZuDocumentInputDelegate> inputDelegate() const override;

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

  void setTopicsAndConfigurationValues();
  // The answers the rules read (none without an answer store).
  Answers answers() const;
  // The answer's text as a text command shows it.
  std::string commandTextOfAnswer(const ZuDocumentElementInputAnswer& answer, const std::string& code,
                                  bool getPaymentAmount) const;
  // The value of the first record value of that code, none without one.
  std::optional<std::string> valueOfPropertyCode(const std::string& code) const;
  std::shared_ptr<UIView> getBackgroundViewForTopicTopicCount(const ZuDocumentTopic& topic, std::int32_t n);
  std::shared_ptr<UIView> getTopicViewForTopicTopicCountPaddingBackgroundViewAvailable(const ZuDocumentTopic& topic,
                                                                                      std::int32_t n, float padding,
                                                                                      bool backgroundViewAvailable);
  void addElementToView(const std::shared_ptr<UIView>& view, const std::shared_ptr<ZuDocumentElement>& element);
  bool expressionsHold(const std::vector<std::shared_ptr<class ZuDocumentVisibilityExpression>>& expressions,
                       const Answers& answers) const;
  bool isTopicShown(const ZuDocumentTopic& topic, const Units& units, const Answers& answers) const;
  bool getTopicHasVisibleInputProperties(const Units& units, const Answers& answers) const;
  void layoutPage(const std::shared_ptr<UIView>& pageView, const Units& units, const Answers& answers);
  // Moves the strip to x within its limits, animated or not.
  void moveStripTo(float x, bool animated);
  std::shared_ptr<UIViewController> host() const { return viewController_.lock(); }
  CGFloat pageWidth() const { return frame_.width(); }
  CGFloat pageHeight() const { return frame_.height(); }
  // The width an element may take: the open container's current column's,
  // else the page view's.
  CGFloat availableWidth(const UIView& view) const;

  // Services and inputs.
  std::shared_ptr<ZuFileManager> fileManager_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFolderDocumentManager> folderDocumentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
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
  bool isInputDocument_ = false;
  std::int32_t inputCount_ = 0;
  std::int32_t documentPostType_ = 0;
  std::map<std::string, std::string> visibilityExpressionCodes_;
  std::shared_ptr<NSTimer> setElementVisibilitiesTimer_;
  std::int32_t buttonValidationMode_ = 0;

  // Record shown by the screen.
  std::optional<std::string> folderDocumentObjectId_;
  std::vector<std::shared_ptr<ZuFolderDocumentObjectPropertyValue>> folderDocumentObjectPropertyValues_;
  std::int32_t setFolderDocumentObjectGoToTopicIndex_ = -1;
  bool closeDocumentAfterSave_ = false;

  // Pages and topics.
  std::vector<std::shared_ptr<ZuDocumentTopic>> topics_;
  std::vector<TopicAndView> topicsAndTopicViews_;
  std::vector<Units> topicSubviews_;
  Units topicCurrentSubviews_;
  std::int32_t topicIndex_ = 0;
  std::int32_t topicCount_ = 0;
  std::int32_t currentTopicCount_ = 0;
  bool multiTopics_ = false;
  std::shared_ptr<UIView> topicViewer_;
  std::int32_t topicViewerMinX_ = 0;
  std::int32_t topicViewerMaxX_ = 0;
  std::map<std::string, std::string> topicBackButtons_;
  bool firstElement_ = true;
  bool hasTopicBackground_ = false;
  float inputLeftLabelWidth_ = 0;
  std::string routeKML_;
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

  // Containers being filled, innermost last, and the input list's state:
  // 0 building, 1 collecting its template, 2 building one item's units.
  std::shared_ptr<ZuDocumentContainerSubview> currentColumnsOrBlock_;
  std::vector<std::shared_ptr<ZuDocumentContainerSubview>> allColumnsAndBlocks_;
  std::int32_t inputListState_ = 0;
  std::vector<std::shared_ptr<ZuDocumentElement>> inputListElements_;
  Units inputListElementViews_;
  std::optional<std::string> activeInputListCode_;
  std::int64_t activeInputListItemIndex_ = -1;

  // Element building.
  std::shared_ptr<UIColor> textColor_;
  bool listMode_ = false;
  std::vector<std::string> urls_;
  std::int32_t urlCount_ = 0;
  std::int32_t webViewCount_ = 0;
  bool webViewWebMode_ = false;
  bool hasVideoFile_ = false;
  bool imagesLoading_ = false;
  bool viewingDocument_ = false;
  bool showingModalViewController_ = false;
};
