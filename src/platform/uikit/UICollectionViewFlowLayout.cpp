/*
 * Computes the frames of a collection view's items, headers and footers in one pass over its
 * sections. A running offset, the stack, moves through a section's header, leading inset, lines of
 * items, trailing inset and footer, so each step relies on the ones before it. Items are placed in
 * line-relative axes, which lets one loop serve both scroll directions; horizontal results are
 * swapped to x and y when the section ends.
 */
#include "platform/uikit/UICollectionViewFlowLayout.h"

#include <algorithm>

#include "platform/uikit/UICollectionView.h"

UICollectionViewFlowLayout::Result UICollectionViewFlowLayout::layoutItems(UICollectionView& collectionView,
                                                                           CGSize viewSize) {
  const bool vertical = scrollDirection_ == UICollectionViewScrollDirection::Vertical;
  // Null when there is no delegate or it does not answer flow layout questions; the layout's own
  // values then apply throughout.
  auto delegate = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(collectionView.delegate());
  // "Along" runs inside a line, "stack" from line to line.
  const CGFloat lineExtent = vertical ? viewSize.width : viewSize.height;
  Result result;
  CGFloat stack = 0;
  const std::int64_t sections = collectionView.numberOfSections();
  for (std::int64_t s = 0; s < sections; ++s) {
    auto ask = [&](auto question, auto fallback) {
      auto answer = delegate ? ((*delegate).*question)(collectionView, *this, s) : std::nullopt;
      return answer.value_or(fallback);
    };
    const UIEdgeInsets inset =
        ask(&UICollectionViewDelegateFlowLayout::collectionViewLayoutInsetForSectionAtIndex, sectionInset_);
    const CGFloat lineSpacing =
        ask(&UICollectionViewDelegateFlowLayout::collectionViewLayoutMinimumLineSpacingForSectionAtIndex,
            minimumLineSpacing_);
    const CGFloat itemSpacing =
        ask(&UICollectionViewDelegateFlowLayout::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex,
            minimumInteritemSpacing_);
    const CGFloat leadAlong = vertical ? inset.left : inset.top;
    const CGFloat trailAlong = vertical ? inset.right : inset.bottom;
    // A header or footer of that extent across the line, at the stack.
    auto supplementary = [&](auto question, CGSize fallback) {
      const CGSize size = (delegate ? ((*delegate).*question)(collectionView, *this, s) : std::nullopt).value_or(fallback);
      const CGFloat extent = vertical ? size.height : size.width;
      // An absent header or footer leaves the stack alone but still yields a zero frame, so both
      // lists keep one entry per section.
      if (extent <= 0) return CGRectZero;
      const CGRect frame = vertical ? CGRect{0, stack, viewSize.width, extent} : CGRect{stack, 0, extent, viewSize.height};
      stack += extent;
      return frame;
    };
    result.headers.push_back(supplementary(
        &UICollectionViewDelegateFlowLayout::collectionViewLayoutReferenceSizeForHeaderInSection, headerReferenceSize_));
    stack += vertical ? inset.top : inset.left;

    std::vector<CGRect> frames;  // along, stack, along size, stack size
    std::size_t lineStart = 0;
    CGFloat along = leadAlong;
    CGFloat lineSize = 0;
    // A line is placed only once it is complete, because centring needs its final size: a 20-high
    // item in a 40-high line at stack 5 lands at 5 + (40 - 20) / 2 = 15.
    auto finishLine = [&] {
      for (std::size_t i = lineStart; i < frames.size(); ++i) {
        frames[i].origin.y = stack + (lineSize - frames[i].size.height) / 2;
      }
      stack += lineSize;
      lineStart = frames.size();
      along = leadAlong;
      lineSize = 0;
    };
    const std::int64_t items = collectionView.numberOfItemsInSection(s);
    for (std::int64_t i = 0; i < items; ++i) {
      const NSIndexPath path{s, i};
      const CGSize size =
          (delegate ? delegate->collectionViewLayoutSizeForItemAtIndexPath(collectionView, *this, path) : std::nullopt)
              .value_or(itemSize_);
      const CGFloat a = vertical ? size.width : size.height;
      const CGFloat b = vertical ? size.height : size.width;
      // The first item of a line skips the fit test, so an oversized item still gets placed. With
      // an extent of 150, insets of 5, spacing 10 and 40-point items, the third ends at 145 and
      // just fits; a fourth would end at 195 and wraps.
      if (frames.size() > lineStart) {
        if (along + itemSpacing + a > lineExtent - trailAlong) {
          finishLine();
          // Added only when another item follows, so no spacing trails the last line.
          stack += lineSpacing;
        } else {
          along += itemSpacing;
        }
      }
      frames.push_back({along, 0, a, b});
      along += a;
      lineSize = std::max(lineSize, b);
    }
    // Closes the last line; an empty section has none and adds no line extent.
    if (frames.size() > lineStart) finishLine();
    stack += vertical ? inset.bottom : inset.right;
    result.footers.push_back(supplementary(
        &UICollectionViewDelegateFlowLayout::collectionViewLayoutReferenceSizeForFooterInSection, footerReferenceSize_));

    for (auto& f : frames) {
      if (!vertical) f = {f.origin.y, f.origin.x, f.size.height, f.size.width};
    }
    result.frames.push_back(std::move(frames));
  }
  result.contentSize = vertical ? CGSize{viewSize.width, stack} : CGSize{stack, viewSize.height};
  return result;
}
