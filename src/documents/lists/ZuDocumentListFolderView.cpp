/*
 * Lays out a folder row once, in the constructor, from the frame it is given. The image format
 * fixes where the text starts; the help icon and the badge are placed next, because both can
 * shorten the description that follows. The help button gets its action later, when the row enters
 * a superview, and a tap passes the header document's id to onShowHelpDocument_.
 */
#include "documents/lists/ZuDocumentListFolderView.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"
#include "ui/ZuBadge.h"

namespace {

struct FolderImageFormat {
  const char* defaultImage;
  CGRect rect;
  CGFloat textX;  // where the title and description start
};

// The image of a format; none for format 0 and for any format not known.
std::optional<FolderImageFormat> folderImageFormat(std::int32_t imageFormat) {
  switch (imageFormat) {
    case 1:
      return FolderImageFormat{"IconFolder", {15, 14, 87, 49}, 117};
    case 2:
    // Formats 2 and 3 share the image and its place; the constructor rounds the corners for 3.
    case 3:
      return FolderImageFormat{"folder-list-icon-square", {15, 13, 49, 49}, 79};
    default:
      return std::nullopt;
  }
}

constexpr CGFloat kFolderTextX = 15;
constexpr CGFloat kHelpSide = 44;
constexpr CGFloat kHelpArea = 30;

}  // namespace

// The short form: format 1, no unread badge and no help button.
ZuDocumentListFolderView::ZuDocumentListFolderView(CGRect frame, std::shared_ptr<UIImage> image,
                                                   const std::string& title, const std::string& description,
                                                   std::int32_t fileCount)
    : ZuDocumentListFolderView(frame, std::move(image), 1, title, description, fileCount, 0, true, false,
                               std::nullopt) {}

ZuDocumentListFolderView::ZuDocumentListFolderView(CGRect frame, std::shared_ptr<UIImage> image,
                                                   std::int32_t imageFormat, const std::string& title,
                                                   const std::string& description, std::int32_t /*documentCount*/,
                                                   std::int32_t unreadCount, bool /*fileView*/,
                                                   bool showHeaderDocumentAsHelp,
                                                   const std::optional<std::string>& folderHeaderDocumentId)
    : UIView(frame), folderHeaderDocumentId_(folderHeaderDocumentId.value_or("")) {
  const CGFloat width = frame.width();
  const CGFloat height = frame.height();
  const auto format = folderImageFormat(imageFormat);
  CGFloat textX = kFolderTextX;
  if (format) {
    auto imageView = std::make_shared<UIImageView>(format->rect);
    if (image) {
      imageView->setImage(std::move(image));
    } else {
      imageView->setImageNamed(format->defaultImage);
    }
    if (imageFormat == 3) {
      // Half of the 49-point side, which turns the square into a circle.
      imageView->layer()->setCornerRadius(24.5);
      imageView->setClipsToBounds(true);
    }
    addSubview(imageView);
    textX = format->textX;
  }

  CGFloat helpArea = 0;
  // A missing id was stored as an empty string, so this one test covers both an absent and an
  // empty id.
  if (showHeaderDocumentAsHelp && !folderHeaderDocumentId_.empty()) {
    const CGFloat x = width - 60;
    const CGFloat y = (height - kHelpSide) / 2;
    // The 22-point icon sits in the middle of the 44-point button, 11 points in from each side,
    // which gives the finger a larger target than the picture.
    auto icon = std::make_shared<UIImageView>(CGRect{x + 11, y + 11, 22, 22});
    icon->setImageNamed("ic_help");
    icon->imageViewWithColor(UIColor::colorFromHex("AAAAAA"));
    addSubview(icon);
    helpButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    helpButton_->setFrame({x, y, kHelpSide, kHelpSide});
    // Added after the icon, so the button lies on top and receives the touch. Its action cannot be
    // attached here: shared_from_this needs an owning shared pointer, which does not exist during
    // construction.
    addSubview(helpButton_);
    helpArea = kHelpArea;
  }

  // The width the description gives up for the badge. With an image the badge sits on the image
  // and takes none; without one, 15 points stay free even when there is no badge.
  CGFloat badgeRoom = format ? 0 : 15;
  if (unreadCount >= 1) {
    auto badge = std::make_shared<ZuBadge>(unreadCount);
    const CGFloat badgeWidth = badge->width();
    const CGFloat badgeHeight = badge->height();
    if (format) {
      // Over the image's top-right corner.
      badge->setFrame({format->rect.maxX() + 7 - badgeWidth, format->rect.minY() - 7, badgeWidth, badgeHeight});
    } else {
      // In a 320-point row without help a 20-point badge spans 269 to 289. badgeRoom is then 35
      // and the description ends at 247, clear of it.
      badge->setFrame({width - helpArea - badgeWidth - 8 - 23, (height - badgeHeight) / 2, badgeWidth, badgeHeight});
      badgeRoom = badgeWidth + 15;
    }
    addSubview(badge);
  }

  // A 16-point line needs 18 points; a point above the designed 15 it still
  // ends where the description begins.
  auto titleLabel = std::make_shared<UILabel>(CGRect{textX, 14, width - textX - 38, 18});
  titleLabel->setText(title);
  titleLabel->setTextColor(KemColor::blackTextColor());
  titleLabel->setFont(UIFont::fontWithNameSize("System-Medium", 16));
  addSubview(titleLabel);
  // Depends on helpArea and badgeRoom, so it has to come after the help and badge blocks. For
  // format 1 in a 320-point row with neither, the width is 320 - 117 - 38 = 165.
  auto descriptionLabel =
      std::make_shared<UILabel>(CGRect{textX, 32, width - textX - 38 - helpArea - badgeRoom, 15});
  descriptionLabel->setText(description);
  descriptionLabel->setTextColor(UIColor::colorWithWhiteAlpha(0.745, 1));
  descriptionLabel->setFont(UIFont::systemFontOfSize(12));
  addSubview(descriptionLabel);

  auto arrow = std::make_shared<UIImageView>(CGRect{width - 39, (height - 24) / 2, 24, 24});
  arrow->setImageNamed("baseline_keyboard_arrow_right_white_24pt");
  addSubview(arrow);
}

void ZuDocumentListFolderView::didMoveToSuperview() {
  UIView::didMoveToSuperview();
  // UIKit calls this on each change of superview, removal included; the flag keeps the action from
  // being attached twice, which would matter for a row that is moved. Rows without a help button
  // have nothing to attach.
  if (!helpButton_ || actionAttached_) return;
  actionAttached_ = true;
  helpButton_->addTargetActionForControlEvents(std::static_pointer_cast<ZuDocumentListFolderView>(shared_from_this()),
                                          &ZuDocumentListFolderView::showHelpDocument, UIControlEventTouchUpInside);
}

void ZuDocumentListFolderView::showHelpDocument() {
  // Without a handler a tap does nothing. The button exists only for a non-empty id, so a tap
  // hands over a non-empty one.
  if (onShowHelpDocument_) onShowHelpDocument_(folderHeaderDocumentId_);
}
