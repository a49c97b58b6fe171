#include "platform/uikit/ZuLayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/NSTextAttachment.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISlidingViewController.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuFloatsOverContent.h"
#include "platform/uikit/ZuUIDriver.h"
#include "platform/uikit/internal/ZuContrastReading.h"
#include "platform/uikit/internal/ZuLetterBoxes.h"
#include "platform/uikit/internal/ZuTextLayout.h"
#include "platform/uikit/internal/ZuViewWalk.h"

namespace {

// Less than a hundredth of a point is rounding, not a fault.
constexpr CGFloat kSlack = 0.01;

bool hasOwnContent(const UIView& view) {
  if (auto label = dynamic_cast<const UILabel*>(&view)) return !label->text().empty();
  if (auto image = dynamic_cast<const UIImageView*>(&view)) return image->image() != nullptr;
  if (auto spinner = dynamic_cast<const UIActivityIndicatorView*>(&view)) return spinner->isAnimating();
  return dynamic_cast<const UIControl*>(&view) || dynamic_cast<const UITextView*>(&view);
}

bool shows(const UIView& view) { return !view.isHidden() && view.alpha() >= 0.01; }

bool holdsContent(const UIView& view) {
  if (!shows(view)) return false;
  if (hasOwnContent(view)) return true;
  for (const auto& subview : view.subviews()) {
    if (holdsContent(*subview)) return true;
  }
  return false;
}

bool isTapArea(const UIView& view);

// What a container may draw first as the ground of what lies over it: a
// picture, or an opaque area that holds nothing but tap areas (a video's
// picture, which a tap wakes).
bool isGround(const UIView& view) {
  if (dynamic_cast<const UIImageView*>(&view)) return true;
  const auto& color = view.backgroundColor();
  return color && color->alpha() >= 0.99 &&
         std::all_of(view.subviews().begin(), view.subviews().end(),
                     [](const auto& subview) { return !holdsContent(*subview) || isTapArea(*subview); });
}

// A picture drawn first in its container from the container's corner, or
// across its whole width right below the status bar the container reaches
// under, is the background of the texts and icons the container holds over
// it, as a header's photo.
bool isBackgroundPicture(const UIView& view) {
  const auto container = view.superview();
  if (!isGround(view) || !container || container->subviews().empty() || container->subviews().front().get() != &view) {
    return false;
  }
  const CGRect bounds = container->bounds();
  const CGRect frame = view.frame();
  const bool atCorner = std::abs(frame.minY() - bounds.minY()) < kSlack;
  const bool belowStatusBar = std::abs(frame.width() - bounds.width()) < kSlack && container->window() &&
                              std::abs(container->convertPointToView(frame.origin, nullptr).y -
                                       UINavigationController::kStatusBarHeight) < kSlack;
  return std::abs(frame.minX() - bounds.minX()) < kSlack && (atCorner || belowStatusBar) &&
         std::any_of(container->subviews().begin() + 1, container->subviews().end(),
                     [](const auto& subview) { return holdsContent(*subview); });
}

// The top screen of a sliding container anchored aside: the person sees the
// drawer it uncovers and only the screen's edge.
bool isSlidAside(const UIView& view) {
  const auto container = view.superview();
  auto sliding = container ? std::dynamic_pointer_cast<UISlidingViewController>(container->nextResponder()) : nullptr;
  if (!sliding || sliding->currentTopViewPosition() == UISlidingViewController::Position::Centered) return false;
  const auto& top = sliding->topViewController();
  return top && top->isViewLoaded() && top->view().get() == &view;
}

bool isBar(const UIView& view) { return dynamic_cast<const UINavigationBar*>(&view) != nullptr; }

bool insideBar(const ZuViewWalk::Step& step) {
  for (auto s = &step; s; s = s->parent) {
    if (isBar(s->view)) return true;
  }
  return false;
}

std::string describe(const UIView& view, CGRect rect) {
  return ZuUIDriver::typeName(view) + " " + NSStringFromCGRect(rect) + view.debugAttributes();
}

// Where a subview of the view lies, in the coordinates of `rect`, the
// view's own place.
CGRect subviewRect(const UIView& view, CGRect rect, const UIView& subview) {
  const CGRect frame = subview.frame();
  return {rect.minX() - view.bounds().minX() + frame.minX(), rect.minY() - view.bounds().minY() + frame.minY(),
          frame.width(), frame.height()};
}

bool overlapBeyondSlack(CGRect a, CGRect b) {
  const CGRect both = CGRectIntersection(a, b);
  return both.width() > kSlack && both.height() > kSlack;
}

// The content views a person sees, with their steps' rectangles.
struct Seen {
  const UIView* view;
  CGRect rect;
  CGRect visible;
  CGRect scrolled;  // rect within the scroll views around it only: content
                    // scrolled partly out of view is not cut
  CGRect clipped;   // scrolled, within the other clipping views below the root
  bool inBar;
};

std::vector<Seen> contentViews(const UIView& root) {
  std::vector<Seen> seen;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    if (isSlidAside(step.view)) return false;
    if (!hasOwnContent(step.view) || !step.parent || isBackgroundPicture(step.view)) return true;
    CGRect scrolled = step.rect;
    CGRect clipped = step.rect;
    for (auto s = step.parent; s && s->parent; s = s->parent) {
      if (!s->view.clipsToBounds()) continue;
      if (dynamic_cast<const UIScrollView*>(&s->view)) scrolled = CGRectIntersection(scrolled, s->rect);
      clipped = CGRectIntersection(clipped, s->rect);
    }
    seen.push_back({&step.view, step.rect, step.visible, scrolled, clipped, insideBar(step)});
    return true;
  });
  return seen;
}

}  // namespace

namespace {

// The part of a stretched picture that its art paints: transparent margins
// may lie under a neighbour (a bubble's tail drawn at one end of its frame).
// Other content modes and turned pictures count by the whole frame.
CGRect paintedRect(const UIImageView& view, CGRect rect) {
  const auto& image = view.image();
  if (!image || view.contentMode() != UIViewContentMode::ScaleToFill ||
      image->imageOrientation() != UIImageOrientation::Up || image->pixelWidth() == 0 || image->pixelHeight() == 0) {
    return rect;
  }
  const auto painted = image->paintedPixelRect();
  if (painted.width == 0) return {rect.origin, CGSizeZero};
  const CGFloat sx = rect.width() / static_cast<CGFloat>(image->pixelWidth());
  const CGFloat sy = rect.height() / static_cast<CGFloat>(image->pixelHeight());
  return {rect.minX() + static_cast<CGFloat>(painted.x) * sx, rect.minY() + static_cast<CGFloat>(painted.y) * sy,
          static_cast<CGFloat>(painted.width) * sx, static_cast<CGFloat>(painted.height) * sy};
}

// A button that draws nothing (no title, picture or background) is a tap
// area over what it covers, not content of its own.
bool isTapArea(const UIView& view) {
  auto button = dynamic_cast<const UIButton*>(&view);
  if (!button) return false;
  const auto title = button->currentTitle();
  const auto& color = view.backgroundColor();
  if ((title && !title->empty()) || button->currentImage() || button->currentBackgroundImage() ||
      (color && color->alpha() >= 0.01)) {
    return false;
  }
  return std::none_of(view.subviews().begin(), view.subviews().end(),
                      [](const auto& subview) { return holdsContent(*subview); });
}

// The rectangles of what a view shows, in its superview's coordinates: its
// own content (a picture by what its art paints, a text view by its
// letters and what it holds, a label by its letters where `letters` asks
// for it), or, for a
// view without content of its own, its background
// when `backgrounds` asks for it, and the content it holds; a tap area
// shows nothing.
void heldContentRects(const UIView& view, CGRect frame, bool backgrounds, bool letters, std::vector<CGRect>& rects) {
  if (!shows(view) || isTapArea(view)) return;
  if (hasOwnContent(view)) {
    if (auto image = dynamic_cast<const UIImageView*>(&view)) {
      rects.push_back(paintedRect(*image, frame));
    } else if (auto text = dynamic_cast<const UITextView*>(&view)) {
      // Its lines, and what it holds (a placeholder): the room its text
      // container's inset keeps clear may hold a neighbour's mark.
      rects.push_back(ZuLetterBoxes::textViewLetters(*text, frame));
      for (const auto& subview : view.subviews()) {
        heldContentRects(*subview, subviewRect(view, frame, *subview), backgrounds, letters, rects);
      }
    } else if (auto label = dynamic_cast<const UILabel*>(&view); label && letters) {
      rects.push_back(ZuLetterBoxes::labelLetters(*label, frame));
    } else {
      rects.push_back(frame);
    }
    return;
  }
  if (const auto& color = view.backgroundColor(); backgrounds && color && color->alpha() >= 0.01) {
    rects.push_back(frame);
    return;
  }
  for (const auto& subview : view.subviews()) {
    heldContentRects(*subview, subviewRect(view, frame, *subview), backgrounds, letters, rects);
  }
}

// Two siblings overlap where what they show meets: a picture's clear
// margin, a text's padding, a container's empty margin or a tap area may
// lie over a neighbour, and a picture may touch a neighbour's background
// (a bubble's tail).
bool contentOverlaps(const UIView& a, CGRect aRect, const UIView& b, CGRect bRect) {
  if (!overlapBeyondSlack(aRect, bRect)) return false;
  const bool backgrounds = !dynamic_cast<const UIImageView*>(&a) && !dynamic_cast<const UIImageView*>(&b);
  std::vector<CGRect> aShown;
  std::vector<CGRect> bShown;
  // Two labels count by their frames, as their texts grow into them; beside
  // other content a label counts by its letters.
  const bool letters = !dynamic_cast<const UILabel*>(&a) || !dynamic_cast<const UILabel*>(&b);
  heldContentRects(a, aRect, backgrounds, letters, aShown);
  heldContentRects(b, bRect, backgrounds, letters, bShown);
  for (const CGRect& one : aShown) {
    for (const CGRect& other : bShown) {
      if (overlapBeyondSlack(one, other)) return true;
    }
  }
  return false;
}

bool paintsArea(const UIView& view, CGRect rect, CGRect area, bool opaque);

// A sibling drawn later hides an earlier one that it paints all over: a
// layer over the whole root, such as an alert's or a popup's dimming blur
// (translucent on purpose), or an opaque screen in the earlier screen's very
// frame, as a screen pushed over another.
bool hidesBeneath(const UIView& later, CGRect laterRect, CGRect earlierRect, const UIView& root) {
  const CGRect whole{CGPointZero, root.bounds().size};
  if (CGRectContainsRect(CGRectInset(laterRect, -kSlack, -kSlack), whole) &&
      paintsArea(later, laterRect, whole, false)) {
    return true;
  }
  const bool sameFrame = CGRectContainsRect(CGRectInset(laterRect, -kSlack, -kSlack), earlierRect) &&
                         CGRectContainsRect(CGRectInset(earlierRect, -kSlack, -kSlack), laterRect);
  return sameFrame && paintsArea(later, laterRect, earlierRect, true);
}

// Whether the view shows pictures only, one of them over the whole root.
void findPictures(const UIView& view, CGRect rect, CGRect whole, bool& onlyPictures, bool& fills) {
  if (!shows(view) || isTapArea(view)) return;
  if (hasOwnContent(view)) {
    if (!dynamic_cast<const UIImageView*>(&view)) {
      onlyPictures = false;
      return;
    }
    fills = fills || CGRectContainsRect(CGRectInset(rect, -kSlack, -kSlack), whole);
  }
  for (const auto& subview : view.subviews()) {
    findPictures(*subview, subviewRect(view, rect, *subview), whole, onlyPictures, fills);
  }
}

// A view that shows nothing but a picture over the whole root, as a
// full-screen advertisement, is the backdrop of what is drawn over it.
bool isPictureBackdrop(const UIView& view, CGRect rect, const UIView& root) {
  bool onlyPictures = true;
  bool fills = false;
  findPictures(view, rect, {CGPointZero, root.bounds().size}, onlyPictures, fills);
  return onlyPictures && fills;
}

// Whether what the view at `rect` shows within `area` is opaque cards (views
// with an opaque background, whatever they hold), not bare content.
bool opaqueWhereItMeets(const UIView& view, CGRect rect, CGRect area) {
  if (!shows(view) || isTapArea(view) || !overlapBeyondSlack(rect, area)) return true;
  const auto& color = view.backgroundColor();
  if (color && color->alpha() >= 0.99 && view.alpha() >= 0.99) return true;
  if (hasOwnContent(view)) return false;
  return std::all_of(view.subviews().begin(), view.subviews().end(), [&](const auto& subview) {
    return opaqueWhereItMeets(*subview, subviewRect(view, rect, *subview), area);
  });
}

// Whether `later`, drawn after `earlier`, lies over it by design: a view
// that floats over content (a floating button); a card whose blur, drawn
// before its content, fills its whole bounds and so hides what lies
// beneath; or opaque cards over no more than the earlier view's plain
// background (a tile block standing into a header's band).
bool drawnOverByDesign(const UIView& earlier, CGRect earlierRect, const UIView& later, CGRect laterRect) {
  if (dynamic_cast<const ZuFloatsOverContent*>(&later)) return true;
  for (const auto& layer : later.subviews()) {
    if (holdsContent(*layer)) break;
    if (dynamic_cast<const UIVisualEffectView*>(layer.get()) && shows(*layer) && layer->alpha() >= 0.99 &&
        CGRectContainsRect(CGRectInset(layer->frame(), -kSlack, -kSlack), later.bounds())) {
      return true;
    }
  }
  // The earlier view's own background only is plain: what its subviews
  // paint (a backdrop, a band) counts.
  std::vector<CGRect> beneath;
  std::vector<CGRect> over;
  const bool letters = !dynamic_cast<const UILabel*>(&earlier) || !dynamic_cast<const UILabel*>(&later);
  if (hasOwnContent(earlier)) {
    heldContentRects(earlier, earlierRect, false, letters, beneath);
  } else {
    for (const auto& subview : earlier.subviews()) {
      heldContentRects(*subview, subviewRect(earlier, earlierRect, *subview), true, letters, beneath);
    }
  }
  heldContentRects(later, laterRect, true, letters, over);
  return opaqueWhereItMeets(later, laterRect, earlierRect) &&
         std::none_of(beneath.begin(), beneath.end(), [&](CGRect one) {
           return std::any_of(over.begin(), over.end(), [&](CGRect other) { return overlapBeyondSlack(one, other); });
         });
}

// A banner dropped over a window's top edge, in front of its screen across
// its whole width, hides the top of the screen on purpose while it shows;
// one that lets the screen show through, or a strip placed lower, does not.
bool isBannerOverTheTop(const UIView& view, CGRect rect, const UIView& root) {
  const CGRect window = root.bounds();
  return dynamic_cast<const UIWindow*>(&root) && view.superview().get() == &root &&
         std::abs(rect.minY() - window.minY()) < kSlack && std::abs(rect.minX() - window.minX()) < kSlack &&
         std::abs(rect.width() - window.width()) < kSlack && rect.height() < window.height() / 2 &&
         paintsArea(view, rect, rect, true);
}

// Pictures of one frame in a container that holds nothing else, drawn back
// to front, are the layers of one picture (a shadow, a disc, an icon).
bool areLayersOfOnePicture(const UIView& a, CGRect aRect, const UIView& b, CGRect bRect) {
  const auto container = a.superview();
  if (!dynamic_cast<const UIImageView*>(&a) || !dynamic_cast<const UIImageView*>(&b) || !container ||
      container != b.superview() || std::abs(aRect.minX() - bRect.minX()) >= kSlack ||
      std::abs(aRect.minY() - bRect.minY()) >= kSlack || std::abs(aRect.width() - bRect.width()) >= kSlack ||
      std::abs(aRect.height() - bRect.height()) >= kSlack) {
    return false;
  }
  return std::all_of(container->subviews().begin(), container->subviews().end(), [](const auto& subview) {
    return !holdsContent(*subview) || (dynamic_cast<const UIImageView*>(subview.get()) && subview->subviews().empty());
  });
}

// The corners a badge may sit on: those of the pictures a view is or holds,
// and of a segmented control's segments, at `rect` in the same coordinates.
void badgeCorners(const UIView& view, CGRect rect, std::vector<CGRect>& owners) {
  if (!shows(view)) return;
  if (auto image = dynamic_cast<const UIImageView*>(&view); image && image->image()) owners.push_back(rect);
  if (auto segments = dynamic_cast<const UISegmentedControl*>(&view); segments && segments->numberOfSegments() > 0) {
    const CGFloat width = rect.width() / static_cast<CGFloat>(segments->numberOfSegments());
    for (std::int64_t i = 0; i < segments->numberOfSegments(); ++i) {
      owners.push_back({rect.minX() + width * static_cast<CGFloat>(i), rect.minY(), width, rect.height()});
    }
  }
  for (const auto& subview : view.subviews()) badgeCorners(*subview, subviewRect(view, rect, *subview), owners);
}

// A badge: a view smaller than the picture or segment it counts, drawn after
// it over one of its corners (or within a third of its own size of it), as
// an unread count on a folder's picture or a mark on a file's icon.
bool isBadgeOnCorner(const UIView& badge, CGRect badgeRect, const UIView& counted, CGRect countedRect) {
  if (dynamic_cast<const UIControl*>(&badge)) return false;
  std::vector<CGRect> owners;
  badgeCorners(counted, countedRect, owners);
  const CGRect reach = CGRectInset(badgeRect, -badgeRect.width() / 3, -badgeRect.height() / 3);
  auto within = [&](CGFloat x, CGFloat y) {
    return x >= reach.minX() && x <= reach.maxX() && y >= reach.minY() && y <= reach.maxY();
  };
  return std::any_of(owners.begin(), owners.end(), [&](const CGRect& owner) {
    return badgeRect.width() < owner.width() && badgeRect.height() < owner.height() &&
           (within(owner.minX(), owner.minY()) || within(owner.maxX(), owner.minY()) ||
            within(owner.minX(), owner.maxY()) || within(owner.maxX(), owner.maxY()));
  });
}

}  // namespace

std::string ZuLayoutCheck::overlappingSiblings(const UIView& root) {
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    std::vector<std::pair<const UIView*, CGRect>> content;
    for (const auto& subview : step.view.subviews()) {
      if (isBar(*subview) || !holdsContent(*subview) || isSlidAside(*subview) || isBackgroundPicture(*subview))
        continue;
      content.emplace_back(subview.get(), subviewRect(step.view, step.rect, *subview));
    }
    // Whether a sibling drawn after the i-th one, up to the j-th, hides it.
    auto hidden = [&](std::size_t i, std::size_t j) {
      for (std::size_t k = i + 1; k <= j; ++k) {
        if (hidesBeneath(*content[k].first, content[k].second, content[i].second, root)) return true;
      }
      return false;
    };
    for (std::size_t i = 0; i < content.size(); ++i) {
      for (std::size_t j = i + 1; j < content.size(); ++j) {
        if (!contentOverlaps(*content[i].first, content[i].second, *content[j].first, content[j].second) ||
            hidden(i, j) || isPictureBackdrop(*content[i].first, content[i].second, root) ||
            isBannerOverTheTop(*content[j].first, content[j].second, root) ||
            areLayersOfOnePicture(*content[i].first, content[i].second, *content[j].first, content[j].second) ||
            isBadgeOnCorner(*content[j].first, content[j].second, *content[i].first, content[i].second) ||
            drawnOverByDesign(*content[i].first, content[i].second, *content[j].first, content[j].second)) {
          continue;
        }
        out += describe(*content[j].first, content[j].second) + " overlaps " +
               describe(*content[i].first, content[i].second) + "\n";
      }
    }
    return true;
  });
  return out;
}

namespace {

// A one-line label set to shorten its text with an ellipsis is cut on
// purpose (a row's teaser, a segment's title): only a height too low for
// its line cuts it.
bool isCutAsAsked(const UILabel& label) {
  const auto mode = label.lineBreakMode();
  if (!label.isLineBreakModeSet() || label.numberOfLines() != 1 ||
      (mode != NSLineBreakMode::ByTruncatingTail && mode != NSLineBreakMode::ByTruncatingMiddle &&
       mode != NSLineBreakMode::ByTruncatingHead)) {
    return false;
  }
  return !ZuTextLayout::ofText(label.text(), label.font(), {1e9, label.bounds().height()}, 1, mode).cut;
}

}  // namespace

std::string ZuLayoutCheck::cutTexts(const UIView& root) {
  std::string out;
  for (const auto& seen : contentViews(root)) {
    if (seen.visible.isEmpty()) continue;
    // A bar shortens its title to the room between its buttons on purpose.
    if (auto label = dynamic_cast<const UILabel*>(seen.view);
        label && !seen.inBar && !isCutAsAsked(*label) && ZuTextLayout::ofLabel(*label).cut) {
      out += describe(*seen.view, seen.rect) + " does not hold its text\n";
    } else if (!CGRectContainsRect(CGRectInset(seen.clipped, -kSlack, -kSlack), seen.scrolled)) {
      out += describe(*seen.view, seen.rect) + " is cut to " + NSStringFromCGRect(seen.clipped) + "\n";
    }
  }
  return out;
}

std::string ZuLayoutCheck::viewsOutsideRoot(const UIView& root) {
  std::string out;
  const CGRect bounds = CGRectInset({CGPointZero, root.bounds().size}, -kSlack, -kSlack);
  for (const auto& seen : contentViews(root)) {
    if (seen.visible.isEmpty() || CGRectContainsRect(bounds, seen.scrolled)) continue;
    out += describe(*seen.view, seen.rect) + " reaches outside " + NSStringFromCGRect(root.bounds()) + "\n";
  }
  return out;
}

std::string ZuLayoutCheck::viewsUnderBars(const UIView& root) {
  constexpr CGFloat kStatusBar = UINavigationController::kStatusBarHeight;
  struct Bar {
    std::string name;
    CGRect rect;
    std::size_t drawn;  // its place in the drawing order
  };
  std::vector<Bar> bars;
  // Content drawn after a bar lies in front of it (a banner dropped over
  // the screen); the status bar is drawn over everything.
  std::map<const UIView*, std::size_t> drawingOrder;
  if (dynamic_cast<const UIWindow*>(&root) && !UIApplication::sharedApplication()->isStatusBarHidden())
    bars.push_back({"the status bar", CGRect{0, 0, root.bounds().width(), kStatusBar}, SIZE_MAX});
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    drawingOrder.emplace(&step.view, drawingOrder.size());
    if (!isBar(step.view)) return true;
    CGRect rect = step.rect;
    if (std::abs(rect.minY() - kStatusBar) < 0.5) rect = {rect.minX(), 0, rect.width(), rect.maxY()};
    bars.push_back({describe(step.view, step.rect), rect, drawingOrder[&step.view]});
    return false;
  });
  std::string out;
  for (const auto& seen : contentViews(root)) {
    if (seen.inBar) continue;
    for (const auto& [name, rect, drawn] : bars) {
      if (!overlapBeyondSlack(seen.visible, rect) || drawingOrder[seen.view] >= drawn) continue;
      out += describe(*seen.view, seen.rect) + " lies under " + name + "\n";
      break;
    }
  }
  return out;
}

namespace {

// Every navigation bar below the view, hidden or not.
void collectBars(const UIView& view, std::vector<const UINavigationBar*>& bars) {
  if (auto bar = dynamic_cast<const UINavigationBar*>(&view)) bars.push_back(bar);
  for (const auto& subview : view.subviews()) collectBars(*subview, bars);
}

// A text shaped as the strings table's keys are: one word, no spaces.
bool looksLikeKey(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; });
}

}  // namespace

namespace {

// The bottom of what the view shows (a picture by what its art paints), at
// `rect` in the root's coordinates; -1 when it shows nothing.
CGFloat contentBottom(const UIView& view, CGRect rect) {
  if (!shows(view)) return -1;
  CGFloat bottom = -1;
  if (hasOwnContent(view)) {
    auto image = dynamic_cast<const UIImageView*>(&view);
    bottom = image ? paintedRect(*image, rect).maxY() : rect.maxY();
  }
  for (const auto& subview : view.subviews()) {
    bottom = std::max(bottom, contentBottom(*subview, subviewRect(view, rect, *subview)));
  }
  return bottom;
}

}  // namespace

std::string ZuLayoutCheck::viewsTallerThanTheScreen(const UIView& root) {
  std::string out;
  const CGFloat bottom = root.bounds().height() + kSlack;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    // A view wholly off the screen (a card parked below it until wanted)
    // is not cut by it.
    if (!step.parent || !holdsContent(step.view) || step.visible.isEmpty()) return true;
    CGRect scrolled = step.rect;
    for (auto s = step.parent; s && s->parent; s = s->parent) {
      if (s->view.clipsToBounds() && dynamic_cast<const UIScrollView*>(&s->view)) {
        scrolled = CGRectIntersection(scrolled, s->rect);
      }
    }
    if (scrolled.isEmpty() || scrolled.maxY() <= bottom) return true;
    // Content that fills the screen to its bottom edge leaves below it only
    // the empty space after it, as a viewer grown by its last element's
    // spacing: nothing is lost.
    if (std::abs(contentBottom(step.view, step.rect) - root.bounds().height()) < kSlack) return false;
    out += describe(step.view, step.rect) + " is taller than the screen " + NSStringFromCGRect(root.bounds()) + "\n";
    return false;
  });
  return out;
}

namespace {

// The item of a tab bar screen stands in the bar over each of its tabs: hidden
// while one tab shows, it is seen on the others.
bool isItemOfTabs(const UINavigationBar& bar, const UINavigationItem& item) {
  const auto container = bar.superview();
  auto navigation = container ? std::dynamic_pointer_cast<UINavigationController>(container->nextResponder()) : nullptr;
  auto tabs = navigation ? std::dynamic_pointer_cast<UITabBarController>(navigation->topViewController()) : nullptr;
  return tabs && tabs->viewControllers().size() > 1 && tabs->navigationItem().get() == &item;
}

// A title alone, with no buttons beside it, is still seen: as the back
// button of the screens pushed over it, unless its back item names a text
// of its own.
bool isOnlyBackText(const UINavigationItem& item) {
  const auto& back = item.backBarButtonItem();
  return item.leftBarButtonItems().empty() && item.rightBarButtonItems().empty() && !(back && back->title());
}

}  // namespace

std::string ZuLayoutCheck::barItemsInHiddenBars(const UIView& root) {
  std::vector<const UINavigationBar*> bars;
  collectBars(root, bars);
  std::string out;
  for (const auto* bar : bars) {
    auto top = bar->topItem();
    if (!bar->isHidden() || !top || isItemOfTabs(*bar, *top)) continue;
    const std::string where = " lies in the hidden " + describe(*bar, bar->frame()) + "\n";
    if (top->title() && !top->title()->empty() && !top->titleView() && !isOnlyBackText(*top)) {
      out += "title \"" + *top->title() + "\"" + where;
    }
    for (const auto* items : {&top->leftBarButtonItems(), &top->rightBarButtonItems()}) {
      for (const auto& item : *items) out += "button \"" + item->title().value_or("(image)") + "\"" + where;
    }
  }
  return out;
}

std::string ZuLayoutCheck::rawKeys(const UIView& root) {
  std::string out;
  auto bundle = NSBundle::mainBundle();
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    // A button's title label is read with the button.
    if (dynamic_cast<const UIButton*>(step.view.superview().get())) return true;
    auto text = ZuUIDriver::textOfView(step.view);
    if (text && looksLikeKey(*text) && bundle->localizedStringForKeyValueTable(*text, "", std::nullopt) != *text) {
      out += describe(step.view, step.rect) + " shows the raw key \"" + *text + "\"\n";
    }
    return true;
  });
  return out;
}

namespace {

// Whether the view, at `rect` in the root's coordinates, or a view in it
// paints the whole of `area` with a colour, an image or a blur; with
// `opaque`, with an opaque colour, so that nothing beneath shows through (a
// picture may be clear in parts, as an icon over its round background).
bool paintsArea(const UIView& view, CGRect rect, CGRect area, bool opaque) {
  if (!shows(view) || (opaque && view.alpha() < 0.99)) return false;
  const auto& color = view.backgroundColor();
  auto image = opaque ? nullptr : dynamic_cast<const UIImageView*>(&view);
  const bool blur = !opaque && dynamic_cast<const UIVisualEffectView*>(&view);
  if (((color && color->alpha() >= (opaque ? 0.99 : 0.01)) || (image && image->image()) || blur) &&
      CGRectContainsRect(CGRectInset(rect, -kSlack, -kSlack), area)) {
    return true;
  }
  for (const auto& subview : view.subviews()) {
    if (paintsArea(*subview, subviewRect(view, rect, *subview), area, opaque)) return true;
  }
  return false;
}

bool isAncestorOrSelf(const UIView& view, const ZuViewWalk::Step& step) {
  for (auto s = &step; s; s = s->parent) {
    if (&s->view == &view) return true;
  }
  return false;
}

}  // namespace

std::string ZuLayoutCheck::transparentScreensOverOthers(const UIView& root) {
  const CGFloat top = dynamic_cast<const UIWindow*>(&root) ? UINavigationController::kStatusBarHeight : 0;
  const CGRect screen{0, top, root.bounds().width(), root.bounds().height() - top};
  std::string out;
  std::vector<std::pair<const UIView*, CGRect>> drawn;  // content drawn so far, outside bars
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    if (!step.parent) return true;
    if (hasOwnContent(step.view) && !insideBar(step)) drawn.emplace_back(&step.view, step.rect);
    if (!CGRectContainsRect(CGRectInset(step.visible, -kSlack, -kSlack), screen) || !holdsContent(step.view) ||
        paintsArea(step.view, step.rect, screen, false)) {
      return true;
    }
    for (const auto& [view, rect] : drawn) {
      if (isAncestorOrSelf(*view, step) || !overlapBeyondSlack(rect, screen)) continue;
      out += describe(step.view, step.rect) + " is transparent over " + describe(*view, rect) + "\n";
      return false;
    }
    return true;
  });
  return out;
}

std::string ZuLayoutCheck::missingArtwork(const UIView& root) {
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    auto missing = [&](const std::string& name) {
      out += describe(step.view, step.rect) + " names the artwork \"" + name + "\" the bundle lacks\n";
    };
    auto image = dynamic_cast<const UIImageView*>(&step.view);
    if (image && !image->imageName().empty() && !image->image()) missing(image->imageName());
    // An emoji in a text is artwork too, though no image view shows it.
    if (auto text = dynamic_cast<const UITextView*>(&step.view)) {
      const NSAttributedString shown = text->attributedText();
      shown.enumerateAttributesInRangeUsingBlock(
          {0, shown.length()}, [&](const NSAttributes& attributes, NSRange, bool&) {
            const auto& attachment = attributes.attachment;
            if (attachment && !attachment->imageName().empty() && !attachment->image())
              missing(attachment->imageName());
          });
    }
    return true;
  });
  return out;
}

namespace {

// A view that hides what lies beneath it: a bar, a blur, a picture, or an
// opaque background.
bool paintsOpaquely(const UIView& view) {
  if (dynamic_cast<const UINavigationBar*>(&view) || dynamic_cast<const UIVisualEffectView*>(&view)) return true;
  if (auto image = dynamic_cast<const UIImageView*>(&view); image && image->image()) return true;
  const auto& color = view.backgroundColor();
  return color && color->alpha() >= 0.99;
}

}  // namespace

std::string ZuLayoutCheck::lowContrastTexts(const UIView& root) {
  return ZuContrastReading::faintTexts(root, false) + ZuContrastReading::faintClock(root, false);
}

std::string ZuLayoutCheck::statusBarOverItsScreen(const UIView& root) {
  return ZuContrastReading::faintClock(root, false);
}

std::string ZuLayoutCheck::faintConfiguredTexts(const UIView& root) {
  return ZuContrastReading::faintTexts(root, true) + ZuContrastReading::faintClock(root, true);
}

std::string ZuLayoutCheck::faintConfiguredIcons(const UIView& root) { return ZuContrastReading::faintConfiguredIcons(root); }

std::string ZuLayoutCheck::textsOverTexts(const UIView& root) {
  struct Drawn {
    const UIView* view;
    CGRect frame;  // the view's rectangle
    CGRect rect;   // its text, or the area it paints
    bool text;
  };
  std::vector<Drawn> drawn;  // in drawing order
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    if (!step.parent) return true;
    if (paintsOpaquely(step.view) && step.alpha >= 0.99) drawn.push_back({&step.view, step.rect, step.visible, false});
    const CGRect text = ZuLetterBoxes::drawnText(step);
    if (text.isEmpty()) return true;
    // Text drawn before it shows through unless something opaque was painted
    // over the shared area in between.
    for (auto earlier = drawn.rbegin(); earlier != drawn.rend(); ++earlier) {
      if (!overlapBeyondSlack(earlier->rect, text)) continue;
      const CGRect shared = CGRectIntersection(earlier->rect, text);
      if (!earlier->text) {
        if (CGRectContainsRect(CGRectInset(earlier->rect, -kSlack, -kSlack), shared)) break;
        continue;
      }
      out += describe(step.view, step.rect) + " is drawn over the text of " + describe(*earlier->view, earlier->frame) +
             "\n";
      break;
    }
    drawn.push_back({&step.view, step.rect, text, true});
    return true;
  });
  return out;
}

namespace {

// A row's content moved sideways from its place, as a swipe slides it
// aside to uncover the row's buttons: the person sees it pushed over the
// edge by their own finger.
bool isSwipedRowContent(const UIView& view) {
  auto cell = dynamic_cast<const UITableViewCell*>(view.superview().get());
  return cell && cell->contentView().get() == &view && std::abs(view.frame().minX()) >= kSlack;
}

}  // namespace

std::string ZuLayoutCheck::viewsCutByTheirScrollArea(const UIView& root) {
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    if (isSwipedRowContent(step.view)) return false;
    if (!step.parent || !hasOwnContent(step.view)) return true;
    // The nearest scroll view around it: its content reaches only as far
    // as its content size, however far it scrolls.
    for (auto s = step.parent; s && s->parent; s = s->parent) {
      auto scroll = dynamic_cast<const UIScrollView*>(&s->view);
      if (!scroll) continue;
      // A scroll view whose content size was never set only clips.
      if (!scroll->clipsToBounds() || scroll->contentSize() == CGSizeZero) break;
      const CGRect bounds = scroll->bounds();
      const CGRect content{step.rect.minX() - s->rect.minX() + bounds.minX(),
                           step.rect.minY() - s->rect.minY() + bounds.minY(), step.rect.width(), step.rect.height()};
      const CGRect reach{0 - scroll->contentInset().left, 0 - scroll->contentInset().top,
                         std::max(scroll->contentSize().width, bounds.width()) + scroll->contentInset().left +
                             scroll->contentInset().right,
                         std::max(scroll->contentSize().height, bounds.height()) + scroll->contentInset().top +
                             scroll->contentInset().bottom};
      if (!CGRectContainsRect(CGRectInset(reach, -kSlack, -kSlack), content) && overlapBeyondSlack(content, reach)) {
        out += describe(step.view, step.rect) + " is cut by the scroll area " + NSStringFromCGRect(reach) + " of " +
               describe(s->view, s->rect) + "\n";
      }
      break;
    }
    return true;
  });
  return out;
}

std::string ZuLayoutCheck::chevronsThatOpenNothing(const UIView& root) {
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    auto cell = dynamic_cast<const UITableViewCell*>(&step.view);
    if (!cell || cell->accessoryView() || cell->accessoryType() != UITableViewCellAccessoryType::DisclosureIndicator) {
      return true;
    }
    const UITableView* table = nullptr;
    for (auto s = step.parent; s && !table; s = s->parent) table = dynamic_cast<const UITableView*>(&s->view);
    const char* why = !cell->isUserInteractionEnabled() ? "takes no taps"
                      : !table                          ? "lies in no table"
                      : !table->allowsSelection()       ? "lies in a table that selects nothing"
                      : !table->delegate()              ? "lies in a table that no one follows"
                                                        : nullptr;
    if (why) out += describe(step.view, step.rect) + " shows a chevron but " + why + "\n";
    return true;
  });
  return out;
}

namespace {

const char* standardAccessoryName(UITableViewCellAccessoryType type) {
  switch (type) {
    case UITableViewCellAccessoryType::DisclosureIndicator:
      return "the chevron";
    case UITableViewCellAccessoryType::Checkmark:
      return "the checkmark";
    default:
      return "the detail button";
  }
}

}  // namespace

std::string ZuLayoutCheck::textsUnderAccessories(const UIView& root) {
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    const CGRect text = ZuLetterBoxes::drawnText(step);
    if (text.isEmpty()) return true;
    // The nearest row around the text. The accessory's own texts are the
    // accessory, and a swiped row's content is slid aside by the person's
    // finger.
    const ZuViewWalk::Step* below = &step;
    auto s = step.parent;
    while (s && !dynamic_cast<const UITableViewCell*>(&s->view)) below = std::exchange(s, s->parent);
    if (!s) return true;
    const auto& cell = static_cast<const UITableViewCell&>(s->view);
    if (&below->view == cell.accessoryView().get() || isSwipedRowContent(below->view)) return true;
    std::vector<CGRect> accessory;
    std::string name;
    if (const auto& view = cell.accessoryView()) {
      const CGRect rect = subviewRect(cell, s->rect, *view);
      heldContentRects(*view, rect, true, true, accessory);
      name = describe(*view, rect);
    } else {
      accessory.push_back(CGRectOffset(cell.standardAccessoryRect(), s->rect.minX() - cell.bounds().minX(),
                                       s->rect.minY() - cell.bounds().minY()));
      name = standardAccessoryName(cell.accessoryType());
    }
    if (std::any_of(accessory.begin(), accessory.end(), [&](CGRect one) { return overlapBeyondSlack(one, text); })) {
      out += describe(step.view, step.rect) + " lies under " + name + " of " + describe(cell, s->rect) + "\n";
    }
    return true;
  });
  return out;
}

std::string ZuLayoutCheck::focusUnderTheKeyboard(const UIView& root) {
  auto window = dynamic_cast<const UIWindow*>(&root);
  if (!window || !window->isKeyboardShown()) return "";
  const auto focused = std::dynamic_pointer_cast<UIView>(window->firstResponder());
  if (!focused) return "";
  const auto& accessory = window->shownInputAccessoryView();
  const CGRect frame = UIKeyboard::frameOnMainScreen(accessory ? accessory->height() : 0);
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    if (&step.view != focused.get()) return true;
    if (overlapBeyondSlack(step.visible, frame) || step.visible.isEmpty()) {
      out += describe(step.view, step.rect) + " has the focus but lies under the keyboard " +
             NSStringFromCGRect(frame) + "\n";
    }
    return false;
  });
  return out;
}

std::string ZuLayoutCheck::imagesWithoutArea(const UIView& root) {
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    auto image = dynamic_cast<const UIImageView*>(&step.view);
    if (!image || !image->image() || image->image()->size().width <= 0 || image->image()->size().height <= 0) {
      return true;
    }
    if (step.rect.width() <= kSlack || step.rect.height() <= kSlack) {
      out += describe(step.view, step.rect) + " holds an image but has no area\n";
    }
    return true;
  });
  return out;
}

std::string ZuLayoutCheck::contentAtNoWidth(const UIView& root) {
  std::string out;
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    if (!step.parent || step.parent->rect.width() <= kSlack || hasOwnContent(step.view)) return true;
    if (step.rect.width() > kSlack || step.rect.height() <= kSlack || !holdsContent(step.view)) return true;
    out += describe(step.view, step.rect) + " holds content at no width inside " +
           describe(step.parent->view, step.parent->rect) + "\n";
    return false;
  });
  return out;
}

std::string ZuLayoutCheck::problems(const UIView& root) {
  return overlappingSiblings(root) + cutTexts(root) + viewsOutsideRoot(root) + viewsUnderBars(root) +
         viewsTallerThanTheScreen(root) + barItemsInHiddenBars(root) + rawKeys(root) +
         transparentScreensOverOthers(root) + missingArtwork(root) + textsOverTexts(root) +
         viewsCutByTheirScrollArea(root) + chevronsThatOpenNothing(root) + textsUnderAccessories(root) +
         focusUnderTheKeyboard(root) + imagesWithoutArea(root) + contentAtNoWidth(root) + faintConfiguredTexts(root) +
         faintConfiguredIcons(root);
}
