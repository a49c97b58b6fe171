/*
 * Builds a full-screen drawing screen from the page bytes given to the constructor, then reacts to
 * the page buttons, the delete button and Back. The drawing area and the read-only page view share
 * one rectangle, and choosing a page shows one and hides the other, so strokes outlast a look at
 * an earlier page. The owner hears of changes through the callback, on a confirmed reset and on
 * Back. The buttons and the reset need shared_from_this(), so a shared_ptr must own the controller
 * before its view loads.
 */
#include "documents/media/ZuDocumentCanvasViewController.h"

#include <string>

#include "documents/ZuDocumentProperty.h"
#include "documents/media/SignatureView.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScrollView.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

ZuDocumentCanvasViewController::ZuDocumentCanvasViewController(std::shared_ptr<ZuDocumentProperty> documentProperty,
                                                               std::vector<Bytes> imagesData,
                                                               std::optional<Bytes> imageData,
                                                               std::optional<Bytes> updatedImageData,
                                                               OnUpdatedCanvas onUpdatedCanvas)
    : documentProperty_(std::move(documentProperty)),
      imagesData_(std::move(imagesData)),
      imageData_(std::move(imageData)),
      updatedImageData_(std::move(updatedImageData)),
      onUpdatedCanvas_(std::move(onUpdatedCanvas)) {}

void ZuDocumentCanvasViewController::confirmReset(std::function<void()> onDelete) {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("DVResetImageCanvas"), UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("Cancel"),
                                                              UIAlertActionStyle::Cancel, nullptr));
  // The handler takes onDelete over, because the alert can be answered after this function has
  // returned. It is called unchecked, so it must hold a callable.
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      ZuVapraSettings::localizedString("Delete"), UIAlertActionStyle::Default,
      [onDelete = std::move(onDelete)](UIAlertAction&) { onDelete(); }));
  ZuSupportFunctions::presentAlert(alert);
}

void ZuDocumentCanvasViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  if (documentProperty_) setTitle(documentProperty_->documentPropertyName());
  setEdgesForExtendedLayout(UIRectEdgeNone);
  view()->setBackgroundColor(UIColor::whiteColor());
  // With fewer than two pages the strip is 0 high and the drawing area fills the view. With two
  // pages a view 667 high leaves 617 points, starting at y = 50.
  const bool pages = imagesData_.size() >= 2;
  const CGFloat strip = pages ? kPagesStripHeight : 0;
  // Without an earlier drawing the page itself is the starting picture. This must come before the
  // signature view is made from updatedImageData_; imageData_ stays untouched as the state a reset
  // returns to.
  if (imageData_ && !updatedImageData_) updatedImageData_ = imageData_;
  // The page strip on top, the drawing area and the read-only page below it.
  const CGRect area{0, strip, view()->width(), view()->height() - strip};
  imagePagesView_ = std::make_shared<UIView>(CGRect{0, 0, view()->width(), strip});
  imagePagesView_->setClipsToBounds(true);
  view()->addSubview(imagePagesView_);
  canvasView_ = std::make_shared<UIView>(area);
  canvasView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(canvasView_);
  // Starts hidden because the screen opens on the last page, the one that is drawn on, matching
  // the bold button chosen in setImagePages().
  imagesView_ = std::make_shared<UIView>(area);
  imagesView_->setHidden(true);
  imagesImageView_ = std::make_shared<UIImageView>(CGRect{0, 0, area.width(), area.height()});
  imagesImageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  imagesView_->addSubview(imagesImageView_);
  view()->addSubview(imagesView_);
  signatureView_ = std::make_shared<SignatureView>(CGRect{0, 0, area.width(), area.height()}, updatedImageData_);
  signatureView_->setBackgroundColor(UIColor::whiteColor());
  if (documentProperty_) signatureView_->setAccessibilityIdentifier(documentProperty_->documentPropertyCode());
  canvasView_->addSubview(signatureView_);
  setNavigationBarButtons();
  setImagePages();
}

void ZuDocumentCanvasViewController::setNavigationBarButtons() {
  auto item = std::make_shared<UIBarButtonItem>(UIImage::imageNamed("delete_navigation_bar"), UIBarButtonItemStyle::Plain);
  item->setImageNamed("delete_navigation_bar");
  // shared_from_this() returns a base-class pointer, hence the cast to reach deleteDrawing().
  item->setTargetAction(std::static_pointer_cast<ZuDocumentCanvasViewController>(shared_from_this()),
                        &ZuDocumentCanvasViewController::deleteDrawing);
  navigationItem()->setRightBarButtonItem(item);
}

void ZuDocumentCanvasViewController::deleteDrawing() {
  // A weak pointer keeps a pending alert from holding the screen alive; if the screen is gone when
  // Delete is tapped, nothing happens.
  std::weak_ptr<ZuDocumentCanvasViewController> weak =
      std::static_pointer_cast<ZuDocumentCanvasViewController>(shared_from_this());
  confirmReset([weak] {
    auto self = weak.lock();
    if (!self) return;
    // Goes back to the page, or to a blank area when there is none, and reports at once instead of
    // waiting for Back. The second argument is empty because no drawing is left to give at the
    // page's size.
    self->updatedImageData_ = self->imageData_;
    self->signatureView_->clearWithImageData(self->imageData_);
    if (self->onUpdatedCanvas_) self->onUpdatedCanvas_(self->imageData_, std::nullopt);
  });
}

void ZuDocumentCanvasViewController::setImagePages() {
  // Also keeps the subtraction below from wrapping around on an empty list.
  if (imagesData_.size() < 2) return;
  imagePagesScrollView_ = std::make_shared<UIScrollView>(imagePagesView_->bounds());
  imagePagesView_->addSubview(imagePagesScrollView_);
  const std::size_t last = imagesData_.size() - 1;
  for (std::size_t i = 0; i < imagesData_.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    // The tag is the zero-based index that onDidSelectImagePage() reads back; the title counts
    // from 1.
    button->setTag(static_cast<std::int64_t>(i));
    button->setTitleForState(std::to_string(i + 1), UIControlStateNormal);
    button->setTitleColorForState(UIColor::colorFromHex("555555"), UIControlStateNormal);
    button->setBackgroundImageForState(UIImage::imageNamed("_blank.png"), UIControlStateNormal);
    button->titleLabel()->setFont(i == last ? UIFont::boldSystemFontOfSize(14) : UIFont::systemFontOfSize(12));
    // Squares of 34 points in steps of 39: left edges at 5, 44 and 83, with the top at (50 - 34) /
    // 2 = 8.
    button->setFrame({5 + 39 * CGFloat(i), (kPagesStripHeight - 34) / 2, 34, 34});
    button->addTargetActionForControlEvents(
        std::static_pointer_cast<ZuDocumentCanvasViewController>(shared_from_this()),
        &ZuDocumentCanvasViewController::onDidSelectImagePage, UIControlEventTouchUpInside);
    imagePagesScrollView_->addSubview(button);
    pageButtons_.push_back(button);
  }
  // Three pages give 117, which is exactly the right edge of the third button (83 + 34).
  imagePagesScrollView_->setContentSize({CGFloat(imagesData_.size()) * 39, kPagesStripHeight});
}

void ZuDocumentCanvasViewController::onDidSelectImagePage(UIButton& button) {
  for (const auto& page : pageButtons_) page->titleLabel()->setFont(UIFont::systemFontOfSize(12));
  button.titleLabel()->setFont(UIFont::boldSystemFontOfSize(14));
  const auto index = static_cast<std::size_t>(button.tag());
  // Adding 1 to the index avoids subtracting from an unsigned size. Of three pages, index 2 is the
  // last and index 1 is read-only.
  const bool last = index + 1 >= imagesData_.size();
  canvasView_->setHidden(!last);
  imagesView_->setHidden(last);
  // The last page is left to the signature view, which may carry strokes that the stored page
  // bytes lack.
  if (!last) imagesImageView_->setImage(UIImage::imageWithData(imagesData_[index]));
}

bool ZuDocumentCanvasViewController::navigationShouldPopOnBackButton() {
  // signatureView_ is null until viewDidLoad() has run, so a screen that never loaded reports
  // nothing.
  if (onUpdatedCanvas_ && signatureView_) {
    // The local copy keeps the callable alive through the call, even if the call makes the
    // controller let go of its own.
    auto report = onUpdatedCanvas_;
    report(signatureView_->signatureData(), signatureView_->originalSizedSignatureData());
  }
  return true;
}
