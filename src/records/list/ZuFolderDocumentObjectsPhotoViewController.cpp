/*
 * Shows one record's picture at a time in an area shared by three stacked views: picture, error
 * and loading. Paging goes through showPhotoAtIndex, which settles the position, reads the
 * record's property value and turns it into an address for the image loader; the loader's callback
 * then reveals the picture or the error. The position in index_ is the state that the buttons and
 * swipes work from. Records, start index and property code must be set before the view loads,
 * because viewDidLoad reads them to show the first picture.
 */
#include "records/list/ZuFolderDocumentObjectsPhotoViewController.h"

#include <unicode/unistr.h>

#include <utility>

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwipeGestureRecognizer.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kPagerMargin = 15;
constexpr CGFloat kPagerBarHeight = 44;
constexpr CGFloat kPagerButtonWidth = 100;

// ICU lowers letters outside ASCII as well, which a byte-by-byte conversion of UTF-8 text would
// not.
std::string lowerCased(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toLower().toUTF8String(out);
  return out;
}

std::shared_ptr<UILabel> pagerLabel() {
  auto label = std::make_shared<UILabel>();
  label->setTextColor(KemColor::lightGrayTextColor());
  label->setTextAlignment(NSTextAlignment::Center);
  // Zero means no limit, so a long error message wraps over several lines.
  label->setNumberOfLines(0);
  return label;
}

}  // namespace

void ZuFolderDocumentObjectsPhotoViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // A start of zero or less leaves the position at 0; one past the end is brought back to the
  // first record by showPhotoAtIndex.
  if (startIndex_ > 0) index_ = startIndex_;
  // Must come before the first picture is shown, since showPhotoAtIndex does nothing until
  // indexLabel_ exists.
  setUpViews();
  showPhotoAtIndex(index_);
}

void ZuFolderDocumentObjectsPhotoViewController::setUpViews() {
  setEdgesForExtendedLayout(UIRectEdgeNone);
  auto root = view();
  root->setBackgroundColor(KemColor::whiteBackgroundColor());
  photoImageView_ = std::make_shared<UIImageView>();
  photoImageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  errorView_ = std::make_shared<UIView>();
  errorMessageLabel_ = pagerLabel();
  errorView_->addSubview(errorMessageLabel_);
  loadingView_ = std::make_shared<UIView>();
  loadingSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
  loadingSpinner_->startAnimating();
  loadingView_->addSubview(loadingSpinner_);
  loadingViewLabel_ = pagerLabel();
  loadingViewLabel_->setText(ZuVapraSettings::localizedString("FDOPVImageLoading"));
  loadingView_->addSubview(loadingViewLabel_);
  // The three views get the same frame, and their visibility decides which is seen. The cast gives
  // the list a single element type, as the image view's pointer type differs from the others.
  for (const auto& part : {std::static_pointer_cast<UIView>(photoImageView_), errorView_, loadingView_}) {
    part->setBackgroundColor(KemColor::whiteBackgroundColor());
    root->addSubview(part);
  }

  // The actions are member functions of this class, so the target has to be cast to it from the
  // base type.
  auto self = std::static_pointer_cast<ZuFolderDocumentObjectsPhotoViewController>(shared_from_this());
  // Makes a text button from a localization key and an action, and adds it to the root view.
  auto button = [&](const char* key, void (ZuFolderDocumentObjectsPhotoViewController::*action)()) {
    auto made = UIButton::buttonWithType(UIButtonType::System);
    made->setTitleForState(ZuVapraSettings::localizedString(key), UIControlStateNormal);
    made->setTitleColorForState(KemColor::appButtonBackgroundColor(), UIControlStateNormal);
    made->addTargetActionForControlEvents(self, action, UIControlEventTouchUpInside);
    root->addSubview(made);
    return made;
  };
  previousButton_ = button("Previous", &ZuFolderDocumentObjectsPhotoViewController::didPressPreviousButton);
  nextButton_ = button("Next", &ZuFolderDocumentObjectsPhotoViewController::didPressNextButton);
  indexLabel_ = pagerLabel();
  root->addSubview(indexLabel_);
  // A swipe to the right goes back, as the previous button.
  for (auto [direction, action] :
       {std::pair{UISwipeGestureRecognizerDirectionRight, &ZuFolderDocumentObjectsPhotoViewController::didSwipeRight},
        std::pair{UISwipeGestureRecognizerDirectionLeft, &ZuFolderDocumentObjectsPhotoViewController::didSwipeLeft}}) {
    auto swipe = std::make_shared<UISwipeGestureRecognizer>();
    swipe->setDirection(direction);
    swipe->addTargetAction(self, action);
    root->addGestureRecognizer(swipe);
  }
  // Places the new views at once; a layout pass that ran before they existed returned early.
  viewDidLayoutSubviews();
}

void ZuFolderDocumentObjectsPhotoViewController::viewDidLayoutSubviews() {
  UIViewController::viewDidLayoutSubviews();
  // The label is the last view that setUpViews creates, so once it is there the others can be used
  // too.
  if (!indexLabel_) return;
  const CGRect all = view()->bounds();
  // In a view 600 high the bar starts at 600 - 44 - 15 = 541 and the picture is 526 high, leaving
  // 15 points between them. The clamps to zero keep a very small view from giving negative sizes.
  const CGFloat barTop = std::max<CGFloat>(0, all.height() - kPagerBarHeight - kPagerMargin);
  const CGRect picture{0, 0, all.width(), std::max<CGFloat>(0, barTop - kPagerMargin)};
  for (const auto& part : {std::static_pointer_cast<UIView>(photoImageView_), errorView_, loadingView_}) {
    part->setFrame(picture);
  }
  errorMessageLabel_->setFrame({kPagerMargin, 0, std::max<CGFloat>(0, picture.width() - 2 * kPagerMargin), picture.height()});
  // The spinner's centre lies 30 points above the middle, and its text starts at the middle, so
  // the two do not overlap.
  loadingSpinner_->setCenter({picture.width() / 2, picture.height() / 2 - 30});
  loadingViewLabel_->setFrame({kPagerMargin, picture.height() / 2, std::max<CGFloat>(0, picture.width() - 2 * kPagerMargin), 30});
  previousButton_->setFrame({kPagerMargin, barTop, kPagerButtonWidth, kPagerBarHeight});
  nextButton_->setFrame({all.width() - kPagerMargin - kPagerButtonWidth, barTop, kPagerButtonWidth, kPagerBarHeight});
  // Fills what the buttons leave: in a width of 375 it runs from 115 for 145 points and ends at
  // 260, where the next button begins.
  indexLabel_->setFrame({kPagerMargin + kPagerButtonWidth, barTop,
                         std::max<CGFloat>(0, all.width() - 2 * (kPagerMargin + kPagerButtonWidth)), kPagerBarHeight});
}

void ZuFolderDocumentObjectsPhotoViewController::showPhotoAtIndex(std::int64_t index) {
  const auto count = static_cast<std::int64_t>(folderDocumentObjects_.size());
  // Without records, or before the views exist, the position stays as it was.
  if (count == 0 || !indexLabel_) return;
  showLoadingView();
  // With 12 records, -1 becomes 11 and 12 becomes 0. This is no modulo: an index far past the end,
  // such as 20, also lands on 0.
  if (index < 0) index = count - 1;
  if (index > count - 1) index = 0;
  index_ = index;
  indexLabel_->setText(std::to_string(index + 1) + " " + lowerCased(ZuVapraSettings::localizedString("Of")) + " " +
                       std::to_string(count));
  const auto value =
      folderDocumentObjects_[static_cast<std::size_t>(index)]->getDocumentPropertyValueWithPropertyCode(
          photoDocumentPropertyCode_);
  // The loading view is already up, so leaving here has to replace it with a message, or the
  // spinner would stay.
  if (value.empty()) return showErrorMessage(ZuVapraSettings::localizedString("FDOPVImageNotFound"));
  showPhotoWithDocumentPropertyValue(value);
}

std::optional<std::string> ZuFolderDocumentObjectsPhotoViewController::photoAddressWithDocumentPropertyValue(
    const std::string& documentPropertyValue) const {
  auto pairs = ZuFolderDocumentObject::getBinaryValueDictWithPropertyValue(documentPropertyValue);
  // The id is written inside brackets in the value and is used without them in the address.
  const std::string fileId = NSString::stringByStrippingBrackets(pairs["binaryid"]);
  if (fileId.empty()) return std::nullopt;
  // The property code stands in as the name when the value carries no filename.
  const std::string name = pairs["filename"].empty() ? photoDocumentPropertyCode_ : pairs["filename"];
  return ZuFolderDocumentObjectDisplayFormat::documentsImageAddress(fileId, photoDocumentPropertyCode_, name, "Jpg");
}

void ZuFolderDocumentObjectsPhotoViewController::showPhotoWithDocumentPropertyValue(
    const std::string& documentPropertyValue) {
  auto address = photoAddressWithDocumentPropertyValue(documentPropertyValue);
  if (!address) return showErrorMessage(ZuVapraSettings::localizedString("FDOPVImageNotFound"));
  // The download can finish after the screen is gone. The weak pointer keeps the callback from
  // holding the pager alive, and the callback ends quietly if the pager no longer exists.
  std::weak_ptr<ZuFolderDocumentObjectsPhotoViewController> weak =
      std::static_pointer_cast<ZuFolderDocumentObjectsPhotoViewController>(shared_from_this());
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      *address, photoImageView_, "loading-image-icon", ZuImageLoader::kRefreshCached,
      [weak](const std::shared_ptr<UIImage>&, const std::optional<NSError>& error) {
        auto pager = weak.lock();
        if (!pager) return;
        // showErrorMessage hides the other two views itself, so nothing more is needed on this
        // path.
        if (error) return pager->showErrorMessage(error->localizedDescription());
        pager->hideLoadingView();
        pager->errorView_->setHidden(true);
        pager->photoImageView_->setHidden(false);
      });
}

// Like showLoadingView, leaves exactly one of the three stacked views visible.
void ZuFolderDocumentObjectsPhotoViewController::showErrorMessage(const std::string& message) {
  errorMessageLabel_->setText(message);
  photoImageView_->setHidden(true);
  loadingView_->setHidden(true);
  errorView_->setHidden(false);
}

void ZuFolderDocumentObjectsPhotoViewController::showLoadingView() {
  photoImageView_->setHidden(true);
  errorView_->setHidden(true);
  loadingView_->setHidden(false);
}

// Reveals nothing in its place; the caller decides what is shown next.
void ZuFolderDocumentObjectsPhotoViewController::hideLoadingView() { loadingView_->setHidden(true); }

// May pass -1 from the first record, just as the next button may pass the record count;
// showPhotoAtIndex wraps both.
void ZuFolderDocumentObjectsPhotoViewController::didPressPreviousButton() { showPhotoAtIndex(index_ - 1); }

void ZuFolderDocumentObjectsPhotoViewController::didPressNextButton() { showPhotoAtIndex(index_ + 1); }
