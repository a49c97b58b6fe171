/*
 * Draws one folder row and, when the folder has a header document, replaces the plain text and
 * icon with that document's own. Each configuration throws away the old views and builds new ones,
 * then either adds a help button or starts the header document's path: the cached copy first, a
 * version query next, and a load only if something newer exists. Answers arrive later, when the
 * cell may have been reused, so headerDocumentId_ acts as the ticket that decides whether an
 * answer still belongs to this row.
 */
#include "app/content/ZuFolderCell.h"

#include "app/ZuStatic.h"
#include "app/ZuLokari.h"
#include "content/ZuFolderDocumentVersion.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageJPEG.h"
#include "settings/KemColor.h"
#include "ui/ZuBadge.h"

namespace {

const char* const kFolderImage = "baseline_folder_black_24pt";
constexpr std::int32_t kTextElement = 1;

// Looked up on each use and null while there is no root object or it has no document manager;
// callers then leave the row as it is.
std::shared_ptr<ZuDocumentManager> documentStore() {
  auto root = ZuStatic::lokari();
  return root ? root->getDocumentManager() : nullptr;
}

}  // namespace

// The system accessory is switched off because the configuring method draws its own arrow.
ZuFolderCell::ZuFolderCell() : UITableViewCell(UITableViewCellStyle::Default, std::string("FolderCell")) {
  setSelectionStyle(UITableViewCellSelectionStyle::None);
  setAccessoryType(UITableViewCellAccessoryType::None);
  setBackgroundColor(UIColor::whiteColor());
}

void ZuFolderCell::
    setFolderWithImageImageFormatTitleDescriptionDocumentCountUnreadCountShowHeaderDocumentAsHelpFolderHeaderDocumentId(
        std::shared_ptr<UIImage> image, std::int32_t imageFormat, const std::string& title,
        const std::string& description, std::int32_t /*documentCount*/, std::int32_t unreadCount,
        bool showHeaderDocumentAsHelp, const std::optional<std::string>& folderHeaderDocumentId) {
  const auto& content = contentView();
  // A copy of the list, because removing a subview changes the list that would otherwise be
  // walked.
  auto previous = content->subviews();
  for (const auto& subview : previous) subview->removeFromSuperview();
  const CGFloat width = content->frame().size.width;
  const CGFloat height = content->frame().size.height;
  // Laid out on the cell's first size: the table's row size moves what
  // stands at the right edge and in the middle, and widens the texts.
  constexpr auto kAtRightMiddle =
      UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;

  CGFloat titleLeft = 117;
  // The title starts 15 points after the image: 15 + 87 + 15 = 117 for format 1 and 15 + 49 + 15 =
  // 79 for formats 2 and 3. Format 0 has no image, so the title takes the left margin itself.
  switch (imageFormat) {
    case 0: imageFrame_ = CGRectZero; titleLeft = 15; break;
    case 1: imageFrame_ = CGRect{15, 14, 87, 49}; break;
    case 2:
    case 3: imageFrame_ = CGRect{15, 13, 49, 49}; titleLeft = 79; break;
    default: break;
  }
  if (!image && imageFormat >= 1 && imageFormat <= 3) image = UIImage::imageNamed(kFolderImage);

  // Cleared first because format 0 makes no image view; the list-image methods test this field and
  // must not find the view of the previous folder.
  folderImageImageView_.reset();
  if (imageFormat != 0) {
    auto container = std::make_shared<UIView>(imageFrame_);
    container->setBackgroundColor(KemColor::lightGrayBackgroundColor());
    container->setClipsToBounds(true);
    // Half the width of a square frame makes a circle, and clipping to bounds cuts the image to
    // it.
    if (imageFormat == 3) container->layer()->setCornerRadius(imageFrame_.size.width / 2);
    folderImageImageView_ = std::make_shared<UIImageView>(
        CGRect{8, 8, imageFrame_.size.width - 16, imageFrame_.size.height - 16});
    folderImageImageView_->setImage(image);
    folderImageImageView_->imageViewWithColor(KemColor::darkGrayBackgroundColor());
    container->addSubview(folderImageImageView_);
    content->addSubview(container);
  }

  std::shared_ptr<ZuBadge> badge;
  if (unreadCount > 0) {
    badge = std::make_shared<ZuBadge>(unreadCount);
    CGSize size = badge->frame().size;
    if (imageFormat == 0) {
      badge->setFrame({width - size.width - 8 - 23, (height - size.height) / 2, size.width, size.height});
      badge->setAutoresizingMask(kAtRightMiddle);
    } else {
      // The badge sits on the image's upper right corner, its right edge 7 points beyond the inset
      // image. In format 2 with a badge 20 wide, x is 15 + 8 + 33 + 7 - 20 = 43 and y is 13 + 8 -
      // 7 = 14. This relies on the inset frame, so it must come before a header image enlarges it.
      CGRect inner = folderImageImageView_ ? folderImageImageView_->frame() : CGRectZero;
      badge->setFrame({imageFrame_.origin.x + inner.origin.x + inner.size.width + 7 - size.width,
                       imageFrame_.origin.y + inner.origin.y - 7, size.width, size.height});
    }
    content->addSubview(badge);
  }

  setBackgroundColor(KemColor::defaultItemBackgroundColor());
  // The last 38 points are kept for the right margin and the arrow: a 320-point row in format 2
  // leaves 320 - 79 - 15 - 23 = 203.
  const CGFloat titleWidth = width - titleLeft - 15 - 23;
  folderTitleLabel_ = std::make_shared<UILabel>(CGRect{titleLeft, 15, titleWidth, 18});
  folderTitleLabel_->setFont(UIFont::systemFontOfSize(16));
  folderTitleLabel_->setTextColor(KemColor::darkGrayTextColor());
  folderTitleLabel_->setText(title);
  folderTitleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  content->addSubview(folderTitleLabel_);

  // Without an image the badge stands at the right, level with the description, which therefore
  // gives way by the badge's width plus 15. With a badge 30 wide on a 320-point row the
  // description gets 267 - 45 = 222 points.
  CGFloat narrower = 0;
  if (imageFormat == 0) narrower = (badge ? badge->frame().size.width : 0) + 15;
  folderDescriptionLabel_ = std::make_shared<UILabel>(CGRect{titleLeft, 35, titleWidth - narrower, 30});
  folderDescriptionLabel_->setFont(UIFont::systemFontOfSize(12));
  folderDescriptionLabel_->setTextColor(KemColor::lightGrayTextColor());
  folderDescriptionLabel_->setNumberOfLines(2);
  folderDescriptionLabel_->setText(description);
  folderDescriptionLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  content->addSubview(folderDescriptionLabel_);

  auto arrow = std::make_shared<UIImageView>(CGRect{width - 39, (height - 24) / 2, 24, 24});
  arrow->setImageNamed("baseline_keyboard_arrow_right_white_24pt");
  arrow->imageViewWithColor(KemColor::blackTextColor());
  arrow->setAutoresizingMask(kAtRightMiddle);
  content->addSubview(arrow);

  // Both ids are cleared before any early return. Answers still under way for the former folder
  // then no longer match, even if this one has no header document or uses it as help.
  helpDocumentId_.clear();
  headerDocumentId_.clear();
  if (!folderHeaderDocumentId || folderHeaderDocumentId->empty()) return;
  if (!showHeaderDocumentAsHelp) {
    // Comes after the labels and image view are built, since a cached document is written into
    // them at once.
    showHeaderDocumentWithFolderDocumentId(*folderHeaderDocumentId);
    return;
  }
  helpDocumentId_ = *folderHeaderDocumentId;
  auto help = std::make_shared<UIImageView>(CGRect{width - 49, (height - 44) / 2 + 11, 22, 22});
  help->setImageNamed("ic_help");
  help->imageViewWithColor(UIColor::colorFromHex("AAAAAA"));
  help->setAutoresizingMask(kAtRightMiddle);
  content->addSubview(help);
  // An invisible 44-point touch area around the 22-point icon; both have the same centre.
  // Registering the target needs shared_from_this, so the cell must already be owned by a
  // shared_ptr.
  auto button = std::make_shared<UIButton>(CGRect{width - 60, (height - 44) / 2, 44, 44});
  button->addTargetActionForControlEvents(std::static_pointer_cast<ZuFolderCell>(shared_from_this()),
                                          &ZuFolderCell::showHelpDocument, UIControlEventTouchUpInside);
  button->setAutoresizingMask(kAtRightMiddle);
  content->addSubview(button);
}

// The handler is optional, and without one a tap does nothing.
void ZuFolderCell::showHelpDocument() {
  if (onShowHelpDocument_) onShowHelpDocument_(helpDocumentId_);
}

// Shows the cached document immediately, so the row need not wait for the query. The id is stored
// before anything else because every later answer is compared with it.
void ZuFolderCell::showHeaderDocumentWithFolderDocumentId(const std::string& folderDocumentId) {
  headerDocumentId_ = folderDocumentId;
  auto store = documentStore();
  if (!store) return;
  auto cached = store->getDocumentWithFolderDocumentId(folderDocumentId);
  if (cached) updateViewWithHeaderDocument(cached);
  const std::optional<std::int32_t> cachedVersion =
      cached ? std::optional<std::int32_t>(cached->documentVersionNumber()) : std::nullopt;
  std::weak_ptr<ZuFolderCell> weak = std::static_pointer_cast<ZuFolderCell>(shared_from_this());
  // A reused cell may show another folder by the time an answer comes.
  auto current = [weak, folderDocumentId]() -> std::shared_ptr<ZuFolderCell> {
    auto cell = weak.lock();
    return cell && cell->headerDocumentId_ == folderDocumentId ? cell : nullptr;
  };
  // Held weakly so that a waiting callback does not keep the store alive; if the store is gone,
  // the answer is dropped.
  std::weak_ptr<ZuDocumentManager> weakStore = store;
  store->queryDocumentVersionsWithFolderDocumentIdsOnQueryDocumentVersions(
      {folderDocumentId}, [current, weakStore, folderDocumentId, cachedVersion](
                              const ZuDocumentManager::Versions& versions, const ZuDocumentManager::Error& error) {
        auto store = weakStore.lock();
        if (error || !store || !current()) return;
        // With nothing cached this starts true, so the document is loaded whatever the versions
        // say, and the short-circuit below never dereferences the empty cachedVersion. With
        // version 4 cached, an answer of 5 loads and an answer of 4 does not.
        bool newer = !cachedVersion;
        for (const auto& version : versions) {
          if (version && version->folderDocumentId() == folderDocumentId) {
            newer = newer || version->documentVersionNumber() > *cachedVersion;
            break;
          }
        }
        if (!newer) return;
        store->loadDocumentsWithFolderDocumentIdOnLoadFolderDocuments(
            folderDocumentId, [current](const ZuDocumentManager::Documents& documents, const ZuDocumentManager::Error& error) {
              // Checked again, as the cell can be reused between the version answer and the load
              // answer. On an error or an empty result the row keeps what it shows.
              auto cell = current();
              if (cell && !error && !documents.empty()) cell->updateViewWithHeaderDocument(documents.front());
            });
      });
}

// Uses the first topic of type "List" and ignores later ones. Its image elements go to the image
// view and its text elements to the description; a document without such a topic changes nothing.
void ZuFolderCell::updateViewWithHeaderDocument(const std::shared_ptr<ZuDocument>& document) {
  if (!document) return;
  for (const auto& topic : document->documentTopics()) {
    if (!topic || topic->documentTopicTypeCode() != "List") continue;
    for (const auto& element : topic->documentElements()) {
      if (element && element->documentElementType() == ZuDocumentElement::kImage) {
        showListImageWithDocumentElementId(document, element->documentElementId());
      }
      if (!element || element->documentElementType() != kTextElement) continue;
      for (const auto& property : element->documentProperties()) {
        if (property && property->documentPropertyCode() == "Text") {
          folderDescriptionLabel_->setText(property->documentPropertyValue());
          // Ends only the search through this element's properties, so a further text element in
          // the topic can still replace the description.
          break;
        }
      }
    }
    return;
  }
}

// Tries the stored image first, then asks the store to load images at the frame's size and tries
// again once it reports success. In format 0 there is no image view, so nothing is loaded.
void ZuFolderCell::showListImageWithDocumentElementId(const std::shared_ptr<ZuDocument>& document,
                                                      const std::string& elementId) {
  auto store = documentStore();
  if (!store || !folderImageImageView_) return;
  showStoredListImageWithDocumentElementId(elementId);
  std::weak_ptr<ZuFolderCell> weak = std::static_pointer_cast<ZuFolderCell>(shared_from_this());
  // Copied now, because the field may hold another folder's id when the callback compares it.
  const std::string headerId = headerDocumentId_;
  store->loadImagesForDocumentWidthHeightOnDocumentImagesLoaded(
      document, static_cast<float>(imageFrame_.size.width), static_cast<float>(imageFrame_.size.height),
      [weak, headerId, elementId](bool stored) {
        // A reused cell may show another folder by then.
        auto cell = weak.lock();
        if (stored && cell && cell->headerDocumentId_ == headerId) cell->showStoredListImageWithDocumentElementId(elementId);
      });
}

// Missing data or data that does not decode as JPEG leaves the present picture alone, so the
// folder icon remains until a real image is there.
void ZuFolderCell::showStoredListImageWithDocumentElementId(const std::string& elementId) {
  auto store = documentStore();
  auto data = store ? store->getImageWithDocumentElementId(elementId) : std::nullopt;
  auto image = data ? UIImageWithJPEGData(*data) : nullptr;
  if (!image || !folderImageImageView_) return;
  folderImageImageView_->setImage(std::move(image));
  // A real picture fills the whole container, without the 8-point inset kept around the icon: 49
  // by 49 instead of 33 by 33 in formats 2 and 3.
  folderImageImageView_->setFrame({0, 0, imageFrame_.size.width, imageFrame_.size.height});
}
