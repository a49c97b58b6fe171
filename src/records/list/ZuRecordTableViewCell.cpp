/*
 * Gives record rows their common tools: reading a record's values by code, decoding pictures in
 * the background and placing views. Values copies the texts out of the record, so a row needs the
 * record just while it is being filled. Stacking views during layout also notes where the stack
 * ends, and the height calculation runs a layout first in order to read that note. Picture
 * decoding outlives the call that starts it, so its reply checks that the row still shows the same
 * fill.
 */
#include "records/list/ZuRecordTableViewCell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"
#include "runtime/ZuDateFormatter.h"

namespace {

// Above and below the stacked views.
constexpr CGFloat kStackMargin = 10;

}  // namespace

ZuRecordTableViewCell::Values::Values(const ZuFolderDocumentObject* record) {
  if (!record) return;
  for (const auto& value : record->documentPropertyValues()) {
    // A value without text is stored as "", so has() is true for it although operator[] answers
    // the same as for an absent code.
    if (value) values_[value->documentPropertyCode()] = value->documentPropertyValue().value_or("");
  }
}

// Looks up with find, since the map's own operator[] would insert missing codes and cannot be used
// on a const map.
std::string ZuRecordTableViewCell::Values::operator[](const std::string& code) const {
  auto found = values_.find(code);
  return found == values_.end() ? std::string() : found->second;
}

// The fallback covers a missing code, not unreadable text: with absent = -1, "12 km" gives 12,
// "abc" and "" give 0, and just a missing code gives -1. Numbers too large for 64 bits stop at the
// type's limit.
std::int64_t ZuRecordTableViewCell::Values::integer(const std::string& code, std::int64_t absent) const {
  auto found = values_.find(code);
  if (found == values_.end()) return absent;
  // The text's leading integer, 0 when it has none.
  return std::strtoll(found->second.c_str(), nullptr, 10);
}

std::string ZuRecordTableViewCell::shortDate(const std::string& wireDate) {
  const auto date = NSString::toDate(wireDate);
  using Style = ZuDateFormatter::Style;
  return date ? ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(*date, Style::Short, Style::None) : "";
}

void ZuRecordTableViewCell::loadInlineImageIntoImageView(const std::string& hex,
                                                         const std::shared_ptr<UIImageView>& imageView) {
  std::weak_ptr<UIImageView> weakImageView = imageView;
  // The hex text is copied into the background task, and the fill's check is taken now, before a
  // later fill can replace it. The image view is held weakly, so a pending decode does not keep it
  // alive.
  NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<std::optional<Bytes>>(
      [hex] { return NSString::hexToData(hex); },
      [current = currentFill(), weakImageView](std::optional<Bytes> bytes) {
        auto view = weakImageView.lock();
        // Without the first check, a slow decode for an earlier record could put its picture into
        // a row that has since been reused.
        if (!current() || !view || !bytes) return;
        if (auto image = UIImage::imageWithData(*bytes)) view->setImage(image);
      },
      [](const ZuException& failure) { ZuSystemLog::writeFailure("Reading a record's picture", failure); });
}

std::shared_ptr<UILabel> ZuRecordTableViewCell::addLabel(CGFloat size, const std::shared_ptr<UIColor>& color, bool bold) {
  auto label = std::make_shared<UILabel>();
  label->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
  label->setTextColor(color);
  contentView()->addSubview(label);
  return label;
}

CGSize ZuRecordTableViewCell::systemLayoutSizeFittingSize(CGSize targetSize) {
  setFrame({frame().origin, {targetSize.width, frame().height()}});
  // Run directly, not just marked as needed, because the stack's bottom at the new width is read
  // straight afterwards. The row keeps the target width after measuring.
  layoutSubviews();
  if (!stackBottom_) return ZuReusableTableViewCell::systemLayoutSizeFittingSize(targetSize);
  // Views 20 and 18 high cover 10 to 30 and 34 to 52, so the height is 52 + 10 = 62, unless the
  // standard height is greater. Rounding up keeps a fraction of a point from being cut off.
  return {targetSize.width, std::max(kStandardHeight, std::ceil(*stackBottom_ + kStackMargin))};
}

void ZuRecordTableViewCell::stackShownViews(const std::vector<std::shared_ptr<UIView>>& views, CGFloat left) {
  const CGFloat width = std::max<CGFloat>(0, contentView()->bounds().width() - left - 15);
  CGFloat top = kStackMargin;
  // Set before the loop, so a row whose views are all hidden still counts as stacking.
  stackBottom_ = top;
  for (const auto& view : views) {
    if (!view || view->isHidden()) continue;
    // The minimum of 18 keeps a line's place for a shown view that has nothing to display.
    const CGFloat height = std::max<CGFloat>(view->sizeThatFits({width, 0}).height, 18);
    view->setFrame({left, top, width, height});
    stackBottom_ = top + height;
    top += height + 4;
  }
}

void ZuRecordTableViewCell::lineUpShownViews(const std::vector<std::shared_ptr<UIView>>& views, CGFloat left,
                                             CGFloat top, CGFloat height) {
  std::vector<std::shared_ptr<UIView>> shown;
  for (const auto& view : views) {
    if (view && !view->isHidden()) shown.push_back(view);
  }
  // Leaves before the division below, which would otherwise divide by zero.
  if (shown.empty()) return;
  const CGFloat gap = 8;
  const CGFloat all = std::max<CGFloat>(0, contentView()->bounds().width() - left - 15);
  // Two views from left 15 in a width of 320 share 290 less one gap of 8, so each is 141 wide;
  // they start at 15 and 164, and the second ends at 305.
  const CGFloat width = std::max<CGFloat>(0, (all - gap * static_cast<CGFloat>(shown.size() - 1)) /
                                                 static_cast<CGFloat>(shown.size()));
  for (const auto& view : shown) {
    view->setFrame({left, top, width, height});
    // The frame starts at 0, 0 because a subview is placed in its parent's coordinates. With
    // several subviews their own frames are left alone.
    if (view->subviews().size() == 1) view->subviews().front()->setFrame({0, 0, width, height});
    left += width + gap;
  }
}
