/*
 * Builds the button from image layers of equal size, stacked in the order they are added: the
 * shadow, the tinted disc, then the icon, centred and tinted white. A type without an icon name
 * gives null and the icon layer is left out. The given frame supplies only the origin in the end.
 */
#include "ui/ZuFAB.h"

#include <algorithm>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"
#include "settings/KemColor.h"

namespace {

const char* iconOfType(std::uint32_t type) {
  switch (type) {
    case 0:
      return "IconFABPedestrian";
    case 1:
      return "IconFABBus";
    case 2:
      return "IconFABCar";
    case 3:
      return "ic_edit_white";
    case 4:
      return "ic_add";
    default:
      return nullptr;
  }
}

std::shared_ptr<UIImageView> layerImage(const std::string& name) {
  auto view = std::make_shared<UIImageView>(CGRect{0, 0, ZuFAB::kSide, ZuFAB::kSide});
  view->setImageNamed(name);
  return view;
}

}  // namespace

ZuFAB::ZuFAB(CGRect frame, std::shared_ptr<UIColor> backgroundColor, std::uint32_t type) : UIButton(frame) {
  addSubview(layerImage("IconFABShadow"));
  auto disc = layerImage("IconFABBackground");
  disc->imageViewWithColor(std::move(backgroundColor));
  addSubview(disc);
  if (const char* name = iconOfType(type)) {
    auto icon = layerImage(name);
    icon->setContentMode(UIViewContentMode::Center);
    icon->imageViewWithColor(KemColor::whiteTextColor());
    addSubview(icon);
  }
  setFrame({frame.origin, {kSide, kSide}});
}

void ZuFAB::makeRoomBelowContentOfScrollViewWithBottomMargin(UIScrollView& scrollView, CGFloat margin) {
  // A margin of 30 covers 60 + 30 = 90 points. At -60 or less the button lies wholly below the
  // edge, and the clamp keeps the inset from shrinking.
  const CGFloat covered = std::max<CGFloat>(0, kSide + margin);
  scrollView.setContentInsetBottom(scrollView.contentInsetBottom() + covered);
}
