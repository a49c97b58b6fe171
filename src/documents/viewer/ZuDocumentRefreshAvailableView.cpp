/*
 * Builds the banner once, in the constructor: a background the size of the frame, then the icon
 * and two lines of text added over it. Touches are switched off on the banner and its parts.
 */
#include "documents/viewer/ZuDocumentRefreshAvailableView.h"

#include <memory>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

std::shared_ptr<UILabel> line(CGRect frame, std::string text) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(std::move(text));
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 12));
  label->setTextColor(UIColor::colorWithRedGreenBlueAlpha(0.427, 0.427, 0.447, 1));
  label->setUserInteractionEnabled(false);
  return label;
}

}  // namespace

// Positions come from the frame given here. The texts start at 43, which is 15 past the icon's
// right edge at 28, and width - 58 leaves 15 free on the right: 262 for a width of 320.
ZuDocumentRefreshAvailableView::ZuDocumentRefreshAvailableView(CGRect frame) : UIView(frame) {
  const CGFloat width = frame.size.width;
  setUserInteractionEnabled(false);

  auto background = std::make_shared<UIView>(CGRect{0, 0, width, frame.size.height});
  background->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.937, 1));
  background->setOpaque(true);
  background->setUserInteractionEnabled(false);
  addSubview(background);

  auto icon = std::make_shared<UIImageView>(CGRect{15, 15, 13, 15});
  icon->setImageNamed("IconRefresh");
  icon->setUserInteractionEnabled(false);
  addSubview(icon);

  // The two texts are Dutch in every edition.
  addSubview(line({43, 5, width - 58, 17}, "Nieuwe versie van dit document beschikbaar."));
  addSubview(line({43, 22, width - 58, 17}, "Druk hier om het document te verversen."));
}
