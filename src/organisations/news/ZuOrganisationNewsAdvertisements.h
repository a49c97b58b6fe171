#pragma once
// ZuOrganisationNewsAdvertisements: the advertisements among the content
// overview's documents: where they go into the list, one view per
// advertisement (kept by its document code, so that a view downloads its
// missing pictures once and only the row that asked hears them come), the
// one that plays while the list rests, and the rows already redrawn for a
// downloaded picture.
//
//   ZuOrganisationNewsAdvertisements advertisements;
//   advertisements.setManager(lokari->getDocumentAdvertisementsManager());
//   advertisements.setAvailable(folder->folderTypeListAdvertisementsVisible);
//   if (advertisements.placeInto(documents, 0, 0)) table->reloadData();
//
// Main loop only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/CGGeometry.h"

class UITableView;
class ZuDocument;
class ZuDocumentAdvertisementListView;
class ZuDocumentAdvertisementListViewDelegate;
class ZuDocumentAdvertisementsManager;

class ZuOrganisationNewsAdvertisements {
 public:
  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using Views = std::vector<std::shared_ptr<ZuDocumentAdvertisementListView>>;

  // Two documents, then an advertisement after every six.
  static constexpr std::int64_t kFirstPosition = 2;
  static constexpr std::int64_t kStep = 7;

  void setManager(std::shared_ptr<ZuDocumentAdvertisementsManager> manager) { manager_ = std::move(manager); }
  bool available() const { return available_; }
  void setAvailable(bool available) { available_ = available; }
  // A new list counts its advertisements from none.
  void startCounting() { count_ = 0; }

  // Places advertisements into the list from the first position at or after
  // `fromIndex` in the series 2 (from 0), else 1, 8, 15, ... to `toIndex`
  // (the list's count when 0 or beyond), one in every seven rows, until the
  // store has none left, which ends their availability. YES when the list
  // is to be redrawn: the series ran to its end.
  bool placeInto(Documents& documents, std::int64_t fromIndex, std::int64_t toIndex);

  // The kept view of the advertisement's document code, or none.
  std::shared_ptr<ZuDocumentAdvertisementListView> viewForDocument(const std::shared_ptr<ZuDocument>& document) const;
  // The kept view, else a new one of the width made for that row, told to
  // `delegate`, and kept.
  std::shared_ptr<ZuDocumentAdvertisementListView> viewForDocumentAtIndexPath(
      const std::shared_ptr<ZuDocument>& advertisement, const NSIndexPath& indexPath, CGFloat width,
      const std::shared_ptr<ZuDocumentAdvertisementListViewDelegate>& delegate);
  // Forgets the kept views: a list loads anew.
  void forgetViews() { views_.clear(); }
  // The library's trace of an advertisement shown.
  static void writeViewTrace(const ZuDocument& advertisement);

  // The first advertisement of the rows shown plays; all of them pause.
  void play(UITableView* table) const;
  void pause(UITableView* table) const;
  // Dragging pauses them; the list at rest plays again.
  void beginDragging(UITableView* table);
  void endDragging(UITableView* table, bool decelerate);
  // An advertisement's video has loaded: it plays unless the list moves.
  void videoLoaded(UITableView* table) const;

  // YES the first time a row says it redrew for a downloaded picture.
  bool markRefreshed(const NSIndexPath& indexPath);
  void forgetRefreshed() { refreshed_.clear(); }

 private:
  static Views visibleViews(UITableView* table);

  std::shared_ptr<ZuDocumentAdvertisementsManager> manager_;
  bool available_ = false;
  std::int32_t count_ = 0;
  Views views_;
  std::vector<NSIndexPath> refreshed_;
  bool dragging_ = false;
};
