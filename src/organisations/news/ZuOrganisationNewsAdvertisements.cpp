/*
 * Mixes advertisements from the manager into a document list and decides which of their views
 * play. placeInto changes the list, and viewForDocumentAtIndexPath finds or makes the view for one
 * advertisement. play and pause do not use the kept views: they walk the table's visible cells, so
 * a view scrolled off the screen is not reached. The dragging flag ties the scroll calls to
 * videoLoaded, which holds back a late video while a drag lasts.
 */
#include "organisations/news/ZuOrganisationNewsAdvertisements.h"

#include <algorithm>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAdvertisementsManager.h"
#include "library/MapLibraryManager.h"
#include "organisations/ZuDocumentAdvertisementListView.h"
#include "platform/uikit/UITableView.h"

bool ZuOrganisationNewsAdvertisements::placeInto(Documents& documents, std::int64_t fromIndex, std::int64_t toIndex) {
  if (!available_ || !manager_) return false;
  const auto count = static_cast<std::int64_t>(documents.size());
  // The end is fixed before anything is inserted, so the list's own growth adds no places: 20
  // documents from 0 get advertisements at 2, 9 and 16, and 23 lies past the end. A single
  // document gets none, and the answer is still true.
  const std::int64_t last = toIndex == 0 || count < toIndex ? count : toIndex;
  std::int64_t position = kFirstPosition;
  if (fromIndex > 0) {
    // Steps to the first place not before fromIndex: 10 passes 1 and 8 and starts at 15.
    position = 1;
    while (position < fromIndex) position += kStep;
  }
  // Placed on the main loop, so the drawing never reads a list half changed.
  for (; position <= last; position += kStep) {
    auto advertisement = manager_->getAdvertisementWithTypeCodeCheckFrequencyWeight("AdList", true);
    // Advertisements inserted before the store ran out stay in the list, although the answer is
    // false.
    if (!advertisement) {
      available_ = false;
      return false;
    }
    documents.insert(documents.begin() + std::min<std::int64_t>(position, static_cast<std::int64_t>(documents.size())),
                     advertisement);
    ++count_;
  }
  return true;
}

std::shared_ptr<ZuDocumentAdvertisementListView> ZuOrganisationNewsAdvertisements::viewForDocument(
    const std::shared_ptr<ZuDocument>& document) const {
  if (!document) return nullptr;
  for (const auto& view : views_) {
    // Compared by code and not by pointer, so a document object loaded anew still finds its view.
    if (view->document() && view->document()->documentCode() == document->documentCode()) return view;
  }
  return nullptr;
}

std::shared_ptr<ZuDocumentAdvertisementListView> ZuOrganisationNewsAdvertisements::viewForDocumentAtIndexPath(
    const std::shared_ptr<ZuDocument>& advertisement, const NSIndexPath& indexPath, CGFloat width,
    const std::shared_ptr<ZuDocumentAdvertisementListViewDelegate>& delegate) {
  // A kept view comes back as it is: the row, width and delegate given here count only for a new
  // one.
  if (auto kept = viewForDocument(advertisement)) return kept;
  // Kept also when only its height is asked for: a view downloads its
  // missing pictures once, and only the view that asked hears them come.
  auto view = ZuDocumentAdvertisementListView::initWithFrameDocument({0, 0, width, 1}, advertisement);
  view->setIndexPath(indexPath);
  view->setDelegate(delegate);
  views_.push_back(view);
  return view;
}

void ZuOrganisationNewsAdvertisements::writeViewTrace(const ZuDocument& advertisement) {
  auto lokari = ZuStatic::lokari();
  if (auto library = lokari ? lokari->getMapLibraryManager() : nullptr) {
    library->logTraceWithCodeSourceTextType(advertisement.documentFolderId() + "." + advertisement.documentCode(),
                                            "Document", "View", 4);
  }
}

ZuOrganisationNewsAdvertisements::Views ZuOrganisationNewsAdvertisements::visibleViews(UITableView* table) {
  Views views;
  if (!table) return views;
  for (const auto& cell : table->visibleCells()) {
    for (const auto& view : cell->contentView()->subviews()) {
      // Looks at direct subviews of the content view only; a view nested deeper would neither play
      // nor pause.
      if (auto advertisement = std::dynamic_pointer_cast<ZuDocumentAdvertisementListView>(view)) {
        views.push_back(advertisement);
      }
    }
  }
  return views;
}

void ZuOrganisationNewsAdvertisements::play(UITableView* table) const {
  auto views = visibleViews(table);
  if (!views.empty()) views.front()->onAdvertisementIsVisible();
}

void ZuOrganisationNewsAdvertisements::pause(UITableView* table) const {
  for (const auto& view : visibleViews(table)) view->onAdvertisementIsHidden();
}

void ZuOrganisationNewsAdvertisements::beginDragging(UITableView* table) {
  dragging_ = true;
  pause(table);
}

void ZuOrganisationNewsAdvertisements::endDragging(UITableView* table, bool decelerate) {
  dragging_ = false;
  if (!decelerate) play(table);
}

void ZuOrganisationNewsAdvertisements::videoLoaded(UITableView* table) const {
  if (!dragging_) play(table);
}

bool ZuOrganisationNewsAdvertisements::markRefreshed(const NSIndexPath& indexPath) {
  for (const auto& done : refreshed_) {
    // Rows are remembered by position, not by document: section 0, row 2 answers true once, then
    // false until forgetRefreshed.
    if (done.section == indexPath.section && done.row == indexPath.row) return false;
  }
  refreshed_.push_back(indexPath);
  return true;
}
