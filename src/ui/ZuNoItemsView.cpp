/*
 * Stacks an icon over a wrapping label at fixed offsets and derives the view's height from the
 * wrapped text. The constructor settles the width first, since the icon's place and the text's
 * wrapping depend on it; later text changes go through the same fitting step.
 */
#include "ui/ZuNoItemsView.h"

#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kIconSide = 38;
constexpr CGFloat kIconTop = 35;
constexpr CGFloat kTextTop = 102;
constexpr CGFloat kTextMargin = 60;
constexpr CGFloat kHeightBesidesText = 117;

}  // namespace

ZuNoItemsView::ZuNoItemsView(CGRect frame, const std::string& text)
    : UIView(frame), icon_(std::make_shared<UIImageView>()), text_(std::make_shared<UILabel>()) {
  const CGFloat width = frame.width() < 1 ? UIScreen::mainScreen()->bounds().width() : frame.width();
  setFrame({frame.origin, {width, frame.height()}});

  icon_->setFrame({(width - kIconSide) * 0.5, kIconTop, kIconSide, kIconSide});
  icon_->setImageNamed("IconNoFile");
  icon_->imageViewWithColor(KemColor::lightGrayTextColor());
  addSubview(icon_);

  text_->setText(text);
  text_->setTextColor(KemColor::lightGrayTextColor());
  text_->setTextAlignment(NSTextAlignment::Center);
  text_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  text_->setNumberOfLines(0);
  addSubview(text_);

  setBackgroundColor(KemColor::defaultBackgroundColor());
  fitToText();
}

void ZuNoItemsView::setEmptyText(const std::string& text) {
  text_->setText(text);
  fitToText();
}

// At width 320 the label gets 320 - 2 × 60 = 200 points. sizeToFit can narrow the label to its
// text, so the full width is put back with the measured height to keep the text centred. Text 17
// points high makes the view 17 + 117 = 134.
void ZuNoItemsView::fitToText() {
  const CGFloat textWidth = frame().width() - 2 * kTextMargin;
  text_->setFrame({kTextMargin, kTextTop, textWidth, 1});
  text_->sizeToFit();
  const CGFloat textHeight = text_->frame().height();
  text_->setFrame({kTextMargin, kTextTop, textWidth, textHeight});
  setFrame({frame().origin, {frame().width(), textHeight + kHeightBesidesText}});
}
