/*
 * Builds a button element as nested views: the unit holds a container, the container holds the
 * control, and the control holds the look. The constructor picks one of three builders, each of
 * which adds its views to the control and returns the height, from which the control, the
 * container and the unit are then sized. The tap handling climbs the same two levels from the
 * control back to the unit, so the nesting must stay as it is. A flat row can later have its line
 * moved into a wrapper that shows a completion state; the other looks ignore that call.
 */
#include "documents/screen/ZuDocumentButtonUnit.h"

#include "documents/ZuDocumentElement.h"
#include "documents/screen/ZuDocumentButtonLine.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kButtonMinimumHeight = 44;
constexpr CGFloat kIconHeight = 27;

// Null means that the element names no colour, and the caller then chooses its own default. Colour
// type 0 is asked for backgrounds and 1 for texts.
std::shared_ptr<UIColor> buttonColor(const std::optional<std::int32_t>& decimal, std::int32_t colorType) {
  if (!decimal) return nullptr;
  return KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(*decimal,
                                                                                 ZuDocumentElementKind::kButton, colorType);
}

}  // namespace

// The unit starts with no height and gets it last, once the look has been measured: a standard
// button 44 high makes a unit of 52.
ZuDocumentButtonUnit::ZuDocumentButtonUnit(const ZuDocumentElement& element, ZuDocumentButtonSettings settings,
                                           CGFloat width, bool withoutInset)
    : ZuDocumentTopicSubview({0, 0, width, 0}, ZuDocumentElementKind::kButton, kNoInput, "", "", false,
                             element.visibilityExpressions()),
      settings_(std::move(settings)) {
  setDocumentElementLocation(element.documentElementLocation());
  auto container = std::make_shared<UIView>(CGRect{0, 0, width, 0});
  // The control holds the look, so that a touch anywhere on it is the
  // control's, and what the look shows is the control's.
  control_ = UIButton::buttonWithType(UIButtonType::Custom);
  control_->setFrame({0, 0, width, 0});
  CGFloat height = 0;
  if (settings_.isFlatRow()) {
    height = buildFlatRow(*control_, width);
    setIsFlatButton(true);
  } else if (settings_.isImageButton()) {
    height = buildImage(*control_, width);
    setIsImageButton(true);
  } else {
    height = buildStandard(*control_, width, withoutInset, element.documentElementLocation());
  }
  // Without this a touch could land on a label or picture inside the control and not reach the
  // control itself.
  for (const auto& look : control_->subviews()) look->setUserInteractionEnabled(false);
  control_->setHeight(height);
  container->setHeight(height);
  container->addSubview(control_);
  addSubview(container);
  // A standard button keeps 8 points below it inside its unit.
  setHeight(height + (settings_.isFlatRow() || settings_.isImageButton() ? 0 : 8));
}

CGFloat ZuDocumentButtonUnit::buildFlatRow(UIView& container, CGFloat width) {
  auto title = std::make_shared<UILabel>();
  title->setText(settings_.name);
  title->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(18, 14)));
  title->setTextColor(KemColor::darkGrayTextColor());
  buttonLine_ = std::make_shared<ZuDocumentButtonLine>(CGRect{0, 0, width, kButtonMinimumHeight}, std::move(title));
  buttonLine_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  // The two borders, at 0 and 43, belong to the line and not to the container, so they go along
  // when the line moves into the completion wrapper.
  for (CGFloat y : {CGFloat{0}, kButtonMinimumHeight - 1}) {
    auto border = std::make_shared<UIView>(CGRect{0, y, width, 1});
    border->setBackgroundColor(KemColor::dividerColor());
    buttonLine_->addSubview(border);
  }
  const std::int32_t action = settings_.buttonAction;
  // Rows with other numbers, 11 for instance, have no right item, and their title runs to the
  // margin.
  const bool arrow = action == 0 || action == 1 || action == 2 || action == 3 || action == 5 || action == 6;
  if (arrow) buttonLine_->setRightItems({ZuDocumentButtonLine::arrowView()});
  buttonLine_->layoutLine();
  container.addSubview(buttonLine_);
  return kButtonMinimumHeight;
}

// A no-op for the looks without a line, and for a null wrapper. Adding the line to the wrapper
// takes it out of its former parent, so the row is not drawn twice; an earlier wrapper is removed
// first.
void ZuDocumentButtonUnit::setCompletionStateFlatButtonSubview(std::shared_ptr<ZuDocumentTopicSubview> subview) {
  if (!buttonLine_ || !subview) return;
  if (completionStateFlatButtonSubview_) completionStateFlatButtonSubview_->removeFromSuperview();
  completionStateFlatButtonSubview_ = std::move(subview);
  // Part of the control's look: a touch on it is the control's.
  completionStateFlatButtonSubview_->setUserInteractionEnabled(false);
  completionStateFlatButtonSubview_->addSubview(buttonLine_);
  control_->addSubview(completionStateFlatButtonSubview_);
}

// Nothing is kept when there is no wrapper yet, so an id that arrives before the wrapper is set
// does not reach it later.
void ZuDocumentButtonUnit::updateFolderDocumentObjectId(std::string folderDocumentObjectId) {
  if (completionStateFlatButtonSubview_) {
    completionStateFlatButtonSubview_->updateFolderDocumentObjectId(std::move(folderDocumentObjectId));
  }
}

void ZuDocumentButtonUnit::refreshCompletionState() {
  if (completionStateFlatButtonSubview_) completionStateFlatButtonSubview_->refreshCompletionState();
}

CGFloat ZuDocumentButtonUnit::buildImage(UIView& container, CGFloat width) const {
  auto image = settings_.image ? UIImageWithJPEGData(*settings_.image) : nullptr;
  // An image that is absent or cannot be decoded leaves the button with no height.
  if (!image) return 0;
  CGFloat w = image->size().width;
  CGFloat h = image->size().height;
  const std::string& alignment = settings_.imageHorizontalAlignment;
  // Alignment "0" fills the full width; the others keep 15 points free on each side. On a 320 wide
  // page a 640 by 320 image with alignment "1" shrinks to 290 by 145 and starts at 15.
  const CGFloat room = alignment == "0" ? width : width - 30;
  if (w > room && w > 0) {
    h = h * room / w;
    w = room;
  }
  CGFloat x = 0;
  if (alignment == "0") {
    // Full width also enlarges: 200 by 100 becomes 320 by 160 on a 320 wide page.
    if (w > 0 && w < room) {
      h = h * room / w;
      w = room;
    }
  } else if (alignment == "1") {
    x = 15;
  } else if (alignment == "2") {
    x = width * 0.5 - w * 0.5;
  } else if (alignment == "3") {
    x = width - w - 15;
  }
  auto view = std::make_shared<UIImageView>(CGRect{x, 0, w, h});
  view->setImage(image);
  container.addSubview(view);
  return h;
}

// Measures the title first, derives the height from it, then places title and icon inside a
// coloured box. Title and icon positions count from the box's left edge, not the page's. On a 320
// wide page with inset the box starts at 8 and is 304 wide, and the title starts at 16 with 272
// points of room.
CGFloat ZuDocumentButtonUnit::buildStandard(UIView& container, CGFloat width, bool withoutInset,
                                            std::int32_t location) const {
  auto background = buttonColor(settings_.backgroundColor, 0);
  auto textColor = settings_.textColor ? buttonColor(settings_.textColor, 1) : KemColor::blackTextColor();
  // Sign-in buttons wear their network's colours whatever the element says.
  if (settings_.buttonAction == 31 || settings_.buttonAction == 33) {
    background = UIColor::colorFromHex(settings_.buttonAction == 31 ? "3B5998" : "007BB5");
    textColor = UIColor::whiteColor();
  }
  if (!background) background = UIColor::clearColor();
  const CGFloat backgroundX = withoutInset ? 0 : 8;
  const CGFloat backgroundWidth = withoutInset ? width : width - 16;
  CGFloat titleX = withoutInset ? 8 : 16;
  CGFloat titleWidth = withoutInset ? backgroundWidth - 16 : backgroundWidth - 32;

  auto image = settings_.image ? UIImageWithJPEGData(*settings_.image) : nullptr;
  const std::string& imageAlignment = settings_.imageHorizontalAlignment;
  // Any alignment but "0" makes the image an icon; "0" spreads it over the whole box behind the
  // title.
  const bool icon = image && imageAlignment != "0";
  CGFloat iconWidth = 0;
  if (icon) {
    const CGSize size = image->size();
    // The icon is scaled to a fixed height: 40 by 54 becomes 20 wide. The test for a zero height
    // avoids a division by zero.
    iconWidth = size.height > 0 ? size.width * kIconHeight / size.height : 0;
    titleWidth -= iconWidth;
  }

  auto title = std::make_shared<UILabel>(CGRect{titleX, 0, titleWidth, 1});
  title->setText(settings_.name);
  title->setFont(UIFont::fontWithNameSize("HelveticaNeue", ZuDocumentIdiom::tabletOr(19, 15)));
  title->setTextColor(textColor);
  const std::int32_t alignment = settings_.textAlignment;
  title->setTextAlignment(alignment == 0 ? NSTextAlignment::Left
                                         : (alignment == 2 ? NSTextAlignment::Right : NSTextAlignment::Center));
  title->setNumberOfLines(0);
  // Zero lines lets a long title wrap within its width, so the fitted size gives both the height
  // of the text and the width the icon is placed against.
  title->sizeToFit();
  const CGFloat fitted = title->width();
  CGFloat height = title->height() + 16;
  // A title 18 high gives 34 with its padding, which is raised to 44 on a coloured background and
  // stays 34 on a clear one.
  if (height < kButtonMinimumHeight && !background->isEqual(*UIColor::clearColor())) height = kButtonMinimumHeight;

  CGFloat iconX = 0;
  if (icon) {
    const bool before = imageAlignment == "1" || imageAlignment == "2";
    const bool after = imageAlignment == "3";
    // Without an icon the label's own text alignment does the work. With one, the title is placed
    // by hand so that the icon sits 8 points from the text.
    if (alignment == 0) {
      if (before) {
        titleX = iconWidth + 16;
        iconX = 8;
      } else if (after) {
        titleX = 8;
        iconX = fitted + 16;
      }
    } else if (alignment == 1) {
      // The text alone is centred and the icon hangs at its side: in a 304 wide box a 100 wide
      // title starts at 102, and a 20 wide icon at 74 before it or 210 after it.
      titleX = (backgroundWidth - fitted) * 0.5;
      titleWidth = fitted;
      if (before) iconX = titleX - 8 - iconWidth;
      if (after) iconX = titleX + fitted + 8;
    } else if (alignment == 2) {
      titleWidth = fitted;
      // Both are laid out from the right edge: with the same sizes the title starts at 196 and the
      // icon at 168, or the title at 168 and the icon at 276 when the icon comes after.
      if (before) {
        titleX = backgroundWidth - 8 - fitted;
        iconX = titleX - iconWidth - 8;
      } else if (after) {
        titleX = backgroundWidth - 8 - fitted - iconWidth - 8;
        iconX = backgroundWidth - 8 - iconWidth;
      } else {
        titleWidth = fitted;
      }
    }
  }
  std::shared_ptr<UIImageView> backArrow;
  // The arrow ends at 22, so the title moves 19 to the right and loses the same width, which keeps
  // its right edge in place.
  if (settings_.buttonAction == 1 && location == 0) {
    backArrow = std::make_shared<UIImageView>(CGRect{8, 5, 14, 23});
    backArrow->setImageNamed("IconDocumentInputButtonArrowLeft");
    backArrow->imageViewWithColor(textColor);
    titleX += 19;
    titleWidth -= 19;
  }
  title->setFrame({titleX, 0, titleWidth, height});

  auto box = std::make_shared<UIView>(CGRect{backgroundX, 0, backgroundWidth, height});
  box->setBackgroundColor(background);
  box->setClipsToBounds(true);
  box->layer()->setCornerRadius(settings_.cornerRadius);
  // Added before the title, so that a picture filling the box lies behind the text; the box clips
  // it to the rounded corners.
  if (image) {
    auto picture = std::make_shared<UIImageView>(icon ? CGRect{iconX, (height - kIconHeight) * 0.5, iconWidth, kIconHeight}
                                                      : CGRect{0, 0, backgroundWidth, height});
    picture->setImage(image);
    picture->imageViewWithColor(textColor);
    box->addSubview(picture);
  }
  if (backArrow) box->addSubview(backArrow);
  box->addSubview(title);
  container.addSubview(box);
  return height;
}
