/*
 * Draws a document row in two steps: fillFromDocument copies the document's texts, label and read
 * state into fields, and updateView builds the subviews from those fields. The first constructor
 * takes the given document, then the store's copy, and otherwise waits for a load whose callback
 * runs the same two steps. The second constructor fills the fields from its arguments and goes
 * straight to updateView. Positions follow from frame_ and the number of title lines, with no
 * layout pass of their own.
 */
#include "documents/lists/ZuDocumentListDocumentView.h"

#include <charconv>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "ui/ZuSupportFunctions.h"
#include "ui/ZuTopAlignedLabel.h"

namespace {

constexpr std::int32_t kDocumentRowTextElement = 1;

// Where a format puts its image, in the row's coordinates, and where the text column starts beside
// it.
struct DocumentImageFormat {
  const char* defaultImage;  // "" draws none
  CGRect rect;
  CGFloat textX;  // where the title and description start
};

// More title lines make the image and the text column grow by `o`.
DocumentImageFormat documentImageFormat(std::int32_t imageFormat, float o) {
  // With two title lines o is 0: the rectangle is 87 by 60 and the text starts at 115. With three,
  // o is 15: the image is 109.5 by 75 and the text starts at 137.5. The gap between them stays 13
  // points, and 15 for the square and the circle.
  switch (imageFormat) {
    case 0:
      return {"", CGRectZero, 15};
    case 1:
      return {"IconDefaultImageRectangle", {15, 14, 1.5f * o + 87, o + 60}, 1.5f * o + 115};
    case 2:
      return {"IconDefaultImageSquare", {15, 13, o + 64, o + 64}, o + 94};
    case 3:
      return {"IconDefaultImageCircle", {15, 13, o + 64, o + 64}, o + 94};
    default:
      return {"", CGRectZero, 117};
  }
}

// A decimal colour whose low three bytes are red, green and blue; none when
// the text is no number.
std::shared_ptr<UIColor> labelColorFromDecimal(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must reach the end of the text, so "12ab" is refused although it starts with
  // digits. For 16711680, which is 0xff0000, the shifts below give red 1, green 0 and blue 0.
  if (error != std::errc() || end != text.data() + text.size()) return nullptr;
  return UIColor::colorWithRedGreenBlueAlpha(((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0,
                                             (value & 0xff) / 255.0, 1);
}

std::optional<std::string> bundleText(std::string_view key) {
  const auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
  if (!value) return std::nullopt;
  // A value of another type counts like a missing key, so callers have one case to handle.
  if (const std::string* text = value->getIf<std::string>()) return *text;
  return std::nullopt;
}

}  // namespace

ZuDocumentListDocumentView::ZuDocumentListDocumentView(
    CGRect frame, const std::string& folderDocumentId, std::shared_ptr<ZuDocument> document,
    std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject, std::shared_ptr<ZuDocumentManager> documentManager,
    std::int32_t imageFormat, bool showUnreadIndicator, std::int32_t titleNumberOfLines, bool titleVerticalAlignTop)
    : UIView(frame),
      documentManager_(std::move(documentManager)),
      document_(std::move(document)),
      folderDocumentObject_(std::move(folderDocumentObject)),
      frame_(frame),
      showUnreadIndicator_(showUnreadIndicator),
      imageFormat_(imageFormat),
      titleNumberOfLines_(titleNumberOfLines),
      titleVerticalAlignTop_(titleVerticalAlignTop) {
  // The store is asked only when no document was given, so a given document wins over
  // folderDocumentId.
  if (!document_ && documentManager_) document_ = documentManager_->getDocumentWithFolderDocumentId(folderDocumentId);
  if (document_) {
    fillFromDocument();
    updateView();
    return;
  }
  if (folderDocumentId.empty() || !documentManager_) return;
  // No shared pointer to the row exists while it is made: a token that dies
  // with the row keeps a late load from reaching it.
  documentManager_->loadDocumentsWithFolderDocumentIdOnLoadFolderDocuments(
      folderDocumentId, [this, alive = std::weak_ptr<bool>(aliveToken_)](const ZuDocumentManager::Documents& documents,
                                                                     const ZuDocumentManager::Error& error) {
        // The token is tested before any member is touched, since this may be gone by then. An
        // error returns without drawing.
        if (alive.expired() || error) return;
        // An empty result still goes through both steps and draws a row without a title.
        document_ = documents.empty() ? nullptr : documents.front();
        fillFromDocument();
        updateView();
      });
}

// document_ stays null here, so loadListImage returns at once and the given image or the default
// stays. The title keeps the header's defaults of two lines, not top-aligned, which makes o 0 in
// updateView.
ZuDocumentListDocumentView::ZuDocumentListDocumentView(CGRect frame, std::shared_ptr<UIImage> image,
                                                       std::optional<std::chrono::system_clock::time_point> publishDate,
                                                       std::string title, std::string description, bool itemRead,
                                                       std::string itemLabelCode, std::string itemLabelColor,
                                                       std::int32_t imageFormat)
    : UIView(frame),
      frame_(frame),
      image_(std::move(image)),
      publishDate_(publishDate),
      title_(std::move(title)),
      description_(std::move(description)),
      itemRead_(itemRead),
      labelCode_(std::move(itemLabelCode)),
      labelColor_(std::move(itemLabelColor)),
      imageFormat_(imageFormat) {
  updateView();
}

void ZuDocumentListDocumentView::fillFromDocument() {
  if (document_) {
    publishDate_ = document_->documentVersionPublishTime();
    // Commands in the name are resolved with the record's values; without a record an empty set is
    // passed.
    title_ = ZuFolderDocumentObjectManager::getTranslatedElementTextFromTextWithCommandsFolderDocumentObjectPropertyValues(
        document_->documentName(),
        folderDocumentObject_ ? folderDocumentObject_->documentPropertyValues() : ZuFolderDocumentObject::Values{});
    labelCode_ = document_->documentTypeLabelCode();
    labelColor_ = document_->documentTypeLabelBackgroundColor();
  }
  // With the indicator switched off the row counts as read whatever the document says. With it on,
  // the row is read only when there is a document and the user has opened it.
  itemRead_ = !showUnreadIndicator_ || (document_ && document_->documentUserOpened());
  description_ = getDescription();
}

std::string ZuDocumentListDocumentView::getDescription() const {
  if (!document_) return "";
  for (const auto& topic : document_->documentTopics()) {
    // Topics of other types are passed over. When the first text element of a list topic has no
    // "Text" property, the search goes on with the next list topic, so the description can come
    // from a later one.
    if (topic->documentTopicTypeCode() != "List") continue;
    for (const auto& element : topic->documentElements()) {
      if (element->documentElementType() != kDocumentRowTextElement) continue;
      for (const auto& property : element->documentProperties()) {
        if (property->documentPropertyCode() == "Text") return property->documentPropertyValue();
      }
      break;  // only a topic's first text element counts
    }
  }
  return "";
}

void ZuDocumentListDocumentView::updateView() {
  for (const auto& subview : subviews()) subview->removeFromSuperview();
  setBackgroundColor(KemColor::defaultItemBackgroundColor());
  // The width is that of the frame given at construction; a later resize does not move the labels.
  const CGFloat width = frame_.width();
  const std::int32_t lines = titleNumberOfLines_;
  // The height change against a two-line title: one line gives -15, two give 0 and three give 15.
  // The description below then starts at 35, 50 or 65.
  const float o = 15.0f * static_cast<float>(lines) - 30.0f;
  const DocumentImageFormat format = documentImageFormat(imageFormat_, o);
  const CGFloat textX = format.textX;

  if (imageFormat_ == 0) image_ = nullptr;
  if (imageFormat_ != 0 && !imageView_) {
    imageView_ = std::make_shared<UIImageView>(format.rect);
    if (image_) {
      imageView_->setImage(image_);
    } else if (*format.defaultImage != '\0') {
      imageView_->setImageNamed(format.defaultImage);
    }
    imageView_->setClipsToBounds(true);
    // 32 is half of the 64-point side that a two-line title gives. The clipping set above is what
    // makes the image follow the rounded corners.
    if (imageFormat_ == 3) imageView_->layer()->setCornerRadius(32);
  }
  if (imageView_) addSubview(imageView_);
  // Has to follow the creation of the image view, whose frame decides the size of the picture
  // asked for.
  loadListImage(format.defaultImage);

  const bool read = itemRead_;
  // An unread title moves 14 points right to make room for the dot and loses the same width, so
  // the right edge stays put. With a width of 320 and textX 115, a read title has x 115 and width
  // 190, an unread one x 129 and width 176; both end at 305.
  const CGRect titleRect{read ? textX : textX + 14, 14, read ? width - textX - 15 : width - textX - 29,
                         static_cast<CGFloat>((titleVerticalAlignTop_ ? 19 : 18) * lines)};
  auto titleLabel = titleVerticalAlignTop_ ? std::make_shared<ZuTopAlignedLabel>(titleRect)
                                           : std::make_shared<UILabel>(titleRect);
  // 0 means no line limit; the top-aligned label is then bounded by its height of 19 points a
  // line.
  titleLabel->setNumberOfLines(titleVerticalAlignTop_ ? 0 : static_cast<std::size_t>(lines));
  titleLabel->setText(title_);
  titleLabel->setTextColor(KemColor::darkGrayTextColor());
  titleLabel->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", 15));
  addSubview(titleLabel);
  // A top-aligned title has the dot fixed beside its first line. Otherwise the dot follows the
  // title's height: for two lines (14 + 36) * 0.5 + 4 = 29, so it spans 29 to 37, near the title's
  // middle at 32.
  const CGFloat dotY = titleVerticalAlignTop_
                           ? 20
                           : static_cast<CGFloat>(static_cast<float>(titleRect.minY() + titleRect.height()) * 0.5f + 4);

  auto descriptionLabel = std::make_shared<UILabel>(CGRect{textX, o + 50, width - textX - 15, 17});
  // The property text may hold markup, which a plain label would show as it stands.
  descriptionLabel->setText(NSString::stringByStrippingHTML(description_));
  descriptionLabel->setTextColor(KemColor::lightGrayTextColor());
  descriptionLabel->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  // One teaser line, shortened at its end.
  descriptionLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);

  if (!read) {
    auto dot = std::make_shared<UIView>(CGRect{textX + 1, dotY, 8, 8});
    dot->layer()->setCornerRadius(4);
    dot->setClipsToBounds(true);
    const auto configured = bundleText("ContentNewVersionIndicatorColor");
    // Without a string under this key in the bundle the dot gets the built-in blue.
    dot->setBackgroundColor(configured ? ZuSupportFunctions::colorFromString(configured)
                                       : UIColor::colorWithRedGreenBlueAlpha(0, 0.475, 1, 1));
    addSubview(dot);
  }
  // This asks the document and not itemRead_: a row that counts as read just because the indicator
  // is off keeps the dark gray title. So does a row whose configured colour gives none.
  if (document_ && document_->documentUserOpened()) {
    if (const auto readColor = bundleText("ContentTitleItemReadColor")) {
      if (auto color = UIColor::colorFromHex(*readColor)) titleLabel->setTextColor(color);
    }
  }
  addSubview(descriptionLabel);

  if (!labelCode_.empty() && !labelColor_.empty()) {
    CGRect narrower = descriptionLabel->frame();
    // Makes room for the type label: in a 320-point row the description now ends at 233 and the
    // label starts at 235.
    narrower.size.width -= 72;
    descriptionLabel->setFrame(narrower);
    auto labelView = std::make_shared<UIView>(CGRect{width - 85, o + 57, 70, 17});
    labelView->setBackgroundColor(labelColorFromDecimal(labelColor_));
    labelView->layer()->setCornerRadius(2);
    labelView->setClipsToBounds(true);
    auto label = std::make_shared<UILabel>(CGRect{2, 0, 66, 17});
    label->setTextColor(UIColor::whiteColor());
    label->setText(labelCode_);
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Bold", 10));
    label->setTextAlignment(NSTextAlignment::Center);
    // A long label text is set smaller to fit the 66 points instead of being cut off.
    label->setAdjustsFontSizeToFitWidth(true);
    labelView->addSubview(label);
    addSubview(labelView);
  }
}

void ZuDocumentListDocumentView::loadListImage(const char* placeholderImageName) {
  // Format 0 makes no image view, and a row from ready values has no document; neither has a
  // picture to load.
  if (!document_ || !imageView_) return;
  // The last list topic with an image gives the row its picture.
  std::shared_ptr<ZuDocumentElement> image;
  for (const auto& topic : document_->documentTopics()) {
    if (!topic || topic->documentTopicTypeCode() != "List") continue;
    for (const auto& element : topic->documentElements()) {
      if (!element || element->documentElementType() != ZuDocumentElement::kImage) continue;
      image = element;
      // Leaves the element loop but not the topic loop: the first image within a topic counts, and
      // a later list topic replaces the choice.
      break;
    }
  }
  if (!image) return;
  const CGSize size = imageView_->frame().size;
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      image->getImageUrlWithWidthHeight(size.width, size.height), imageView_, placeholderImageName,
      ZuImageLoader::kRefreshCached, nullptr);
}

void ZuDocumentListDocumentView::showLoadingIndicator() {
  if (!activityIndicatorView_) {
    activityIndicatorView_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    activityIndicatorView_->setFrame({width() - 32, (height() - 24) / 2, 24, 24});
    activityIndicatorView_->startAnimating();
    addSubview(activityIndicatorView_);
  }
  // Outside the block above, so that a later call shows the existing spinner again after
  // hideLoadingIndicator. The spinner is hidden rather than stopped, so it needs no new start.
  activityIndicatorView_->setHidden(false);
}

void ZuDocumentListDocumentView::hideLoadingIndicator() {
  if (activityIndicatorView_) activityIndicatorView_->setHidden(true);
}
