/*
 * Builds the editor of an image input and handles its taps. The constructor reads the settings and
 * the filed answer, derives the sizes from them, lays out the picture or its substitute inside one
 * button, and files the answer. A tap then either shows a read-only picture full screen or opens
 * an action sheet that leads to the picker, the preview or the delete confirmation. The sheet,
 * picker and alert callbacks hold the unit weakly and do nothing once it is gone, and the screen
 * is locked anew at each use.
 */
#include "documents/screen/ZuDocumentImageInputUnit.h"

#include <algorithm>
#include <utility>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "documents/screen/internal/ZuDocumentInputSettings.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuActionSheet.h"
#include "ui/ZuFAB.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr const char* kImageType = "ImageType";
// The two formats with a layout of their own; other values draw an unclipped square.
constexpr std::int32_t kFullWidthFormat = 0;
constexpr std::int32_t kCircleFormat = 2;

}  // namespace

// The tap is wired here and not in the constructor because the target is passed as a shared
// pointer, which does not exist until make_shared has returned.
std::shared_ptr<ZuDocumentImageInputUnit> ZuDocumentImageInputUnit::addInputImageToViewElementProperty(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  auto unit = std::make_shared<ZuDocumentImageInputUnit>(element, property, context, width);
  unit->button_->addTargetActionForControlEvents(unit, &ZuDocumentImageInputUnit::tapped, UIControlEventTouchUpInside);
  return unit;
}

ZuDocumentImageInputUnit::ZuDocumentImageInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                                   const std::shared_ptr<ZuDocumentProperty>& property,
                                                   ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentInputUnit(element, property, context, width),
      readOnly_(property->documentPropertyDisplayMode() == ZuDocumentInputContext::kReadOnly) {
  const std::string& settings = property->documentPropertyValue();
  viewFormat_ = ZuDocumentInputSettings::integerSetting(settings, kImageType, "ImageTypeViewFormat", 0);
  viewMode_ = ZuDocumentInputSettings::integerSetting(settings, kImageType, "ImageTypeViewMode", 0);
  maximumLength_ =
      ZuDocumentInputSettings::integerSetting(settings, kImageType, "ImageTypeMaximumLength", kDefaultMaximumLength);
  const std::int32_t defaultRepresentation =
      ZuDocumentInputSettings::integerSetting(settings, kImageType, "ImageTypeDefaultRepresentation", 0);

  std::shared_ptr<UIImage> picture;
  if (existingAnswer() && existingAnswer()->inputAnswerValueAsData()) {
    builtData_ = existingAnswer()->inputAnswerValueAsData();
    picture = UIImageWithJPEGData(*builtData_);
  }
  // Depends on the decoded picture, not on the presence of bytes: data that is no JPEG counts as
  // no picture. It is set only here, so the action sheet keeps offering what fitted the input as
  // it was built.
  hadContent_ = picture != nullptr;

  const CGFloat W = availableWidth();
  // Leaves a margin of 15 on each side.
  const CGFloat w = W - 30;
  CGFloat pictureWidth = w;
  CGFloat h = w * 9 / 16;
  // Square and circle have equal sides: the whole width when read-only, else 300 or 150 by device,
  // but no more than the width available.
  if (viewFormat_ != kFullWidthFormat) {
    pictureWidth = readOnly_ ? w : std::min<CGFloat>(w, ZuDocumentIdiom::tabletOr(300, 150));
    h = pictureWidth;
  } else if (readOnly_ && picture && picture->size().width > 0) {
    // A read-only picture keeps its own aspect: 40 x 30 at a width of 290 becomes 217.5 high. The
    // limit of three quarters of the screen keeps a tall picture from filling the page, and the
    // check for a width above 0 prevents a division by zero.
    h = std::min(w * picture->size().height / picture->size().width, 0.75 * UIScreen::mainScreen()->bounds().height());
  }
  // An editable input has 30 points above and below the picture, a read-only one 15.
  CGFloat containerHeight = h + 60;
  // Without a picture, a read-only input is as high as the profile picture needs for
  // representation 0, and 30 for the line of text for 1.
  if (readOnly_) containerHeight = hadContent_ || defaultRepresentation == 0 ? h + 30 : (defaultRepresentation == 1 ? 30 : 0);

  auto container = std::make_shared<UIView>(CGRect{0, 0, W, containerHeight});
  container->setBackgroundColor(UIColor::clearColor());
  // The transparent button holds what the input shows, so a tap anywhere on
  // it is the button's.
  button_ = std::make_shared<UIButton>(container->bounds());
  button_->setBackgroundColor(UIColor::clearColor());
  button_->setTag(inputTag());
  // It shows no text: scripts and assistive tools find it by the input's code.
  button_->setAccessibilityIdentifier(propertyCode());
  const CGFloat pictureY = readOnly_ ? 15 : 30;
  // An editable input has a picture view even when it is empty, because the picker and the
  // deletion both write to it.
  if (hadContent_ || !readOnly_) {
    pictureView_ = std::make_shared<UIImageView>(CGRect{(W - pictureWidth) / 2, pictureY, pictureWidth, h});
    pictureView_->setTag(inputTag());
    if (picture) {
      pictureView_->setImage(picture);
    } else {
      pictureView_->setImageNamed("IconDefaultImageSquare");
    }
    button_->addSubview(pictureView_);
    const CGRect frame = pictureView_->frame();
    // The mark's position is worked out in the button's coordinates and the picture's origin is
    // subtracted later, when the mark becomes a subview of the picture.
    CGFloat ax = frame.maxX() - 30;
    CGFloat ay = frame.maxY() - 30;
    if (viewFormat_ == kCircleFormat) {
      pictureView_->setClipsToBounds(true);
      pictureView_->layer()->setCornerRadius(frame.width() / 2);
      // The corner of the square lies outside the circle and would be clipped, so the mark starts
      // a quarter in from the right and bottom. With a side of 150 that is 112.5, where a square
      // has 120.
      ax = frame.maxX() - frame.width() / 4;
      ay = frame.maxY() - h / 4;
    } else if (viewFormat_ == kFullWidthFormat) {
      pictureView_->setContentMode(UIViewContentMode::ScaleAspectFit);
      // Aspect fit can leave empty bars at the sides, so the mark follows the right edge of the
      // drawn image and not that of the view.
      ax = ZuSupportFunctions::calculateClientRectOfImageInUIImageView(*pictureView_).maxX() - 30;
    }
    // The corner marks sit on the picture and leave its taps to the button.
    if (!readOnly_) {
      editButton_ = std::make_shared<ZuFAB>(
          CGRect{ax - frame.origin.x, ay - frame.origin.y, ZuFAB::kSide, ZuFAB::kSide}, style().buttonBackgroundColor(), 3);
      editButton_->setUserInteractionEnabled(false);
      pictureView_->addSubview(editButton_);
    } else if (viewMode_ == 1) {
      auto mark = std::make_shared<UIImageView>(CGRect{ax - 4 - frame.origin.x, ay - 4 - frame.origin.y, 30, 30});
      mark->setImageNamed("baseline_crop_free_black_24pt");
      mark->imageViewWithColor(KemColor::blackTextColor());
      pictureView_->addSubview(mark);
    }
  } else if (defaultRepresentation != 0) {
    auto empty = std::make_shared<UILabel>(CGRect{15, 0, W - 30, 30});
    empty->setText(ZuVapraSettings::localizedString("DVInputImageEmpty"));
    empty->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15)));
    button_->addSubview(empty);
  } else {
    auto profile = std::make_shared<UIImageView>(CGRect{(W - pictureWidth) / 2, 15, pictureWidth, h});
    profile->setImageNamed("IconProfileDefault");
    profile->setContentMode(UIViewContentMode::ScaleAspectFit);
    if (viewFormat_ == kCircleFormat) {
      profile->setClipsToBounds(true);
      // Half the width gives a full circle, as the height equals the width in this format.
      profile->layer()->setCornerRadius(pictureWidth / 2);
    }
    button_->addSubview(profile);
  }
  container->addSubview(button_);

  setHeight(containerHeight);
  addSubview(container);
  // Files the input even when it has no value, so that the answer store knows it. It runs after
  // the existing answer has been read, and a picture already filed stays in the store.
  storeAnswerWithValue(std::nullopt, context);
}

std::shared_ptr<UIView> ZuDocumentImageInputUnit::control() const { return button_; }

// Runs for a tap anywhere on the input. A read-only input never gets past the first branch, so the
// code below can count on pictureView_ being set.
void ZuDocumentImageInputUnit::tapped() {
  auto screen = delegate_.lock();
  if (!screen) return;
  if (readOnly_) {
    if (viewMode_ == 1 && builtData_) screen->showFullScreenImageWithData(*builtData_);
    return;
  }
  screen->endEditing();
  // The callback tells the choices apart by position alone, so these titles and the index tests
  // below must stay in the same order.
  std::vector<std::string> titles = {ZuVapraSettings::localizedString("DVImagePickerSelectImage"),
                                     ZuVapraSettings::localizedString("DVImagePickerCreateImage")};
  if (hadContent_) {
    titles.push_back(ZuVapraSettings::localizedString("DVImagePickerPreviewImage"));
    titles.push_back(ZuVapraSettings::localizedString("DVImagePickerDeleteImage"));
  }
  auto sheet = ZuActionSheet::initWithCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
      ZuVapraSettings::localizedString("Cancel"), std::nullopt, titles);
  sheet->showInViewUsingBlock(
      std::static_pointer_cast<UIView>(shared_from_this()),
      [unit = std::weak_ptr<ZuDocumentImageInputUnit>(
           std::static_pointer_cast<ZuDocumentImageInputUnit>(shared_from_this()))](UIActionSheet& shown, int index) {
        auto self = unit.lock();
        // Must come before the index tests: with two choices Cancel can take index 2, which would
        // otherwise mean preview.
        if (!self || index == shown.cancelButtonIndex()) return;
        // Choose, take, then preview and delete; no destructive button.
        if (index == 0 || index == 1) {
          // The index doubles as the picker's source type: 0 is the photo library and 1 the
          // camera.
          self->pickWithSourceType(index);
        } else if (index == 2) {
          if (auto screen = self->delegate_.lock(); screen && self->builtData_) {
            screen->showFullScreenImageWithData(*self->builtData_);
          }
        } else if (index == 3) {
          self->confirmDelete();
        }
      });
}

// Leaves picking and storing to the screen, which gets the picture view to fill. When the picker
// finishes, the edit button is moved, since the new picture may have another aspect, and the
// input's refresh rule runs. The rule code is copied into the callback.
void ZuDocumentImageInputUnit::pickWithSourceType(std::int32_t sourceType) {
  auto screen = delegate_.lock();
  if (!screen) return;
  screen->showImagePickerWithSourceTypePropertyTypeCodeMaximumLengthImageViewOnFinished(
      sourceType, propertyCode(), maximumLength_, pictureView_,
      [unit = std::weak_ptr<ZuDocumentImageInputUnit>(
           std::static_pointer_cast<ZuDocumentImageInputUnit>(shared_from_this())),
       rule = property().documentPropertyRefreshRuleCode()] {
        auto self = unit.lock();
        if (!self) return;
        self->placeEditButton();
        if (auto screen = self->delegate_.lock()) screen->performRefreshRuleWithRefreshRuleCode(rule);
      });
}

// Nothing changes until Delete is chosen; Cancel has no handler. On Delete the default picture is
// set first, because the edit button is placed by the image then in the view, and the answer's
// data is cleared last.
void ZuDocumentImageInputUnit::confirmDelete() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", ZuVapraSettings::localizedString("DVImagePickerDeleteImageConfirmation"), UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(ZuVapraSettings::localizedString("Cancel"),
                                                              UIAlertActionStyle::Cancel, nullptr));
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
      ZuVapraSettings::localizedString("Delete"), UIAlertActionStyle::Default,
      [unit = std::weak_ptr<ZuDocumentImageInputUnit>(
           std::static_pointer_cast<ZuDocumentImageInputUnit>(shared_from_this()))](UIAlertAction&) {
        auto self = unit.lock();
        if (!self) return;
        self->pictureView_->setImageNamed("IconDefaultImageSquare");
        self->placeEditButton();
        self->writeDataValue(std::nullopt, std::nullopt, self->visibilityCompletion(true));
      }));
  ZuSupportFunctions::presentAlert(alert);
}

// The picture view keeps its frame when its image changes, so only the horizontal position can
// move. Square and circular inputs place the button by the frame alone and need no update. In a
// view of 290 x 163.125, a 40 x 30 picture is drawn 217.5 wide and ends at 253.75, which puts the
// button at 223.75.
void ZuDocumentImageInputUnit::placeEditButton() {
  if (!editButton_ || viewFormat_ != kFullWidthFormat) return;
  const CGRect covered = ZuSupportFunctions::calculateClientRectOfImageInUIImageView(*pictureView_);
  editButton_->setOriginX(covered.maxX() - 30 - pictureView_->originX());
}
