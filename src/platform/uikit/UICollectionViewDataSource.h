#pragma once
// UICollectionViewDataSource and UICollectionViewDelegate: what a collection
// view asks of the object that supplies its items, and tells the object that
// follows it. The counts and cells are required; the rest is optional.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UIScrollViewDelegate.h"

class UICollectionView;

class UICollectionViewDataSource {
 public:
  virtual ~UICollectionViewDataSource() = default;
  virtual std::int64_t collectionViewNumberOfItemsInSection(UICollectionView& collectionView, std::int64_t section) = 0;
  virtual std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                     const NSIndexPath& indexPath) = 0;
  virtual std::int64_t numberOfSectionsInCollectionView(UICollectionView& /*collectionView*/) { return 1; }
  // The header or footer (by kind, UICollectionView::kElementKindSectionHeader
  // or kElementKindSectionFooter) of the section of the index path, asked
  // only where the layout gives it a size; none shows nothing there.
  virtual std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
      UICollectionView& /*collectionView*/, const std::string& /*kind*/, const NSIndexPath& /*indexPath*/) {
    return nullptr;
  }
};

class UICollectionViewDelegate : public UIScrollViewDelegate {
 public:
  // Just before an item's cell shows.
  virtual void collectionViewWillDisplayCellForItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                               UICollectionViewCell& /*cell*/,
                                                               const NSIndexPath& /*indexPath*/) {}
  // After a person selected or deselected an item.
  virtual void collectionViewDidSelectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                      const NSIndexPath& /*indexPath*/) {}
  virtual void collectionViewDidDeselectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                        const NSIndexPath& /*indexPath*/) {}
};
