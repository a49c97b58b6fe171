/*
 * Lists the tracks or albums of several music documents in one table and passes a tapped row on.
 * The constructor flattens the documents into tracks_ and albums_; a search fills a filtered copy
 * of each, and shownItems picks one of the four lists from viewMode_ and searchValue_. The row
 * count, the cells, the footer and the tap handler all go through shownItems, so they agree on
 * what a row means as long as the table is reloaded after either value changes. Rows hold bare
 * topics, so the document behind one is searched for when it is needed.
 */
#include "documents/media/ZuDocumentMusicViewer.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentUpdateManager.h"
#include "documents/ZuDocumentViewerSelection.h"
#include "documents/media/ZuDocumentMediaList.h"
#include "documents/media/ZuDocumentMusicAlbumCellView.h"
#include "documents/media/ZuDocumentMusicReader.h"
#include "documents/media/ZuDocumentMusicTrackCellView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

bool isMusicAlbum(const ZuDocument& document) {
  return document.documentTypeCode() == ZuDocumentMusicViewer::kMusicAlbum;
}

}  // namespace

std::shared_ptr<ZuDocumentMusicViewer> ZuDocumentMusicViewer::initWithFrameDocumentsUpdateManager(
    CGRect frame, Documents documents, std::shared_ptr<ZuDocumentUpdateManager> updateManager) {
  auto viewer =
      std::make_shared<ZuDocumentMusicViewer>(Passkey{}, frame, std::move(documents), std::move(updateManager));
  // Kept out of the constructor because setUI calls shared_from_this, which works only once a
  // shared_ptr owns the viewer.
  viewer->setUI();
  return viewer;
}

ZuDocumentMusicViewer::ZuDocumentMusicViewer(Passkey, CGRect frame, Documents documents,
                                             std::shared_ptr<ZuDocumentUpdateManager> updateManager)
    : UIView(frame), documents_(std::move(documents)), updateManager_(std::move(updateManager)) {
  setBackgroundColor(KemColor::defaultBackgroundColor());
  // Null documents and those of other types are skipped. The lists share the documents' own topic
  // objects, which documentOfAlbum relies on when it compares addresses.
  for (const auto& document : documents_) {
    if (!document || !isMusicAlbum(*document)) continue;
    for (const auto& topic : document->documentTopics()) {
      if (ZuDocumentMusicReader::isTrack(*topic)) tracks_.push_back(topic);
      if (ZuDocumentMusicReader::isAlbum(*topic)) albums_.push_back(topic);
    }
  }
}

void ZuDocumentMusicViewer::setUI() {
  noResultsView_ =
      std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, width(), 1}, ZuVapraSettings::localizedString("NoResults"));
  auto self = std::static_pointer_cast<ZuDocumentMusicViewer>(shared_from_this());

  segmentControl_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{
      ZuVapraSettings::localizedString("AllSongs"), ZuVapraSettings::localizedString("Albums")});
  // Six points in from both edges of the viewer, whatever the phone's width.
  const CGFloat controlWidth = width() - 12;
  // The control is asked for its height at the final width before it is framed, since the list's
  // position depends on it.
  const CGFloat controlHeight = segmentControl_->sizeThatFits({controlWidth, 0}).height;
  segmentControl_->setFrame({6, static_cast<CGFloat>(posY_ + 8), controlWidth, controlHeight});
  segmentControl_->setTintColor(UIColor::colorWithRedGreenBlueAlpha(0.224, 0.416, 0.675, 1));
  segmentControl_->setSelectedSegmentIndex(kAllSongs);
  segmentControl_->addTargetActionForControlEvents(self, &ZuDocumentMusicViewer::onSegmentControlPressed,
                                                   UIControlEventValueChanged);
  // Eight points above the control and eight below, with any fraction cut off. A control 32 high
  // covers 8 to 40, and the list starts at 48.
  posY_ += static_cast<std::int32_t>(controlHeight + 16);

  // Made before the table, which takes the search bar as an argument.
  searchBar_ = ZuDocumentMediaList::searchBar(width(), self);
  tableView_ = ZuDocumentMediaList::table({0, static_cast<CGFloat>(posY_), width(), height() - posY_}, self, self,
                                          searchBar_);
  addSubview(segmentControl_);
  addSubview(tableView_);
}

void ZuDocumentMusicViewer::onSegmentControlPressed() {
  // A running search survives the switch, because both filtered lists were filled when it was
  // made.
  viewMode_ = segmentControl_->selectedSegmentIndex() != 0 ? kAlbums : kAllSongs;
  tableView_->reloadData();
}

void ZuDocumentMusicViewer::searchBarTextDidBeginEditing(UISearchBar& searchBar) {
  // Searching for the empty text is how a search is ended, so the bar has to let it through.
  ZuDocumentMediaList::allowEmptySearch(searchBar);
}

void ZuDocumentMusicViewer::searchBarSearchButtonClicked(UISearchBar& searchBar) {
  const std::string text = searchBar.text();
  // Filters from the full lists each time, so a new search does not narrow the one before it.
  auto matching = [&text](const Topics& topics) {
    Topics kept;
    for (const auto& topic : topics) {
      if (ZuDocumentMediaList::nameMatches(topic->documentTopicName(), text)) kept.push_back(topic);
    }
    return kept;
  };
  tempAlbums_ = matching(albums_);
  tempTracks_ = matching(tracks_);
  // An empty text makes shownItems go back to the full lists, whatever the filtered ones hold.
  searchValue_ = text;
  searchBar.resignFirstResponder();
  tableView_->reloadData();
}

// The reference points at a member list, so it follows a later search but not a later switch of
// mode; fetch it anew in each callback.
const ZuDocumentMusicViewer::Topics& ZuDocumentMusicViewer::shownItems() const {
  if (searchValue_.empty()) return viewMode_ == kAlbums ? albums_ : tracks_;
  return viewMode_ == kAlbums ? tempAlbums_ : tempTracks_;
}

// Finds the track by name, so several documents may match. One whose album name is known ends the
// search at once; a match without an album is only kept in case nothing better follows. If "One"
// stands alone in the first document and under "Blue" in the second, the result is "Blue". With no
// match at all the name is empty and opens is false.
ZuDocumentMusicViewer::TrackPlace ZuDocumentMusicViewer::placeOfTrack(const ZuDocumentTopic& track) const {
  TrackPlace place;
  for (const auto& document : documents_) {
    if (!document || !isMusicAlbum(*document)) continue;
    // An album of an earlier document is not this one's.
    std::string albumName;
    bool albumHasLink = false;
    for (const auto& topic : document->documentTopics()) {
      if (ZuDocumentMusicReader::isAlbum(*topic)) {
        // Name and link apply to the topics that come after the album topic, so a track listed
        // before its album is found without them.
        albumName = topic->documentTopicName();
        albumHasLink = ZuDocumentMusicReader::hasSetting(*topic, "iTunesUrl");
        continue;
      }
      if (topic->documentTopicName() != track.documentTopicName()) continue;
      place = {albumName, ZuDocumentMusicReader::hasAudio(*topic) || albumHasLink};
      if (!albumName.empty()) return place;
      // Only the first topic of that name in a document counts; the search goes on with the next
      // document.
      break;
    }
  }
  return place;
}

std::shared_ptr<ZuDocument> ZuDocumentMusicViewer::documentOfTrack(const ZuDocumentTopic& track) const {
  for (const auto& document : documents_) {
    if (!document || !isMusicAlbum(*document)) continue;
    for (const auto& topic : document->documentTopics()) {
      if (topic->documentTopicName() == track.documentTopicName()) return document;
    }
  }
  return nullptr;
}

std::string ZuDocumentMusicViewer::purchaseLinkOf(const ZuDocument& document) {
  std::string link;
  for (const auto& topic : document.documentTopics()) {
    // Within a topic the first value is taken, but a later topic that has one replaces it. The
    // result is empty when no topic has the setting.
    if (auto value = ZuDocumentMusicReader::firstSettingValue(*topic, "iTunesUrl")) link = *value;
  }
  return link;
}

std::shared_ptr<ZuDocument> ZuDocumentMusicViewer::documentOfAlbum(const ZuDocumentTopic& album) const {
  for (const auto& document : documents_) {
    if (!document) continue;
    for (const auto& topic : document->documentTopics()) {
      // Compares addresses, not names, so two albums with the same name stay apart. The argument
      // must be the very topic held by a document; a copy would give null.
      if (topic.get() == &album) return document;
    }
  }
  return nullptr;
}

std::int64_t ZuDocumentMusicViewer::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(shownItems().size());
}

std::shared_ptr<UITableViewCell> ZuDocumentMusicViewer::tableViewCellForRowAtIndexPath(UITableView&,
                                                                                     const NSIndexPath& indexPath) {
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "TrackCell");
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  const auto& items = shownItems();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The cast turns a negative row into a huge number, so this one test catches rows on both sides
  // of the range and returns a blank cell.
  if (row >= items.size()) return cell;
  const CGFloat W = ZuDocumentMediaList::screenWidth();
  if (viewMode_ == kAlbums) {
    cell->contentView()->addSubview(std::make_shared<ZuDocumentMusicAlbumCellView>(
        CGRect{0, 0, W, kAlbumRowHeight}, *items[row]));
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    return cell;
  }
  const TrackPlace place = placeOfTrack(*items[row]);
  cell->contentView()->addSubview(std::make_shared<ZuDocumentMusicTrackCellView>(
      CGRect{0, 0, W, kTrackRowHeight}, *items[row], place.albumName));
  // The arrow shows only on rows where place.opens is set, that is with audio or an album link.
  cell->setAccessoryType(place.opens ? UITableViewCellAccessoryType::DisclosureIndicator
                                     : UITableViewCellAccessoryType::None);
  return cell;
}

std::optional<CGFloat> ZuDocumentMusicViewer::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return viewMode_ == kAlbums ? kAlbumRowHeight : kTrackRowHeight;
}

std::optional<CGFloat> ZuDocumentMusicViewer::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  return 1;
}

std::optional<CGFloat> ZuDocumentMusicViewer::tableViewHeightForFooterInSection(UITableView&, std::int64_t) {
  // The notice gets its own height only when a search found nothing. An empty library without a
  // search keeps the one-point line.
  return !searchValue_.empty() && shownItems().empty() ? noResultsView_->height() : 1;
}

std::shared_ptr<UIView> ZuDocumentMusicViewer::tableViewViewForHeaderInSection(UITableView&, std::int64_t) {
  return ZuDocumentMediaList::sectionLine();
}

std::shared_ptr<UIView> ZuDocumentMusicViewer::tableViewViewForFooterInSection(UITableView&, std::int64_t) {
  if (searchValue_.empty()) return ZuDocumentMediaList::sectionLine();
  // With results on screen there is no footer view, though the height above still reserves one
  // point.
  return shownItems().empty() ? noResultsView_ : nullptr;
}

void ZuDocumentMusicViewer::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto& items = shownItems();
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= items.size()) return;
  // Copies the shared pointer, so the topic stays alive even if the calls below change the lists.
  const auto item = items[row];
  // The container is optional: with no superview, or one of another kind, the cast gives null and
  // only the announcement is made.
  auto* selection = dynamic_cast<ZuDocumentViewerSelection*>(superview().get());
  if (viewMode_ == kAlbums) {
    // The selection is set before the announcement, so whoever reacts to it can already read the
    // chosen document. The track branch keeps the same order.
    if (selection) selection->setSelectedDocument(documentOfAlbum(*item));
    if (updateManager_) updateManager_->fireDidSelectMusicAlbum();
    return;
  }
  auto document = documentOfTrack(*item);
  if (!document) return;
  if (ZuDocumentMusicReader::hasAudio(*item)) {
    if (selection) {
      selection->setSelectedDocument(document);
      selection->setSelectedDocumentTopic(item);
    }
    if (updateManager_) updateManager_->fireDidSelectMusicTrack();
    return;
  }
  // Reached only by tracks without audio. With no link either, the tap does nothing.
  const std::string link = purchaseLinkOf(*document);
  if (!link.empty()) UIApplication::sharedApplication()->openURL(link);
}
