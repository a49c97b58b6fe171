/*
 * Builds a rounded label from the inside out: the name is measured first, the label's height and
 * width follow from it, and the background, picture and covering button are then fitted to that
 * size. A touch on the button goes through the Taps helper to onDidSelectDocumentLabel, which
 * hands the document to the callback. updateUserPicture runs at the end of construction and can be
 * called again later to replace the picture.
 */
#include "documents/screen/KemDocumentLabelView.h"

#include <limits>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"

// The button's target. It points back without owning, since the label owns it through taps_ and an
// owning pointer would keep both alive; tapped may therefore run only while the label lives.
class KemDocumentLabelView::Taps {
 public:
  explicit Taps(KemDocumentLabelView* label) : label_(label) {}
  void tapped() { label_->onDidSelectDocumentLabel(); }

 private:
  KemDocumentLabelView* label_;
};

KemDocumentLabelView::KemDocumentLabelView(CGRect frame, std::shared_ptr<ZuDocument> document,
                                           std::shared_ptr<ZuDocumentManager> documentManager,
                                           OnDidSelectDocumentLabelView onDidSelectDocumentLabelView)
    : UIView(frame),
      document_(std::move(document)),
      documentManager_(std::move(documentManager)),
      onDidSelectDocumentLabelView_(std::move(onDidSelectDocumentLabelView)),
      taps_(std::make_shared<Taps>(this)) {
  const CGFloat S = UIScreen::mainScreen()->bounds().width();
  // A provisional size; the final one is set once the name has been measured.
  backgroundView_ = std::make_shared<UIView>(CGRect{0, 0, S - 16, 32});
  backgroundView_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  backgroundView_->layer()->setCornerRadius(16);
  backgroundView_->layer()->setBorderWidth(1);
  backgroundView_->layer()->setBorderColor(KemColor::documentTagBorderColor());
  addSubview(backgroundView_);

  // The width is the limit at which the name wraps: 321 on a screen 375 wide.
  documentNameLabel_ = std::make_shared<UILabel>(CGRect{12, 6, S - 54, 32});
  documentNameLabel_->setFont(UIFont::systemFontOfSize(14));
  documentNameLabel_->setText(document_ ? document_->documentName() : "");
  documentNameLabel_->setTextColor(KemColor::darkGrayTextColor());
  // Zero means no limit on lines, so a long name grows in height instead of being cut off.
  documentNameLabel_->setNumberOfLines(0);
  backgroundView_->addSubview(documentNameLabel_);
  // Measures with the font, text and width limit set above, so it has to come after them and
  // before the size is read.
  documentNameLabel_->sizeToFit();
  const CGFloat nameWidth = documentNameLabel_->width();
  // Twelve is 6 above and 6 below the name. A name 17 high gives 29, so it moves down by 1 and the
  // label becomes 32; a name 34 high gives 46 and stays at 6.
  CGFloat H = documentNameLabel_->height() + 12;
  if (H < 32) {
    documentNameLabel_->setOriginY(documentNameLabel_->originY() + 1);
    H = 32;
  }

  userPictureView_ = std::make_shared<UIView>(CGRect{6, (H - 20) / 2, 20, 20});
  userPictureView_->setBackgroundColor(KemColor::documentTagClearButtonBackgroundColor());
  userPictureView_->layer()->setCornerRadius(10);
  // Without clipping, the square image would stick out of the round view.
  userPictureView_->setClipsToBounds(true);
  userPictureImageView_ = std::make_shared<UIImageView>(CGRect{0, 0, 20, 20});
  userPictureImageView_->setImageNamed("IconProfileDefault");
  userPictureView_->addSubview(userPictureImageView_);
  backgroundView_->addSubview(userPictureView_);

  // Leaves room for the picture: 6 before it, 20 for itself and 6 after it.
  documentNameLabel_->setOriginX(32);
  // 44 is the 32 before the name and 12 after it.
  const CGFloat W = nameWidth + 44;
  backgroundView_->setFrame({0, 0, W, H});
  setFrame({frame.origin.x, frame.origin.y, W, H});
  documentLabelButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  documentLabelButton_->setFrame({0, 0, W, H});
  documentLabelButton_->addTargetActionForControlEvents(taps_, &Taps::tapped, UIControlEventTouchUpInside);
  // Added last so that it lies over the name and the picture and gets the touches.
  backgroundView_->addSubview(documentLabelButton_);
  updateUserPicture();
}

// When no image is found, the picture already shown stays; it is not reset to the default.
void KemDocumentLabelView::updateUserPicture() {
  if (!document_ || !documentManager_) return;
  for (const auto& topic : document_->documentTopics()) {
    if (!topic || topic->documentTopicTypeCode() != "List") continue;
    // Only the first list topic counts; its last image that the device holds wins.
    for (const auto& element : topic->documentElements()) {
      if (!element || element->documentElementType() != ZuDocumentElementKind::kImage) continue;
      const auto data = documentManager_->getImageWithDocumentElementId(element->documentElementId());
      if (auto image = data ? UIImageWithJPEGData(*data) : nullptr) userPictureImageView_->setImage(image);
    }
    return;
  }
}

void KemDocumentLabelView::onDidSelectDocumentLabel() {
  if (onDidSelectDocumentLabelView_) onDidSelectDocumentLabelView_(document_);
}
