/*
 * Builds both looks of a file input, the row for a file and the box for none, inside one
 * container, and switches between them by hiding one. Whether fileData_ holds a value decides
 * which look applies and how high the view is. A tap only calls the owner's callback and changes
 * nothing here; the look changes when the owner calls updateFileWithFileNameFileData or
 * fileDeleted. Both end in updateHeight, which needs fileData_ to be set or cleared first.
 */
#include "documents/components/ZuDocumentFileUploadView.h"

#include <filesystem>
#include <utility>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

// Works in two steps because build calls shared_from_this, which needs a shared_ptr that already
// owns the view; inside the constructor there is none yet. A view made by the constructor alone
// has no subviews, and its update methods would use null pointers.
std::shared_ptr<ZuDocumentFileUploadView>
ZuDocumentFileUploadView::initWithFrameFileDataFileNameViewModeOnOpenOnModifyOnDelete(
    CGRect frame, std::optional<Bytes> fileData, std::optional<std::string> fileName, bool viewMode, Action onOpen,
    Action onModify, Action onDelete) {
  auto view = std::make_shared<ZuDocumentFileUploadView>(frame, viewMode, std::move(onOpen), std::move(onModify),
                                                         std::move(onDelete));
  view->build(fileData, fileName);
  return view;
}

ZuDocumentFileUploadView::ZuDocumentFileUploadView(CGRect frame, bool viewMode, Action onOpen, Action onModify,
                                                   Action onDelete)
    : UIView(frame),
      viewMode_(viewMode),
      onOpen_(std::move(onOpen)),
      onModify_(std::move(onModify)),
      onDelete_(std::move(onDelete)) {}

// Meant to run once, from the factory. The icon view, the name label and both looks are created
// before the file is applied near the end, since updateFileWithFileNameFileData writes to all of
// them.
void ZuDocumentFileUploadView::build(const std::optional<Bytes>& fileData, const std::optional<std::string>& fileName) {
  const CGFloat width = frame().width();
  auto self = std::static_pointer_cast<ZuDocumentFileUploadView>(shared_from_this());
  viewUploadFile_ = std::make_shared<UIView>(CGRect{0, 0, width, kHeightWithFile});

  viewFileAvailable_ = std::make_shared<UIView>(CGRect{15, 0, width - 30, kHeightWithFile});
  viewFileAvailable_->layer()->setCornerRadius(3);
  viewFileAvailable_->setBackgroundColor(KemColor::lightGrayBackgroundColor());
  // The open button holds the icon and the name, so a tap on either opens;
  // the delete button takes the row's right-most 48 points beside it.
  const CGFloat rowWidth = width - 30;
  // For a frame 320 wide the row is 290: the open button takes 0 to 242 and the delete button 242
  // to 290. Display-only has no delete button, so the open button takes all 290.
  auto openButton = std::make_shared<UIButton>(CGRect{0, 0, viewMode_ ? rowWidth : rowWidth - 48, kHeightWithFile});
  openButton->addTargetActionForControlEvents(self, &ZuDocumentFileUploadView::openTapped,
                                              UIControlEventTouchUpInside);
  imageViewFileTypeIcon_ = std::make_shared<UIImageView>(CGRect{15, 15, 32, 32});
  openButton->addSubview(imageViewFileTypeIcon_);
  // The name ends where the delete button begins, inside the row.
  labelFileName_ = std::make_shared<UILabel>(CGRect{57, 0, rowWidth - 57 - 48, kHeightWithFile});
  labelFileName_->setTextColor(KemColor::blackTextColor());
  labelFileName_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 15));
  openButton->addSubview(labelFileName_);
  viewFileAvailable_->addSubview(openButton);
  if (!viewMode_) {
    deleteButton_ = std::make_shared<UIButton>(CGRect{rowWidth - 48, 0, 48, kHeightWithFile});
    deleteButton_->setImageForState(UIImage::imageNamed("IconDeleteGray"), UIControlStateNormal);
    deleteButton_->addTargetActionForControlEvents(self, &ZuDocumentFileUploadView::deleteTapped,
                                                   UIControlEventTouchUpInside);
    viewFileAvailable_->addSubview(deleteButton_);
  }
  viewUploadFile_->addSubview(viewFileAvailable_);

  viewFileUnavailable_ = std::make_shared<UIView>(CGRect{15, 0, width - 30, kHeightWithoutFile});
  viewFileUnavailable_->layer()->setCornerRadius(3);
  viewFileUnavailable_->setBackgroundColor(KemColor::lightGrayBackgroundColor());
  const CGFloat boxWidth = width - 30;
  const CGFloat boxHeight = kHeightWithoutFile;
  // The pick button holds the paperclip and the text, so a tap on either picks.
  auto modifyButton = std::make_shared<UIButton>(viewFileUnavailable_->bounds());
  modifyButton->addTargetActionForControlEvents(self, &ZuDocumentFileUploadView::modifyTapped,
                                                UIControlEventTouchUpInside);
  // In a box of 290 by 100 the icon sits at x 139.5 and y 50 - 22 - 15 = 13. It ends at 35, which
  // leaves 15 points above the text that starts at the middle, 50.
  auto paperclip = std::make_shared<UIImageView>(CGRect{(boxWidth - 11) / 2, boxHeight / 2 - 22 - 15, 11, 22});
  paperclip->setImage(UIImage::imageNamed("IconPaperclip"));
  paperclip->imageViewWithColor(KemColor::blackTextColor());
  modifyButton->addSubview(paperclip);
  // The box's width is given first so that sizeToFit, with no limit on lines, can wrap the text
  // inside it and find the height. Text and font have to be set before that call, and the fitted
  // size is then centred by the setFrame below.
  auto emptyLabel = std::make_shared<UILabel>(CGRect{0, 0, boxWidth, 0});
  emptyLabel->setText(ZuVapraSettings::localizedString("DVEmptyFile"));
  emptyLabel->setTextColor(KemColor::lightGrayTextColor());
  emptyLabel->setTextAlignment(NSTextAlignment::Center);
  emptyLabel->setNumberOfLines(0);
  emptyLabel->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 15));
  emptyLabel->sizeToFit();
  emptyLabel->setFrame({(boxWidth - emptyLabel->frame().width()) / 2, boxHeight / 2, emptyLabel->frame().width(),
                        emptyLabel->frame().height()});
  modifyButton->addSubview(emptyLabel);
  viewFileUnavailable_->addSubview(modifyButton);
  viewUploadFile_->addSubview(viewFileUnavailable_);

  // With only one of the two, or with an empty name, nothing is stored and the box is shown. Data
  // that is present but has no bytes still counts as a file.
  if (fileData && fileName && !fileName->empty()) updateFileWithFileNameFileData(*fileName, *fileData);
  // Needed for the path without a file, where updateFileWithFileNameFileData has not run and both
  // looks would still be visible.
  viewFileUnavailable_->setHidden(fileData_.has_value());
  viewFileAvailable_->setHidden(!fileData_.has_value());
  updateHeight();
  addSubview(viewUploadFile_);
}

// Stores the file and shows its row, whichever look was visible before, so it also serves to
// replace one file by another. The name is split at its last dot: "archive.tar.gz" shows as
// "archive.tar" and looks for an icon named "gz". The full name stays in fileName_.
void ZuDocumentFileUploadView::updateFileWithFileNameFileData(const std::string& fileName, const Bytes& fileData) {
  fileName_ = fileName;
  fileData_ = fileData;
  const std::filesystem::path path(fileName);
  labelFileName_->setText(path.stem().string());
  std::string extension = path.extension().string();
  // The path's extension includes its dot, while the icons are named without one. The letter case
  // is kept for the lookup. A name such as "data." leaves nothing after this and gets the blank
  // icon, like a name without a dot.
  if (!extension.empty()) extension.erase(0, 1);
  auto icon = extension.empty() ? nullptr : UIImage::imageNamed(extension);
  imageViewFileTypeIcon_->setImage(icon ? icon : UIImage::imageNamed("_blank"));
  viewFileAvailable_->setHidden(false);
  viewFileUnavailable_->setHidden(true);
  updateHeight();
}

// Does not call onDelete_, so the owner can call it from within that callback without a loop. The
// old icon stays set in the hidden row until the next update replaces it.
void ZuDocumentFileUploadView::fileDeleted() {
  fileName_.reset();
  fileData_.reset();
  labelFileName_->setText("");
  viewFileUnavailable_->setHidden(false);
  viewFileAvailable_->setHidden(true);
  updateHeight();
}

// Sets the container and the view itself to the same height, keeping origin and width. The height
// given to the factory is therefore overwritten: a frame of {0, 0, 320, 0} becomes 100 or 62 high.
void ZuDocumentFileUploadView::updateHeight() {
  const CGFloat height = fileData_ ? kHeightWithFile : kHeightWithoutFile;
  const CGRect container = viewUploadFile_->frame();
  viewUploadFile_->setFrame({container.origin.x, container.origin.y, container.width(), height});
  const CGRect own = frame();
  setFrame({own.origin.x, own.origin.y, own.width(), height});
}

// The owner may leave out an action; calling an empty std::function would throw, so the three
// handlers test theirs first.
void ZuDocumentFileUploadView::openTapped() {
  if (onOpen_) onOpen_();
}

void ZuDocumentFileUploadView::modifyTapped() {
  if (onModify_) onModify_();
}

void ZuDocumentFileUploadView::deleteTapped() {
  if (onDelete_) onDelete_();
}
