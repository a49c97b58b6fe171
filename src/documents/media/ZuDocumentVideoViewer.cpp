/*
 * Lists the "List" topics of video books in a searchable table and passes on the document behind a
 * tapped row. collectVideos fills videos_ from the full document set, and the table callbacks read
 * rows by their index in it. A search refills videos_, stores the text and reloads the table; the
 * stored text also decides whether the no-results footer appears. A tap looks up the owning
 * document by title, gives it to the superview if that accepts selections, and then fires the
 * update manager.
 */
#include "documents/media/ZuDocumentVideoViewer.h"

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentUpdateManager.h"
#include "documents/ZuDocumentViewerSelection.h"
#include "documents/media/ZuDocumentMediaList.h"
#include "documents/media/ZuDocumentVideoCellView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableViewCell.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

bool isVideoBook(const ZuDocument& document) {
  return document.documentTypeCode() == ZuDocumentVideoViewer::kVideoBook;
}

// The picture of the entry's last image element; none when that one has no data.
std::shared_ptr<UIImage> videoThumbnail(const ZuDocumentTopic& entry) {
  std::shared_ptr<ZuDocumentElement> last;
  // Runs through all elements without stopping, so a later image replaces an earlier one.
  for (const auto& element : entry.documentElements()) {
    if (element->documentElementType() == ZuDocumentElement::kImage) last = element;
  }
  if (!last || !last->documentElementData()) return nullptr;
  return UIImage::imageWithData(*last->documentElementData());
}

}  // namespace

// Building takes two steps because setUI calls shared_from_this, which works only once a
// shared_ptr owns the view. The private Passkey makes outside callers come through here.
std::shared_ptr<ZuDocumentVideoViewer> ZuDocumentVideoViewer::initWithFrameDocumentsUpdateManager(
    CGRect frame, Documents documents, std::shared_ptr<ZuDocumentUpdateManager> updateManager) {
  auto viewer =
      std::make_shared<ZuDocumentVideoViewer>(Passkey{}, frame, std::move(documents), std::move(updateManager));
  viewer->setUI();
  return viewer;
}

ZuDocumentVideoViewer::ZuDocumentVideoViewer(Passkey, CGRect frame, Documents documents,
                                             std::shared_ptr<ZuDocumentUpdateManager> updateManager)
    : UIView(frame), documents_(std::move(documents)), updateManager_(std::move(updateManager)) {
  setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.937, 0.937, 0.957, 1));
  // The empty text collects every entry, so the list is filled before any search. This may run in
  // the constructor because it does not need shared_from_this.
  collectVideos("");
}

// Starts from documents_ each time and not from the previous hits, so a new search can bring back
// entries that the last one left out. Rows follow the order of the documents and, within each, of
// its topics.
void ZuDocumentVideoViewer::collectVideos(const std::string& searchText) {
  videos_.clear();
  for (const auto& document : documents_) {
    if (!document || !isVideoBook(*document)) continue;
    for (const auto& topic : document->documentTopics()) {
      if (topic->documentTopicTypeCode() == kListTopicType &&
          ZuDocumentMediaList::nameMatches(topic->documentTopicName(), searchText)) {
        videos_.push_back(topic);
      }
    }
  }
}

void ZuDocumentVideoViewer::setUI() {
  // Made before the table, whose footer callbacks return this view and read its height.
  noResultsView_ =
      std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, width(), 1}, ZuVapraSettings::localizedString("NoResults"));
  auto self = std::static_pointer_cast<ZuDocumentVideoViewer>(shared_from_this());
  const CGFloat W = ZuDocumentMediaList::screenWidth();
  searchBar_ = ZuDocumentMediaList::searchBar(W, self);
  // With posY_ at 0 and a screen 568 points high, the table is 504 high.
  tableView_ = ZuDocumentMediaList::table(
      {0, static_cast<CGFloat>(posY_), W, ZuDocumentMediaList::screenHeight() - posY_ - 64}, self, self, searchBar_);
  addSubview(tableView_);
}

void ZuDocumentVideoViewer::searchBarTextDidBeginEditing(UISearchBar& searchBar) {
  // Searching for the empty text is the way back to the full list.
  ZuDocumentMediaList::allowEmptySearch(searchBar);
}

void ZuDocumentVideoViewer::searchBarSearchButtonClicked(UISearchBar& searchBar) {
  // Both videos_ and searchValue_ must be set before reloadData, since the rows come from the
  // first and the footer depends on both. Typing alone does not filter; only the search button
  // does.
  collectVideos(searchBar.text());
  searchValue_ = searchBar.text();
  searchBar.resignFirstResponder();
  tableView_->reloadData();
}

std::int64_t ZuDocumentVideoViewer::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(videos_.size());
}

std::shared_ptr<UITableViewCell> ZuDocumentVideoViewer::tableViewCellForRowAtIndexPath(UITableView&,
                                                                                     const NSIndexPath& indexPath) {
  // A new cell is made for each request, so no subview of an earlier row can remain in it.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "TrackCell");
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  // A negative row turns into a huge unsigned number, so the one check below also catches it and
  // returns a bare cell.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= videos_.size()) return cell;
  const auto& entry = *videos_[row];
  cell->contentView()->addSubview(std::make_shared<ZuDocumentVideoCellView>(
      CGRect{0, 0, cell->contentView()->width(), kRowHeight}, videoThumbnail(entry), entry.documentTopicName()));
  return cell;
}

std::optional<CGFloat> ZuDocumentVideoViewer::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kRowHeight;
}

std::optional<CGFloat> ZuDocumentVideoViewer::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  return 1;
}

std::optional<CGFloat> ZuDocumentVideoViewer::tableViewHeightForFooterInSection(UITableView&, std::int64_t) {
  // The tall footer needs a search text as well as an empty list; without a search an empty list
  // shows just the thin line. The view callback for the footer uses the same test, so height and
  // view match.
  return showsNoResults() ? noResultsView_->height() : 1;
}

std::shared_ptr<UIView> ZuDocumentVideoViewer::tableViewViewForHeaderInSection(UITableView&, std::int64_t) {
  return ZuDocumentMediaList::sectionLine();
}

std::shared_ptr<UIView> ZuDocumentVideoViewer::tableViewViewForFooterInSection(UITableView&, std::int64_t) {
  return showsNoResults() ? noResultsView_ : ZuDocumentMediaList::sectionLine();
}

void ZuDocumentVideoViewer::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= videos_.size()) return;
  // videos_ holds topics without their documents, so the title is the key for finding the document
  // again. The reference stays valid because videos_ does not change in this method.
  const std::string& title = videos_[row]->documentTopicName();
  // Of two video books with an entry of this title, the later one is chosen.
  selectedDocument_.reset();
  for (const auto& document : documents_) {
    if (!document || !isVideoBook(*document)) continue;
    for (const auto& topic : document->documentTopics()) {
      if (topic->documentTopicName() == title) selectedDocument_ = document;
    }
  }
  // A superview of another type, or none, makes the cast null and this step is skipped.
  if (auto* selection = dynamic_cast<ZuDocumentViewerSelection*>(superview().get())) {
    selection->setSelectedDocument(selectedDocument_);
  }
  // Fired after the container has its document, so a listener that reads the selection there finds
  // the new one.
  if (selectedDocument_ && updateManager_) updateManager_->fireDidSelectVideo();
}
