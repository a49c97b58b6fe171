/*
 * Checks a UIView tree through its public calls: parent links and sibling order, moves in and out
 * of a window, geometry, hit testing, autoresizing, layout marking, tint and animation. The cases
 * build small trees with makeView, change one thing and compare frames, links or hit results;
 * order() turns the sibling order into a string so that a whole sequence is checked at once.
 * CountingView stands in where the number of hook calls matters. The animation cases declare a
 * ZuTaskEnvironment first and move its clock by hand, so completions fall at exact milliseconds.
 */
#include "platform/uikit/UIView.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

std::shared_ptr<UIView> makeView(CGRect frame, std::int64_t tag = 0) {
  auto view = std::make_shared<UIView>(frame);
  view->setTag(tag);
  return view;
}

// Tags of the subviews, back to front: "1 2 3".
std::string order(const UIView& view) {
  std::string out;
  // The blank goes in only once something has been written, so the result has no leading or
  // trailing space and a view without subviews gives an empty string.
  for (auto& subview : view.subviews()) out += (out.empty() ? "" : " ") + std::to_string(subview->tag());
  return out;
}

// The overrides only count and do not call UIView's own versions. The inherited constructors let a
// test build one with or without a frame.
class CountingView : public UIView {
 public:
  using UIView::UIView;
  int layouts = 0;
  int windowMoves = 0;
  void layoutSubviews() override { ++layouts; }
  void didMoveToWindow() override { ++windowMoves; }
};

TEST(UIViewTest, Examples) {
  auto root = makeView({0, 0, 320, 480});
  auto child = makeView({10, 20, 100, 44}, 7);
  root->addSubview(child);
  EXPECT_EQ(child->superview(), root);
  EXPECT_EQ(root->viewWithTag(7), child);
  // The centre is in the superview's coordinates: 10 + 100 / 2 = 60 and 20 + 44 / 2 = 42.
  EXPECT_EQ(child->center(), (CGPoint{60, 42}));
  EXPECT_EQ(child->bounds(), (CGRect{0, 0, 100, 44}));
  // The child covers x 10 to 110 and y 20 to 64, so (15, 25) falls in it, while (200, 300) misses
  // it and the root answers for itself.
  EXPECT_EQ(root->hitTest({15, 25}), child);
  EXPECT_EQ(root->hitTest({200, 300}), root);
  child->removeFromSuperview();
  EXPECT_EQ(child->superview(), nullptr);
  EXPECT_TRUE(root->subviews().empty());
}

TEST(UIViewTest, SubviewOrder) {
  auto root = makeView({0, 0, 100, 100});
  // Empty frames will do, since sibling order does not depend on geometry.
  auto a = makeView({}, 1), b = makeView({}, 2), c = makeView({}, 3), d = makeView({}, 4);
  root->addSubview(a);
  root->addSubview(b);
  root->addSubview(c);
  EXPECT_EQ(order(*root), "1 2 3");
  root->bringSubviewToFront(a);
  EXPECT_EQ(order(*root), "2 3 1");
  root->sendSubviewToBack(c);
  EXPECT_EQ(order(*root), "3 2 1");
  root->insertSubviewAtIndex(d, 1);
  EXPECT_EQ(order(*root), "3 4 2 1");
  // The target place has to be worked out after c is taken out: "3 4 2 1" becomes "4 2 1", then c
  // goes in after 2. Using b's index from before the removal would give "4 2 1 3".
  root->insertSubviewAboveSubview(c, b);  // moves c from below b to just above it
  EXPECT_EQ(order(*root), "4 2 3 1");
  root->insertSubviewBelowSubview(a, d);
  EXPECT_EQ(order(*root), "1 4 2 3");
  root->addSubview(b);  // adding again moves to the front
  EXPECT_EQ(order(*root), "1 4 3 2");
  // An index past the end is cut down to the end, so the view lands at the front.
  root->insertSubviewAtIndex(a, 99);
  EXPECT_EQ(order(*root), "4 3 2 1");

  auto other = makeView({}, 9);
  other->addSubview(a);  // taken from its old superview
  EXPECT_EQ(order(*root), "4 3 2");
  EXPECT_EQ(a->superview(), other);

  // The view other already holds a, so accepting this would make each the ancestor of the other.
  a->addSubview(other);  // a cycle is refused
  EXPECT_TRUE(a->subviews().empty());
}

TEST(UIViewTest, SuperviewLinkClearedWhenSuperviewGoes) {
  auto child = makeView({});
  {
    // This is the only owner of the root, so the root dies at the end of the block while the child
    // lives on. The child must then report no superview rather than a dangling one.
    auto root = makeView({});
    root->addSubview(child);
  }
  EXPECT_EQ(child->superview(), nullptr);
  child->removeFromSuperview();  // harmless
}

TEST(UIViewTest, WindowAndMoveHooks) {
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto container = makeView({});
  auto leaf = std::make_shared<CountingView>();
  container->addSubview(leaf);
  EXPECT_EQ(leaf->window(), nullptr);
  // The leaf is two levels below the window, so the hook has to travel down the whole subtree. A
  // count of 1 also shows that joining the windowless container did not count as a move.
  window->addSubview(container);
  EXPECT_EQ(leaf->window(), window);
  EXPECT_EQ(leaf->windowMoves, 1);
  container->removeFromSuperview();
  EXPECT_EQ(leaf->window(), nullptr);
  EXPECT_EQ(leaf->windowMoves, 2);
}

TEST(UIViewTest, FrameBoundsAndCenter) {
  auto view = makeView({10, 10, 100, 50});
  // The origin follows from the centre less half the size: 100 - 50 = 50 and 100 - 25 = 75. With
  // the smaller bounds below it is 100 - 10 = 90 and 100 - 5 = 95.
  view->setCenter({100, 100});
  EXPECT_EQ(view->frame(), (CGRect{50, 75, 100, 50}));
  view->setBounds({0, 0, 20, 10});  // keeps the centre
  EXPECT_EQ(view->frame(), (CGRect{90, 95, 20, 10}));
}

TEST(UIViewTest, ConvertAndHitTestFollowScrolledBounds) {
  auto root = makeView({0, 0, 320, 480});
  auto content = makeView({0, 100, 320, 300});
  auto row = makeView({0, 200, 320, 44}, 5);
  root->addSubview(content);
  content->addSubview(row);
  content->setBounds({0, 150, 320, 300});  // scrolled down by 150

  // Going up a level subtracts the superview's bounds origin and adds its frame origin: 200 - 150
  // + 100 = 150. The way down reverses it, so 160 becomes 160 - 100 + 150 - 200 = 10.
  EXPECT_EQ(row->convertPointToView({0, 0}, root.get()), (CGPoint{0, 150}));
  // A null view means the top of the tree; with no window here, that gives the same answer as
  // naming the root.
  EXPECT_EQ(row->convertPointToView({0, 0}, nullptr), (CGPoint{0, 150}));
  EXPECT_EQ(root->convertPointToView({5, 160}, row.get()), (CGPoint{5, 10}));
  EXPECT_EQ(row->convertPointFromView({5, 160}, nullptr), (CGPoint{5, 10}));
  EXPECT_EQ(root->hitTest({5, 160}), row);
}

TEST(UIViewTest, HitTestSkipsWhatCannotBeTouched) {
  struct Row {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, which keeps each row a
    // simple aggregate.
    void (*change)(UIView&);
    bool childHit;
  };
  // The two alpha rows pin the limit from both sides: 0.009 is skipped, while exactly 0.01 still
  // takes touches.
  const Row rows[] = {
      {"plain", [](UIView&) {}, true},
      {"hidden", [](UIView& v) { v.setHidden(true); }, false},
      {"no interaction", [](UIView& v) { v.setUserInteractionEnabled(false); }, false},
      {"almost transparent", [](UIView& v) { v.setAlpha(0.009); }, false},
      {"faint but visible", [](UIView& v) { v.setAlpha(0.01); }, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto root = makeView({0, 0, 100, 100});
    auto child = makeView({0, 0, 50, 50});
    root->addSubview(child);
    row.change(*child);
    // When the child is skipped, the touch falls through to the root behind it instead of being
    // lost.
    EXPECT_EQ(root->hitTest({10, 10}), row.childHit ? child : root);
  }

  // A subview's part outside its superview takes no touches.
  auto root = makeView({0, 0, 100, 100});
  auto inner = makeView({0, 0, 50, 50});
  auto overhang = makeView({40, 40, 50, 50});
  root->addSubview(inner);
  inner->addSubview(overhang);
  // In root coordinates the overhang spans 40 to 90 but its superview ends at 50. So (45, 45)
  // reaches it, while (60, 60) is already turned away at the superview.
  EXPECT_EQ(root->hitTest({45, 45}), overhang);
  EXPECT_EQ(root->hitTest({60, 60}), root);
}

TEST(UIViewTest, Autoresizing) {
  struct Row {
    const char* name;
    std::uint32_t mask;
    CGRect after;
  };
  // A 100 x 100 view at (50, 50) in a 200 x 200 superview that grows to 300 x 400.
  const Row rows[] = {
      {"none", UIViewAutoresizingNone, {50, 50, 100, 100}},
      {"flexible width", UIViewAutoresizingFlexibleWidth, {50, 50, 200, 100}},
      {"flexible left margin", UIViewAutoresizingFlexibleLeftMargin, {150, 50, 100, 100}},
      {"flexible both margins",
       UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin,
       {100, 50, 100, 100}},
      {"flexible height and bottom",
       UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleBottomMargin,
       {50, 50, 100, 100 + 200.0 * 100 / 150}},  // shared by length: height 100, margin 50
      {"flexible size", UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight, {50, 50, 200, 300}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto root = makeView({0, 0, 200, 200});
    auto child = makeView({50, 50, 100, 100});
    child->setAutoresizingMask(row.mask);
    root->addSubview(child);
    // The superview grows by 100 across and 200 down, and the flexible parts share that growth. A
    // flexible left margin alone takes all 100, so x goes from 50 to 150; two equal margins take
    // 50 each, so x becomes 100. Height 100 and bottom margin 50 split 200 as 2 to 1, which makes
    // the height about 233.3.
    root->setFrame({0, 0, 300, 400});
    EXPECT_EQ(child->frame(), row.after);
  }

  auto root = makeView({0, 0, 200, 200});
  // With this off, the child's flexible width is ignored and it stays 200 wide in a superview of
  // 300.
  root->setAutoresizesSubviews(false);
  auto child = makeView({0, 0, 200, 200});
  child->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  root->addSubview(child);
  root->setFrame({0, 0, 300, 300});
  EXPECT_EQ(child->frame(), (CGRect{0, 0, 200, 200}));
}

TEST(UIViewTest, LayoutRunsOnceForMarkedViews) {
  auto root = std::make_shared<CountingView>(CGRect{0, 0, 100, 100});
  auto child = std::make_shared<CountingView>(CGRect{0, 0, 10, 10});
  root->addSubview(child);
  root->layoutIfNeeded();
  EXPECT_EQ(root->layouts, 1);
  EXPECT_EQ(child->layouts, 1);
  // The first pass cleared the marks, so a second one finds nothing to lay out.
  root->layoutIfNeeded();
  EXPECT_EQ(root->layouts, 1);
  child->setFrame({5, 5, 10, 10});  // moving alone does not mark
  root->layoutIfNeeded();
  EXPECT_EQ(child->layouts, 1);
  // A new size marks the child alone: its count goes up while the root's stays at 1.
  child->setFrame({5, 5, 20, 10});
  root->layoutIfNeeded();
  EXPECT_EQ(root->layouts, 1);
  EXPECT_EQ(child->layouts, 2);
}

TEST(UIViewTest, TintIsInherited) {
  auto root = makeView({});
  auto child = makeView({});
  root->addSubview(child);
  // No view in the tree has a tint yet, so the default blue comes back.
  EXPECT_TRUE(child->tintColor()->isEqual(*UIColor::colorWithRedGreenBlueAlpha(0, 122.0 / 255.0, 1, 1)));
  root->setTintColor(UIColor::redColor());
  EXPECT_TRUE(child->tintColor()->isEqual(*UIColor::redColor()));
  // A view's own tint wins over the inherited one.
  child->setTintColor(UIColor::blueColor());
  EXPECT_TRUE(child->tintColor()->isEqual(*UIColor::blueColor()));
}

TEST(UIViewAnimationTest, FadeThenRemoveCompletesOnTheVirtualClock) {
  ZuTaskEnvironment env;
  auto root = makeView({0, 0, 100, 100});
  auto banner = makeView({0, 0, 100, 20});
  root->addSubview(banner);
  bool finished = false;
  UIView::animateWithDurationAnimationsCompletion(
      0.3, [&] { banner->setAlpha(0); },
      [&](bool done) {
        finished = done;
        banner->removeFromSuperview();
      });
  // Only the completion waits for the clock; the animated property already holds its end value.
  EXPECT_EQ(banner->alpha(), 0);  // the final value at once
  // One millisecond short of the 0.3 seconds, so the banner must still be in place.
  env.fastForwardBy(std::chrono::milliseconds(299));
  EXPECT_EQ(banner->superview(), root);
  env.fastForwardBy(std::chrono::milliseconds(1));
  EXPECT_TRUE(finished);
  EXPECT_EQ(banner->superview(), nullptr);

  // A zero duration still completes later, never inside the call.
  UIView::animateWithDurationDelayOptionsAnimationsCompletion(0, 0.5, 0, nullptr, [&](bool) { finished = false; });
  // The flag is still true from the first animation and this completion clears it, so a completion
  // run inside the call would show here. It is due after the 0.5 second delay, and the missing
  // animations block is accepted.
  EXPECT_TRUE(finished);
  env.fastForwardBy(std::chrono::milliseconds(500));
  EXPECT_FALSE(finished);
}

TEST(UIViewAnimationTest, AnimatedScrollingEndsAfterItsDuration) {
  // Scrolls and the end go into one string, so their order is checked along with their number.
  struct Follower : UIScrollViewDelegate {
    std::string log;
    void scrollViewDidScroll(UIScrollView& s) override {
      log += "scroll:" + std::to_string(int(s.contentOffset().y)) + " ";
    }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { log += "end "; }
  };
  ZuTaskEnvironment env;
  auto scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 100, 100});
  auto follower = std::make_shared<Follower>();
  scroll->setDelegate(follower);
  scroll->setContentOffsetAnimated({0, 50}, true);
  // The jump without animation neither cancels the pending end nor brings it forward: both offsets
  // are reported at once, and a single "end" follows when the duration is over.
  scroll->setContentOffsetAnimated({0, 60}, false);
  EXPECT_EQ(follower->log, "scroll:50 scroll:60 ");
  env.fastForwardBy(ZuClock::seconds(UIScrollView::kScrollAnimationDuration));
  EXPECT_EQ(follower->log, "scroll:50 scroll:60 end ");
}

}  // namespace
