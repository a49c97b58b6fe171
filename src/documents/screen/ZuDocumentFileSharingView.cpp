/*
 * Draws the card that leads to a document's shared files and reports a tap on it. The constructor
 * builds the views with empty frames and fills in their texts from the two counts. Layout gives
 * them their places and, the first time, connects the button to onSelect, which runs the handler.
 * A card that has not been laid out yet therefore does not react to taps.
 */
#include "documents/screen/ZuDocumentFileSharingView.h"

#include <utility>

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "ui/ZuCardView.h"

namespace {

// Lower-cases the localised word because it stands inside a phrase, after a number or between two
// parts; the card's title uses "Files" as localised.
std::string fileSharingWord(const std::string& key) {
  return NSString::lowercaseString(NSBundle::mainBundle()->localizedStringForKeyValueTable(key, "", std::nullopt));
}

}  // namespace

std::string ZuDocumentFileSharingView::descriptionOfFolderCountFileCount(std::int64_t folderCount,
                                                                        std::int64_t fileCount) {
  std::string text;
  if (folderCount > 0) text = std::to_string(folderCount) + " " + fileSharingWord(folderCount == 1 ? "Folder" : "Folders");
  // The joining word is added only when folders were written before it: 1 and 0 give "1 folder", 0
  // and 3 give "3 files". A count of zero or less is left out.
  if (fileCount > 0) {
    if (!text.empty()) text += " " + fileSharingWord("And") + " ";
    text += std::to_string(fileCount) + " " + fileSharingWord(fileCount == 1 ? "File" : "Files");
  }
  return text;
}

ZuDocumentFileSharingView::ZuDocumentFileSharingView(CGRect frame, std::int64_t folderCount, std::int64_t fileCount,
                                                     OnDidSelectFileSharingView onDidSelectFileSharingView)
    : UIView(frame),
      folderCount_(folderCount),
      fileCount_(fileCount),
      onDidSelectFileSharingView_(std::move(onDidSelectFileSharingView)) {
  setBackgroundColor(UIColor::clearColor());
  fileSharingCardView_ = std::make_shared<ZuCardView>(CGRectZero);
  fileSharingCardView_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  // One button holds the card's content, so the whole card takes the tap.
  selectButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  fileSharingImageBackgroundView_ = std::make_shared<UIView>(CGRectZero);
  fileSharingImageBackgroundView_->setBackgroundColor(KemColor::lightGrayBackgroundColor());
  // A plain view takes touches by default, so without this a tap on the folder image would land
  // here and not on the button.
  fileSharingImageBackgroundView_->setUserInteractionEnabled(false);
  fileSharingImageView_ = UIImageView::imageViewNamed("FileIconFolder");
  fileSharingImageView_->imageViewWithColor(KemColor::darkGrayBackgroundColor());
  fileSharingNameLabel_ = std::make_shared<UILabel>(CGRectZero);
  fileSharingNameLabel_->setText(NSBundle::mainBundle()->localizedStringForKeyValueTable("Files", "", std::nullopt));
  fileSharingNameLabel_->setTextColor(KemColor::blackTextColor());
  fileSharingNameLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", 16));
  fileSharingDescriptionLabel_ = std::make_shared<UILabel>(CGRectZero);
  fileSharingDescriptionLabel_->setText(descriptionOfFolderCountFileCount(folderCount_, fileCount_));
  fileSharingDescriptionLabel_->setTextColor(KemColor::grayTextColor());
  fileSharingDescriptionLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  fileSharingDisclosureIndicatorImageView_ =
      UIImageView::imageViewNamed("baseline_keyboard_arrow_right_white_24pt");
  fileSharingDisclosureIndicatorImageView_->imageViewWithColor(KemColor::blackTextColor());
  fileSharingImageBackgroundView_->addSubview(fileSharingImageView_);
  selectButton_->addSubview(fileSharingImageBackgroundView_);
  selectButton_->addSubview(fileSharingNameLabel_);
  selectButton_->addSubview(fileSharingDescriptionLabel_);
  selectButton_->addSubview(fileSharingDisclosureIndicatorImageView_);
  // The button has no title of its own, only subviews, so the name is given to it for VoiceOver.
  selectButton_->setAccessibilityLabel(fileSharingNameLabel_->text());
  fileSharingCardView_->addSubview(selectButton_);
  addSubview(fileSharingCardView_);
}

void ZuDocumentFileSharingView::onSelect() {
  if (onDidSelectFileSharingView_) onDidSelectFileSharingView_(*this);
}

void ZuDocumentFileSharingView::layoutSubviews() {
  UIView::layoutSubviews();
  // Connected here and not in the constructor, where shared_from_this() does not work yet because
  // no shared_ptr owns the object. Layout runs many times; the test for existing events keeps it
  // to one registration.
  if (selectButton_->allControlEvents() == 0) {
    selectButton_->addTargetActionForControlEvents(
        std::static_pointer_cast<ZuDocumentFileSharingView>(shared_from_this()), &ZuDocumentFileSharingView::onSelect,
        UIControlEventTouchUpInside);
  }
  // A frame of 320 by 88 gives a card of 290 by 72. The sizes below follow from the card's height,
  // so the image background is a square of 72 at its left edge.
  const CGRect area = CGRectInset(bounds(), 15, 8);
  fileSharingCardView_->setFrame(area);
  const CGFloat height = area.height();
  selectButton_->setFrame({0, 0, area.width(), height});
  fileSharingImageBackgroundView_->setFrame({0, 0, height, height});
  fileSharingImageView_->setFrame({(height - 36) / 2, (height - 25) / 2, 36, 25});
  // In a card of 290 by 72 both labels start at x 84 and are 162 wide, ending at 246, 8 points
  // before the arrow at 254. The name spans y 14 to 36 and the description 38 to 58, on either
  // side of the middle.
  fileSharingNameLabel_->setFrame({height + 12, height / 2 - 22, area.width() - height - 56, 22});
  fileSharingDescriptionLabel_->setFrame({height + 12, height / 2 + 2, area.width() - height - 56, 20});
  fileSharingDisclosureIndicatorImageView_->setFrame({area.width() - 36, (height - 24) / 2, 24, 24});
}
