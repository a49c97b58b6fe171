/*
 * Replaces its subviews with freshly built chips on each call and flows them left to right in
 * rows, then sizes itself to the result. A tapped chip's tags travel through a lambda to the
 * callback held by the strip, which is looked up at the time of the tap, so it may be set after
 * the chips are built.
 */
#include "documents/lists/KemDocumentTagsSelectedView.h"

#include "documents/lists/KemDocumentTagSelectedHeaderView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"

namespace {

constexpr CGFloat kChipSpacing = 8;

}  // namespace

KemDocumentTagsSelectedView::KemDocumentTagsSelectedView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
}

void KemDocumentTagsSelectedView::setSelectedDocumentTagsByCategory(
    const std::vector<DocumentTags>& selectedDocumentTagsByCategory) {
  const CGFloat screenWidth = UIScreen::mainScreen()->bounds().width();
  // Iterates over a copy, because removing a view changes the list of subviews.
  for (const auto& old : std::vector<std::shared_ptr<UIView>>(subviews())) old->removeFromSuperview();
  CGFloat x = kChipSpacing;
  CGFloat y = kChipSpacing;
  CGFloat lastChipHeight = 0;
  CGFloat stripHeight = 0;
  // The strip owns its chips and they own the lambda; a strong pointer in it would form a cycle.
  std::weak_ptr<UIView> weak = weak_from_this();
  for (const auto& tags : selectedDocumentTagsByCategory) {
    if (tags.empty()) continue;
    auto chip = std::make_shared<KemDocumentTagSelectedHeaderView>(
        CGRect{0, 0, screenWidth, 0}, tags, [weak](const DocumentTags& chosen) {
          auto self = std::static_pointer_cast<KemDocumentTagsSelectedView>(weak.lock());
          if (self && self->onDidClearDocumentTags_) self->onDidClearDocumentTags_(chosen);
        });
    addSubview(chip);
    const CGSize size = chip->frame().size;
    // On a 320 wide screen, chips of 120 and 150 sit at x 8 and 136. A third of 100 would need 294
    // + 100 + 8 = 402, so it moves to x 8, and y goes from 8 to 48 after a chip 32 high.
    if (x + size.width + kChipSpacing > screenWidth) {
      // A new row starts below the chip placed last, not the row's tallest.
      y += lastChipHeight + kChipSpacing;
      x = kChipSpacing;
    }
    chip->setFrame({x, y, size.width, size.height});
    x += size.width + kChipSpacing;
    lastChipHeight = size.height;
    stripHeight = y + size.height + kChipSpacing;
  }
  setFrame({0, 0, screenWidth, stripHeight});
}
