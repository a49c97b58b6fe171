#include "documents/screen/ZuDocumentDefaultViewer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVapraDocumentActionButtonState.h"
#include "app/ZuVapraStateManager.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderItem.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentCompletionStateCalculator.h"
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
#include "documents/screen/ZuDocumentBarButtons.h"
#include "documents/screen/ZuDocumentButtonAction.h"
#include "documents/screen/ZuDocumentButtonActionTable.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/ZuDocumentContainerSubview.h"
#include "documents/screen/ZuDocumentDateInputUnit.h"
#include "documents/screen/ZuDocumentElementImageListView.h"
#include "documents/screen/ZuDocumentElementUnit.h"
#include "documents/screen/ZuDocumentFileSharingView.h"
#include "documents/screen/ZuDocumentImagePicker.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/ZuDocumentInputListSubview.h"
#include "documents/screen/ZuDocumentInputPickers.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/ZuDocumentLinksTable.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentScreenHost.h"
#include "documents/screen/ZuDocumentScreenMedia.h"
#include "documents/screen/ZuDocumentScreenReceiver.h"
#include "documents/screen/ZuDocumentTextCommandValues.h"
#include "documents/screen/ZuDocumentTopicStripHeader.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/ZuFolderDocumentObjectSearchItemSource.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "documents/screen/internal/ZuDocumentInsertPropertyText.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPanGestureRecognizer.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "records/ZuCompletionState.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuDropdownNotification.h"
#include "ui/ZuFAB.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuPickerViewPopup.h"
#include "ui/ZuScrollView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr const char* kCurrentDocumentTypeKey = "CURRENT_DOCUMENT_TYPE";
constexpr double kPageAnimation = 0.35;

void showOutboxFailed() {
  ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("DVInputDocumentOutboxFailed"));
}

std::string lowercased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The page view inside a pair's view: the view itself, or the second
// subview of a background view.
std::shared_ptr<UIView> pageViewOf(const std::shared_ptr<UIView>& view) {
  if (view && view->tag() == ZuDocumentDefaultViewer::kTopicBackgroundTag) {
    return view->subviews().size() > 1 ? view->subviews()[1] : nullptr;
  }
  return view;
}

std::shared_ptr<UIScrollView> bodyOf(const std::shared_ptr<UIView>& pageView) {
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
  if (!document_) document_ = std::make_shared<ZuDocument>("", "", "", 0, NSRunLoop::mainRunLoop()->wallNow(),
                                                           ZuDocument::Topics{});
  auto root = ZuStatic::lokari();
  if (root) {
    folderDocumentManager_ = root->getFolderDocumentManager();
    folderDocumentObjectManager_ = root->getFolderDocumentObjectManager();
  }
  submission_ = std::make_shared<ZuDocumentFormSubmission>(
      document_, documentManager_, folderDocumentObjectManager_,
      [style = documentViewerStyle_] { return style ? style->historicDocumentId() : std::nullopt; });
  recordEditor_ = std::make_shared<ZuDocumentRecordEditor>(*this);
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
  documentTypeDirection_ = document_->documentTypeDirection();
  visibilityExpressionCodes_ = ZuDocumentManager::getAvailableVisibilityExpressions(*document_);
  if (documentViewerStyle_->isReadOnly()) documentTypeDirection_ = 2;
  if (documentViewerStyle_->historicDocumentId()) {
    document_->setHistoricDocumentId(*documentViewerStyle_->historicDocumentId());
  }
  setCurrentDocumentType(document_->documentTypeCode());
  setInsertProperties(insertProperties);
  ZuVapraStateManager::resetDocumentActionButtonState();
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

ZuDocumentDefaultViewer::~ZuDocumentDefaultViewer() {
  if (setElementVisibilitiesTimer_) setElementVisibilitiesTimer_->invalidate();
}

std::optional<std::string> ZuDocumentDefaultViewer::currentDocumentType() {
  return NSUserDefaults::standardUserDefaults()->stringForKey(kCurrentDocumentTypeKey);
}

void ZuDocumentDefaultViewer::setCurrentDocumentType(const std::string& documentTypeCode) {
  NSUserDefaults::standardUserDefaults()->setObjectForKey(documentTypeCode, kCurrentDocumentTypeKey);
}

// --- Pages -------------------------------------------------------------------

void ZuDocumentDefaultViewer::refreshPages(bool refresh) {
  // Text being typed is the person's answer: the field's own end of editing
  // stores it before its page goes, and the new page's field shows it.
  auto typed = typedTextInput();
  endEditing(true);
  if (typed) typed->text = textOfInput(*typed->input);
  // The old pages' fields must not write into the answers of the new ones.
  deactivateChildViewsWithSubviews(subviews());
  if (refresh) resetForRefresh(true);
  imagesLoading_ = false;
  media_->resetForBuild();
  topicCount_ = 0;
  topicIndex_ = 0;
  topicBackButtons_.clear();
  topics_.clear();
  topicsAndTopicViews_.clear();
  topicSubviews_.clear();
  headerCompletionStateViews_.clear();
  pageBuilder_->resetForBuild();
  routeKML_.clear();
  kmlRouteButton_.reset();
  stripHeader_->resetForBuild();

  auto hostScreen = host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  viewControllerHasNavigationBar_ = navigation && !navigation->isNavigationBarHidden();
  // The toolkit has no tab bar controller for a host to sit in.
  viewControllerHasTabBar_ = false;

  const std::string& storeIdentifier = documentViewerStyle_->answerStoreIdentifier();
  const std::string& recordId = documentViewerStyle_->folderDocumentObjectId();
  auto openAnswerStore = [&] {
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
    if (!refresh && (documentViewerStyle_->createObjectOnSave() || documentViewerStyle_->disableCache())) {
      answerStore_->removeAllAnswers();
    }
    userDefaultsDocument_ = ZuDocumentManager::getUserDefaultsDocument();
  } else if (!storeIdentifier.empty() || !recordId.empty()) {
    answerStore_ = openAnswerStore();
  } else {
    answerStore_.reset();
  }

  const auto children = subviews();
  for (const auto& child : children) child->removeFromSuperview();

  setTopicsAndConfigurationValues();
  topicCount_ = static_cast<std::int32_t>(topics_.size());

  loadingView_ = ZuLoadingView::loadingViewWithFrame({0, 0, width(), height()});
  loadingView_->setHidden(true);
  addSubview(loadingView_);

  const CGFloat W = pageWidth();
  const CGFloat H = pageHeight();
  topicViewer_ = std::make_shared<UIView>(CGRect{originX(), 0, W * topicCount_, H});
  addSubview(topicViewer_);

  const std::int32_t headerViewMode = document_->documentTypeTopicHeaderViewMode();
  if (topicCount_ > 1 && scrollable_) {
    multiTopics_ = true;
    if (headerViewMode == 0) stripHeader_->setTopicSlider();
    // Input buttons (3) or nothing at all (4) page such documents.
    if (hostScreen && headerViewMode != 3 && headerViewMode != 4) {
      if (!dragRecognizer_) {
        dragRecognizer_ = std::make_shared<UIPanGestureRecognizer>();
        dragRecognizer_->addTargetAction(receiver_, &ZuDocumentScreenReceiver::onUserIsDragging);
      }
      hostScreen->view()->addGestureRecognizer(dragRecognizer_);
    }
  }

  for (std::size_t n = 0; n < topics_.size(); ++n) {
    const auto& topic = topics_[n];
    bool hasTopicBackground = false;
    topicIndex_ += 1;
    inputLeftLabelWidth_ = getInputLeftLabelWidthForTopic(*topic);
    auto background = getBackgroundViewForTopicTopicCount(*topic, static_cast<std::int32_t>(n));
    float inset = 0;
    if (background) {
      background->setTag(kTopicBackgroundTag);
      if (ZuDocumentIdiom::isTablet()) {
        inset = 60;
        hasTopicBackground = true;
      }
    }
    pageBuilder_->beginPageWithTopicBackground(hasTopicBackground);
    auto page = getTopicViewForTopicTopicCountPaddingBackgroundViewAvailable(*topic, static_cast<std::int32_t>(n),
                                                                             inset, background != nullptr);
    auto body = ZuScrollView::scrollViewWithFrame({0, 0, page->width(), page->height()});
    std::vector<std::shared_ptr<ZuDocumentLink>> links;
    for (const auto& link : topic->documentLinks()) {
      if (link && !link->folderDocumentId().empty() && !link->documentLinkName().empty()) links.push_back(link);
    }
    if (topic->documentElements().empty() && links.empty() && topicCount_ < 2) {
      setFrame({originX(), originY(), 0, 0});
      return;
    }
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
    topicSubviews_.push_back(pageBuilder_->takePageUnits());
  }

  topicViewer_->setFrame({topicViewer_->originX(), topicViewer_->originY(), topicViewer_->width(), H});
  setFrame({originX(), originY(), W, H});
  topicViewerMinX_ = static_cast<std::int32_t>(W - topicViewer_->width());
  topicViewerMaxX_ = 0;
  updateInsertProperties(insertProperties_.callerInsertProperties());
  if (typed) showTypedTextInput(*typed);
  if (!routeKML_.empty()) addKMLRouteButtonToView(*this);
  barButtons_->setBarButtonItems();
}

std::optional<ZuDocumentDefaultViewer::TypedTextInput> ZuDocumentDefaultViewer::typedTextInput() const {
  auto shownIn = window();
  auto responder = shownIn ? std::dynamic_pointer_cast<UIView>(shownIn->firstResponder()) : nullptr;
  if (!responder || !responder->isDescendantOfView(this) || !textOfInput(*responder)) return std::nullopt;
  for (auto view = responder->superview(); view; view = view->superview()) {
    if (auto unit = std::dynamic_pointer_cast<ZuDocumentInputUnit>(view)) {
      return TypedTextInput{unit->inputPropertyCode(), ZuDocumentInputListSubview::inputListPositionOfView(*unit),
                            responder, std::nullopt};
    }
  }
  return std::nullopt;
}

std::optional<std::string> ZuDocumentDefaultViewer::textOfInput(const UIView& input) {
  if (auto field = dynamic_cast<const UITextField*>(&input)) return field->text();
  if (auto view = dynamic_cast<const UITextView*>(&input)) return view->text();
  return std::nullopt;
}

void ZuDocumentDefaultViewer::showTypedTextInput(const TypedTextInput& typed) {
  if (!typed.text) return;
  const auto samePosition = [&](const ZuDocumentAnswerStore::Handler& position) {
    if (!position || !typed.position) return !position && !typed.position;
    return position->inputListCode == typed.position->inputListCode &&
           position->inputListItemIndex == typed.position->inputListItemIndex;
  };
  std::vector<std::shared_ptr<UIView>> views = subviews();
  while (!views.empty()) {
    auto view = views.back();
    views.pop_back();
    auto unit = std::dynamic_pointer_cast<ZuDocumentInputUnit>(view);
    if (unit && unit->inputPropertyCode() == typed.propertyCode &&
        samePosition(ZuDocumentInputListSubview::inputListPositionOfView(*unit))) {
      if (auto field = std::dynamic_pointer_cast<UITextField>(unit->control())) {
        field->setText(*typed.text);
      } else if (auto text = std::dynamic_pointer_cast<UITextView>(unit->control())) {
        text->setText(*typed.text);
      }
      return;
    }
    const auto& children = view->subviews();
    views.insert(views.end(), children.rbegin(), children.rend());
  }
}

void ZuDocumentDefaultViewer::addKMLRouteButtonToView(UIView& view) {
  // Without the route map in the app there is nothing for the button to open.
  if (!ZuAppServices::installed()) return;
  auto button = std::make_shared<ZuFAB>(CGRect{view.width() - 75, getViewHeight() - 75.0, ZuFAB::kSide, ZuFAB::kSide},
                                        documentViewerStyle_->tintColor(), 0);
  button->addTargetActionForControlEvents(receiver_, &ZuDocumentScreenReceiver::toKMLRoute,
                                          UIControlEventTouchUpInside);
  button->setAccessibilityLabel("Route");
  view.addSubview(button);
  kmlRouteButton_ = std::move(button);
}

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
  if ((scheme != "http" && scheme != "https") || !hostScreen || !hostScreen->navigationController()) return true;
  media_->openWebViewerWithUrl(URL);
  return false;
}

void ZuDocumentDefaultViewer::toKMLRoute() {
  auto navigation = host() ? host()->navigationController() : nullptr;
  auto services = ZuAppServices::installed();
  if (!navigation || !services) return;
  if (auto route = services->makeRouteScreen(routeKML_, document_, documentViewerStyle_))
    navigation->pushViewControllerAnimated(route, true);
}

void ZuDocumentDefaultViewer::setTopicsAndConfigurationValues() {
  std::vector<std::string> persistCodes;
  for (const auto& topic : document_->documentTopics()) {
    if (!topic) continue;
    const std::string type = lowercased(topic->documentTopicTypeCode());
    if (type == "map") continue;
    if (type == "config") {
      for (const auto& element : topic->documentElements()) {
        if (!element || element->documentElementType() != ZuDocumentElementKind::kConfiguration) continue;
        for (const auto& property : element->documentProperties()) {
          if (property && property->documentPropertyCode() == "Persist") {
            persistCodes.push_back(property->documentPropertyValue());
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
        if (!routeKML_.empty()) break;
      }
      continue;
    }
    topics_.push_back(topic);
  }
  if (answerStore_) answerStore_->setDocumentConfigPersistCodes(std::move(persistCodes));
}

std::shared_ptr<UIView> ZuDocumentDefaultViewer::getBackgroundViewForTopicTopicCount(const ZuDocumentTopic& topic,
                                                                                  std::int32_t n) {
  if (topic.documentTopicBackgroundImageId().empty()) return nullptr;
  auto data = documentManager_ ? documentManager_->getImageWithDocumentElementId(topic.documentTopicBackgroundImageId())
                               : std::nullopt;
  auto image = data ? UIImageWithJPEGData(*data) : nullptr;
  if (!image) {
    imagesLoading_ = true;
    return nullptr;
  }
  const CGFloat W = pageWidth();
  const CGFloat H = pageHeight();
  const float x = scrollable_ ? static_cast<float>(W * n) : static_cast<float>(originX());
  auto background = std::make_shared<UIView>(CGRect{x, 0, W, H});
  auto imageView = std::make_shared<UIImageView>(CGRect{0, 0, W, H});
  imageView->setContentMode(UIViewContentMode::ScaleToFill);
  imageView->setImage(image);
  background->addSubview(imageView);
  return background;
}

std::shared_ptr<UIView> ZuDocumentDefaultViewer::getTopicViewForTopicTopicCountPaddingBackgroundViewAvailable(
    const ZuDocumentTopic& topic, std::int32_t n, float padding, bool backgroundViewAvailable) {
  const float W = static_cast<float>(pageWidth());
  const float H = static_cast<float>(pageHeight());
  const float x = backgroundViewAvailable ? padding : (scrollable_ ? W * n : static_cast<float>(originX())) + padding;
  float pageHeightLeft = H - 2 * padding;
  if (viewControllerHasNavigationBar_) {
    // Only what the bars cover of the host: a host placed below them has its room already.
    pageHeightLeft -= static_cast<float>(host()->navigationController()->barsOverView(*host()->view()));
  }
  if (viewControllerHasTabBar_) pageHeightLeft -= 46;
  if (multiTopics_ && document_->documentTypeTopicHeaderViewMode() == 0)
    pageHeightLeft -= ZuDocumentTopicStripHeader::kSliderHeight;
  auto page = std::make_shared<UIView>(CGRect{x, padding, W - 2 * padding, std::max(0.0f, pageHeightLeft)});
  switch (topic.documentTopicBackgroundDisplayMode()) {
    case 2:
      page->setBackgroundColor(UIColor::clearColor());
      break;
    case 1:
      page->setBackgroundColor(
          documentViewerStyle_->backgroundColor()
              ? documentViewerStyle_->backgroundColor()->colorWithAlphaComponent(ZuDocumentIdiom::tabletOr(0.9, 0.8))
              : nullptr);
      break;
    default:
      page->setBackgroundColor(documentViewerStyle_->backgroundColor());
  }
  if (backgroundViewAvailable && padding > 0) {
    page->setClipsToBounds(true);
    page->layer()->setCornerRadius(3);
  }
  return page;
}

float ZuDocumentDefaultViewer::getInputLeftLabelWidthForTopic(const ZuDocumentTopic& topic) const {
  float widest = 0;
  const auto font = UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15));
  const CGFloat x = pageBuilder_->listMode() ? 26 : 10;
  const CGFloat room = pageWidth() - x - 10;
  for (const auto& element : topic.documentElements()) {
    if (!element || element->documentElementType() != ZuDocumentElementKind::kInputProperty) continue;
    for (const auto& property : element->documentProperties()) {
      if (!property || property->documentPropertyType() == 7 || property->documentPropertyLabelPosition() != 1) continue;
      CGFloat width = NSString::boundingRectWithSizeFont(property->documentPropertyName(), {room, 0}, *font).width();
      if (property->documentPropertyType() == 2 && !property->documentPropertyInfoText().empty()) width += 35;
      widest = std::max(widest, static_cast<float>(width));
    }
  }
  return widest;
}

std::weak_ptr<ZuDocumentInputDelegate> ZuDocumentDefaultViewer::inputDelegate() const { return receiver_; }

void ZuDocumentDefaultViewer::presentModalViewController(const std::shared_ptr<UIViewController>& controller) {
  auto host = this->host();
  if (!host) return;
  showingModalViewController_ = true;
  host->presentViewControllerAnimatedCompletion(controller, true, nullptr);
}

ZuDocumentAnswerStore::Handler ZuDocumentDefaultViewer::activeInputListPosition() const {
  return pageBuilder_->activeInputListPosition();
}

// --- Reset ---------------------------------------------------------------------

void ZuDocumentDefaultViewer::reset() { resetForRefresh(false); }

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
    documentViewerStyle_ = ZuDocumentViewerStyle::defaultStyle();
    userDefaultsDocument_.reset();
    stripHeader_->removeSlider();
    viewController_.reset();
    if (auto dragged = dragRecognizer_ ? dragRecognizer_->view() : nullptr) {
      dragged->removeGestureRecognizer(dragRecognizer_);
    }
    dragRecognizer_.reset();
    recordEditor_->reset();
    if (receiver_) NSNotificationCenter::defaultCenter()->removeObserver(receiver_.get());
  }
  loadingView_.reset();
  routeKML_.clear();
  topicBackButtons_.clear();
  onUpdatedHeight_ = nullptr;
  if (setElementVisibilitiesTimer_) setElementVisibilitiesTimer_->invalidate();
  setElementVisibilitiesTimer_.reset();
}

void ZuDocumentDefaultViewer::viewWillAppear() {
  showingModalViewController_ = false;
  barButtons_->setBarButtonItems();
}

void ZuDocumentDefaultViewer::viewWillDisappear() {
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
  if (onUpdatedHeight_) onUpdatedHeight_(height());
}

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

std::shared_ptr<UIView> ZuDocumentDefaultViewer::pageViewAt(std::size_t position) const {
  return position < topicsAndTopicViews_.size() ? pageViewOf(topicsAndTopicViews_[position].view) : nullptr;
}

// --- Visibility ------------------------------------------------------------------

bool ZuDocumentDefaultViewer::expressionsHold(const std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>& expressions,
                                              const Answers& answers) const {
  if (expressions.empty()) return true;
  return ZuExpressionAnd::expressionWithExpressionList(expressions)
      ->executeWithInsertPropertiesDocumentElementInputAnswers(insertProperties(), answers);
}

bool ZuDocumentDefaultViewer::getTopicHasVisibleInputProperties(const Units& units, const Answers& answers) const {
  for (const auto& unit : units) {
    if (unit->displayMode() == ZuDocumentTopicSubview::kHidden) continue;
    if (auto container = std::dynamic_pointer_cast<ZuDocumentContainerSubview>(unit)) {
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
  if (!expressionsHold(topic.visibilityExpressions(), answers)) return false;
  return !topic.hasTopicHasActiveInputPropertiesVisibilityExpression() ||
         getTopicHasVisibleInputProperties(units, answers);
}

bool ZuDocumentDefaultViewer::shouldSetElementVisibilitiesWithPropertyCode(const std::string& propertyCode) const {
  return visibilityExpressionCodes_.count(propertyCode) > 0 || (document_ && document_->documentTypeCompletionMode() != 0);
}

void ZuDocumentDefaultViewer::setElementVisibilitiesWithPropertyCodeForceRefresh(const std::string& propertyCode,
                                                                                bool forceRefresh) {
  if (forceRefresh || shouldSetElementVisibilitiesWithPropertyCode(propertyCode)) setElementVisibilities();
}

void ZuDocumentDefaultViewer::setElementVisibilitiesAfterDelayWithPropertyCode(const std::string& propertyCode) {
  if (!shouldSetElementVisibilitiesWithPropertyCode(propertyCode)) return;
  if (setElementVisibilitiesTimer_) setElementVisibilitiesTimer_->invalidate();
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
  topicViewerMinX_ = static_cast<std::int32_t>(W - topicViewer_->width());
  topicViewerMaxX_ = 0;
  stripHeader_->setTopicBullets();
  stripHeader_->setTopicSlider();
}

void ZuDocumentDefaultViewer::setElementVisibilities() {
  if (topicSubviews_.empty() || !topicViewer_) return;
  setTopicVisibilities();
  const Answers answers = this->answers();
  headerCompletionStateViews_.clear();
  std::int32_t visibleTopicIndex = 0;
  for (std::size_t a = 0; a < topicsAndTopicViews_.size(); ++a) {
    const auto& pair = topicsAndTopicViews_[a];
    if (!isTopicShown(*pair.topic, topicSubviews_[a], answers)) continue;
    layoutPage(pageViewOf(pair.view), topicSubviews_[a], answers, visibleTopicIndex++);
  }
  recordEditor_->goToPendingTopic();
}

void ZuDocumentDefaultViewer::layoutPage(const std::shared_ptr<UIView>& pageView, const Units& units,
                                         const Answers& answers, std::int32_t visibleTopicIndex) {
  auto body = bodyOf(pageView);
  if (!body) return;
  const CGPoint offset = body->contentOffset();
  const CGFloat bodyWidth = body->width();

  std::array<Units, 3> areas;
  const bool holdsInput = std::any_of(units.begin(), units.end(), [](const auto& unit) {
    return unit->elementType() == ZuDocumentElementKind::kInputProperty;
  });
  if (document_->documentTypeCompletionMode() == 2 && recordEditor_->hasFolderDocumentObject() && holdsInput) {
    // A fresh header each pass: it opens the top area with the page's state.
    auto header = ZuDocumentCompletionStateHeader::completionStateSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
        {0, 0, bodyWidth, 0}, {}, folderDocumentObjectManager_, document_->folderDocumentId(),
        *recordEditor_->folderDocumentObjectId(), visibleTopicIndex, completionStateComputation());
    areas[0].push_back(header);
    headerCompletionStateViews_.push_back(header);
  }
  for (const auto& unit : units) {
    if (unit->displayMode() == ZuDocumentTopicSubview::kHidden) continue;
    if (!expressionsHold(unit->visibilityExpressions(), answers)) continue;
    const std::int32_t location = unit->documentElementLocation();
    if (location < 0 || location > 2) continue;
    if (auto container = std::dynamic_pointer_cast<ZuDocumentContainerSubview>(unit)) {
      container->updateVisibleColumnsWithAnswerStoreInsertProperties(answerStore_, insertProperties());
      container->layoutColumns();
    }
    if (unit->insertPropertyValue().empty()) {
      areas[static_cast<std::size_t>(location)].push_back(unit);
    } else if (auto value = textCommandValues_->getTopicSubviewForInsertPropertyValueMaxWidthDocumentElementLocation(
                   unit->insertPropertyValue(), static_cast<float>(unit->width()), location)) {
      // The values follow the answers: a fresh text in the place's stead.
      areas[static_cast<std::size_t>(location)].push_back(value);
    }
  }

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
      y = std::max(y, unit->minimumOriginY());
      if (unit->isFlatButton() && document_->documentTypeCompletionMode() != 0) unit->refreshCompletionState();
      unit->setOriginY(y);
      containers[area]->addSubview(unit);
      y += unit->height();
      reach = std::max(reach, y);
      y += unit->spaceAfter(j == 0, j + 1 < list.size() ? list[j + 1].get() : nullptr);
    }
    // The pinned top holds its units whole: the body scrolls under none of them.
    heights[area] = area == 0 ? std::max(y, reach) : y;
  }
  if (!areas[0].empty()) top->setHeight(heights[0]);
  if (!areas[2].empty()) footer->setHeight(heights[2]);
  body->setContentSize({body->contentSize().width, heights[1]});

  const CGFloat T = top->height();
  const CGFloat F = footer->height();
  const CGFloat P = pageView->height();
  const CGFloat total = T + heights[1] + F;
  pageView->addSubview(top);
  body->setFrame({body->originX(), T, body->width(), P - T});
  body->setContentOffset(offset);
  if (total > P) {
    footer->setOriginY(heights[1]);
    body->setContentSize({body->contentSize().width, heights[1] + F});
  } else {
    footer->setOriginY(P - F - T);
    body->setContentSize({body->contentSize().width, body->height()});
  }
  body->addSubview(footer);

  stripHeader_->placeBulletsAboveFooterAt(P - F);

  if (!scrollable_) {
    body->setScrollEnabled(false);
    body->setHeight(total);
    pageView->setHeight(total);
    topicViewer_->setHeight(total);
    setHeight(total);
    if (onUpdatedHeight_) onUpdatedHeight_(total);
  }
}

// --- Completion states --------------------------------------------------------------

void ZuDocumentDefaultViewer::refreshHeaderCompletionStateViews() {
  if (!document_ || document_->documentTypeCompletionMode() == 0) return;
  const Units headers = headerCompletionStateViews_;
  for (const auto& header : headers) header->refreshCompletionState();
}

std::int32_t ZuDocumentDefaultViewer::obtainCompletionStateWithVisibleTopicIndex(std::int32_t visibleTopicIndex) {
  if (!document_ || !documentManager_ || !folderDocumentObjectManager_ || !recordEditor_->hasFolderDocumentObject()) {
    return ZuCompletionState::kNeverObtained;
  }
  return ZuDocumentCompletionStateCalculator::
      obtainCompletionStateForDocumentFolderDocumentObjectIdInsertPropertiesVisibleTopicIndex(
          *documentManager_, *folderDocumentObjectManager_, document_, answerStore_,
          *recordEditor_->folderDocumentObjectId(), insertProperties(), visibleTopicIndex);
}

ZuDocumentCompletionStateHeader::ObtainCompletionState ZuDocumentDefaultViewer::completionStateComputation() const {
  return [receiver = std::weak_ptr<ZuDocumentScreenReceiver>(receiver_)](
             std::int32_t visibleTopicIndex, ZuDocumentCompletionStateHeader::OnObtainedCompletionState onObtained) {
    // Later, as the record manager answers: the edit that asked is written by then.
    NSRunLoop::mainRunLoop()->postTask([receiver, visibleTopicIndex, onObtained = std::move(onObtained)] {
      if (auto alive = receiver.lock()) onObtained(alive->obtainCompletionStateWithVisibleTopicIndex(visibleTopicIndex));
    });
  };
}

void ZuDocumentDefaultViewer::updateFlatCompletionStateButtons() {
  if (!document_ || document_->documentTypeCompletionMode() == 0) return;
  const auto buttons = pageBuilder_->flatCompletionStateButtons();
  for (const auto& button : buttons)
    button->updateFolderDocumentObjectId(recordEditor_->folderDocumentObjectId().value_or(""));
}

// --- Navigation ----------------------------------------------------------------------

std::int32_t ZuDocumentDefaultViewer::currentVisibleTopicIndex() const {
  if (!topicViewer_ || pageWidth() <= 0) return 1;
  return static_cast<std::int32_t>(std::fabs(topicViewer_->originX() / pageWidth())) + 1;
}

std::int32_t ZuDocumentDefaultViewer::currentActualTopicIndex() const {
  const std::int32_t c = currentVisibleTopicIndex();
  const Answers answers = this->answers();
  std::int32_t count = 0;
  for (std::size_t a = 0; a < topicsAndTopicViews_.size(); ++a) {
    if (expressionsHold(topicsAndTopicViews_[a].topic->visibilityExpressions(), answers)) ++count;
    if (count == c) return static_cast<std::int32_t>(a) + 1;
  }
  return c;
}

std::int32_t ZuDocumentDefaultViewer::getVisibleTopicIndexWithCount(std::int32_t count) const {
  const std::int32_t target = currentActualTopicIndex() + count;
  const Answers answers = this->answers();
  std::int32_t shown = 0;
  for (std::size_t a = 0; a < topicsAndTopicViews_.size(); ++a) {
    if (expressionsHold(topicsAndTopicViews_[a].topic->visibilityExpressions(), answers)) ++shown;
    if (static_cast<std::int32_t>(a) + 1 == target) return shown;
  }
  return target;
}

void ZuDocumentDefaultViewer::moveStripTo(float x, bool animated) {
  if (!topicViewer_) return;
  x = std::clamp(x, static_cast<float>(topicViewerMinX_), static_cast<float>(topicViewerMaxX_));
  auto strip = topicViewer_;
  const CGRect target{x, strip->originY(), strip->width(), strip->height()};
  if (animated) {
    UIView::animateWithDurationAnimations(kPageAnimation, [strip, target] { strip->setFrame(target); });
  } else {
    strip->setFrame(target);
  }
}

void ZuDocumentDefaultViewer::toPreviousTopic() {
  if (!topicViewer_) return;
  moveStripTo(static_cast<float>(topicViewer_->originX() + pageWidth()), true);
}

void ZuDocumentDefaultViewer::toNextTopicWithValidation(bool validate) {
  if (!topicViewer_) return;
  if (validate) {
    buttonValidationMode_ = 1;
    if (!hasValidInputAnswersForTopicWithIndex(currentActualTopicIndex() - 1)) return;
  }
  moveStripTo(static_cast<float>(topicViewer_->originX() - pageWidth()), true);
  stripHeader_->setTopicPositionForViewAtPosX(static_cast<std::int32_t>(topicViewer_->originX()));
}

void ZuDocumentDefaultViewer::toTopicAtIndex(std::int32_t index) {
  moveStripTo(static_cast<float>(-pageWidth() * (index - 1)), false);
  // The bullets or the topic slider show where the jump landed.
  if (topicViewer_) stripHeader_->setTopicPositionForViewAtPosX(static_cast<std::int32_t>(topicViewer_->originX()));
}

void ZuDocumentDefaultViewer::onUserIsDragging(UIPanGestureRecognizer& recognizer) {
  auto dragged = recognizer.view();
  if (!topicViewer_ || !dragged) return;
  const double W = pageWidth();
  const double translation = recognizer.translationInView(*dragged).x;
  const double velocity = recognizer.velocityInView(*dragged).x;
  auto& strip = *topicViewer_;
  if (recognizer.state() == UIGestureRecognizerState::Began) {
    topicViewerFirstX_ = strip.originX();
    topicViewerFirstY_ = strip.originY();
    topicViewerMaxPageX_ = velocity < 0 ? topicViewerFirstX_ - W : topicViewerFirstX_ + W;
  }
  // The limit follows the finger's current direction: one page at most.
  auto limited = [&](double x) {
    return velocity < 0 ? std::max(x, topicViewerMaxPageX_) : std::min(x, topicViewerMaxPageX_);
  };
  const double x = limited(topicViewerFirstX_ + translation);
  strip.setFrame({x, strip.originY(), strip.width(), strip.height()});
  if (recognizer.state() != UIGestureRecognizerState::Ended) return;
  const double released = limited(x + velocity * kPageAnimation);
  double target = W * std::floor(static_cast<double>(static_cast<std::int64_t>(released)) / W + 0.5);
  if (std::isnan(target)) target = 0;
  target = std::clamp(target, static_cast<double>(topicViewerMinX_), static_cast<double>(topicViewerMaxX_));
  auto stripView = topicViewer_;
  const CGRect frame{target, topicViewerFirstY_, strip.width(), strip.height()};
  UIView::animateWithDurationDelayOptionsAnimationsCompletion(
      kPageAnimation, 0, UIView::UIViewAnimationOptionCurveEaseOut, [stripView, frame] { stripView->setFrame(frame); },
      nullptr);
  stripHeader_->setTopicPositionForViewAtPosX(static_cast<std::int32_t>(target));
}

bool ZuDocumentDefaultViewer::navigationShouldPopOnBackButton() {
  endEditing(true);
  const auto back = topicBackButtons_.find(std::to_string(currentActualTopicIndex()));
  if (back != topicBackButtons_.end()) {
    toTopicAtIndex(getVisibleTopicIndexWithCount(NSString::intValue(back->second)));
    return false;
  }
  if (documentViewerStyle_->createObjectOnSave()) return true;
  if (!recordEditor_->hasFolderDocumentObject()) {
    if (!answerStore_ || !answerStore_->hasUnsavedChanges() ||
        !ZuVapraSettings::documentsShouldShowUnsavedChangesAlert()) {
      return true;
    }
    showUnsavedAnswersAlert();
    return false;
  }
  return recordEditor_->navigationShouldPopWithFolderDocumentObject();
}

void ZuDocumentDefaultViewer::showUnsavedAnswersAlert() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("DVUnsavedAnswers"), UIAlertControllerStyle::Alert);
  std::weak_ptr<UIView> weak = weak_from_this();
  const std::array<const char*, 3> keys = {"Cancel", "DVSave", "DVDelete"};
  for (std::size_t index = 0; index < keys.size(); ++index) {
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
        ZuVapraSettings::localizedString(keys[index]), index == 0 ? UIAlertActionStyle::Cancel : UIAlertActionStyle::Default,
        [weak, index](UIAlertAction&) {
          if (auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) {
            self->alertViewClickedButtonAtIndex(kUnsavedAnswersAlertTag, static_cast<std::int64_t>(index));
          }
        }));
  }
  // Its view is made with the buttons, so it is tagged once they are added.
  alert->view()->setTag(kUnsavedAnswersAlertTag);
  ZuSupportFunctions::presentAlert(alert);
}

void ZuDocumentDefaultViewer::alertViewClickedButtonAtIndex(std::int64_t tag, std::int64_t buttonIndex) {
  if (tag != kUnsavedAnswersAlertTag || buttonIndex == 0) return;
  auto hostScreen = host();
  if (answerStore_) {
    if (buttonIndex == 1) {
      submission_->keepDraftWithFolderDocumentObjectIdAnswers(recordEditor_->folderDocumentObjectId(), answers());
    } else if (buttonIndex == 2) {
      answerStore_->removeAllAnswers();
    }
  }
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  if (navigation) navigation->popViewControllerAnimated(true);
}

// --- Validation ---------------------------------------------------------------------

bool ZuDocumentDefaultViewer::hasValidInputAnswers() {
  buttonValidationMode_ = 2;
  return hasValidInputAnswersForTopicWithIndex(-1);
}

bool ZuDocumentDefaultViewer::hasValidInputAnswersForTopicWithIndex(std::int32_t topicIndex) {
  endEditing(true);
  if (buttonValidationMode_ == 0) return true;
  if (topicIndex == -1 && buttonValidationMode_ == 1) topicIndex = currentActualTopicIndex() - 1;
  const auto invalid = submission_->invalidInputsForTopicIndexAnswerStoreInsertPropertiesInputChecks(
      topicIndex, answerStore_, insertProperties(), inputChecks());
  const std::string& names = invalid.names;
  if (!names.empty()) {
    const bool one = invalid.count < 2;
    ZuSupportFunctions::showAlertWithTitleAndText(
        "", ZuVapraSettings::localizedString(one ? "DVTheField" : "DVTheFields") + " " + lowercased(names) + " " +
                ZuVapraSettings::localizedString(one ? "DVIsMandatory" : "DVAreMandatory"));
  }
  return invalid.count == 0;
}

bool ZuDocumentDefaultViewer::hasValidInputAnswersWithElementInputAnswerTopicIndex(
    const ZuDocumentElement& element, const std::shared_ptr<ZuDocumentElementInputAnswer>& answer,
    std::int32_t topicIndex) {
  return ZuDocumentFormSubmission::hasValidInputAnswersWithElementInputAnswerTopicIndexInputChecks(
      element, answer, topicIndex, inputChecks());
}

ZuDocumentFormSubmission::InputChecks ZuDocumentDefaultViewer::inputChecks() const {
  ZuDocumentFormSubmission::InputChecks checks;
  // Text answers have a text view's validator, the other typed answers a field's.
  checks.textPasses = [this](std::int32_t kind, const std::string& propertyCode, std::int32_t topicIndex,
                             const std::string& text) {
    auto check = [&text](const auto& validator) {
      if (!validator) return true;
      validator->setText(text);
      return validator->validate();
    };
    if (kind == ZuDocumentInputUnit::kText) {
      return check(textViewValidatorWithDocumentPropertyCodeTopicIndex(propertyCode, topicIndex));
    }
    return check(textFieldValidatorWithDocumentPropertyCodeTopicIndex(propertyCode, topicIndex));
  };
  checks.imageInputMode = [](const ZuDocumentElement& element) {
    const auto property = element.documentProperties().empty() ? nullptr : element.documentProperties().front();
    return property ? ZuDocumentInputSettings::integerSetting(property->documentPropertyValue(), "ImageType",
                                                              "ImageTypeInputMode", -1)
                    : -1;
  };
  return checks;
}

namespace {

// The first view of the validator's class in a depth-first search.
template <class Validator>
std::shared_ptr<Validator> validatorInSubviews(const std::vector<std::shared_ptr<UIView>>& views) {
  for (const auto& view : views) {
    if (auto validator = std::dynamic_pointer_cast<Validator>(view)) return validator;
    if (auto validator = validatorInSubviews<Validator>(view->subviews())) return validator;
  }
  return nullptr;
}

// The validator of the input of that code among the 0-based topic's units,
// or every topic's with a negative index or one that has no units.
template <class Validator>
std::shared_ptr<Validator> validatorOfInput(const std::vector<ZuDocumentDefaultViewer::Units>& topicSubviews,
                                            const std::string& propertyCode, std::int32_t topicIndex) {
  std::vector<const ZuDocumentDefaultViewer::Units*> searched;
  if (topicIndex >= 0 && static_cast<std::size_t>(topicIndex) < topicSubviews.size()) {
    searched.push_back(&topicSubviews[static_cast<std::size_t>(topicIndex)]);
  } else {
    for (const auto& units : topicSubviews) searched.push_back(&units);
  }
  for (const auto* units : searched) {
    for (const auto& unit : *units) {
      if (!unit || unit->inputPropertyCode() != propertyCode) continue;
      if (auto validator = validatorInSubviews<Validator>(unit->subviews())) return validator;
    }
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<TextFieldValidator> ZuDocumentDefaultViewer::textFieldValidatorWithDocumentPropertyCodeTopicIndex(
    const std::string& propertyCode, std::int32_t topicIndex) const {
  return validatorOfInput<TextFieldValidator>(topicSubviews_, propertyCode, topicIndex);
}

std::shared_ptr<TextFieldValidator> ZuDocumentDefaultViewer::getTextFieldValidatorInSubviews(
    const std::vector<std::shared_ptr<UIView>>& views) {
  return validatorInSubviews<TextFieldValidator>(views);
}

std::shared_ptr<TextViewValidator> ZuDocumentDefaultViewer::textViewValidatorWithDocumentPropertyCodeTopicIndex(
    const std::string& propertyCode, std::int32_t topicIndex) const {
  return validatorOfInput<TextViewValidator>(topicSubviews_, propertyCode, topicIndex);
}

std::shared_ptr<TextViewValidator> ZuDocumentDefaultViewer::getTextViewValidatorInSubviews(
    const std::vector<std::shared_ptr<UIView>>& views) {
  return validatorInSubviews<TextViewValidator>(views);
}

// --- Sending and closing ----------------------------------------------------------

void ZuDocumentDefaultViewer::setSendingState(bool sending) {
  if (pageBuilder_->inputSendButton()) pageBuilder_->inputSendButton()->setEnabled(!sending);
  if (!loadingView_) return;
  if (sending) {
    loadingView_->show();
  } else {
    loadingView_->hide();
  }
}

void ZuDocumentDefaultViewer::sendInputAnswersWithOnFinished(std::function<void()> onFinished) {
  setSendingState(true);
  endEditing(true);
  if (!answerStore_) {
    setSendingState(false);
    if (onFinished) onFinished();
    return;
  }
  std::weak_ptr<UIView> weak = weak_from_this();
  // Only what every queued edit has written is checked and sent.
  answerStore_->checkSavingStateWithOnFinishedSaving([weak, onFinished = std::move(onFinished)] {
    if (auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) {
      self->sendValidInputAnswersWithOnFinished(onFinished);
    }
  });
}

void ZuDocumentDefaultViewer::sendValidInputAnswersWithOnFinished(const std::function<void()>& onFinished) {
  if (!answerStore_ || !hasValidInputAnswers()) {
    setSendingState(false);
    if (onFinished) onFinished();
    return;
  }
  const Answers answers = answerStore_->getAnswersToSendWithInsertProperties(insertProperties());
  submission_->updateUserDefaultsDocumentWithAnswers(userDefaultsDocument_, answers);
  if (submission_->documentPostType() != 1 && !documentViewerStyle_->postDocumentSuccessDescription().empty()) {
    ZuDropdownNotification::showDescriptionNotificationWithDescription(
        documentViewerStyle_->postDocumentSuccessDescription());
  }
  std::weak_ptr<UIView> weak = weak_from_this();
  submission_->sendInputAnswersWithFolderDocumentObjectIdOnOutcome(
      answers, recordEditor_->folderDocumentObjectId(),
      [weak, answers, onFinished](ZuDocumentFormSubmission::Outcome outcome,
                                  const std::optional<std::string>& folderDocumentObjectId) {
        if (auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock())) {
          self->showSubmissionOutcomeWithAnswersFolderDocumentObjectIdOnFinished(outcome, answers,
                                                                                folderDocumentObjectId, onFinished);
        }
      });
}

void ZuDocumentDefaultViewer::showSubmissionOutcomeWithAnswersFolderDocumentObjectIdOnFinished(
    ZuDocumentFormSubmission::Outcome outcome, const Answers& answers,
    const std::optional<std::string>& folderDocumentObjectId, const std::function<void()>& onFinished) {
  using Outcome = ZuDocumentFormSubmission::Outcome;
  // Closing may free the screen's document and style: keep the screen, and
  // copy what the report after closing needs.
  const auto keep = shared_from_this();
  const auto onDidSend = documentViewerStyle_->onDidSendDocumentPropertyValues();
  switch (outcome) {
    case Outcome::kNotPosted:
    case Outcome::kPosting:
      if (outcome == Outcome::kNotPosted && pageBuilder_->inputSendButton()) pageBuilder_->inputSendButton()->setEnabled(true);
      if (loadingView_) loadingView_->hide();
      break;
    case Outcome::kNotQueued:
      showOutboxFailed();
      setSendingState(false);
      break;
    case Outcome::kQueued: {
      if (loadingView_) loadingView_->hide();
      const auto folderDocumentId = document_->folderDocumentId();
      const auto recordId = recordEditor_->folderDocumentObjectId();
      closeDocumentViewer();
      if (onDidSend) onDidSend(folderDocumentId, recordId);
      break;
    }
    case Outcome::kPostFailed:
      ZuSupportFunctions::showAlertWithTitleAndText(
          "", ZuVapraSettings::localizedString("DVInputDocumentDirectSendFailed"));
      if (pageBuilder_->inputSendButton()) pageBuilder_->inputSendButton()->setEnabled(true);
      return;
    case Outcome::kPosted: {
      // Video and file answers leave with the outbox only; a direct post
      // sends what its answers carry as text.
      auto hostScreen = host();
      if (auto custom = dynamic_cast<ZuDocumentScreenHost*>(hostScreen.get());
          custom && custom->respondsToHasCustomInputDocumentAnswersSend() &&
          custom->hasCustomInputDocumentAnswersSend() && custom->respondsToOnInputDocumentAnswersSend()) {
        custom->onInputDocumentAnswersSend();
        return;
      }
      submission_->storeHistoricDocumentWithStateFolderDocumentObjectIdAnswers(1, folderDocumentObjectId, answers);
      ZuSupportFunctions::showAlertWithTitleAndText(
          "", ZuVapraSettings::localizedString("DVInputDocumentDirectSendSuccess"));
      if (onDidSend) onDidSend(document_->folderDocumentId(), folderDocumentObjectId);
      closeDocumentViewer();
      return;
    }
  }
  if (onFinished) onFinished();
}

bool ZuDocumentDefaultViewer::queueInputAnswers(const Answers& answers) {
  if (submission_->queueInputAnswersWithFolderDocumentObjectId(answers, recordEditor_->folderDocumentObjectId()))
    return true;
  // Nothing was queued: the answers stay where they are.
  showOutboxFailed();
  return false;
}

bool ZuDocumentDefaultViewer::queueInputAnswersAndClose(const Answers& answers) {
  if (!queueInputAnswers(answers)) return false;
  if (loadingView_) loadingView_->hide();
  closeDocumentViewer();
  return true;
}

void ZuDocumentDefaultViewer::setDocumentPostType(std::int32_t postType) { submission_->setDocumentPostType(postType); }

std::int32_t ZuDocumentDefaultViewer::documentPostType() const { return submission_->documentPostType(); }

bool ZuDocumentDefaultViewer::viewControllerHasPreviousViewController() const {
  auto hostScreen = host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  return navigation && navigation->viewControllers().size() > 1;
}

void ZuDocumentDefaultViewer::closeDocumentViewer() {
  auto hostScreen = host();
  if (auto custom = dynamic_cast<ZuDocumentScreenHost*>(hostScreen.get()); custom && custom->respondsToOnCloseDocument()) {
    custom->onCloseDocument();
    return;
  }
  if (viewControllerHasPreviousViewController()) {
    hostScreen->navigationController()->popViewControllerAnimated(true);
    return;
  }
  ZuSystemLog::write("[Document] No home screen to close the document to");
}

void ZuDocumentDefaultViewer::closeDocumentViewerAfterSave() {
  if (recordEditor_->closeDocumentAfterSave() && navigationShouldPopOnBackButton()) closeDocumentViewer();
}

// --- Button elements ------------------------------------------------------------------

void ZuDocumentDefaultViewer::buttonElementTapped(UIButton& control) {
  auto container = control.superview();
  auto unit = std::dynamic_pointer_cast<ZuDocumentButtonUnit>(container ? container->superview() : nullptr);
  if (!unit) return;
  const ZuDocumentButtonSettings settings = unit->settings();
  auto button = unit->control();
  button->setEnabled(false);
  endEditing(true);
  const auto& code = settings.documentPropertyCode;
  const auto& value = settings.documentPropertyValue;
  if (!code || code->empty() || !value || value->empty()) {
    ZuVapraStateManager::resetDocumentActionButtonState();
  } else {
    if (answerStore_ && answerStore_->hasToPersistDocumentConfigValueForCode(*code)) {
      answerStore_->setDocumentConfigPersistedValueWithCodeValue(*code, *value);
      updateInsertProperties(insertProperties_.callerInsertProperties());
    }
    ZuVapraStateManager::setDocumentActionButtonState(
        ZuVapraDocumentActionButtonState::documentActionButtonStateWithButtonActionDocumentPropertyCodeDocumentPropertyValue(
            settings.buttonAction, *code, *value));
  }
  buttonValidationMode_ = settings.validationMode;
  std::weak_ptr<UIView> weak = weak_from_this();
  auto run = [weak, button, settings] {
    auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
    if (!self) return;
    self->performButtonActionWithButtonSettingsOnFinished(button, settings, [settings] {
      if (settings.popupType == 1 && !settings.popupTitle.empty() && !settings.popupDescription.empty()) {
        ZuSupportFunctions::showAlertWithTitleAndText(settings.popupTitle, settings.popupDescription);
      }
    });
  };
  constexpr auto kActionDelay = std::chrono::milliseconds(50);
  NSRunLoop::mainRunLoop()->performAfterDelay<UIView>(shared_from_this(), kActionDelay, [settings, run](UIView&) {
    if (settings.popupType != 2 || settings.popupTitle.empty() || settings.popupDescription.empty()) {
      run();
      return;
    }
    auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
        settings.popupTitle, settings.popupDescription, UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("No"),
                                                                UIAlertActionStyle::Cancel, nullptr));
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("Yes"),
                                                                UIAlertActionStyle::Default,
                                                                [run](UIAlertAction&) { run(); }));
    ZuSupportFunctions::presentAlert(alert);
  });
}

void ZuDocumentDefaultViewer::onCloseDocument() { closeDocumentViewer(); }

void ZuDocumentDefaultViewer::performButtonActionWithButtonSettingsOnFinished(
    const std::shared_ptr<UIButton>& button, const ZuDocumentButtonSettings& settings,
    std::function<void()> onFinished) {
  // Other codes do nothing and leave the button disabled.
  if (const auto* family = ZuDocumentButtonActionTable::shared().actionWithNumber(settings.buttonAction)) {
    family->performOnScreenWithButtonSettingsOnFinished(*this, button, settings, onFinished);
  }
}

void ZuDocumentDefaultViewer::setBackStepOfBuiltTopicWithCount(std::int32_t count) {
  topicBackButtons_[std::to_string(topicIndex_)] = std::to_string(count);
}

std::string ZuDocumentDefaultViewer::configValueOrAnswerWithCode(const std::string& code) const {
  std::string value = document_->getConfigDocumentPropertyValueWithDocumentPropertyCode(code);
  if (value.empty() && answerStore_) {
    if (auto answer = answerStore_->getAnswerWithPropertyTypeCode(code)) value = answer->getValueAsString().value_or("");
  }
  return value;
}

// --- Insert properties ---------------------------------------------------------------

void ZuDocumentDefaultViewer::setInsertProperties(const InsertProperties& insertProperties) {
  insertProperties_.setCallerInsertPropertiesWithDocumentManager(insertProperties, documentManager_.get());
}

void ZuDocumentDefaultViewer::updateInsertProperties(const InsertProperties& insertProperties) {
  setInsertProperties(insertProperties);
  setElementVisibilities();
}

void ZuDocumentDefaultViewer::onRegisteredForPushNotifications() {
  updateInsertProperties(insertProperties_.callerInsertProperties());
}

void ZuDocumentDefaultViewer::onRequestedAuthorizationForLocationUpdates(bool granted) {
  if (granted) {
    updateInsertProperties(insertProperties_.callerInsertProperties());
  } else {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("DVLocationServicesAccessDenied"));
  }
}

std::string ZuDocumentDefaultViewer::getTranslatedElementTextFromTextWithCommands(const std::string& text) const {
  return textCommandValues_->getTranslatedElementTextFromTextWithCommandsGetPaymentAmount(text, false);
}

bool ZuDocumentDefaultViewer::webViewWebMode() const { return barButtons_->webViewWebMode(); }

// --- Files, links and media -----------------------------------------------------

std::shared_ptr<ZuFileManager> ZuDocumentDefaultViewer::fileManager() const { return media_->fileManager(); }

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

void ZuDocumentDefaultViewer::pauseAdvertisement() { media_->pauseVideos(false); }

bool ZuDocumentDefaultViewer::hasVideoFile() const { return media_->hasVideoFile(); }

bool ZuDocumentDefaultViewer::viewingDocument() const { return media_->viewingDocument(); }
