/*
 * Places labels like words in a text: each one sizes itself, then goes to the right of the last
 * one or starts a new row. A chosen label reports through the strip's callback, which is looked up
 * at the tap, so it may be set after the documents.
 */
#include "documents/screen/KemDocumentLabelsView.h"

#include "documents/screen/KemDocumentLabelView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "settings/KemColor.h"

KemDocumentLabelsView::KemDocumentLabelsView(CGRect frame, std::shared_ptr<ZuDocumentManager> documentManager)
    : UIView(frame), documentManager_(std::move(documentManager)) {}

void KemDocumentLabelsView::setDocuments(const std::vector<std::shared_ptr<ZuDocument>>& documents) {
  const CGFloat S = UIScreen::mainScreen()->bounds().width();
  auto title = std::make_shared<UILabel>(CGRect{15, 8, S - 30, 15});
  title->setText("PROFESSIONALS");
  title->setTextColor(KemColor::blackTextColor());
  title->setFont(UIFont::boldSystemFontOfSize(12));
  addSubview(title);
  CGFloat x = 15;
  CGFloat y = title->height() + 16;
  CGFloat previousHeight = 0;
  // The strip must already be owned by a shared_ptr here. The labels hold a weak pointer because a
  // strong one would make the strip keep itself alive.
  std::weak_ptr<KemDocumentLabelsView> weak =
      std::static_pointer_cast<KemDocumentLabelsView>(shared_from_this());
  for (const auto& document : documents) {
    auto label = std::make_shared<KemDocumentLabelView>(
        CGRect{0, 0, S, 0}, document, documentManager_, [weak](const std::shared_ptr<ZuDocument>& chosen) {
          auto strip = weak.lock();
          if (strip && strip->onDidSelectDocument_) strip->onDidSelectDocument_(chosen);
        });
    addSubview(label);
    // The right margin of 15 counts: on a width of 375, at x 200, a label 160 wide still fits and
    // one of 161 wraps.
    if (x + label->width() + 15 > S) {
      y += previousHeight + 8;
      x = 15;
    }
    label->setOrigin({x, y});
    x += label->width() + 8;
    previousHeight = label->height();
  }
  setFrame({0, 0, S, documents.empty() ? 0 : y + previousHeight + 15});
}
