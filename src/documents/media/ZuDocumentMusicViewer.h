#pragma once
// ZuDocumentMusicViewer: the music library of a set of music-album
// documents: every track ("All songs") or every album ("Albums"), switched
// by a segmented control, with a search over the names above the list. A
// tap opens nothing itself: the chosen album, or the chosen track with its
// document, is handed to the viewer container it stands in and announced
// (onDidSelectMusicAlbum, onDidSelectMusicTrack); a track without audio
// opens its album's purchase link instead, when there is one.
//
//   auto library = ZuDocumentMusicViewer::initWithFrameDocumentsUpdateManager(frame, documents, updateManager);
//   container->addSubview(library);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UIView.h"

class UISearchBar;
class UISegmentedControl;
class ZuDocument;
class ZuDocumentTopic;
class ZuDocumentUpdateManager;

class ZuDocumentMusicViewer : public UIView,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UISearchBarDelegate {
  struct Passkey {};

 public:
  static constexpr const char* kMusicAlbum = "MusicAlbum";
  static constexpr std::int32_t kAllSongs = 0;
  static constexpr std::int32_t kAlbums = 1;
  static constexpr CGFloat kTrackRowHeight = 65;
  static constexpr CGFloat kAlbumRowHeight = 80;

  using Documents = std::vector<std::shared_ptr<ZuDocument>>;
  using Topics = std::vector<std::shared_ptr<ZuDocumentTopic>>;

  static std::shared_ptr<ZuDocumentMusicViewer> initWithFrameDocumentsUpdateManager(
      CGRect frame, Documents documents, std::shared_ptr<ZuDocumentUpdateManager> updateManager);
  ZuDocumentMusicViewer(Passkey, CGRect frame, Documents documents,
                        std::shared_ptr<ZuDocumentUpdateManager> updateManager);

  // Builds the no-results footer, the mode switch, the search bar and the list.
  void setUI();
  void onSegmentControlPressed();

  void searchBarTextDidBeginEditing(UISearchBar& searchBar) override;
  // Keeps the albums and tracks whose name holds the text; the empty text
  // ends the search.
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

  const Topics& albums() const { return albums_; }
  const Topics& tracks() const { return tracks_; }
  // The albums or tracks of the mode, the search's while searching.
  const Topics& shownItems() const;
  std::int32_t viewMode() const { return viewMode_; }
  const std::string& searchValue() const { return searchValue_; }
  const std::shared_ptr<UISegmentedControl>& segmentControl() const { return segmentControl_; }
  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<UIView>& noResultsView() const { return noResultsView_; }

 private:
  // What the all-songs list knows of a track: its album's name, and whether
  // its row leads somewhere (audio, or an album with a purchase link).
  struct TrackPlace {
    std::string albumName;
    bool opens = false;
  };
  TrackPlace placeOfTrack(const ZuDocumentTopic& track) const;
  // The first document with a topic of the track's name, and the purchase
  // link its topics give.
  std::shared_ptr<ZuDocument> documentOfTrack(const ZuDocumentTopic& track) const;
  static std::string purchaseLinkOf(const ZuDocument& document);
  std::shared_ptr<ZuDocument> documentOfAlbum(const ZuDocumentTopic& album) const;

  Documents documents_;
  std::shared_ptr<ZuDocumentUpdateManager> updateManager_;
  Topics albums_;
  Topics tracks_;
  Topics tempAlbums_;
  Topics tempTracks_;
  std::string searchValue_;
  std::int32_t viewMode_ = kAllSongs;
  std::int32_t posY_ = 0;
  std::shared_ptr<UISegmentedControl> segmentControl_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<UIView> noResultsView_;
};
