/*
 * Builds and runs the screen of one document: a row of pages side by side, one per topic, each
 * with a pinned top, a scrolling body and a footer. The constructor creates the helpers and calls
 * refreshPages, which opens the answer store, sorts the topics, has the page builder make the
 * units and then triggers the first layout. From then on, changed answers or insert properties
 * lead to setElementVisibilities, which picks the pages to show and stacks their visible units
 * again. The page list and the unit list run in step, so one index serves both. Paging, sending,
 * records, media and bar buttons are handled by helpers that hold a reference to the screen.
 */
#include "documents/screen/ZuDocumentDefaultViewer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVapraStateManager.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderItem.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuExpressionAnd.h"
#include "documents/components/TextFieldValidator.h"
#include "documents/components/TextViewValidator.h"
#include "documents/components/ZuDocumentAutocompleteControl.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/media/ZuDocumentMapView.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentBarButtons.h"
#include "documents/screen/ZuDocumentButtonTaps.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/ZuDocumentContainerSubview.h"
#include "documents/screen/ZuDocumentDateInputUnit.h"
#include "documents/screen/ZuDocumentElementImageListView.h"
#include "documents/screen/ZuDocumentElementUnit.h"
#include "documents/screen/ZuDocumentFileSharingView.h"
#include "documents/screen/ZuDocumentImagePicker.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/ZuDocumentInputPickers.h"
#include "documents/screen/ZuDocumentInputValidation.h"
#include "documents/screen/ZuDocumentLinksTable.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentScreenCompletionStates.h"
#include "documents/screen/ZuDocumentScreenMedia.h"
#include "documents/screen/ZuDocumentScreenReceiver.h"
#include "documents/screen/ZuDocumentTextCommandValues.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/ZuDocumentTopicStripHeader.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/ZuDocumentTypedText.h"
#include "documents/screen/ZuFolderDocumentObjectSearchItemSource.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "documents/screen/internal/ZuDocumentInsertPropertyText.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewController.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuFAB.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuPickerViewPopup.h"
#include "ui/ZuScrollView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr const char* kCurrentDocumentTypeKey = "CURRENT_DOCUMENT_TYPE";
// The page view inside a pair's view: the view itself, or the second
// subview of a background view.
std::shared_ptr<UIView> pageViewOf(const std::shared_ptr<UIView>& view) {
  // A page with a background sits inside it as the second subview, so a background with fewer
  // subviews yields null. Any other view, null included, comes back as it is.
  if (view && view->tag() == ZuDocumentDefaultViewer::kTopicBackgroundTag) {
    return view->subviews().size() > 1 ? view->subviews()[1] : nullptr;
  }
  return view;
}

std::shared_ptr<UIScrollView> bodyOf(const std::shared_ptr<UIView>& pageView) {
  // The body is the page's first subview. refreshPages adds it before the elements, and layoutPage
  // adds the top area behind it in the list, so this lookup keeps working after each layout.
  if (!pageView || pageView->subviews().empty()) return nullptr;
  return std::dynamic_pointer_cast<UIScrollView>(pageView->subviews().front());
}

// Hands a text's link taps to the screen, which owns it and so outlives it.
class ZuDocumentLinkTaps : public UITextViewDelegate {
 public:
  explicit ZuDocumentLinkTaps(ZuDocumentDefaultViewer& screen) : screen_(screen) {}
  bool textViewShouldInteractWithURLInRange(UITextView& textView, const std::string& URL, NSRange range) override {
    return screen_.textViewShouldInteractWithURLInRange(textView, URL, range);
  }

 private:
  ZuDocumentDefaultViewer& screen_;
};

}  // namespace

// The order matters: helpers first, then the document's direction and insert properties, then the
// receiver and the page builder, and only then refreshPages, which uses all of them. Each helper
// gets a reference to a screen that is still being built, so a helper's constructor can't count on
// members set further down.
ZuDocumentDefaultViewer::ZuDocumentDefaultViewer(CGRect frame, std::shared_ptr<ZuDocument> document, bool scrollable,
                                                 bool fullWidthImages, bool showImagesOnly, bool autoRefresh,
                                                 InsertProperties insertProperties, std::int32_t /*documentViewType*/,
                                                 const std::shared_ptr<UIViewController>& viewController,
                                                 std::shared_ptr<ZuDocumentManager> documentManager,
                                                 std::shared_ptr<ZuDocumentViewerStyle> documentViewerStyle)
    : UIView(frame),
      documentManager_(std::move(documentManager)),
      document_(std::move(document)),
      documentViewerStyle_(documentViewerStyle ? std::move(documentViewerStyle)
                                               : ZuDocumentViewerStyle::defaultStyle()),
      viewController_(viewController),
      frame_(frame),
      scrollable_(scrollable),
      fullWidthImages_(fullWidthImages),
      showImagesOnly_(showImagesOnly),
      autoRefresh_(autoRefresh) {
  // A missing document is replaced by an empty one, so the code below can use document_ without a
  // null check.
  if (!document_) document_ = std::make_shared<ZuDocument>("", "", "", 0, NSRunLoop::mainRunLoop()->wallNow(),
                                                           ZuDocument::Topics{});
  // Without a root object both managers stay null, so each later use in the constructor checks for
  // them first.
  auto root = ZuStatic::lokari();
  if (root) {
    folderDocumentManager_ = root->getFolderDocumentManager();
    folderDocumentObjectManager_ = root->getFolderDocumentObjectManager();
  }
  submission_ = std::make_shared<ZuDocumentFormSubmission>(
      document_, documentManager_, folderDocumentObjectManager_,
      [style = documentViewerStyle_] { return style ? style->historicDocumentId() : std::nullopt; });
  recordEditor_ = std::make_shared<ZuDocumentRecordEditor>(*this);
  validation_ = std::make_shared<ZuDocumentInputValidation>(*this);
  sender_ = std::make_shared<ZuDocumentAnswerSender>(*this);
  paging_ = std::make_shared<ZuDocumentTopicPaging>(*this);
  buttonTaps_ = std::make_shared<ZuDocumentButtonTaps>(*this);
  completionStates_ = std::make_shared<ZuDocumentScreenCompletionStates>(*this);
  textCommandValues_ = std::make_shared<ZuDocumentTextCommandValues>(*this);
  barButtons_ = std::make_shared<ZuDocumentBarButtons>(*this);
  inputPickers_ = std::make_shared<ZuDocumentInputPickers>(*this);
  stripHeader_ = std::make_shared<ZuDocumentTopicStripHeader>(*this);
  media_ = std::make_shared<ZuDocumentScreenMedia>(*this, root ? root->getFileManager() : nullptr);
  linkTaps_ = std::make_shared<ZuDocumentLinkTaps>(*this);
  if (folderDocumentObjectManager_) {
    searchItemSource_ = std::make_shared<ZuFolderDocumentObjectSearchItemSource>(folderDocumentObjectManager_);
  }
  if (ZuVapraSettings::hasDocumentAutocompleteControl()) {
    documentAutocompleteControl_ = ZuDocumentAutocompleteControl::defaultControl();
  }
  // Direction 1 makes refreshPages treat the document as an input document. A read-only style
  // overrides the document's own direction with 2, so such a screen gets no input setup even when
  // the document asks for it.
  documentTypeDirection_ = document_->documentTypeDirection();
  // These property codes are gathered once here. Later edits are checked against them, so that a
  // change no expression depends on costs no new layout.
  visibilityExpressionCodes_ = ZuDocumentManager::getAvailableVisibilityExpressions(*document_);
  if (documentViewerStyle_->isReadOnly()) documentTypeDirection_ = 2;
  if (documentViewerStyle_->historicDocumentId()) {
    document_->setHistoricDocumentId(*documentViewerStyle_->historicDocumentId());
  }
  setCurrentDocumentType(document_->documentTypeCode());
  setInsertProperties(insertProperties);
  ZuVapraStateManager::resetDocumentActionButtonState();
  // This runs for a document the person has not opened before. The document is marked as opened
  // before the folder's read counts are updated and the menu is told to refresh, so both act on a
  // document that already bears the mark.
  if (!document_->documentUserOpened()) {
    if (folderDocumentManager_) {
      folderDocumentManager_->addRegisterItemReadToQueue(
          std::make_shared<ZuFolderItem>(document_->folderDocumentId(), NSRunLoop::mainRunLoop()->wallNow(), 0));
    }
    if (documentManager_) {
      documentManager_->setUserOpenedForDocument(document_);
    } else {
      document_->setUserOpened();
    }
    if (folderDocumentManager_) {
      folderDocumentManager_->updateFolderInfoReadCountsWithReadDocumentFolderId(document_->documentFolderId());
    }
    NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo("refreshMenu", nullptr);
  }
  setBackgroundColor(documentViewerStyle_->backgroundColor());
  // The receiver stands in for the screen as observer, button target and input delegate. It has to
  // exist before the observers are registered and before the pages are built, since inputDelegate
  // hands it out.
  receiver_ = std::make_shared<ZuDocumentScreenReceiver>(*this);
  pageBuilder_ = std::make_shared<ZuDocumentPageBuilder>(*this);
  auto center = NSNotificationCenter::defaultCenter();
  center->addObserverSelectorNameObject(receiver_, &ZuDocumentScreenReceiver::signatureStarted,
                                        "SignatureDrawingStarted");
  center->addObserverSelectorNameObject(receiver_, &ZuDocumentScreenReceiver::signatureFinished,
                                        "SignatureDrawingFinished");
  if (root && root->getMapLibraryManager()) {
    root->getMapLibraryManager()->logTraceWithCodeSourceTextType(
        document_->documentFolderId() + "." + document_->documentCode(), "Document", "View", 4);
  }
  refreshPages(false);
  const std::string recordId = documentViewerStyle_->folderDocumentObjectId();
  if (!recordId.empty() || documentViewerStyle_->isUserPropertySheet()) {
    // Its replies need the screen's owner, which holds it only once this returns.
    NSRunLoop::mainRunLoop()->performAfterDelay<ZuDocumentScreenReceiver>(
        receiver_, ZuDuration::zero(),
        [recordId](ZuDocumentScreenReceiver& receiver) { receiver.setFolderDocumentObjectId(recordId); });
  }
}

// The timer's block holds the screen weakly, so a late firing would do nothing, but the timer
// itself is stopped here as well.
ZuDocumentDefaultViewer::~ZuDocumentDefaultViewer() {
  if (setElementVisibilitiesTimer_) setElementVisibilitiesTimer_->invalidate();
}

std::optional<std::string> ZuDocumentDefaultViewer::currentDocumentType() {
  return NSUserDefaults::standardUserDefaults()->stringForKey(kCurrentDocumentTypeKey);
}

// The type lives in the user defaults and not in the screen, under one key for the whole app. The
// screen built last therefore decides what currentDocumentType returns.
void ZuDocumentDefaultViewer::setCurrentDocumentType(const std::string& documentTypeCode) {
  NSUserDefaults::standardUserDefaults()->setObjectForKey(documentTypeCode, kCurrentDocumentTypeKey);
}

// --- Pages -------------------------------------------------------------------

void ZuDocumentDefaultViewer::setFrame(CGRect frame) {
  // Read before the base class takes the new frame, because height() reports the new value
  // afterwards.
  const CGFloat before = height();
  UIView::setFrame(frame);
  // Only a screen that filled its room follows it: an empty document
  // collapses the screen while it builds.
  const CGFloat grown = frame.height() - frame_.height();
  // Growth is passed on when the screen scrolls, has pages and stood at its recorded height to
  // within 0.01. For example, with a recorded height of 480 and a new one of 568, grown is 88 and
  // the page row and each page become 88 taller. If the screen had collapsed to 0 before, the
  // difference from 480 fails the test and the pages keep their size.
  if (!scrollable_ || !topicViewer_ || std::abs(before - frame_.height()) >= 0.01 || frame.height() <= 0 ||
      std::abs(grown) < 0.01) {
    return;
  }
  // The recorded height moves along, so the next change is measured from here and not from the
  // height at construction.
  frame_.size.height = frame.height();
  if (loadingView_) loadingView_->setHeight(loadingView_->height() + grown);
  topicViewer_->setHeight(topicViewer_->height() + grown);
  for (const auto& pair : topicsAndTopicViews_) {
    pair.view->setHeight(pair.view->height() + grown);
    // With a background, the pair's view is the background and the page inside has to grow as
    // well. Without one both are the same view, and the check keeps it from growing twice.
    if (auto page = pageViewOf(pair.view); page && page != pair.view) page->setHeight(page->height() + grown);
  }
  // The route button keeps its place above the bottom.
  if (kmlRouteButton_) kmlRouteButton_->setOriginY(kmlRouteButton_->originY() + grown);
  setElementVisibilities();
}

// Tears the pages down and builds them again. With refresh set, the answer store is kept where it
// still fits; without it, the store is opened anew. The steps depend on each other: editing ends
// before the fields lose their delegates, the store opens before the topics are sorted, and the
// layout comes after the last page is built.
void ZuDocumentDefaultViewer::refreshPages(bool refresh) {
  // Text being typed is the person's answer: the field's own end of editing
  // stores it before its page goes, and the new page's field shows it.
  auto typed = ZuDocumentTypedText::typedTextInputInView(*this);
  endEditing(true);
  // The text is read while its field still exists; showInView puts it into the new page's field at
  // the end.
  if (typed) typed->readText();
  // The old pages' fields must not write into the answers of the new ones.
  deactivateChildViewsWithSubviews(subviews());
  if (refresh) resetForRefresh(true);
  imagesLoading_ = false;
  media_->resetForBuild();
  topicCount_ = 0;
  topicIndex_ = 0;
  paging_->removeBackSteps();
  topics_.clear();
  topicsAndTopicViews_.clear();
  topicSubviews_.clear();
  completionStates_->removeHeaderCompletionStateViews();
  pageBuilder_->resetForBuild();
  routeKML_.clear();
  kmlRouteButton_.reset();
  stripHeader_->resetForBuild();

  auto hostScreen = host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  // Remembered for layoutPage, which starts the top area 20 points lower when no navigation bar is
  // shown.
  viewControllerHasNavigationBar_ = navigation && !navigation->isNavigationBarHidden();
  // The toolkit has no tab bar controller for a host to sit in.
  viewControllerHasTabBar_ = false;

  const std::string& storeIdentifier = documentViewerStyle_->answerStoreIdentifier();
  const std::string& recordId = documentViewerStyle_->folderDocumentObjectId();
  auto openAnswerStore = [&] {
    // The store fits if document, record and store identifier all match. A missing identifier
    // counts as equal to an empty one, because the style gives an empty string where the store
    // holds no value.
    const bool kept = answerStore_ && answerStore_->folderDocumentId() == document_->folderDocumentId() &&
                      answerStore_->folderDocumentObjectId().value_or("") == recordId &&
                      answerStore_->answerStoreIdentifier().value_or("") == storeIdentifier;
    if (refresh && kept) return answerStore_;
    auto store = ZuDocumentAnswerStore::answerStoreWithFolderDocumentIdFolderDocumentObjectIdAnswerStoreIdentifierDocumentManager(
        document_->folderDocumentId(), recordId.empty() ? std::nullopt : std::optional<std::string>(recordId),
        storeIdentifier.empty() ? std::nullopt : std::optional<std::string>(storeIdentifier), documentManager_);
    // A record's values are read into the answers of the document shown.
    store->setDocument(document_);
    return store;
  };
  if (documentTypeDirection_ == 1) {
    isInputDocument_ = true;
    inputCount_ = 1;
    answerStore_ = openAnswerStore();
    // A form that creates a new object, or one that must not use the cache, starts without old
    // answers. A rebuild skips this, or it would wipe what the person has entered since the screen
    // opened.
    if (!refresh && (documentViewerStyle_->createObjectOnSave() || documentViewerStyle_->disableCache())) {
      answerStore_->removeAllAnswers();
    }
    userDefaultsDocument_ = ZuDocumentManager::getUserDefaultsDocument();
  } else if (!storeIdentifier.empty() || !recordId.empty()) {
    answerStore_ = openAnswerStore();
  } else {
    // Such a document has no store at all. The accessors then return empty lists, and visibility
    // is judged against no answers.
    answerStore_.reset();
  }

  // The loop walks a copy, since each removal changes the list of subviews.
  const auto children = subviews();
  for (const auto& child : children) child->removeFromSuperview();

  // Has to follow the opening of the store, because the persist codes found among the topics are
  // handed to it.
  setTopicsAndConfigurationValues();
  topicCount_ = static_cast<std::int32_t>(topics_.size());

  loadingView_ = ZuLoadingView::loadingViewWithFrame({0, 0, width(), height()});
  loadingView_->setHidden(true);
  addSubview(loadingView_);

  const CGFloat W = pageWidth();
  const CGFloat H = pageHeight();
  // The row is one page width per topic: three topics at a width of 320 give 960.
  // setTopicVisibilities narrows it later to the pages that are shown.
  topicViewer_ = std::make_shared<UIView>(CGRect{originX(), 0, W * topicCount_, H});
  addSubview(topicViewer_);

  const std::int32_t headerViewMode = document_->documentTypeTopicHeaderViewMode();
  if (topicCount_ > 1 && scrollable_) {
    // Paging by strip or drag is set up for several topics on a scrolling screen. Header mode 0
    // adds the slider, while modes 3 and 4 go without the drag recognizer.
    multiTopics_ = true;
    if (headerViewMode == 0) stripHeader_->setTopicSlider();
    // Input buttons (3) or nothing at all (4) page such documents.
    if (hostScreen && headerViewMode != 3 && headerViewMode != 4) {
      paging_->attachDragRecognizerToView(*hostScreen->view());
    }
  }

  for (std::size_t n = 0; n < topics_.size(); ++n) {
    const auto& topic = topics_[n];
    bool hasTopicBackground = false;
    // Counts from 1 and is raised before the builder makes the page, while n, which the builder
    // gets as an argument, counts from 0.
    topicIndex_ += 1;
    inputLeftLabelWidth_ = pageBuilder_->getInputLeftLabelWidthForTopic(*topic);
    auto background = pageBuilder_->getBackgroundViewForTopicTopicCount(*topic, static_cast<std::int32_t>(n));
    float inset = 0;
    if (background) {
      // The tag is what pageViewOf uses to tell a background from a plain page. It is set on every
      // device, but the inset of 60 applies on a tablet only.
      background->setTag(kTopicBackgroundTag);
      if (ZuDocumentIdiom::isTablet()) {
        inset = 60;
        hasTopicBackground = true;
      }
    }
    pageBuilder_->beginPageWithTopicBackground(hasTopicBackground);
    auto page = pageBuilder_->getTopicViewForTopicTopicCountPaddingBackgroundViewAvailable(
        *topic, static_cast<std::int32_t>(n), inset, background != nullptr);
    auto body = ZuScrollView::scrollViewWithFrame({0, 0, page->width(), page->height()});
    std::vector<std::shared_ptr<ZuDocumentLink>> links;
    for (const auto& link : topic->documentLinks()) {
      // A link without a target document or without a name is left out here, so it doesn't count
      // as content in the test for an empty document either.
      if (link && !link->folderDocumentId().empty() && !link->documentLinkName().empty()) links.push_back(link);
    }
    // A single topic with neither elements nor links leaves nothing to show: the screen shrinks to
    // zero size and the build ends here, before any layout or bar buttons. With two or more topics
    // an empty one still gets its page, which keeps the row and the lists in step.
    if (topic->documentElements().empty() && links.empty() && topicCount_ < 2) {
      setFrame({originX(), originY(), 0, 0});
      return;
    }
    // The body goes in before anything the builder adds, because bodyOf looks for it as the first
    // subview.
    page->addSubview(body);
    pageBuilder_->addElementsToViewElements(page, topic->documentElements());
    pageBuilder_->endPageElements();
    if (!links.empty()) pageBuilder_->addLinksToViewLinks(*page, std::move(links));
    if (documentViewerStyle_->fileSharingFolderCount() > 0 || documentViewerStyle_->fileSharingFileCount() > 0) {
      pageBuilder_->addFileSharingButtonToView(*page);
    }
    if (isInputDocument_ && headerViewMode == 3) pageBuilder_->addInputButtonsToView(*page);
    if (background) {
      background->addSubview(page);
      topicViewer_->addSubview(background);
      topicsAndTopicViews_.push_back({topic, background});
    } else {
      topicViewer_->addSubview(page);
      topicsAndTopicViews_.push_back({topic, page});
    }
    // Added once per pass, just like the pair above. Visibility and layout use the same index for
    // both lists, so a page must not be added to one without the other.
    topicSubviews_.push_back(pageBuilder_->takePageUnits());
  }

  topicViewer_->setFrame({topicViewer_->originX(), topicViewer_->originY(), topicViewer_->width(), H});
  setFrame({originX(), originY(), W, H});
  paging_->updateStripLimits();
  // Sets the caller's properties again for their side effect: this runs setElementVisibilities,
  // which gives the new pages their first layout.
  updateInsertProperties(insertProperties_.callerInsertProperties());
  // Waits for that layout, since the units are placed in their pages there and the field must be
  // in the view tree to be found.
  if (typed) typed->showInView(*this);
  if (!routeKML_.empty()) addKMLRouteButtonToView(*this);
  barButtons_->setBarButtonItems();
}

void ZuDocumentDefaultViewer::addKMLRouteButtonToView(UIView& view) {
  // Without the route map in the app there is nothing for the button to open.
  if (!ZuAppServices::installed()) return;
  // The button is placed by the visible height and not by the frame. With a visible height of 460,
  // its top edge lies at 385.
  auto button = std::make_shared<ZuFAB>(CGRect{view.width() - 75, getViewHeight() - 75.0, ZuFAB::kSide, ZuFAB::kSide},
                                        documentViewerStyle_->tintColor(), 0);
  button->addTargetActionForControlEvents(receiver_, &ZuDocumentScreenReceiver::toKMLRoute,
                                          UIControlEventTouchUpInside);
  button->setAccessibilityLabel("Route");
  view.addSubview(button);
  // Each page's end scrolls clear of the button, whichever page is in view.
  for (const auto& pair : topicsAndTopicViews_) {
    auto page = pageViewOf(pair.view);
    auto body = bodyOf(page);
    if (!body) continue;
    // The body's lower edge is converted to the coordinates of the button's parent, so that the
    // two can be compared. The margin is the distance from the button's lower edge to that of the
    // body.
    const CGFloat bottom = page->convertRectToView(body->frame(), &view).maxY();
    ZuFAB::makeRoomBelowContentOfScrollViewWithBottomMargin(*body, bottom - button->frame().maxY());
  }
  kmlRouteButton_ = std::move(button);
}

// Takes 20 points, the header, 44 for a visible navigation bar and 44 for several topics off the
// recorded height. A height of 568 with a bar, three topics and no header gives 568 - 20 - 44 - 44
// = 460. The result doesn't fall below 0.
std::int32_t ZuDocumentDefaultViewer::getViewHeight() const {
  auto height = static_cast<std::int32_t>(frame_.height() - 20);
  if (headerViewHeight_ > 0) height -= headerViewHeight_;
  auto hostScreen = host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  if (navigation && !navigation->isNavigationBarHidden()) height -= 44;
  if (topicCount_ > 1) height -= 44;
  return std::max(height, 0);
}

void ZuDocumentDefaultViewer::openUrl(const std::string& url) {
  auto application = UIApplication::sharedApplication();
  if (application->canOpenURL(url)) application->openURL(url);
}

bool ZuDocumentDefaultViewer::textViewShouldInteractWithURLInRange(UITextView&, const std::string& URL, NSRange) {
  // Only what a web page can show opens in the app.
  const std::string scheme = NSString::lowercaseString(URL.substr(0, URL.find(':')));
  auto hostScreen = host();
  // Returning true leaves the link to the text view, as for a mailto link or a screen without a
  // navigation controller. The scheme was lowercased, so HTTPS matches too. False means that the
  // tap has been dealt with here.
  if ((scheme != "http" && scheme != "https") || !hostScreen || !hostScreen->navigationController()) return true;
  media_->openWebViewerWithUrl(URL);
  return false;
}

void ZuDocumentDefaultViewer::toKMLRoute() {
  auto navigation = host() ? host()->navigationController() : nullptr;
  auto services = ZuAppServices::installed();
  if (!navigation || !services) return;
  // The app's services may decline to make a route screen, in which case nothing is pushed.
  if (auto route = services->makeRouteScreen(routeKML_, document_, documentViewerStyle_))
    navigation->pushViewControllerAnimated(route, true);
}

// Sorts the topics by type, ignoring case. Map topics are dropped, config topics yield persist
// codes, list topics yield the route, and the rest become pages in document order. topics_ must be
// empty on entry, as this function appends to it.
void ZuDocumentDefaultViewer::setTopicsAndConfigurationValues() {
  std::vector<std::string> persistCodes;
  for (const auto& topic : document_->documentTopics()) {
    if (!topic) continue;
    const std::string type = NSString::lowercaseString(topic->documentTopicTypeCode());
    if (type == "map") continue;
    if (type == "config") {
      for (const auto& element : topic->documentElements()) {
        if (!element || element->documentElementType() != ZuDocumentElementKind::kConfiguration) continue;
        for (const auto& property : element->documentProperties()) {
          if (property && property->documentPropertyCode() == "Persist") {
            persistCodes.push_back(property->documentPropertyValue());
            // One persist code is taken per element: the first match ends the search through its
            // properties, and the next element is still looked at.
            break;
          }
        }
      }
      continue;
    }
    if (type == "list") {
      for (const auto& element : topic->documentElements()) {
        if (!element || element->documentElementType() != ZuDocumentElementKind::kConfiguration) continue;
        for (const auto& property : element->documentProperties()) {
          if (property && property->documentPropertyCode() == "RouteKML") {
            routeKML_ = property->documentPropertyValue();
            break;
          }
        }
        // An empty route doesn't end the search, so a later element of the same topic can still
        // supply one.
        if (!routeKML_.empty()) break;
      }
      continue;
    }
    topics_.push_back(topic);
  }
  if (answerStore_) answerStore_->setDocumentConfigPersistCodes(std::move(persistCodes));
}

std::weak_ptr<ZuDocumentInputDelegate> ZuDocumentDefaultViewer::inputDelegate() const { return receiver_; }

void ZuDocumentDefaultViewer::presentModalViewController(const std::shared_ptr<UIViewController>& controller) {
  auto host = this->host();
  if (!host) return;
  // Set before the presentation starts, because viewWillDisappear reads it to tell being covered
  // from being left. viewWillAppear clears it again.
  showingModalViewController_ = true;
  host->presentViewControllerAnimatedCompletion(controller, true, nullptr);
}

ZuDocumentAnswerStore::Handler ZuDocumentDefaultViewer::activeInputListPosition() const {
  return pageBuilder_->activeInputListPosition();
}

// --- Reset ---------------------------------------------------------------------

void ZuDocumentDefaultViewer::reset() { resetForRefresh(false); }

// Removes the units and pages. On a refresh the remaining subviews stay for now, since
// refreshPages removes them itself once the store is open. A full reset also resets the topics,
// deactivates the bodies and empties the screen.
void ZuDocumentDefaultViewer::resetViewsForRefresh(bool refresh) {
  for (const auto& units : topicSubviews_) {
    for (const auto& unit : units) {
      unit->reset();
      unit->removeFromSuperview();
    }
  }
  topicSubviews_.clear();
  pageBuilder_->resetUnits();
  if (!refresh) {
    for (const auto& pair : topicsAndTopicViews_) {
      if (pair.topic) pair.topic->reset();
      if (auto body = bodyOf(pageViewOf(pair.view))) {
        if (auto scroll = std::dynamic_pointer_cast<ZuScrollView>(body)) scroll->deactivate();
        body->removeFromSuperview();
      }
    }
  }
  topicsAndTopicViews_.clear();
  if (topicViewer_) topicViewer_->removeFromSuperview();
  topicViewer_.reset();
  stripHeader_->removeBullets();
  if (!refresh) {
    const auto children = subviews();
    for (const auto& child : children) child->removeFromSuperview();
  }
}

// With refresh set, this clears what belongs to the old pages. Without it, the screen also lets go
// of its document, store, managers and host and stops observing, after which it is not meant to
// build pages again.
void ZuDocumentDefaultViewer::resetForRefresh(bool refresh) {
  resetViewsForRefresh(refresh);
  // A rebuild keeps the store: its queued edits and its mark of unsaved
  // changes are the person's.
  if (!refresh) {
    // A store still writing finishes its queue on its own and then goes.
    if (answerStore_ && !answerStore_->isSaving()) answerStore_->reset();
    answerStore_.reset();
    documentAutocompleteControl_.reset();
    for (const auto& topic : topics_) topic->reset();
    topics_.clear();
    if (document_) document_->reset();
    document_.reset();
    media_->reset();
    documentManager_.reset();
    folderDocumentManager_.reset();
    folderDocumentObjectManager_.reset();
    searchItemSource_.reset();
    // The default style takes the place of the old one instead of null, because the style is used
    // without a null check throughout the screen.
    documentViewerStyle_ = ZuDocumentViewerStyle::defaultStyle();
    userDefaultsDocument_.reset();
    stripHeader_->removeSlider();
    viewController_.reset();
    paging_->detachDragRecognizer();
    recordEditor_->reset();
    if (receiver_) NSNotificationCenter::defaultCenter()->removeObserver(receiver_.get());
  }
  loadingView_.reset();
  routeKML_.clear();
  paging_->removeBackSteps();
  onUpdatedHeight_ = nullptr;
  // A delayed pass requested for the old pages must not fire once they are gone.
  if (setElementVisibilitiesTimer_) setElementVisibilitiesTimer_->invalidate();
  setElementVisibilitiesTimer_.reset();
}

void ZuDocumentDefaultViewer::viewWillAppear() {
  showingModalViewController_ = false;
  barButtons_->setBarButtonItems();
}

void ZuDocumentDefaultViewer::viewWillDisappear() {
  // Videos pause in every case, even when the screen is merely covered and keeps everything else.
  media_->pauseVideos(true);
  // Covered by a screen of its own or by one over its host, the screen
  // comes back as it was: its fields, its observers and its answers stay.
  if (showingModalViewController_ || !isHostLeaving()) return;
  deactivateChildViewsWithSubviews(subviews());
  if (receiver_) NSNotificationCenter::defaultCenter()->removeObserver(receiver_.get());
  answerStore_.reset();
}

bool ZuDocumentDefaultViewer::isHostLeaving() const {
  auto hostScreen = host();
  // Popped or dismissed, a host has left its container and shows nothing
  // over itself; a push or a presentation over it, or another tab, leaves it
  // in its container.
  return !hostScreen || (!hostScreen->parentViewController() && !hostScreen->presentedViewController());
}

// Walks the whole view tree and cuts the text fields off from their delegates, so that a field on
// its way out can't report an edit. It does nothing while a modal screen covers this one, because
// the fields will be used again.
void ZuDocumentDefaultViewer::deactivateChildViewsWithSubviews(const std::vector<std::shared_ptr<UIView>>& views) {
  if (showingModalViewController_) return;
  for (const auto& view : views) {
    if (auto scroll = std::dynamic_pointer_cast<ZuScrollView>(view)) {
      scroll->deactivate();
    } else if (auto field = std::dynamic_pointer_cast<TextFieldValidator>(view)) {
      field->setDelegate({});
    } else if (auto validated = std::dynamic_pointer_cast<TextViewValidator>(view)) {
      validated->setDelegate({});
    } else if (auto text = std::dynamic_pointer_cast<UITextView>(view)) {
      text->setDelegate({});
    }
    deactivateChildViewsWithSubviews(view->subviews());
  }
}

// --- Accessors -----------------------------------------------------------------

void ZuDocumentDefaultViewer::setOnUpdatedHeight(OnUpdatedHeight onUpdatedHeight) {
  onUpdatedHeight_ = std::move(onUpdatedHeight);
  // A listener hears the current height at once, so one that is set after the first layout doesn't
  // miss it.
  if (onUpdatedHeight_) onUpdatedHeight_(height());
}

// Unlike answers(), which gives the stored list, this asks the store for the answers to be sent
// and passes the insert properties along. Both return an empty list without a store.
ZuDocumentDefaultViewer::Answers ZuDocumentDefaultViewer::getInputAnswers() const {
  return answerStore_ ? answerStore_->getAnswersToSendWithInsertProperties(insertProperties()) : Answers{};
}

ZuDocumentDefaultViewer::Answers ZuDocumentDefaultViewer::answers() const {
  return answerStore_ ? answerStore_->getAnswers() : Answers{};
}

void ZuDocumentDefaultViewer::setScrollViewScrollingEnabled(bool enabled) {
  for (const auto& pair : topicsAndTopicViews_) {
    if (auto scroll = std::dynamic_pointer_cast<ZuScrollView>(bodyOf(pageViewOf(pair.view)))) {
      scroll->setScrollEnabled(enabled);
    }
  }
}

// The position counts all built pages, hidden ones included, so it can differ from the place of a
// page in the visible row. A position past the end gives null.
std::shared_ptr<UIView> ZuDocumentDefaultViewer::pageViewAt(std::size_t position) const {
  return position < topicsAndTopicViews_.size() ? pageViewOf(topicsAndTopicViews_[position].view) : nullptr;
}

// --- Visibility ------------------------------------------------------------------

bool ZuDocumentDefaultViewer::expressionsHold(const std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>& expressions,
                                              const Answers& answers) const {
  // No expressions means no condition, so the unit or topic shows. Otherwise all of them have to
  // hold.
  if (expressions.empty()) return true;
  return ZuExpressionAnd::expressionWithExpressionList(expressions)
      ->executeWithInsertPropertiesDocumentElementInputAnswers(insertProperties(), answers);
}

bool ZuDocumentDefaultViewer::getTopicHasVisibleInputProperties(const Units& units, const Answers& answers) const {
  for (const auto& unit : units) {
    if (unit->displayMode() == ZuDocumentTopicSubview::kHidden) continue;
    if (auto container = std::dynamic_pointer_cast<ZuDocumentContainerSubview>(unit)) {
      // A container judges its own columns, so it needs the current answers and insert properties
      // before it is asked.
      container->setAnswerStoreInsertProperties(answerStore_, insertProperties());
      if (container->hasVisibleInputProperties()) return true;
    } else if (unit->elementType() == ZuDocumentElementKind::kInputProperty &&
               expressionsHold(unit->visibilityExpressions(), answers)) {
      return true;
    }
  }
  return false;
}

bool ZuDocumentDefaultViewer::isTopicShown(const ZuDocumentTopic& topic, const Units& units,
                                           const Answers& answers) const {
  // The topic's own expressions come first. Whether the page holds a visible input matters just
  // for topics that carry the expression for active inputs.
  if (!expressionsHold(topic.visibilityExpressions(), answers)) return false;
  return !topic.hasTopicHasActiveInputPropertiesVisibilityExpression() ||
         getTopicHasVisibleInputProperties(units, answers);
}

bool ZuDocumentDefaultViewer::shouldSetElementVisibilitiesWithPropertyCode(const std::string& propertyCode) const {
  // A changed property calls for a new layout if an expression uses it. With a completion mode
  // other than 0 any change does, as the completion states may differ.
  return visibilityExpressionCodes_.count(propertyCode) > 0 || (document_ && document_->documentTypeCompletionMode() != 0);
}

void ZuDocumentDefaultViewer::setElementVisibilitiesWithPropertyCodeForceRefresh(const std::string& propertyCode,
                                                                                bool forceRefresh) {
  if (forceRefresh || shouldSetElementVisibilitiesWithPropertyCode(propertyCode)) setElementVisibilities();
}

void ZuDocumentDefaultViewer::setElementVisibilitiesAfterDelayWithPropertyCode(const std::string& propertyCode) {
  if (!shouldSetElementVisibilitiesWithPropertyCode(propertyCode)) return;
  // Each call restarts the wait, so quick edits share one layout. Changes at 0, 200 and 300 ms
  // lead to a single pass at about 700 ms.
  if (setElementVisibilitiesTimer_) setElementVisibilitiesTimer_->invalidate();
  // The timer must not keep the screen alive, so the block takes a weak pointer and does nothing
  // if the screen has gone.
  std::weak_ptr<UIView> weak = weak_from_this();
  setElementVisibilitiesTimer_ = NSTimer::scheduledTimerWithTimeIntervalRepeatsBlock(
      std::chrono::milliseconds(400), false, [weak](NSTimer&) {
        if (auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) self->setElementVisibilities();
      });
}

void ZuDocumentDefaultViewer::clearInputPropertyWithDocumentPropertyCode(const std::string& propertyCode) {
  for (const auto& units : topicSubviews_) {
    for (const auto& unit : units) unit->clearInputPropertyWithDocumentPropertyCode(propertyCode);
  }
}

// Takes all pages out of the row and puts the shown ones back without gaps. With three topics at a
// width of 320 and the second one hidden, the row becomes 640 wide and the third page moves to x =
// 320. Hidden pages stay in topicsAndTopicViews_, so they can return on a later pass.
void ZuDocumentDefaultViewer::setTopicVisibilities() {
  const Answers answers = this->answers();
  std::vector<std::shared_ptr<UIView>> shown;
  for (std::size_t a = 0; a < topicsAndTopicViews_.size(); ++a) {
    const auto& pair = topicsAndTopicViews_[a];
    if (isTopicShown(*pair.topic, topicSubviews_[a], answers)) shown.push_back(pair.view);
  }
  const auto pages = topicViewer_->subviews();
  for (const auto& page : pages) page->removeFromSuperview();
  currentTopicCount_ = static_cast<std::int32_t>(shown.size());
  const CGFloat W = pageWidth();
  topicViewer_->setWidth(W * currentTopicCount_);
  for (std::size_t k = 0; k < shown.size(); ++k) {
    shown[k]->setOriginX(W * static_cast<CGFloat>(k));
    topicViewer_->addSubview(shown[k]);
  }
  // Follows the new width and page count, so the limits match the pages now in the row.
  paging_->updateStripLimits();
  stripHeader_->setTopicBullets();
  stripHeader_->setTopicSlider();
}

void ZuDocumentDefaultViewer::setElementVisibilities() {
  // Nothing to lay out before the first page is built or after a reset. Callers such as the
  // delayed timer can rely on this check.
  if (topicSubviews_.empty() || !topicViewer_) return;
  setTopicVisibilities();
  const Answers answers = this->answers();
  // The old headers leave the list first, because layoutPage makes and registers a new one for
  // each page that needs it.
  completionStates_->removeHeaderCompletionStateViews();
  // Counts shown pages only: with the second of three topics hidden, the third is laid out with
  // index 1.
  std::int32_t visibleTopicIndex = 0;
  for (std::size_t a = 0; a < topicsAndTopicViews_.size(); ++a) {
    const auto& pair = topicsAndTopicViews_[a];
    if (!isTopicShown(*pair.topic, topicSubviews_[a], answers)) continue;
    layoutPage(pageViewOf(pair.view), topicSubviews_[a], answers, visibleTopicIndex++);
  }
  // Comes last, when the row holds its final pages and a waiting jump to a topic can find its
  // target.
  recordEditor_->goToPendingTopic();
}

// Sorts the visible units into top, body and footer, stacks each area from above, and then fits
// the three into the page. The units are reused from pass to pass, while the top and footer
// containers are made anew.
void ZuDocumentDefaultViewer::layoutPage(const std::shared_ptr<UIView>& pageView, const Units& units,
                                         const Answers& answers, std::int32_t visibleTopicIndex) {
  auto body = bodyOf(pageView);
  if (!body) return;
  // Saved because the content is taken out and its size changes below. It is put back once the
  // body has its new frame, so the person's place on the page is kept.
  const CGPoint offset = body->contentOffset();
  const CGFloat bodyWidth = body->width();

  std::array<Units, 3> areas;
  const bool holdsInput = std::any_of(units.begin(), units.end(), [](const auto& unit) {
    return unit->elementType() == ZuDocumentElementKind::kInputProperty;
  });
  // The completion header needs mode 2, an open record and at least one input on the page. The
  // check for a record also guards the dereference of its identifier below.
  if (document_->documentTypeCompletionMode() == 2 && recordEditor_->hasFolderDocumentObject() && holdsInput) {
    // A fresh header each pass: it opens the top area with the page's state.
    auto header = ZuDocumentCompletionStateHeader::completionStateSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
        {0, 0, bodyWidth, 0}, {}, folderDocumentObjectManager_, document_->folderDocumentId(),
        *recordEditor_->folderDocumentObjectId(), visibleTopicIndex, completionStates_->completionStateComputation());
    areas[0].push_back(header);
    completionStates_->addHeaderCompletionStateView(header);
  }
  for (const auto& unit : units) {
    if (unit->displayMode() == ZuDocumentTopicSubview::kHidden) continue;
    if (!expressionsHold(unit->visibilityExpressions(), answers)) continue;
    const std::int32_t location = unit->documentElementLocation();
    // The location is used as an array index, so a unit with a value outside 0 to 2 is left off
    // the page.
    if (location < 0 || location > 2) continue;
    if (auto container = std::dynamic_pointer_cast<ZuDocumentContainerSubview>(unit)) {
      // The columns are chosen and laid out before stacking, because the stacking below relies on
      // the container's final height.
      container->updateVisibleColumnsWithAnswerStoreInsertProperties(answerStore_, insertProperties());
      container->layoutColumns();
    }
    // A unit with an insert property value marks a place and isn't shown itself. If no text comes
    // back for it, the place stays empty and takes no room.
    if (unit->insertPropertyValue().empty()) {
      areas[static_cast<std::size_t>(location)].push_back(unit);
    } else if (auto value = textCommandValues_->getTopicSubviewForInsertPropertyValueMaxWidthDocumentElementLocation(
                   unit->insertPropertyValue(), static_cast<float>(unit->width()), location)) {
      // The values follow the answers: a fresh text in the place's stead.
      areas[static_cast<std::size_t>(location)].push_back(value);
    }
  }

  // The old top hangs on the page and has to be found by its tag. The comparison covers a page
  // that bears the tag itself. The old footer needs no such search, as it is a subview of the body
  // and goes with the rest.
  if (auto oldTop = pageView->viewWithTag(kTopAreaTag); oldTop && oldTop != pageView) oldTop->removeFromSuperview();
  const auto old = body->subviews();
  for (const auto& view : old) view->removeFromSuperview();

  auto top = std::make_shared<UIView>(CGRect{0, 0, bodyWidth, 0});
  top->setTag(kTopAreaTag);
  auto footer = std::make_shared<UIView>(CGRect{0, 0, bodyWidth, 0});
  const std::array<std::shared_ptr<UIView>, 3> containers = {top, body, footer};
  std::array<CGFloat, 3> heights{};
  for (std::size_t area = 0; area < 3; ++area) {
    CGFloat y = area == 0 && !viewControllerHasNavigationBar_ ? 20 : 0;
    const Units& list = areas[area];
    CGFloat reach = 0;
    for (std::size_t j = 0; j < list.size(); ++j) {
      const auto& unit = list[j];
      // A unit may ask for a lowest starting position. This can push it down and leave a gap, but
      // can't pull it up over the unit before.
      y = std::max(y, unit->minimumOriginY());
      if (unit->isFlatButton() && document_->documentTypeCompletionMode() != 0) unit->refreshCompletionState();
      unit->setOriginY(y);
      containers[area]->addSubview(unit);
      y += unit->height();
      // Tracks the lowest edge of any unit, since the space after a unit can be negative. A unit
      // 40 high at y = 0 followed by -5 leaves y at 35 but reach at 40; the top area then becomes
      // 40 high, while a body would count 35.
      reach = std::max(reach, y);
      // The space depends on the neighbour, so the next unit is passed along, or null after the
      // last one.
      y += unit->spaceAfter(j == 0, j + 1 < list.size() ? list[j + 1].get() : nullptr);
    }
    // The pinned top holds its units whole: the body scrolls under none of them.
    heights[area] = area == 0 ? std::max(y, reach) : y;
  }
  // An empty top or footer keeps height 0, so the 20 points of a page without a navigation bar
  // count only when the top holds something.
  if (!areas[0].empty()) top->setHeight(heights[0]);
  if (!areas[2].empty()) footer->setHeight(heights[2]);
  body->setContentSize({body->contentSize().width, heights[1]});

  const CGFloat T = top->height();
  const CGFloat F = footer->height();
  const CGFloat P = pageView->height();
  const CGFloat total = T + heights[1] + F;
  pageView->addSubview(top);
  // The body starts below the pinned top and takes the rest of the page.
  body->setFrame({body->originX(), T, body->width(), P - T});
  body->setContentOffset(offset);
  // If the content is too tall, the footer scrolls along after the last unit. With P = 400, T =
  // 50, a body of 300 and F = 60, the total is 410: the footer sits at 300 and the content is 360
  // high in a body of 350, so it scrolls by 10.
  if (total > P) {
    footer->setOriginY(heights[1]);
    body->setContentSize({body->contentSize().width, heights[1] + F});
  } else {
    // Otherwise the footer rests on the page's lower edge, given in the body's coordinates, hence
    // the subtraction of T. With P = 400, T = 50, F = 60 and a body of 200, it sits at 290, which
    // is 340 on the page, and ends at 400.
    footer->setOriginY(P - F - T);
    body->setContentSize({body->contentSize().width, body->height()});
  }
  body->addSubview(footer);

  stripHeader_->placeBulletsAboveFooterAt(P - F);

  // A screen that doesn't scroll is embedded in something that does, so body, page, row and screen
  // all take the full content height, and the listener is told so that it can make room.
  if (!scrollable_) {
    body->setScrollEnabled(false);
    body->setHeight(total);
    pageView->setHeight(total);
    topicViewer_->setHeight(total);
    setHeight(total);
    if (onUpdatedHeight_) onUpdatedHeight_(total);
  }
}

// --- Navigation ----------------------------------------------------------------------

bool ZuDocumentDefaultViewer::navigationShouldPopOnBackButton() {
  // The last text typed has to reach the store before it is asked about unsaved or unwritten
  // answers.
  endEditing(true);
  // True lets the host go back, false keeps the screen. A back step inside the document is used up
  // first, so the host stays where it is until none is left.
  if (paging_->toBackStepOfCurrentTopic()) return false;
  // A form that creates its object on saving may be left without a question.
  if (documentViewerStyle_->createObjectOnSave()) return true;
  if (!recordEditor_->hasFolderDocumentObject()) {
    if (answerStore_ && (answerStore_->isSaving() || answerStore_->hasUnstoredAnswers())) {
      // Only a written edit may be kept or left behind: write the answers
      // the disk refused again, ask again once the writes are done, and
      // close if that says so.
      std::weak_ptr<UIView> weak = weak_from_this();
      answerStore_->writeUnstoredAnswersWithOnFinishedSaving([weak] {
        auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
        if (!self) return;
        if (self->answerStore_ && self->answerStore_->hasUnstoredAnswers()) {
          // The disk refused an answer again: leaving would drop it without
          // a word.
          ZuSupportFunctions::showAlertWithTitleAndText(
              "", ZuVapraSettings::localizedString("DVSetFolderDocumentObjectFailed"));
          return;
        }
        // The back tap was refused when the writes began, so the screen puts the question again
        // and closes itself if the answer is now yes. Asking again, rather than just closing,
        // still lets the alert for unsaved changes appear.
        if (self->navigationShouldPopOnBackButton()) self->sender().closeDocumentViewer();
      });
      return false;
    }
    // The alert needs unsaved changes as well as the setting that allows it. If either is missing,
    // the screen closes without asking.
    if (!answerStore_ || !answerStore_->hasUnsavedChanges() ||
        !ZuVapraSettings::documentsShouldShowUnsavedChangesAlert()) {
      return true;
    }
    sender_->showUnsavedAnswersAlert();
    return false;
  }
  // With a record open, the record editor decides whether the screen may close.
  return recordEditor_->navigationShouldPopWithFolderDocumentObject();
}

// --- Button elements ------------------------------------------------------------------

std::string ZuDocumentDefaultViewer::configValueOrAnswerWithCode(const std::string& code) const {
  // The document's configuration comes first, and the person's answer is used when that is empty.
  // With neither, the result is an empty string.
  std::string value = document_->getConfigDocumentPropertyValueWithDocumentPropertyCode(code);
  if (value.empty() && answerStore_) {
    if (auto answer = answerStore_->getAnswerWithPropertyTypeCode(code)) value = answer->getValueAsString().value_or("");
  }
  return value;
}

// --- Insert properties ---------------------------------------------------------------

void ZuDocumentDefaultViewer::setInsertProperties(const InsertProperties& insertProperties) {
  // The manager is passed as a plain pointer and may be null, as the screen can be built without
  // one.
  insertProperties_.setCallerInsertPropertiesWithDocumentManager(insertProperties, documentManager_.get());
}

// Expressions and inserted texts depend on these properties, so setting them is followed by a new
// layout. setInsertProperties alone doesn't do that, which is what the constructor needs before
// there are pages.
void ZuDocumentDefaultViewer::updateInsertProperties(const InsertProperties& insertProperties) {
  setInsertProperties(insertProperties);
  setElementVisibilities();
}

void ZuDocumentDefaultViewer::onRegisteredForPushNotifications() {
  // The caller's properties stay the same; setting them again lets the pages be judged anew after
  // the registration.
  updateInsertProperties(insertProperties_.callerInsertProperties());
}

void ZuDocumentDefaultViewer::onRequestedAuthorizationForLocationUpdates(bool granted) {
  // A grant lays the pages out again with the same caller properties. A refusal leaves them alone
  // and tells the person.
  if (granted) {
    updateInsertProperties(insertProperties_.callerInsertProperties());
  } else {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("DVLocationServicesAccessDenied"));
  }
}

std::string ZuDocumentDefaultViewer::getTranslatedElementTextFromTextWithCommands(const std::string& text) const {
  // The false asks for no payment amount while the text is translated.
  return textCommandValues_->getTranslatedElementTextFromTextWithCommandsGetPaymentAmount(text, false);
}

bool ZuDocumentDefaultViewer::webViewWebMode() const { return barButtons_->webViewWebMode(); }

// --- Files, links and media -----------------------------------------------------

std::shared_ptr<ZuFileManager> ZuDocumentDefaultViewer::fileManager() const { return media_->fileManager(); }

// This and the calls below go straight to the media helper, which keeps the state for files,
// links, images and videos. The helper is created before the first build and stays for the
// screen's lifetime, so units can call these while pages are being made.
void ZuDocumentDefaultViewer::loadFileInfoOnceWithFileId(const std::string& fileId) {
  media_->loadFileInfoOnceWithFileId(fileId);
}

void ZuDocumentDefaultViewer::addFileButtonWithFileInfoFileView(UIButton& button, std::shared_ptr<ZuFileInfo> info,
                                                                std::shared_ptr<ZuDocumentListFileView> fileView) {
  media_->addFileButtonWithFileInfoFileView(button, std::move(info), std::move(fileView));
}

void ZuDocumentDefaultViewer::loadGraphImageWithElementSizeOnDidLoadGraphImage(
    const ZuDocumentElement& element, CGSize size, OnDidLoadGraphImage onDidLoadGraphImage) {
  media_->loadGraphImageWithElementSizeOnDidLoadGraphImage(element, size, std::move(onDidLoadGraphImage));
}

void ZuDocumentDefaultViewer::addWebView(WKWebView& webView) { media_->addWebView(webView); }

void ZuDocumentDefaultViewer::addYouTubePlayerView(YTPlayerView& playerView) {
  media_->addYouTubePlayerView(playerView);
}

void ZuDocumentDefaultViewer::addVideoFileView(ZuDocumentVideoFileView& videoView) {
  media_->addVideoFileView(videoView);
}

void ZuDocumentDefaultViewer::addLinkButtonWithTarget(UIButton& button, std::string target) {
  media_->addLinkButtonWithTarget(button, std::move(target));
}

void ZuDocumentDefaultViewer::addZoomButtonWithImageData(UIButton& button, Bytes imageData) {
  media_->addZoomButtonWithImageData(button, std::move(imageData));
}

void ZuDocumentDefaultViewer::playAdvertisement() { media_->playVideo(); }

// Passes false, where viewWillDisappear passes true, so the helper can tell a pause asked for from
// outside from one caused by the screen going out of view.
void ZuDocumentDefaultViewer::pauseAdvertisement() { media_->pauseVideos(false); }

bool ZuDocumentDefaultViewer::hasVideoFile() const { return media_->hasVideoFile(); }

bool ZuDocumentDefaultViewer::viewingDocument() const { return media_->viewingDocument(); }
