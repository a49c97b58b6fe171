#pragma once
// UICollectionViewFlowLayout: places the items of a collection view in lines,
// section after section.
//
// Vertical scrolling (the default): within the section insets, items go left
// to right with at least the item spacing between them, and a new line starts
// when the next item would pass the right inset; a line is as high as its
// highest item, items are centred in it vertically, and lines are the line
// spacing apart. The stand-in starts every line at the left inset (the extra
// room stays at the right). Horizontal scrolling is the same with the axes
// swapped: items go top to bottom in columns. An item wider than the room
// takes a line of its own.
//
// A section's header comes before its top inset and its footer after its
// bottom inset, across the whole width (vertical scrolling; the height of
// their reference size counts) or height (horizontal; the width counts);
// a zero extent means none.
//
// Sizes and spacings come from the delegate when it gives them, else from the
// layout's own values.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UICollectionViewDataSource.h"

enum class UICollectionViewScrollDirection { Vertical = 0, Horizontal = 1 };

class UICollectionViewFlowLayout;

// The flow layout's questions to the collection view's delegate.
class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
 public:
  virtual std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                                           UICollectionViewFlowLayout& /*layout*/,
                                                                           const NSIndexPath& /*indexPath*/) {
    return std::nullopt;
  }
  virtual std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& /*collectionView*/,
                                                                                 UICollectionViewFlowLayout& /*layout*/,
                                                                                 std::int64_t /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<CGFloat> collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
      UICollectionView& /*collectionView*/, UICollectionViewFlowLayout& /*layout*/, std::int64_t /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<CGFloat> collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
      UICollectionView& /*collectionView*/, UICollectionViewFlowLayout& /*layout*/, std::int64_t /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(
      UICollectionView& /*collectionView*/, UICollectionViewFlowLayout& /*layout*/, std::int64_t /*section*/) {
    return std::nullopt;
  }
  virtual std::optional<CGSize> collectionViewLayoutReferenceSizeForFooterInSection(
      UICollectionView& /*collectionView*/, UICollectionViewFlowLayout& /*layout*/, std::int64_t /*section*/) {
    return std::nullopt;
  }
};

class UICollectionViewFlowLayout {
 public:
  CGSize itemSize() const { return itemSize_; }
  void setItemSize(CGSize size) { itemSize_ = size; }
  CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }
  void setMinimumLineSpacing(CGFloat spacing) { minimumLineSpacing_ = spacing; }
  CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
  void setMinimumInteritemSpacing(CGFloat spacing) { minimumInteritemSpacing_ = spacing; }
  UIEdgeInsets sectionInset() const { return sectionInset_; }
  void setSectionInset(UIEdgeInsets insets) { sectionInset_ = insets; }
  CGSize headerReferenceSize() const { return headerReferenceSize_; }
  void setHeaderReferenceSize(CGSize size) { headerReferenceSize_ = size; }
  CGSize footerReferenceSize() const { return footerReferenceSize_; }
  void setFooterReferenceSize(CGSize size) { footerReferenceSize_ = size; }
  UICollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
  void setScrollDirection(UICollectionViewScrollDirection direction) { scrollDirection_ = direction; }

  // The frames of every item, per section, in the content's coordinates,
  // each section's header and footer (zero for none), and the content's
  // size, for a collection view of that size.
  struct Result {
    std::vector<std::vector<CGRect>> frames;
    std::vector<CGRect> headers;
    std::vector<CGRect> footers;
    CGSize contentSize;
  };
  Result layoutItems(UICollectionView& collectionView, CGSize viewSize);

 private:
  CGSize itemSize_{50, 50};
  CGFloat minimumLineSpacing_ = 10;
  CGFloat minimumInteritemSpacing_ = 10;
  UIEdgeInsets sectionInset_;
  CGSize headerReferenceSize_;
  CGSize footerReferenceSize_;
  UICollectionViewScrollDirection scrollDirection_ = UICollectionViewScrollDirection::Vertical;
};
