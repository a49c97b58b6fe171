/*
 * Builds the album screen in one pass and then answers the table's questions from what that pass
 * stored. Setup sorts the document's topics into tracks and an album, lays out the header and puts
 * the table in the remaining space. A vertical cursor, posY_, runs through these steps: each block
 * starts where the one before left it, so their order matters. Afterwards the track list and the
 * purchase link decide what a row shows and what a tap does.
 */
#include "documents/media/ZuDocumentMusicAlbumViewer.h"

#include <cmath>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentUpdateManager.h"
#include "documents/ZuDocumentViewerSelection.h"
#include "documents/media/ZuDocumentMediaList.h"
#include "documents/media/ZuDocumentMusicReader.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

std::shared_ptr<ZuDocumentMusicAlbumViewer> ZuDocumentMusicAlbumViewer::initWithFrameDocumentUpdateManager(
    CGRect frame, std::shared_ptr<ZuDocument> document, std::shared_ptr<ZuDocumentUpdateManager> updateManager) {
  auto viewer =
      std::make_shared<ZuDocumentMusicAlbumViewer>(Passkey{}, frame, std::move(document), std::move(updateManager));
  // Setup calls shared_from_this(), which works only once a shared_ptr owns the object, so it
  // can't run inside the constructor.
  viewer->setUp();
  return viewer;
}

ZuDocumentMusicAlbumViewer::ZuDocumentMusicAlbumViewer(Passkey, CGRect frame, std::shared_ptr<ZuDocument> document,
                                                       std::shared_ptr<ZuDocumentUpdateManager> updateManager)
    : UIView(frame), document_(std::move(document)), updateManager_(std::move(updateManager)) {}

void ZuDocumentMusicAlbumViewer::setUp() {
  setBackgroundColor(KemColor::defaultBackgroundColor());
  std::shared_ptr<ZuDocumentTopic> album;
  // Tracks keep their document order, and that index is later the table row. With several album
  // topics the last one wins.
  for (const auto& topic : document_->documentTopics()) {
    if (ZuDocumentMusicReader::isTrack(*topic)) tracks_.push_back(topic);
    if (ZuDocumentMusicReader::isAlbum(*topic)) album = topic;
  }
  // This must follow the loop, because the header prints the number of tracks, and come before the
  // table, because it moves the cursor. Without an album topic the cursor stays at kTopMargin and
  // the link stays empty.
  if (album) setAlbumHeaderWithTopic(*album);
  // The table takes what is left below the cursor: on a screen 568 high with the cursor at 215 it
  // is 568 - 215 - 64 = 289 high.
  tableView_ = std::make_shared<UITableView>(
      CGRect{0, static_cast<CGFloat>(posY_), ZuDocumentMediaList::screenWidth(), ZuDocumentMediaList::screenHeight() - posY_ - 64});
  auto self = std::static_pointer_cast<ZuDocumentMusicAlbumViewer>(shared_from_this());
  tableView_->setDelegate(self);
  tableView_->setDataSource(self);
  tableView_->setSeparatorInset({0, 0, 0, 0});
  tableView_->setBackgroundColor(backgroundColor());
  addSubview(tableView_);
}

void ZuDocumentMusicAlbumViewer::setAlbumHeaderWithTopic(const ZuDocumentTopic& topic) {
  const CGFloat W = ZuDocumentMediaList::screenWidth();
  const auto cover = ZuDocumentMusicReader::lastDataOfType(topic, ZuDocumentMusicReader::kImage);
  const std::string artist = ZuDocumentMusicReader::lastValueOutsideImages(topic, "Artist");
  // Kept in a member because the button, the row arrows and the row taps all read it after the
  // header is built.
  itunesUrl_ = ZuDocumentMusicReader::lastValueOutsideImages(topic, "iTunesUrl");
  std::string info;
  // All release values are joined in document order, not just the last. One value "2024 Label" and
  // two tracks give "© 2024 Label - 2 Songs" in English; without a release the line is just the
  // song count.
  for (const auto& element : topic.documentElements()) {
    for (const auto& property : element->documentProperties()) {
      if (property && property->documentPropertyCode() == "Release") {
        info += "© " + property->documentPropertyValue() + " - ";
      }
    }
  }
  info += std::to_string(tracks_.size()) + " " + ZuVapraSettings::localizedString("Songs");

  auto coverView = std::make_shared<UIImageView>(CGRect{15, 15, 120, 120});
  coverView->setImage(cover ? UIImage::imageWithData(*cover) : nullptr);

  // Makes a label that wraps to as many lines as its text needs. It starts with no height, is
  // measured at the fixed width W - 160, and then gets its real frame. The cursor moves past it by
  // its height and a gap of 10, rounded down to a whole point: from 11, a height of 20.3 leads to
  // 41. Calls must therefore be made in top-to-bottom order.
  auto fittedLabel = [&](const std::string& text, const char* font) {
    auto label = std::make_shared<UILabel>(CGRect{145, static_cast<CGFloat>(posY_), W - 160, 0});
    label->setFont(UIFont::fontWithNameSize(font, 17));
    label->setNumberOfLines(0);
    label->setText(text);
    const CGFloat height = label->sizeThatFits({W - 160, 0}).height;
    label->setFrame({145, static_cast<CGFloat>(posY_), W - 160, height});
    posY_ = static_cast<std::int32_t>(std::floor(posY_ + height + 10));
    return label;
  };
  auto title = fittedLabel(topic.documentTopicName(), "HelveticaNeue-Medium");
  auto artistLabel = fittedLabel(artist, "HelveticaNeue-Light");

  auto infoLabel = std::make_shared<UILabel>(CGRect{145, static_cast<CGFloat>(posY_), W - 160, 17});
  infoLabel->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  infoLabel->setTextColor(UIColor::colorWithWhiteAlpha(0.702, 1));
  infoLabel->setText(info);

  if (posY_ < kButtonTop) posY_ = kButtonTop;
  purchaseButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  purchaseButton_->setFrame({15, static_cast<CGFloat>(posY_), W - 30, 50});
  purchaseButton_->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.224, 0.416, 0.675, 1));
  purchaseButton_->setTitleForState(ZuVapraSettings::localizedString("BuyAlbum"), UIControlStateNormal);
  purchaseButton_->setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
  purchaseButton_->layer()->setCornerRadius(5);
  purchaseButton_->setClipsToBounds(true);
  purchaseButton_->addTargetActionForControlEvents(
      std::static_pointer_cast<ZuDocumentMusicAlbumViewer>(shared_from_this()),
      &ZuDocumentMusicAlbumViewer::buttonPressed, UIControlEventTouchUpInside);
  // The button's height of 50 and a gap of 15, so a button at 150 puts the table at 215.
  posY_ += 65;

  for (const auto& view : std::vector<std::shared_ptr<UIView>>{coverView, title, artistLabel, infoLabel, purchaseButton_}) {
    addSubview(view);
  }
}

void ZuDocumentMusicAlbumViewer::buttonPressed() {
  // The button is shown even for an album without a link; a tap then does nothing.
  if (!itunesUrl_.empty()) UIApplication::sharedApplication()->openURL(itunesUrl_);
}

std::int64_t ZuDocumentMusicAlbumViewer::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(tracks_.size());
}

std::shared_ptr<UITableViewCell> ZuDocumentMusicAlbumViewer::tableViewCellForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "TrackCell");
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A negative row becomes a huge number in the unsigned cast, so this one comparison rejects both
  // ends. Such a row gets a blank cell.
  if (row >= tracks_.size()) return cell;
  const auto& track = *tracks_[row];
  cell->textLabel()->setText(std::to_string(row + 1) + ". " + track.documentTopicName());
  // The arrow promises that a tap does something, so this condition must stay in step with the two
  // branches of tableViewDidSelectRowAtIndexPath.
  const bool opens = ZuDocumentMusicReader::hasAudio(track) || !itunesUrl_.empty();
  cell->setAccessoryType(opens ? UITableViewCellAccessoryType::DisclosureIndicator : UITableViewCellAccessoryType::None);
  return cell;
}

std::optional<CGFloat> ZuDocumentMusicAlbumViewer::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kRowHeight;
}

std::optional<CGFloat> ZuDocumentMusicAlbumViewer::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  // Matches the height of the line that sectionLine() draws, as does the footer's.
  return 1;
}

std::optional<CGFloat> ZuDocumentMusicAlbumViewer::tableViewHeightForFooterInSection(UITableView&, std::int64_t) {
  return 1;
}

std::shared_ptr<UIView> ZuDocumentMusicAlbumViewer::tableViewViewForHeaderInSection(UITableView&, std::int64_t) {
  return ZuDocumentMediaList::sectionLine();
}

std::shared_ptr<UIView> ZuDocumentMusicAlbumViewer::tableViewViewForFooterInSection(UITableView&, std::int64_t) {
  return ZuDocumentMediaList::sectionLine();
}

void ZuDocumentMusicAlbumViewer::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= tracks_.size()) return;
  // Audio is tested first, so a playable track is never sent to the purchase link even when the
  // album has one.
  if (ZuDocumentMusicReader::hasAudio(*tracks_[row])) {
    // The selection is stored before the event fires, so that a listener can already read the
    // document and track from the container. If the parent view is not a
    // ZuDocumentViewerSelection, the event still goes out, without a selection.
    if (auto* selection = dynamic_cast<ZuDocumentViewerSelection*>(superview().get())) {
      selection->setSelectedDocument(document_);
      selection->setSelectedDocumentTopic(tracks_[row]);
    }
    if (updateManager_) updateManager_->fireDidSelectMusicTrack();
  } else if (!itunesUrl_.empty()) {
    UIApplication::sharedApplication()->openURL(itunesUrl_);
  }
}
