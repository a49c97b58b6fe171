#pragma once
// ZuDocumentMusicAlbumViewer: one music album: a header with its cover,
// title, artist, release line and a purchase button, over the list of its
// tracks. A track with audio is handed to the viewer container it stands in
// and announced (onDidSelectMusicTrack); a track without audio opens the
// album's purchase link instead, when there is one.
//
//   auto album = ZuDocumentMusicAlbumViewer::initWithFrameDocumentUpdateManager(frame, document, updateManager);
//   container->addSubview(album);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UIView.h"

class UIButton;
class ZuDocument;
class ZuDocumentTopic;
class ZuDocumentUpdateManager;

class ZuDocumentMusicAlbumViewer : public UIView, public UITableViewDataSource, public UITableViewDelegate {
  struct Passkey {};

 public:
  static constexpr std::int32_t kTopMargin = 11;
  // The purchase button starts no higher, below the cover.
  static constexpr std::int32_t kButtonTop = 150;
  static constexpr CGFloat kRowHeight = 44;

  static std::shared_ptr<ZuDocumentMusicAlbumViewer> initWithFrameDocumentUpdateManager(
      CGRect frame, std::shared_ptr<ZuDocument> document, std::shared_ptr<ZuDocumentUpdateManager> updateManager);
  ZuDocumentMusicAlbumViewer(Passkey, CGRect frame, std::shared_ptr<ZuDocument> document,
                             std::shared_ptr<ZuDocumentUpdateManager> updateManager);

  // Lays the header out from the album topic; moves the layout cursor.
  void setAlbumHeaderWithTopic(const ZuDocumentTopic& topic);
  // Opens the purchase link when there is one.
  void buttonPressed();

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

  const std::vector<std::shared_ptr<ZuDocumentTopic>>& tracks() const { return tracks_; }
  const std::string& itunesUrl() const { return itunesUrl_; }
  std::int32_t posY() const { return posY_; }
  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  // None without an album topic.
  const std::shared_ptr<UIButton>& purchaseButton() const { return purchaseButton_; }

 private:
  void setUp();

  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<ZuDocumentUpdateManager> updateManager_;
  std::vector<std::shared_ptr<ZuDocumentTopic>> tracks_;
  std::int32_t posY_ = kTopMargin;
  std::string itunesUrl_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIButton> purchaseButton_;
};
