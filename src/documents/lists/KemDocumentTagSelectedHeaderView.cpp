/*
 * Builds a rounded chip whose size follows from its text. Both constructors run commonInit, which
 * joins the tag names, measures them in a label, then derives the chip's height, the clear mark's
 * place and the view's own frame from that measurement, so the order of those steps matters. The
 * touch action is attached later, in didMoveToSuperview, and a tap passes the stored tags to the
 * callback given at construction.
 */
#include "documents/lists/KemDocumentTagSelectedHeaderView.h"

#include <algorithm>

#include "content/ZuDocumentTag.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kChipMinimumHeight = 32;
constexpr CGFloat kChipClearSide = 14;

}  // namespace

KemDocumentTagSelectedHeaderView::KemDocumentTagSelectedHeaderView(CGRect frame, DocumentTags documentTags,
                                                                   OnDidSelectHeaderView onDidSelectHeaderView)
    : UIView(frame), documentTags_(std::move(documentTags)), onDidSelectHeaderView_(std::move(onDidSelectHeaderView)) {
  commonInit();
}

KemDocumentTagSelectedHeaderView::KemDocumentTagSelectedHeaderView(CGRect frame) : UIView(frame) { commonInit(); }

void KemDocumentTagSelectedHeaderView::commonInit() {
  const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
  std::string names;
  for (const auto& tag : documentTags_) {
    // Null entries add no name but stay in documentTags_, so a tap still reports them. The
    // separator goes in once there is text before it: "A" and "B" give "A, B".
    if (tag) names += (names.empty() ? "" : ", ") + tag->documentTagName();
  }

  backgroundView_ = std::make_shared<UIView>();
  backgroundView_->layer()->setCornerRadius(16);
  backgroundView_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  backgroundView_->layer()->setBorderColor(KemColor::documentTagBorderColor());
  backgroundView_->layer()->setBorderWidth(1);
  addSubview(backgroundView_);

  const CGFloat labelWidth = std::max<CGFloat>(screenWidth - 48, 0);
  documentTagsLabel_ = std::make_shared<UILabel>(CGRect{12, 6, labelWidth, 32});
  documentTagsLabel_->setFont(UIFont::systemFontOfSize(14));
  documentTagsLabel_->setTextColor(KemColor::darkGrayTextColor());
  documentTagsLabel_->setNumberOfLines(0);
  documentTagsLabel_->setText(names);
  backgroundView_->addSubview(documentTagsLabel_);
  const CGSize fitted = documentTagsLabel_->sizeThatFits({labelWidth, 32});
  // The fitted width is capped, so long names cannot push the clear mark past the chip's right
  // edge.
  const CGFloat textWidth = std::min(fitted.width, labelWidth);
  documentTagsLabel_->setFrame({12, 6, textWidth, fitted.height});
  // 6 above and 6 below the text. A fitted height of 18 gives 30, which is raised to 32 with the
  // label at y 7, leaving 7 on both sides.
  CGFloat height = fitted.height + 12;
  if (height < kChipMinimumHeight) {
    // One short line sits centred in the minimum height.
    documentTagsLabel_->setFrame({12, 7, textWidth, fitted.height});
    height = kChipMinimumHeight;
  }

  // Starts 6 after the label's end at textWidth + 12. With a text width of 100 the mark spans 118
  // to 132, and the chip ends at 138, 6 further on.
  clearButtonView_ = std::make_shared<UIView>(
      CGRect{textWidth + 18, (height - kChipClearSide) / 2, kChipClearSide, kChipClearSide});
  clearButtonView_->setBackgroundColor(KemColor::documentTagClearButtonBackgroundColor());
  clearButtonView_->layer()->setCornerRadius(kChipClearSide / 2);
  backgroundView_->addSubview(clearButtonView_);
  clearButtonImageView_ = std::make_shared<UIImageView>(CGRect{3.5, 3.5, 7, 7});
  clearButtonImageView_->setImageNamed("kruis-wit");
  clearButtonView_->addSubview(clearButtonImageView_);

  const CGRect chip{0, 0, textWidth + 38, height};
  backgroundView_->setFrame(chip);
  // Keeps the caller's origin and replaces the size, which the strip reads right after
  // construction to place the chip.
  setFrame({frame().origin, chip.size});
  documentTagsButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  documentTagsButton_->setFrame(chip);
  // Added last so that it lies over the label and the clear mark and gets their touches.
  backgroundView_->addSubview(documentTagsButton_);
}

void KemDocumentTagSelectedHeaderView::didMoveToSuperview() {
  UIView::didMoveToSuperview();
  // shared_from_this() does not work in a constructor, so attaching waits until here. The flag
  // keeps it to one time, as this method runs again when the superview changes.
  if (!actionAttached_) {
    actionAttached_ = true;
    documentTagsButton_->addTargetActionForControlEvents(
        std::static_pointer_cast<KemDocumentTagSelectedHeaderView>(shared_from_this()),
        &KemDocumentTagSelectedHeaderView::onDidSelectDocumentTagsButton, UIControlEventTouchUpInside);
  }
}

void KemDocumentTagSelectedHeaderView::onDidSelectDocumentTagsButton() {
  // The constructor without tags leaves the callback empty, and calling an empty std::function
  // throws.
  if (onDidSelectHeaderView_) onDidSelectHeaderView_(documentTags_);
}
