#pragma once
// ZuSharingView: the items of one share path as a grid of 75-point tiles:
// the folders first, then the files under a header that offers to download
// them all. It shows the stored items at once and the server's list when it
// comes; a pull refreshes; a search bar, shown and hidden by its screen,
// filters by name 0.5 s after the last keystroke (from two characters on).
// A tap on a file without its copy downloads it on its tile; any other
// item goes to the handler.
//
//   auto view = ZuSharingView::initWithFrameItemPathFolderDocumentObjectIdOnDidSelectSharingItem(
//       screenBounds, "\\", "{R1}", [](const auto& item) { open(item); });
//
// Takes the store from the composition root. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/ZuSharingItem.h"
#include "platform/foundation/NSNotification.h"
#include "platform/uikit/UICollectionViewDataSource.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UIView.h"

class NSTimer;
class UIButton;
class UICollectionView;
class UIRefreshControl;
class UISearchBar;
class ZuLoadingView;
class ZuNoItemsView;
class ZuSharingHeaderView;
class ZuSharingManager;

class ZuSharingView : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout,
                      public UISearchBarDelegate {
 public:
  using OnDidSelectSharingItem = std::function<void(const std::shared_ptr<ZuSharingItem>&)>;
  using Items = std::vector<std::shared_ptr<ZuSharingItem>>;

  static constexpr CGFloat kTileHeight = 75;
  static constexpr CGFloat kSearchBarHeight = 44;

  static std::shared_ptr<ZuSharingView> initWithFrameItemPathFolderDocumentObjectIdOnDidSelectSharingItem(
      CGRect frame, std::string itemPath, std::optional<std::string> folderDocumentObjectId,
      OnDidSelectSharingItem onDidSelectSharingItem);

  explicit ZuSharingView(CGRect frame);

  // Shows the stored items, then asks the server; the refresh's action.
  void loadItems();
  void loadedItems(const Items& items);
  void updateFilteredObjectsWithSharingItems(const Items& items);
  void endRefreshing();

  void toggleSearchBar();
  void displaySearchBar();
  void hideSearchBar();
  bool isSearchBarVisible() const { return isSearchBarVisible_; }

  void keyboardWillShow(const NSNotification& notification);
  void keyboardWillHide(const NSNotification& notification);

  const Items& folders() const { return folders_; }
  const Items& files() const { return files_; }
  const std::shared_ptr<UICollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<ZuLoadingView>& loadingView() const { return loadingView_; }
  // The files section's header while it shows.
  std::shared_ptr<ZuSharingHeaderView> filesHeader() const;

  std::int64_t numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
  std::int64_t collectionViewNumberOfItemsInSection(UICollectionView& collectionView, std::int64_t section) override;
  std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                             const NSIndexPath& indexPath) override;
  std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
      UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) override;
  std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                   UICollectionViewFlowLayout& layout,
                                                                   const NSIndexPath& indexPath) override;
  std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView& collectionView,
                                                                            UICollectionViewFlowLayout& layout,
                                                                            std::int64_t section) override;
  std::optional<CGSize> collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView& collectionView,
                                                                            UICollectionViewFlowLayout& layout,
                                                                            std::int64_t section) override;
  void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

  void searchBarTextDidChange(UISearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

  void layoutSubviews() override;

 private:
  std::weak_ptr<ZuSharingView> weakSelf();
  bool isFileSection(std::int64_t section) const;
  const std::shared_ptr<ZuSharingItem>* itemAt(const NSIndexPath& indexPath) const;
  void resetSearchTimer();
  void searchSharingItems();
  void activateSearch();
  void downloadAll(const std::weak_ptr<ZuSharingHeaderView>& header);
  void setBottomInset(CGFloat inset);

  std::shared_ptr<ZuSharingManager> sharingManager_;
  std::string itemPath_;
  std::optional<std::string> folderDocumentObjectId_;
  OnDidSelectSharingItem onDidSelectSharingItem_;
  Items sharingItems_;
  Items folders_;
  Items files_;
  std::shared_ptr<UICollectionView> collectionView_;
  std::shared_ptr<UIRefreshControl> refreshControl_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  CGFloat sectionPadding_ = 15;
  std::shared_ptr<UIView> sharingSearchBarView_;
  std::shared_ptr<UIButton> cancelSearchButton_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<NSTimer> searchBarTimer_;
  bool isSearchBarVisible_ = false;
  std::string searchValue_;
};
