/*
 * Builds small view trees and compares what the layout checker says about them, mainly as exact
 * text. The large table at the top sends its trees through problems(), so a row proves both that
 * the expected lines come and that the other checks gathered there stay silent. Little builders
 * supply labels, pictures and buttons of known size, and the frames in the expected text are in
 * the root's coordinates, so they can be worked out by adding up origins. The later tests call
 * single checks where a rule needs a window, a bar, a table, the keyboard, the bundle's artwork or
 * the status bar. Trees whose frames come from layout are laid out before the check reads them,
 * and shared state such as the main catalog or the status bar style is set before the call that
 * depends on it.
 */
#include "platform/uikit/ZuLayoutCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "platform/uikit/NSTextAttachment.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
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
#include "platform/uikit/ZuDropdownBannerView.h"
#include "platform/uikit/ZuFloatsOverContent.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

// A button that floats over the content drawn before it.
struct Floating : UIButton, ZuFloatsOverContent {
  using UIButton::UIButton;
};

// The expected texts lean on these sizes: a frame 12 high holds one line exactly, and the letters
// of "ab" end about 11 points after the label's left edge, however wide the frame is. The text
// colour is left at its default, which no bundle configured, so the contrast checks in problems()
// have nothing to say unless a row sets a colour itself.
std::shared_ptr<UILabel> label(CGRect frame, std::string text) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(UIFont::systemFontOfSize(10));  // 12 high, "ab" about 11 wide
  label->setText(std::move(text));
  return label;
}

// A picture whose left half is clear and right half painted.
std::shared_ptr<UIImageView> halfPainted(CGRect frame) {
  // Four by two pixels of four bytes each, 32 in all, start at zero and so fully clear.
  Bytes rgba(4 * 2 * 4, 0);
  for (std::size_t y = 0; y < 2; ++y) {
    // Sets just the alpha byte of the two right pixels in a line, which leaves them opaque black.
    // For x = 2 and y = 1 the index is (1 * 4 + 2) * 4 + 3 = 27.
    for (std::size_t x = 2; x < 4; ++x) rgba[(y * 4 + x) * 4 + 3] = 255;
  }
  // An image view made from an image starts at the image's size, here 4 by 2, so the wanted frame
  // has to be set afterwards. Stretched to that frame, the painted part begins at its middle: in
  // {0, 0, 40, 12} it covers x from 20 to 40.
  auto view = std::make_shared<UIImageView>(std::make_shared<UIImage>(4, 2, std::move(rgba)));
  view->setFrame(frame);
  return view;
}

// A picture painted all over.
std::shared_ptr<UIImageView> painted(CGRect frame) {
  // One opaque pixel is enough, since the frame stretches it over any area. With no clear part,
  // the whole frame counts as painted, and the report names the picture as image=1x1.
  auto view = std::make_shared<UIImageView>(std::make_shared<UIImage>(1, 1, Bytes{0, 0, 0, 255}));
  view->setFrame(frame);
  return view;
}

// A button with a short title.
std::shared_ptr<UIButton> titled(CGRect frame) {
  // The title makes the button content for the checks, where a bare button counts as a mere tap
  // area. The layout pass places the title's label before a check reads it: a title 20 by 22 is
  // centred, so in a button 40 by 30 it lies at {10, 4, 20, 22}.
  auto button = std::make_shared<UIButton>(frame);
  button->setTitleForState("ok", UIControlStateNormal);
  button->layoutIfNeeded();
  return button;
}

// Every row gets a fresh root of 100 by 100 and is compared with the complete answer of
// problems(). When a rule changes, a row can therefore fail through a check other than the one its
// name speaks of. Where several checks answer, their lines stand in the order in which problems()
// runs them.
TEST(ZuLayoutCheckTest, EachRuleOnASmallTree) {
  struct Row {
    const char* name;
    std::function<void(UIView&)> build;
    std::string problems;
  };
  ZuTaskEnvironment env;
  // The screens of the sliding container's rows; views hold their screens weakly.
  std::vector<std::shared_ptr<UIViewController>> screens;
  // The count's label makes this view content, and the opaque red hides text beneath it. That is
  // why a badge laid over letters gives an overlap line but no line about text drawn over text.
  auto badge = [](CGRect frame) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(UIColor::redColor());
    view->addSubview(label({4, 0, 12, 12}, "3"));
    return view;
  };
  // Two pictures of one frame, as a button's shadow and disc, with or
  // without a text beside them.
  auto layers = [](bool withText) {
    // The builder runs long after this call has returned, so it must hold its own copy of
    // withText. The pictures end up at {10, 15, 40, 40}, the button's origin plus {0, 5}. The text
    // starts at x = 50, beyond both of them, so it changes nothing but the kind of container they
    // lie in.
    return [withText](UIView& root) {
      auto button = std::make_shared<UIView>(CGRect{10, 10, 80, 50});
      button->addSubview(halfPainted({0, 5, 40, 40}));
      button->addSubview(halfPainted({0, 5, 40, 40}));
      if (withText) button->addSubview(label({50, 0, 20, 12}, "ab"));
      root.addSubview(button);
    };
  };
  // A count over a picture painted at (10, 10, 40, 40).
  auto countOnAPicture = [&](CGRect frame) {
    // The frame is copied because the parameter is gone when the row is built, while badge lives
    // as long as the table and may be held by reference. The picture spans 10 to 50 both ways,
    // with its top right corner at (50, 10). A count at {42, 4, 16, 12} covers that corner, one at
    // {33, 11, 16, 12} sits a point inside it, and one at {22, 24, 16, 12} lies around the middle
    // (30, 30) and is reported.
    return [&badge, frame](UIView& root) {
      root.addSubview(painted({10, 10, 40, 40}));
      root.addSubview(badge(frame));
    };
  };
  // A form's text view in its row, its text container `inset` clear on the
  // right, beside a mark in the row's right end, as a failed check shows it.
  auto textBesideAMark = [](CGFloat inset, std::string typed) {
    // The text view ends at x = 5 + 80 = 85 and the mark begins at 50. A right inset of 35 makes
    // the lines stop at exactly 50, so the two only touch, while an inset of 0 lets the lines run
    // on under the mark. The fourth number of the inset is the right side.
    return [inset, typed](UIView& root) {
      auto row = std::make_shared<UIView>(CGRect{0, 0, 100, 40});
      auto text = std::make_shared<UITextView>(CGRect{5, 0, 80, 40});
      text->setTextContainerInset({6, 0, 6, inset});
      text->setFont(UIFont::systemFontOfSize(10));
      text->setText(typed);
      // An empty text view has no letters to judge, so a label stands in for them. It spans x from
      // 9 to 39 in the row, short of the mark at 50.
      if (typed.empty()) text->addSubview(label({4, 8, 30, 12}, "ab"));  // its placeholder
      row->addSubview(text);
      auto mark = std::make_shared<UIView>(CGRect{50, 0, 50, 40});
      // In the row without the inset, this button's title gives the second expected line. The
      // title, 20 by 22, is centred in 35 by 35 and appears at {57, 8, 20, 22}, and since the mark
      // paints no background, the text view's letters lie bare beneath it.
      mark->addSubview(titled({0, 2, 35, 35}));
      row->addSubview(mark);
      root.addSubview(row);
    };
  };
  // An opaque panel holding `held`, drawn first under a titled button.
  auto underAControl = [](std::shared_ptr<UIView> held) {
    // The panel and the button are the siblings being judged, and what the panel holds decides the
    // answer. A bare button as `held` leaves the panel a background; a titled one makes it
    // content. The titled one at {0, 40, 20, 20} does not touch the control at {30, 20, 40, 20},
    // so the reported overlap is with the panel as a whole. The panel's black keeps the text
    // checks out of it.
    return [held](UIView& root) {
      auto video = std::make_shared<UIView>(CGRect{0, 0, 100, 60});
      auto panel = std::make_shared<UIView>(CGRect{0, 0, 100, 60});
      panel->setBackgroundColor(UIColor::blackColor());
      panel->addSubview(held);
      video->addSubview(panel);
      video->addSubview(titled({30, 20, 40, 20}));
      root.addSubview(video);
    };
  };
  // Two screens in one frame, one over the other, painted white or not.
  auto twoScreens = [](UIView& root, bool opaque) {
    // Both labels lie at the same spot, {0, 20, 20, 12} in the root, so without the white
    // background two checks answer: the screens overlap and "cd" is drawn over "ab". The frame
    // starts at 20 and the root is no window, so the screens do not cover the whole of it and the
    // check for transparent screens has nothing to add.
    for (const char* text : {"ab", "cd"}) {
      auto screen = std::make_shared<UIView>(CGRect{0, 20, 100, 80});
      if (opaque) screen->setBackgroundColor(UIColor::whiteColor());
      screen->addSubview(label({0, 0, 20, 12}, text));
      root.addSubview(screen);
    }
  };
  // A row 100 wide with a standard accessory, or `view` in its place, and
  // a label "ab" at `x` in its content view.
  auto accessoryRow = [](UITableViewCellAccessoryType type, std::shared_ptr<UIView> view, CGFloat x) {
    // The row is laid out before the label is added, so the content view and the accessory have
    // their places first. A label at 60 has letters up to about 71 and passes beside the
    // checkmark; one at 75 reaches about 86 and does not. An accessory view of 20 by 12 comes to
    // lie at {73, 14, 20, 12}, so letters from 65 to about 76 run under it.
    return [type, view, x](UIView& root) {
      auto row = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, std::nullopt);
      row->setAccessoryType(type);
      row->setAccessoryView(view);
      row->setFrame({0, 0, 100, 40});
      row->layoutIfNeeded();
      row->contentView()->addSubview(label({x, 14, 20, 12}, "ab"));
      root.addSubview(row);
    };
  };
  // The rows here stand in the root without a table, so a chevron also brings an answer from
  // chevronsThatOpenNothing. Its line comes first because problems() runs that check before
  // textsUnderAccessories. A checkmark promises nothing on a tap and brings no such line.
  const std::string noTable = "UITableViewCell {0, 0, 100, 40} shows a chevron but lies in no table\n";
  // The builders are only stored here and run in the loop below the table. Those that capture by
  // reference use the helpers and `screens` above, which must therefore be declared before the
  // table and outlive it.
  const Row rows[] = {
      {"a row's text ending before its checkmark", accessoryRow(UITableViewCellAccessoryType::Checkmark, nullptr, 60),
       ""},
      {"a row's text reaching under its checkmark",
       accessoryRow(UITableViewCellAccessoryType::Checkmark, nullptr, 75),
       "UILabel {75, 14, 20, 12} \"ab\" lies under the checkmark of UITableViewCell {0, 0, 100, 40}\n"},
      {"a row's text reaching under its chevron",
       accessoryRow(UITableViewCellAccessoryType::DisclosureIndicator, nullptr, 75),
       noTable + "UILabel {75, 14, 20, 12} \"ab\" lies under the chevron of UITableViewCell {0, 0, 100, 40}\n"},
      {"a row's text reaching under its accessory view, whose own text is no fault",
       accessoryRow(UITableViewCellAccessoryType::None, badge({0, 0, 20, 12}), 65),
       "UILabel {65, 14, 20, 12} \"ab\" lies under UIView {73, 14, 20, 12} of UITableViewCell {0, 0, 100, 40}\n"},
      {"a picture at no area", [](UIView& root) { root.addSubview(painted({10, 10, 0, 0})); },
       "UIImageView {10, 10, 0, 0} image=1x1 holds an image but has no area\n"},
      {"an image view without an image at no area, as a button's without one",
       [](UIView& root) { root.addSubview(std::make_shared<UIImageView>(CGRect{10, 10, 0, 0})); }, ""},
      {"content at no width inside a container that has room",
       [](UIView& root) {
         auto viewer = std::make_shared<UIView>(CGRect{0, 0, 100, 50});
         // The page has height but no width, while the viewer around it has 100 points to give.
         // The label sticks out of the page without being cut, since nothing clips it, so the
         // page's missing width is the single thing told.
         auto page = std::make_shared<UIView>(CGRect{0, 0, 0, 50});
         page->addSubview(label({0, 0, 20, 12}, "ab"));
         viewer->addSubview(page);
         root.addSubview(viewer);
       },
       "UIView {0, 0, 0, 50} holds content at no width inside UIView {0, 0, 100, 50}\n"},
      {"a panel folded to no height",
       [](UIView& root) {
         // The counterpart of the row before: here the height is missing and the width is there.
         // The rule asks for no width together with some height, so a folded panel passes.
         auto panel = std::make_shared<UIView>(CGRect{0, 0, 100, 0});
         panel->addSubview(label({0, 0, 20, 12}, "ab"));
         root.addSubview(panel);
       },
       ""},
      {"a badge beside a label's letters lies in the room after them",
       [&](UIView& root) {
         // The label's bounds reach to 60, but its letters end near 11. The badge starts at 40,
         // inside the bounds and well clear of the letters, and a label beside something other
         // than a label is judged by its letters.
         root.addSubview(label({0, 0, 60, 12}, "ab"));
         root.addSubview(badge({40, 0, 20, 12}));
       },
       ""},
      {"a badge over a label's letters overlaps it",
       [&](UIView& root) {
         // From x = 5 on, the badge covers the letters, which run to about 11. It is drawn after
         // them in opaque red, so one line comes and not a second about text over text.
         root.addSubview(label({0, 0, 60, 12}, "ab"));
         root.addSubview(badge({5, 0, 20, 12}));
       },
       "UIView {5, 0, 20, 12} overlaps UILabel {0, 0, 60, 12} \"ab\"\n"},
      {"a picture drawn first from its container's corner is the background of its texts",
       [](UIView& root) {
         auto header = std::make_shared<UIView>(CGRect{0, 0, 100, 60});
         // The painted half spans x from 50 to 100, so the label at 60 does lie on painted pixels.
         // The row passes because the picture comes first and starts at its container's corner,
         // not because the two are apart.
         header->addSubview(halfPainted({0, 0, 100, 40}));
         header->addSubview(label({60, 10, 20, 12}, "ab"));
         root.addSubview(header);
       },
       ""},
      {"a picture drawn over a text is no background",
       [](UIView& root) {
         auto header = std::make_shared<UIView>(CGRect{0, 0, 100, 60});
         // The frames are those of the row before and only the order of the two views is swapped.
         // Drawing order alone thus decides whether the picture is a background, and the line
         // names the later view first.
         header->addSubview(label({60, 10, 20, 12}, "ab"));
         header->addSubview(halfPainted({0, 0, 100, 40}));
         root.addSubview(header);
       },
       "UIImageView {0, 0, 100, 40} image=4x2 overlaps UILabel {60, 10, 20, 12} \"ab\"\n"},
      {"pictures of one frame in a container of pictures only are the layers of one picture", layers(false), ""},
      {"pictures of one frame beside a text lie over each other", layers(true),
       "UIImageView {10, 15, 40, 40} image=4x2 overlaps UIImageView {10, 15, 40, 40} image=4x2\n"},
      {"a count on a picture's corner is its badge", countOnAPicture({42, 4, 16, 12}), ""},
      {"a count tucked into a picture's corner is its badge", countOnAPicture({33, 11, 16, 12}), ""},
      {"a count over the middle of a picture overlaps it", countOnAPicture({22, 24, 16, 12}),
       "UIView {22, 24, 16, 12} overlaps UIImageView {10, 10, 40, 40} image=1x1\n"},
      {"a count on the corner of a segment is its badge",
       [&](UIView& root) {
         auto segments = std::make_shared<UISegmentedControl>(std::vector<std::string>{"a", "b"});
         // Two segments share 80 points, so they meet at x = 40 on the control's top edge, y = 20.
         // The badge at {34, 14, 12, 12} is centred on that very corner.
         segments->setFrame({0, 20, 80, 20});
         segments->layoutIfNeeded();
         root.addSubview(segments);
         root.addSubview(badge({34, 14, 12, 12}));
       },
       ""},
      {"a video's picture drawn first, holding only its tap area, lies under its controls",
       underAControl(std::make_shared<UIButton>(CGRect{0, 0, 100, 60})), ""},
      {"a panel holding more than a tap area is no video's picture", underAControl(titled({0, 40, 20, 20})),
       "UIButton {30, 20, 40, 20} overlaps UIView {0, 0, 100, 60}\n"},
      {"a top screen slid aside uncovers its drawer",
       [&](UIView& root) {
         auto sliding = std::make_shared<UISlidingViewController>();
         auto menu = std::make_shared<UIViewController>();
         auto top = std::make_shared<UIViewController>();
         // Keeps the three controllers alive until the whole test is over, because nothing else
         // would hold them once this builder returns.
         screens.insert(screens.end(), {sliding, menu, top});
         sliding->setUnderLeftViewController(menu);
         sliding->setTopViewController(top);
         sliding->view()->setFrame(root.bounds());
         root.addSubview(sliding->view());
         menu->view()->addSubview(label({0, 0, 20, 12}, "ab"));
         // This text is 80 wide so that sliding the screen to the right carries it past the root's
         // edge. The row stays silent only as long as a slid screen is left out of the overlap and
         // outside checks.
         top->view()->addSubview(label({0, 0, 80, 12}, "cd"));
         // Without animation the top screen is moved at once, and the layout pass that follows
         // settles the frames before problems() reads them.
         sliding->anchorTopViewToRightAnimated(false);
         root.layoutIfNeeded();
       },
       ""},
      {"a screen outside the root that no sliding container moved reaches out",
       [](UIView& root) {
         auto screen = std::make_shared<UIView>(CGRect{90, 0, 100, 100});
         // The label starts at 90 + 0 and ends at 110, past the root's 100. The line names the
         // label that carries the content, not the screen around it, which paints nothing. No
         // sliding container stands behind this shift, so nothing excuses it.
         screen->addSubview(label({0, 0, 20, 12}, "cd"));
         root.addSubview(screen);
       },
       "UILabel {90, 0, 20, 12} \"cd\" reaches outside {0, 0, 100, 100}\n"},
      {"labels side by side",
       [](UIView& root) {
         // The first label ends at x = 20 where the second begins. A shared edge is no shared
         // area, so this is the closest two labels may stand.
         root.addSubview(label({0, 0, 20, 12}, "ab"));
         root.addSubview(label({20, 0, 20, 12}, "cd"));
       },
       ""},
      {"labels that overlap",
       [](UIView& root) {
         // Two labels are compared by their bounds: 0 to 20 and 15 to 35 share five points. Their
         // letters stay apart, as "ab" ends near 11, which is why the check for texts over texts
         // adds no second line.
         root.addSubview(label({0, 0, 20, 12}, "ab"));
         root.addSubview(label({15, 0, 20, 12}, "cd"));
       },
       "UILabel {15, 0, 20, 12} \"cd\" overlaps UILabel {0, 0, 20, 12} \"ab\"\n"},
      {"a background under a label may overlap it",
       [](UIView& root) {
         auto background = std::make_shared<UIView>(CGRect{0, 0, 100, 40});
         background->setBackgroundColor(UIColor::redColor());
         root.addSubview(background);
         root.addSubview(label({0, 0, 20, 12}, "ab"));
       },
       ""},
      {"hidden views do not count",
       [](UIView& root) {
         root.addSubview(label({0, 0, 20, 12}, "ab"));
         auto hidden = label({0, 0, 20, 12}, "cd");
         hidden->setHidden(true);
         root.addSubview(hidden);
       },
       ""},
      {"a button that draws nothing over a label is the label's tap area",
       [](UIView& root) {
         root.addSubview(label({0, 0, 40, 12}, "ab"));
         root.addSubview(std::make_shared<UIButton>(CGRect{0, 0, 40, 12}));
       },
       ""},
      {"a titled button over a label",
       [](UIView& root) {
         // The button paints no background, so two checks answer. The title is centred at {10, 4,
         // 20, 22}, and the letters of "ab" reach to about 11 on the lines between 9 and 21, so
         // the two texts share a narrow strip. The frame's width of 40 alone would not bring the
         // second line.
         root.addSubview(label({0, 9, 40, 12}, "ab"));
         auto button = std::make_shared<UIButton>(CGRect{0, 0, 40, 30});
         button->setTitleForState("cd", UIControlStateNormal);
         button->layoutIfNeeded();
         root.addSubview(button);
       },
       "UIButton {0, 0, 40, 30} overlaps UILabel {0, 9, 40, 12} \"ab\"\n"
       "UILabel {10, 4, 20, 22} \"cd\" is drawn over the text of UILabel {0, 9, 40, 12} \"ab\"\n"},
      {"a floating button over a list's rows, and a titled button over that button",
       [](UIView& root) {
         root.addSubview(label({0, 40, 100, 12}, "a row in the list"));
         // Both buttons have a background colour, which makes them content without a title. The
         // floating one covers the row's end and is let pass for its type, while the plain one
         // covers both views drawn before it and gives one line for each, in their drawing order.
         // The type's name shows in the second line, so renaming the struct changes the expected
         // text.
         auto floating = std::make_shared<Floating>(CGRect{70, 30, 30, 30});
         floating->setBackgroundColor(UIColor::blueColor());
         root.addSubview(floating);
         auto over = std::make_shared<UIButton>(CGRect{60, 20, 30, 30});
         over->setBackgroundColor(UIColor::redColor());
         root.addSubview(over);
       },
       "UIButton {60, 20, 30, 30} overlaps UILabel {0, 40, 100, 12} \"a row in the list\"\n"
       "UIButton {60, 20, 30, 30} overlaps Floating {70, 30, 30, 30}\n"},
      {"a card whose blur hides the map's marker beneath; a marker drawn over the card",
       [](UIView& root) {
         // Makes a new button on every call, so that one marker can lie beneath the card and
         // another on top of it. Both fall inside the card's rows from 60 to 100.
         auto marker = [](CGFloat x) {
           auto button = std::make_shared<UIButton>(CGRect{x, 70, 10, 14});
           button->setBackgroundColor(UIColor::redColor());
           return button;
         };
         root.addSubview(marker(40));
         auto card = std::make_shared<UIView>(CGRect{0, 60, 100, 40});
         auto backdrop = std::make_shared<UIView>(CGRect{0, 0, 100, 40});
         backdrop->setBackgroundColor(UIColor::whiteColor());
         // This faint white sheet comes before the blur in the card. It is no content, so the blur
         // still counts as drawn before the card's content although it is the second subview.
         backdrop->setAlpha(0.1);
         card->addSubview(backdrop);
         card->addSubview(std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Light, CGRect{0, 0, 100, 40}));
         card->addSubview(label({5, 5, 40, 12}, "Place"));
         root.addSubview(card);
         // The second marker, at {60, 70, 10, 14}, touches none of the card's words, which end by
         // x = 45. It is reported all the same, because over a card with a full blur the whole
         // card is what a person sees there.
         root.addSubview(marker(60));
       },
       "UIButton {60, 70, 10, 14} overlaps UIView {0, 60, 100, 40}\n"},
      {"tiles standing into a header's band; a tile over the header's logo",
       [](UIView& root) {
         auto header = std::make_shared<UIView>(CGRect{0, 0, 100, 50});
         header->setBackgroundColor(UIColor::blueColor());
         header->addSubview(label({30, 10, 40, 12}, "Logo"));
         root.addSubview(header);
         // The tiles start at 40 and the header ends at 50, so the first tile stands ten points
         // into the band. It is opaque and covers plain blue there, as the logo lies higher,
         // between 10 and 22.
         auto tiles = std::make_shared<UIScrollView>(CGRect{0, 40, 100, 60});
         auto tile = std::make_shared<UIView>(CGRect{10, 0, 80, 20});
         tile->setBackgroundColor(UIColor::whiteColor());
         tile->addSubview(label({5, 4, 40, 12}, "Tile"));
         tiles->addSubview(tile);
         root.addSubview(tiles);
         // At {20, 5, 30, 20} this card covers the start of the logo, which begins at x = 30.
         // Being opaque is no excuse once it hides content, though it does keep the check for
         // texts over texts quiet.
         auto stray = std::make_shared<UIView>(CGRect{20, 5, 30, 20});
         stray->setBackgroundColor(UIColor::whiteColor());
         stray->addSubview(label({2, 4, 20, 12}, "ab"));
         root.addSubview(stray);
         // It clears the logo, which ends at x = 70, so only the missing opaque card beneath the
         // text makes this an overlap.
         root.addSubview(label({75, 20, 20, 12}, "cd"));  // bare text over the band
       },
       "UIView {20, 5, 30, 20} overlaps UIView {0, 0, 100, 50}\n"
       "UILabel {75, 20, 20, 12} \"cd\" overlaps UIView {0, 0, 100, 50}\n"},
      {"texts whose spacing overlaps, their letters apart",
       [](UIView& root) {
         // The two views are 20 high and start 12 apart, so their frames share the rows from 12 to
         // 20. Their lines are 12 high and fill 0 to 12 and 12 to 24, which merely touch.
         for (CGFloat y : {0, 12}) {
           auto text = std::make_shared<UITextView>(CGRect{0, y, 60, 20});
           text->setTextContainerInset({0, 0, 0, 0});
           text->setFont(UIFont::systemFontOfSize(10));
           text->setText(y == 0 ? "ab" : "cd");
           auto unit = std::make_shared<UIView>(CGRect{0, y, 60, 20});
           // The unit carries the offset, so the text view has to start at the unit's own origin.
           // Left at the frame it was made with, the second text would lie at 12 + 12 = 24 and the
           // row would no longer test lines that meet.
           text->setFrame({0, 0, 60, 20});
           unit->addSubview(text);
           root.addSubview(unit);
         }
       },
       ""},
      {"a mark in the room a text view's inset keeps clear, beside its placeholder",
       textBesideAMark(35, ""), ""},
      {"a mark in the room a text view's inset keeps clear, beside its lines",
       textBesideAMark(35, "ab cd ef gh ij kl mn"), ""},
      {"a mark over the lines of a text view without that room", textBesideAMark(0, "ab cd ef gh ij kl mn"),
       "UIView {50, 0, 50, 40} overlaps UITextView {5, 0, 80, 40} \"ab cd ef gh ij kl mn\"\n"
       "UILabel {57, 8, 20, 22} \"ok\" is drawn over the text of UITextView {5, 0, 80, 40} \"ab cd ef gh ij kl mn\"\n"},
      {"a text view's lines take its width beside a neighbour, but end at their letters under a text",
       [](UIView& root) {
         auto text = std::make_shared<UITextView>(CGRect{0, 0, 60, 20});
         // Without insets the line starts at the view's top, level with the label that spans y
         // from 4 to 16. The sibling check takes the line as 60 wide and finds the label at 30,
         // whereas the check for texts over texts takes the letters, which end near 11. Hence one
         // line and not two.
         text->setTextContainerInset({0, 0, 0, 0});
         text->setFont(UIFont::systemFontOfSize(10));
         text->setText("ab");
         root.addSubview(text);
         root.addSubview(label({30, 4, 20, 12}, "cd"));
       },
       "UILabel {30, 4, 20, 12} \"cd\" overlaps UITextView {0, 0, 60, 20} \"ab\"\n"},
      {"a screen pushed over one in its very frame hides it", [&](UIView& root) { twoScreens(root, true); }, ""},
      {"a clear screen over one in its very frame lets it show through", [&](UIView& root) { twoScreens(root, false); },
       "UIView {0, 20, 100, 80} overlaps UIView {0, 20, 100, 80}\n"
       "UILabel {0, 20, 20, 12} \"cd\" is drawn over the text of UILabel {0, 20, 20, 12} \"ab\"\n"},
      {"a blur over the whole root dims the screen beneath; the panel on it hides the text",
       [](UIView& root) {
         // "Site" and "What" both begin at (10, 10) in the root. The blur over the whole root
         // excuses the overlap of the two siblings, and the panel's opaque white, drawn between
         // the texts, keeps the lower one from showing through the upper.
         root.addSubview(label({10, 10, 40, 12}, "Site"));
         auto overlay = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
         auto blur = std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Dark);
         blur->setFrame({0, 0, 100, 100});
         blur->setAlpha(0.9);
         overlay->addSubview(blur);
         auto panel = std::make_shared<UIView>(CGRect{5, 5, 90, 30});
         panel->setBackgroundColor(UIColor::whiteColor());
         panel->addSubview(label({5, 5, 40, 12}, "What"));
         overlay->addSubview(panel);
         root.addSubview(overlay);
       },
       ""},
      {"a badge over a picture that fills the screen, and over one that does not",
       [&](UIView& root) {
         // With y = 0 the picture covers the root and is a backdrop, so a badge may lie on it.
         // With y = 50 it fills just the lower half, {0, 50, 100, 50}, and the same badge is an
         // overlap. The badge at {80, 55, 20, 12} stays clear of the corner at (100, 50), so it is
         // not let pass as a corner badge either.
         for (CGFloat y : {0, 50}) {
           auto backdrop = std::make_shared<UIView>(CGRect{0, y, 100, 100 - y});
           auto picture = std::make_shared<UIImageView>(std::make_shared<UIImage>(1, 1, Bytes{0, 0, 255, 255}));
           picture->setFrame({0, 0, 100, 100 - y});
           backdrop->addSubview(picture);
           root.addSubview(backdrop);
           root.addSubview(badge({80, y + 5, 20, 12}));
         }
       },
       "UIView {80, 55, 20, 12} overlaps UIView {0, 50, 100, 50}\n"},
      {"a label lower than its line",
       [](UIView& root) {
         // The line needs 12 points and gets 10, which is reported. The next row gives it 11 and
         // passes, so the check tolerates something between one and two points.
         root.addSubview(label({0, 0, 20, 10}, "ab"));
       },
       "UILabel {0, 0, 20, 10} \"ab\" does not hold its text\n"},
      {"a label a little lower than its line, as designs size it",
       [](UIView& root) {
         root.addSubview(label({0, 0, 20, 11}, "ab"));
       },
       ""},
      {"lines beyond the label's height",
       [](UIView& root) {
         auto wrapped = label({0, 0, 20, 12}, "ab cd");
         // Zero lines means no limit. In 20 points of width "ab cd" breaks into two lines, which
         // need about 24 points of height where 12 are there.
         wrapped->setNumberOfLines(0);
         root.addSubview(wrapped);
       },
       "UILabel {0, 0, 20, 12} \"ab cd\" does not hold its text\n"},
      {"a one-line label set to shorten its text is cut on purpose; left at its default, too low or wrapping it is not",
       [](UIView& root) {
         // The text is more than twice as wide as the 40 points it gets, and all four labels lose
         // part of it. Only this one has the three things the exception needs: one line, the
         // ellipsis asked for, and height enough for the line. Each label below lacks exactly one
         // of them.
         auto asked = label({0, 0, 40, 12}, "abcdefghijklmnop");
         asked->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
         root.addSubview(asked);
         root.addSubview(label({0, 20, 40, 12}, "abcdefghijklmnop"));
         auto low = label({0, 40, 40, 9}, "abcdefghijklmnop");
         low->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
         root.addSubview(low);
         auto wrapping = label({0, 60, 40, 12}, "abcdefghijklmnop");
         wrapping->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
         wrapping->setNumberOfLines(0);
         root.addSubview(wrapping);
       },
       "UILabel {0, 20, 40, 12} \"abcdefghijklmnop\" does not hold its text\n"
       "UILabel {0, 40, 40, 9} \"abcdefghijklmnop\" does not hold its text\n"
       "UILabel {0, 60, 40, 12} \"abcdefghijklmnop\" does not hold its text\n"},
      {"a segmented control shortens a one-line segment title; one asked to wrap is cut",
       [](UIView& root) {
         // One pass gives the title a single line and the other lifts the limit, the second
         // control placed 40 lower. Each segment gets half of the 60 points. The line count is set
         // before the layout pass, so the title is placed with it.
         for (const std::size_t lines : {1, 0}) {
           auto control = std::make_shared<UISegmentedControl>(std::vector<std::string>{"ab", "abcdefghijklmnop"});
           control->setFrame({0, lines == 1 ? CGFloat{0} : CGFloat{40}, 60, 20});
           control->segmentViewAtIndex(1)->setNumberOfLines(lines);
           control->layoutIfNeeded();
           root.addSubview(control);
         }
       },
       "UILabel {30, 40, 30, 20} \"abcdefghijklmnop\" does not hold its text\n"},
      {"a clipping box cuts its content",
       [](UIView& root) {
         // The box shows y from 10 to 20 while the label needs 10 to 22. The rectangle in the
         // message, {10, 10, 20, 10}, is the part of the label that is left. The next row has the
         // same frames in a scroll view, where scrolling can bring the rest into view.
         auto box = std::make_shared<UIView>(CGRect{10, 10, 30, 10});
         box->setClipsToBounds(true);
         box->addSubview(label({0, 0, 20, 12}, "ab"));
         root.addSubview(box);
       },
       "UILabel {10, 10, 20, 12} \"ab\" is cut to {10, 10, 20, 10}\n"},
      {"a scroll view's edge is no cut",
       [](UIView& root) {
         auto scroll = std::make_shared<UIScrollView>(CGRect{10, 10, 30, 10});
         scroll->addSubview(label({0, 0, 20, 12}, "ab"));
         root.addSubview(scroll);
       },
       ""},
      {"past the root's edge",
       [](UIView& root) {
         root.addSubview(label({90, 0, 20, 12}, "ab"));
       },
       "UILabel {90, 0, 20, 12} \"ab\" reaches outside {0, 0, 100, 100}\n"},
      {"a viewer made for a taller screen",
       [](UIView& root) {
         auto screen = std::make_shared<UIView>(CGRect{0, 20, 100, 80});
         // The viewer lies at 20 and is 90 high, so its bottom is at 110, ten below the root's.
         // Its label ends at 32 and is wholly seen, and still the view is told, since its content
         // does not reach down to the edge of the screen.
         auto viewer = std::make_shared<UIView>(CGRect{0, 0, 100, 90});
         viewer->addSubview(label({0, 0, 20, 12}, "ab"));
         screen->addSubview(viewer);
         root.addSubview(screen);
       },
       "UIView {0, 20, 100, 90} is taller than the screen {0, 0, 100, 100}\n"},
      {"a viewer whose picture fills the screen, grown by the space after it",
       [](UIView& root) {
         auto viewer = std::make_shared<UIView>(CGRect{0, 0, 100, 108});
         auto picture = std::make_shared<UIImageView>(std::make_shared<UIImage>(1, 1, Bytes{0, 0, 255, 255}));
         // The picture ends at exactly 100, the root's bottom, so the eight points by which the
         // viewer is taller hold nothing. Were the picture any shorter, the excuse for the viewer
         // would no longer apply.
         picture->setFrame({0, 0, 100, 100});
         viewer->addSubview(picture);
         root.addSubview(viewer);
       },
       ""},
      {"a card parked below the screen until wanted",
       [](UIView& root) {
         // The card's top equals the root's bottom, so not a single row of it shows. Neither the
         // check for tall views nor the one for content outside the root speaks then.
         auto card = std::make_shared<UIView>(CGRect{0, 100, 100, 40});
         card->addSubview(label({5, 5, 40, 12}, "Place"));
         root.addSubview(card);
       },
       ""},
      {"a scroll view's content may be taller",
       [](UIView& root) {
         auto scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 100, 100});
         // The page is three times as high as its scroll view. The content size is not set, so the
         // check for content past the scroll area also leaves it alone.
         auto page = std::make_shared<UIView>(CGRect{0, 0, 100, 300});
         page->addSubview(label({0, 0, 20, 12}, "ab"));
         scroll->addSubview(page);
         root.addSubview(scroll);
       },
       ""},
      {"a picture's clear margin may lie over a label; what its art paints may not",
       [](UIView& root) {
         root.addSubview(label({0, 0, 20, 12}, "ab"));
         // The picture spans 0 to 40 and is painted from 20 on. "ab" ends at 20 and lies wholly
         // under the clear half; "cd" starts at 36 and lies on four painted points. Measured by
         // frames alone, both labels would be reported.
         root.addSubview(halfPainted({0, 0, 40, 12}));
         root.addSubview(label({36, 0, 20, 12}, "cd"));
       },
       "UILabel {36, 0, 20, 12} \"cd\" overlaps UIImageView {0, 0, 40, 12} image=4x2\n"},
      {"a picture over a panel's edge, clear of what the panel holds",
       [](UIView& root) {
         auto panel = std::make_shared<UIView>(CGRect{0, 0, 80, 40});
         panel->addSubview(label({8, 8, 20, 12}, "ab"));
         root.addSubview(panel);
         // Painted from 78 to 86, this picture crosses the panel's right edge at 80 but stays far
         // from the label, which ends at 28.
         root.addSubview(halfPainted({70, 0, 16, 12}));
         // Painted from x = 10 to 20 and y = 4 to 16, it runs over the label's letters at {8, 8,
         // 20, 12}. The line names the panel, since that is the picture's sibling and the label is
         // only what it holds.
         root.addSubview(halfPainted({0, 4, 20, 12}));
       },
       "UIImageView {0, 4, 20, 12} image=4x2 overlaps UIView {0, 0, 80, 40}\n"},
      {"a header standing out of its strip over a label beneath",
       [](UIView& root) {
         auto strip = std::make_shared<UIView>(CGRect{0, 0, 100, 31});
         strip->addSubview(label({0, 20, 40, 41}, "What"));  // its line centred at 40.5: on the form's
         // The strip ends at 31 where the form begins, so the siblings share no area and the
         // overlap check is silent. The header's line, 12 high around 40.5, spans 34.5 to 46.5,
         // while "Site" fills 31 to 43. Only a comparison of texts across the two branches of the
         // tree finds that.
         auto form = std::make_shared<UIScrollView>(CGRect{0, 31, 100, 69});
         form->addSubview(label({0, 0, 40, 12}, "Site"));
         root.addSubview(form);
         // The strip has to come after the form, although it lies above it on the screen: the
         // check tells text drawn over earlier text, and the message names the later one first.
         root.addSubview(strip);
       },
       "UILabel {0, 20, 40, 41} \"What\" is drawn over the text of UILabel {0, 31, 40, 12} \"Site\"\n"},
      {"an opaque panel over a dimmed screen hides the text beneath",
       [](UIView& root) {
         root.addSubview(label({10, 10, 40, 12}, "Site"));
         auto dimming = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
         // A black of 0.4 lets the screen show through, so this layer hides no text. The panel's
         // white does, and it must be drawn after "Site" and before "What", as the nesting here
         // ensures.
         dimming->setBackgroundColor(UIColor::blackColor()->colorWithAlphaComponent(0.4));
         auto panel = std::make_shared<UIView>(CGRect{5, 5, 90, 30});
         panel->setBackgroundColor(UIColor::whiteColor());
         panel->addSubview(label({10, 5, 40, 12}, "What"));
         dimming->addSubview(panel);
         root.addSubview(dimming);
       },
       ""},
      {"a view that reaches past its scroll view's content",
       [](UIView& root) {
         auto scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 100, 60});
         scroll->setClipsToBounds(true);
         // The content ends at 80 and the label spans 77 to 89, so no offset shows it whole. The
         // area in the message is the content's own, {0, 0, 100, 80}, not the 60 points the scroll
         // view shows.
         scroll->setContentSize({100, 80});
         scroll->addSubview(label({0, 77, 20, 12}, "ab"));  // only 3 points ever show
         // The offset moves the label's place in the root to 77 - 20 = 57, the figure in the
         // message, but does not change the verdict: that is taken against the content size.
         scroll->setContentOffset({0, 20});
         root.addSubview(scroll);
       },
       "UILabel {0, 57, 20, 12} \"ab\" is cut by the scroll area {0, 0, 100, 80} of UIScrollView {0, 0, 100, 60}\n"},
      {"a swiped row's content slid over its table's edge",
       [](UIView& root) {
         auto table = std::make_shared<UIScrollView>(CGRect{0, 0, 100, 60});
         table->setClipsToBounds(true);
         table->setContentSize({100, 60});
         auto row = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, std::nullopt);
         row->setFrame({0, 0, 100, 40});
         row->layoutIfNeeded();
         row->contentView()->addSubview(label({60, 0, 20, 12}, "ab"));
         // Moving the content view by 30 takes the label to 90 to 110, past the table's content
         // width and the root's, both 100. The row is laid out before the move, so its own placing
         // of the content view comes first.
         row->contentView()->setFrame({30, 0, 100, 40});
         table->addSubview(row);
         root.addSubview(table);
       },
       ""},
      {"white text on a white card in a configured box: what lies beneath, not the box",
       [](UIView& root) {
         auto box = std::make_shared<UIView>(CGRect{0, 0, 100, 40});
         box->setBackgroundColor(UIColor::configuredColorFromHex("1d5c8c"));
         auto card = std::make_shared<UIView>(CGRect{0, 0, 100, 20});
         // The white card covers the box's upper 20 points, and the name lies on it at 4 to 16.
         // The answer must therefore speak of white on white, although the nearest view around the
         // label with a colour is the blue box.
         card->setBackgroundColor(UIColor::whiteColor());
         box->addSubview(card);
         auto name = label({0, 4, 40, 12}, "Ann");
         // White by itself is a colour of the design. Marking it as configured is what brings the
         // pair into problems(), because the blue beneath is covered and does not count.
         name->setTextColor(UIColor::whiteColor()->configuredColor());
         box->addSubview(name);
         root.addSubview(box);
       },
       "UILabel {0, 4, 40, 12} \"Ann\" has a contrast of 1.0:1 (#ffffff on #ffffff)\n"},
      {"a configured text colour that does not read on white",
       [](UIView& root) {
         auto name = label({0, 4, 40, 12}, "Ann");
         // The root has no colour of its own and counts as white, as the message shows. At 2.3:1
         // this grey would fail even the limit for large text.
         name->setTextColor(UIColor::configuredColorFromHex("aaaaaa"));
         root.addSubview(name);
       },
       "UILabel {0, 4, 40, 12} \"Ann\" has a contrast of 2.3:1 (#aaaaaa on #ffffff)\n"},
      {"a configured grey of 3.9:1 in small text",
       [](UIView& root) {
         auto name = label({0, 4, 40, 12}, "Ann");
         // 3.9:1 lies between the two limits, 3 for large text and 4.5 for small. At 10 points the
         // label is held to the stricter one.
         name->setTextColor(UIColor::configuredColorFromHex("808080"));
         root.addSubview(name);
       },
       "UILabel {0, 4, 40, 12} \"Ann\" has a contrast of 3.9:1 (#808080 on #ffffff)\n"},
      {"a configured grey of 4.5:1 in small text reads",
       [](UIView& root) {
         auto name = label({0, 4, 40, 12}, "Ann");
         // This grey gives about 4.54:1 on white, just above the limit for small text, so it
         // guards the limit from the other side.
         name->setTextColor(UIColor::configuredColorFromHex("767676"));
         root.addSubview(name);
       },
       ""},
      {"the grey of 3.9:1 in 18-point text reads",
       [](UIView& root) {
         auto name = label({0, 4, 60, 22}, "Ann");
         // Exactly 18 points already counts as large, so 3:1 is enough and 3.9:1 passes. The frame
         // is 22 high to hold the taller line; with 12 the answer would be about cut text.
         name->setFont(UIFont::systemFontOfSize(18));
         name->setTextColor(UIColor::configuredColorFromHex("808080"));
         root.addSubview(name);
       },
       ""},
      {"the grey of 3.9:1 in 14-point bold text reads, in 17-point semibold it does not",
       [](UIView& root) {
         auto bold = label({0, 4, 60, 18}, "Ann");
         // Exactly 14 points in bold is large as well. Semibold at 17 points is neither bold in
         // this sense nor 18 points, so it is held to 4.5:1 with the same grey.
         bold->setFont(UIFont::boldSystemFontOfSize(14));
         bold->setTextColor(UIColor::configuredColorFromHex("808080"));
         root.addSubview(bold);
         auto semibold = label({0, 40, 60, 22}, "Ann");
         semibold->setFont(UIFont::systemFontOfSizeWeight(17, UIFontWeight::Semibold));
         semibold->setTextColor(UIColor::configuredColorFromHex("808080"));
         root.addSubview(semibold);
       },
       "UILabel {0, 40, 60, 22} \"Ann\" has a contrast of 3.9:1 (#808080 on #ffffff)\n"},
      {"a configured grey of 2.9:1 in large text",
       [](UIView& root) {
         auto name = label({0, 4, 60, 22}, "Ann");
         name->setFont(UIFont::systemFontOfSize(18));
         // This grey gives about 2.995:1 on white, and the message says 2.9. The figure is cut and
         // not rounded, so a text that fails the limit of 3 does not read as if it had met it.
         name->setTextColor(UIColor::configuredColorFromHex("959595"));
         root.addSubview(name);
       },
       "UILabel {0, 4, 60, 22} \"Ann\" has a contrast of 2.9:1 (#959595 on #ffffff)\n"},
      {"white faded to 0.8 on a configured light band",
       [](UIView& root) {
         auto band = std::make_shared<UIView>(CGRect{0, 0, 100, 20});
         band->setBackgroundColor(UIColor::configuredColorFromHex("5fa8d3"));
         root.addSubview(band);
         auto digit = label({0, 4, 40, 12}, "5");
         // The colours are blended before they are compared: for the red part 0.8 * 255 + 0.2 * 95
         // = 223, which is df in the message. The white is the design's own, and the pair is
         // judged because the band beneath it is configured.
         digit->setTextColor(UIColor::whiteColor()->colorWithAlphaComponent(0.8));
         root.addSubview(digit);
       },
       "UILabel {0, 4, 40, 12} \"5\" has a contrast of 2.1:1 (#dfeef6 on #5fa8d3)\n"},
      {"the same grey where the design fixes it is no fault",
       [](UIView& root) {
         auto name = label({0, 4, 40, 12}, "Ann");
         name->setTextColor(UIColor::colorFromHex("aaaaaa"));
         root.addSubview(name);
       },
       ""},
      {"a fixed colour covers a configured one beneath: the design's pair",
       [](UIView& root) {
         auto band = std::make_shared<UIView>(CGRect{0, 0, 100, 20});
         band->setBackgroundColor(UIColor::configuredColorFromHex("1d5c8c"));
         auto row = std::make_shared<UIView>(CGRect{0, 0, 100, 20});
         // The white row covers the configured band at the place where the name lies, so both
         // colours that meet there are fixed by the design. The pair is faint, but nothing in the
         // bundle could mend it, and problems() leaves it out.
         row->setBackgroundColor(UIColor::whiteColor());
         band->addSubview(row);
         auto name = label({0, 4, 40, 12}, "Ann");
         name->setTextColor(UIColor::colorFromHex("cccccc"));
         band->addSubview(name);
         root.addSubview(band);
       },
       ""},
      {"white text on a configured dark band reads",
       [](UIView& root) {
         auto band = std::make_shared<UIView>(CGRect{0, 0, 100, 20});
         // White on this blue comes to about 7:1, so the pair is judged, as the band is
         // configured, and passes.
         band->setBackgroundColor(UIColor::configuredColorFromHex("1d5c8c"));
         root.addSubview(band);
         auto digit = label({0, 4, 40, 12}, "5");
         digit->setTextColor(UIColor::whiteColor());
         root.addSubview(digit);
       },
       ""},
      {"configured text faded by its view's opacity",
       [](UIView& root) {
         auto faded = std::make_shared<UIView>(CGRect{0, 0, 100, 20});
         // The view's opacity acts on the text it holds: black at 0.3 on white leaves 0.7 * 255 =
         // 178.5, shown as b3. The label's own colour, taken alone, would have passed easily.
         faded->setAlpha(0.3);
         auto text = label({0, 4, 40, 12}, "ab");
         text->setTextColor(UIColor::blackColor()->configuredColor());
         faded->addSubview(text);
         root.addSubview(faded);
       },
       "UILabel {0, 4, 40, 12} \"ab\" has a contrast of 2.1:1 (#b3b3b3 on #ffffff)\n"},
      {"the faint title of a button that is off",
       [](UIView& root) {
         auto button = std::make_shared<UIButton>(CGRect{10, 10, 40, 30});
         button->setTitleForState("-", UIControlStateNormal);
         // This grey on white gives 1.6:1, so with the button on, the title would be told.
         // Switching the button off is the one thing that excuses it.
         button->setTitleColorForState(UIColor::configuredColorFromHex("c7c7cd"), UIControlStateNormal);
         button->setEnabled(false);
         button->layoutIfNeeded();
         root.addSubview(button);
       },
       ""},
      {"text over a picture is not judged",
       [](UIView& root) {
         auto picture = std::make_shared<UIImageView>(CGRect{0, 0, 100, 20});
         picture->setImage(std::make_shared<UIImage>(1, 1, Bytes{255, 255, 255, 255}));
         auto caption = label({0, 4, 40, 12}, "ab");
         // White on a white pixel would be 1.0:1 in a configured colour. The row is silent because
         // what lies beneath is a picture, whatever its pixels hold.
         caption->setTextColor(UIColor::whiteColor()->configuredColor());
         picture->addSubview(caption);
         root.addSubview(picture);
       },
       ""},
  };
  // Root and views are made anew on each pass, so nothing one row builds can reach the next. The
  // trace puts the row's name into a failure, as the compared texts alone do not tell which row
  // they belong to.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    UIView root(CGRect{0, 0, 100, 100});
    row.build(root);
    EXPECT_EQ(ZuLayoutCheck::problems(root), row.problems);
  }
}

// A screen whose navigation bar is hidden starts its header's photo below
// the status bar, across its whole width; a narrower picture there is no
// header.
TEST(ZuLayoutCheckTest, AHeaderPictureBelowTheStatusBarLiesUnderItsButton) {
  // The window matters here, for only in a window is there a status bar for the picture to start
  // below. The button spans x from 270 to 310. A picture of 320 fills the width and is its
  // background, while one of 300 leaves a gap on the right and shares the points from 270 to 300
  // with the button.
  for (const auto& [width, problems] : std::vector<std::pair<CGFloat, std::string>>{
           {320, ""}, {300, "UIButton {270, 25, 40, 20} overlaps UIImageView {0, 20, 300, 100} image=1x1\n"}}) {
    SCOPED_TRACE(width);
    auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
    auto screen = std::make_shared<UIView>(CGRect{0, 0, 320, 480});
    window->addSubview(screen);
    screen->addSubview(painted({0, 20, width, 100}));
    screen->addSubview(titled({270, 25, 40, 20}));
    EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*window), problems);
  }
}

// Asks which kinds of paint keep a covering screen from counting as transparent. Cover and label
// stay the same on every pass, so the paint alone decides the answer.
TEST(ZuLayoutCheckTest, AScreenThatPaintsNothingShowsTheOneBeneath) {
  // How each cover is painted; the first paints nothing.
  const std::pair<const char*, std::function<void(UIView&)>> paints[] = {
      {"transparent", [](UIView&) {}},
      {"opaque", [](UIView& cover) { cover.setBackgroundColor(UIColor::whiteColor()); }},
      {"a dimming layer",
       [](UIView& cover) { cover.setBackgroundColor(UIColor::blackColor()->colorWithAlphaComponent(0.4)); }},
      {"a dimming blur",
       [](UIView& cover) {
         auto blur = std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Dark);
         blur->setFrame({0, 0, 100, 100});
         cover.addSubview(blur);
       }},
      {"a full-screen image",
       [](UIView& cover) {
         // The image view takes its size of 100 by 100 from the image and so covers the root. The
         // pixels are all zero, clear ones included, and no line is expected, so for this check an
         // image counts as paint without a look at its pixels.
         cover.addSubview(std::make_shared<UIImageView>(std::make_shared<UIImage>(100, 100, Bytes(100 * 100 * 4))));
       }},
  };
  for (const auto& [name, paint] : paints) {
    SCOPED_TRACE(name);
    UIView root(CGRect{0, 0, 100, 100});
    root.addSubview(label({0, 0, 20, 12}, "ab"));
    auto cover = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
    // The paint goes in before the label, so that a blur or an image lies beneath the cover's own
    // text as it would on a real screen.
    paint(*cover);
    cover->addSubview(label({0, 50, 20, 12}, "cd"));
    root.addSubview(cover);
    // The name is compared as a pointer, which works because the loop refers to the elements of
    // `paints` themselves. The first entry must stay the one that paints nothing, since the
    // expected line is tied to its place.
    EXPECT_EQ(
        ZuLayoutCheck::transparentScreensOverOthers(root),
        name == paints[0].first ? "UIView {0, 0, 100, 100} is transparent over UILabel {0, 0, 20, 12} \"ab\"\n" : "");
  }
  UIView root(CGRect{0, 0, 100, 100});
  root.addSubview(label({0, 0, 20, 12}, "ab"));
  // The box paints nothing either, but it starts at 20 in a root that is no window, so it leaves a
  // strip uncovered and is no screen over a screen.
  auto box = std::make_shared<UIView>(CGRect{0, 20, 100, 80});  // not the whole screen
  box->addSubview(label({0, 50, 20, 12}, "cd"));
  root.addSubview(box);
  EXPECT_EQ(ZuLayoutCheck::transparentScreensOverOthers(root), "");
}

TEST(ZuLayoutCheckTest, AnAlertDimsTheScreenBeneathOnPurpose) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto screen = std::make_shared<UIViewController>();
  window->setRootViewController(screen);
  window->makeKeyAndVisible();
  screen->view()->addSubview(label({10, 100, 20, 12}, "ab"));
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle("Retry?", "No connection",
                                                                                UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler("OK", UIAlertActionStyle::Default, nullptr));
  // Presented without animation, the alert is in place at once, and the layout pass after it lets
  // its view fill the window. That size makes its translucent layer count as one that dims the
  // whole screen.
  screen->presentViewControllerAnimatedCompletion(alert, false, nullptr);
  window->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*window), "");
  // A translucent panel over part of the screen is no dimming layer.
  alert->view()->setFrame({0, 0, 320, 240});
  // The check reads the frame just set by hand, with no layout pass in between. The upper half
  // still reaches the label at y = 100, so content lies over content, and the layer no longer
  // covers the whole window.
  EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*window), "UIView {0, 0, 320, 240} overlaps UIView {0, 0, 320, 480}\n");
}

// The excuse for a banner needs two things at once: it must be opaque and lie across the window's
// top edge. The first row has both, and each of the others lacks one.
TEST(ZuLayoutCheckTest, AnOpaqueBannerDroppedOverTheTopHidesTheScreenOnPurpose) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto screen = std::make_shared<UIViewController>();
  screen->setTitle("Title");
  window->setRootViewController(std::make_shared<UINavigationController>(screen));
  window->makeKeyAndVisible();
  screen->view()->addSubview(label({10, 100, 20, 12}, "ab"));
  struct Row {
    const char* name;
    CGRect frame;
    std::shared_ptr<UIColor> color;
    std::string overlaps;
  };
  const std::string over = "ZuDropdownBannerView {0, 0, 320, 67} overlaps UIView {0, 0, 320, 480}\n";
  const Row rows[] = {
      {"opaque, across the top", {0, 0, 320, 67}, UIColor::whiteColor(), ""},
      {"letting the screen show through", {0, 0, 320, 67}, UIColor::whiteColor()->colorWithAlphaComponent(0.5), over},
      {"placed lower",
       {0, 100, 320, 67},
       UIColor::whiteColor(),
       "ZuDropdownBannerView {0, 100, 320, 67} overlaps UIView {0, 0, 320, 480}\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto banner = std::make_shared<ZuDropdownBannerView>();
    banner->setNotificationHeight(67);
    banner->setHideStatusBar(true);
    // The card and not the banner carries the colour, so the check has to look into the banner to
    // find it opaque. Its label spans y from 35 to 52, within the navigation bar's 20 to 64 when
    // the banner is at the top, so only the drawing order keeps viewsUnderBars silent.
    auto card = std::make_shared<UIView>(CGRect{0, 0, 320, 67});
    card->setBackgroundColor(row.color);
    card->addSubview(label({15, 35, 200, 17}, "Saved."));
    banner->addSubview(card);
    banner->showAnimatedHideAfter(false, 5);
    // Set after the banner is shown, so that the row's frame is the one that stands and not the
    // place the banner took on showing.
    banner->setFrame(row.frame);
    window->layoutIfNeeded();
    EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*window), row.overlaps);
    // Drawn after the navigation bar, its text lies in front of it.
    EXPECT_EQ(ZuLayoutCheck::viewsUnderBars(*window), "");
    // Takes the banner off the window at once, or the next row would find two banners there and
    // report them as well.
    banner->dismissAnimated(false);
  }
}

TEST(ZuLayoutCheckTest, ContentUnderTheStatusBarAndANavigationBar) {
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto screen = std::make_shared<UIViewController>();
  auto navigation = std::make_shared<UINavigationController>(screen);
  screen->setTitle("Title");
  window->setRootViewController(navigation);
  // The three labels probe the edges. The first, at 10 to 22, starts under the status bar and is
  // told for that alone, though it also dips into the navigation bar. The second ends at 62,
  // inside the bar's 20 to 64. The third starts at 64, exactly where the bar ends, and passes.
  screen->view()->addSubview(label({10, 10, 20, 12}, "ab"));
  screen->view()->addSubview(label({10, 50, 20, 12}, "cd"));
  screen->view()->addSubview(label({10, 64, 20, 12}, "ef"));
  window->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::viewsUnderBars(*window),
            "UILabel {10, 10, 20, 12} \"ab\" lies under the status bar\n"
            "UILabel {10, 50, 20, 12} \"cd\" lies under UINavigationBar {0, 20, 320, 44}\n");
  // Hiding the bar frees the second label but not the first, since the status bar stays where it
  // is.
  navigation->setNavigationBarHidden(true);
  window->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::viewsUnderBars(*window), "UILabel {10, 10, 20, 12} \"ab\" lies under the status bar\n");
}

// Follows one screen through the states of its bar: shown, hidden with title and button, hidden
// with the title alone, and hidden with a back item. Each step changes the same objects, so their
// order matters.
TEST(ZuLayoutCheckTest, TitlesAndButtonsOfAHiddenBarAreNeverSeen) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto screen = std::make_shared<UIViewController>();
  auto navigation = std::make_shared<UINavigationController>(screen);
  screen->setTitle("Change password");
  screen->navigationItem()->setRightBarButtonItem(
      std::make_shared<UIBarButtonItem>("Save", UIBarButtonItemStyle::Plain));
  window->setRootViewController(navigation);
  window->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::barItemsInHiddenBars(*window), "");
  navigation->setNavigationBarHidden(true);
  window->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::barItemsInHiddenBars(*window),
            "title \"Change password\" lies in the hidden UINavigationBar {0, 20, 320, 44} hidden\n"
            "button \"Save\" lies in the hidden UINavigationBar {0, 20, 320, 44} hidden\n");
  // A title alone is seen as the back button of the screens pushed over it.
  screen->navigationItem()->setRightBarButtonItem(nullptr);
  EXPECT_EQ(ZuLayoutCheck::barItemsInHiddenBars(*window), "");
  screen->navigationItem()->setBackBarButtonItem(
      std::make_shared<UIBarButtonItem>("Back", UIBarButtonItemStyle::Plain));
  EXPECT_EQ(ZuLayoutCheck::barItemsInHiddenBars(*window),
            "title \"Change password\" lies in the hidden UINavigationBar {0, 20, 320, 44} hidden\n")
      << "its back item names the text the pushed screens show";
}

// The tab bar screen is itself the navigation controller's root, so its item is the one the hidden
// bar would show. It carries a title and a button, and the button rules out the excuse a lone
// title has.
TEST(ZuLayoutCheckTest, TheItemOfATabBarScreenIsSeenOnItsOtherTabs) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto tabs = std::make_shared<UITabBarController>();
  auto navigation = std::make_shared<UINavigationController>(tabs);
  window->setRootViewController(navigation);
  window->makeKeyAndVisible();
  tabs->navigationItem()->setTitle("More");
  tabs->navigationItem()->setRightBarButtonItem(
      std::make_shared<UIBarButtonItem>("Filter", UIBarButtonItemStyle::Plain));
  // With a single tab there is no other on which the item could be seen, so both lines come. A
  // second tab is enough to silence them, with the bar hidden just the same.
  for (const std::size_t count : {1, 2}) {
    SCOPED_TRACE(count);
    std::vector<std::shared_ptr<UIViewController>> screens;
    for (std::size_t i = 0; i < count; ++i) screens.push_back(std::make_shared<UIViewController>());
    tabs->setViewControllers(screens);
    // The last tab hides the bar while it shows.
    navigation->setNavigationBarHidden(true);
    window->layoutIfNeeded();
    EXPECT_EQ(ZuLayoutCheck::barItemsInHiddenBars(*window),
              count == 1 ? "title \"More\" lies in the hidden UINavigationBar {0, 20, 320, 44} hidden\n"
                           "button \"Filter\" lies in the hidden UINavigationBar {0, 20, 320, 44} hidden\n"
                         : "");
  }
}

// The two table entries differ in one point: "LoginButton" has another text, while "Delete" stands
// for itself, so showing that word is right whether or not it was looked up.
TEST(ZuLayoutCheckTest, AKeyOfTheStringsTableShownAsItStandsIsARawKey) {
  ZuTaskEnvironment env;
  ZuTestBundle bundle;
  bundle.setLocalizedString("LoginButton", "Sign in");
  bundle.setLocalizedString("Delete", "Delete");
  UIView root(CGRect{0, 0, 300, 100});
  root.addSubview(label({0, 0, 100, 12}, "LoginButton"));
  root.addSubview(label({0, 20, 100, 12}, "Sign in"));
  root.addSubview(label({0, 40, 100, 12}, "Delete"));        // its own text
  root.addSubview(label({0, 60, 100, 12}, "Unlisted"));      // not a key of the table
  auto button = std::make_shared<UIButton>(CGRect{0, 80, 100, 20});
  // The button is told by its own line and frame, not by that of the label inside it, and without
  // having been laid out here.
  button->setTitleForState("LoginButton", UIControlStateNormal);
  root.addSubview(button);
  EXPECT_EQ(ZuLayoutCheck::rawKeys(root),
            "UILabel {0, 0, 100, 12} \"LoginButton\" shows the raw key \"LoginButton\"\n"
            "UIButton {0, 80, 100, 20} shows the raw key \"LoginButton\"\n");
}

TEST(ZuLayoutCheckTest, ArtworkTheBundleLacksIsToldWhereverItIsNamed) {
  ZuTaskEnvironment env;
  auto catalog = std::make_shared<UIAssetCatalog>();
  // Ten by ten pixels of four bytes make the 400. The picture may be clear, since the check asks
  // whether the catalog knows the name and not what the artwork shows.
  catalog->setImageNamed("IconNoFile", UIImage(10, 10, Bytes(400)));
  UIAssetCatalog::setMainCatalog(catalog);
  UIView root(CGRect{0, 0, 100, 100});
  auto present = std::make_shared<UIImageView>(CGRect{0, 0, 10, 10});
  present->setImageNamed("IconNoFile");
  auto missing = std::make_shared<UIImageView>(CGRect{0, 20, 10, 10});
  missing->setImageNamed("IconArrow");
  auto unnamed = std::make_shared<UIImageView>(CGRect{0, 40, 10, 10});  // no image meant
  root.addSubview(present);
  root.addSubview(missing);
  root.addSubview(unnamed);
  EXPECT_EQ(ZuLayoutCheck::problems(root),
            "UIImageView {0, 20, 10, 10} names the artwork \"IconArrow\" the bundle lacks\n");
  // Setting an image by hand, even none, drops the name given before, so the view no longer claims
  // any artwork.
  missing->setImage(nullptr);
  EXPECT_EQ(ZuLayoutCheck::problems(root), "") << "an image set by hand names no artwork";

  // A bar button, a button and an emoji in a text name theirs too.
  auto shown = std::make_shared<UIButton>(CGRect{20, 0, 10, 10});
  shown->setImageNamedForState("IconNoFile", UIControlStateNormal, UIImageRenderingMode::AlwaysTemplate);
  root.addSubview(shown);
  // The item has no title, so its picture is all it could show. The expected line names the image
  // view inside the bar view, which has no size of its own here and appears at {20, 20, 0, 0}.
  auto item = std::make_shared<UIBarButtonItem>(std::optional<std::string>(), UIBarButtonItemStyle::Plain);
  item->setImageNamed("IconMenu");
  auto bar = item->barView();
  bar->setFrame({20, 20, 10, 10});
  root.addSubview(bar);
  auto text = std::make_shared<UITextView>(CGRect{20, 40, 60, 20});
  auto emoji = std::make_shared<NSTextAttachment>();
  emoji->setImageNamed("selwykicon_LS.png");
  // In the text an attachment is a single character, U+FFFC. Its three bytes in UTF-8 are what the
  // expected line shows between the quotes.
  text->setAttributedText(NSAttributedString::attributedStringWithAttachment(emoji));
  root.addSubview(text);
  EXPECT_EQ(ZuLayoutCheck::missingArtwork(root),
            "UIImageView {20, 20, 0, 0} names the artwork \"IconMenu\" the bundle lacks\n"
            "UITextView {20, 40, 60, 20} \"\xEF\xBF\xBC\" names the artwork \"selwykicon_LS.png\" the bundle lacks\n");
  // Neither the bar view nor the text is set again after this. The check must therefore see the
  // change through the item and the attachment they were made with.
  item->setImage(nullptr);
  emoji->setImage(nullptr);
  EXPECT_EQ(ZuLayoutCheck::missingArtwork(root), "");
}

// A table that hears its selections, for the chevron rule.
class ChevronTable : public UITableViewDataSource, public UITableViewDelegate {
 public:
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return 1; }
  // Makes a new cell on each call and reads takesTaps while doing so. A change to the flag shows
  // only in cells made later, so it has to come before the table reloads.
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
    cell->textLabel()->setText("Archive");
    cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    cell->setUserInteractionEnabled(takesTaps);
    return cell;
  }
  bool takesTaps = true;
};

// The first row has everything a tap needs, and each of the others takes one thing away, so every
// reason the check can give here is seen by itself.
TEST(ZuLayoutCheckTest, AChevronOnARowThatATapCannotSelect) {
  ZuTaskEnvironment env;
  // One object serves as data source and delegate for all the tables. The test holds it
  // throughout, so it outlives them however they refer to it.
  auto source = std::make_shared<ChevronTable>();
  struct Row {
    const char* name;
    std::function<void(UITableView&)> change;
    const char* why;
  };
  const Row rows[] = {
      {"a row that opens", [](UITableView&) {}, nullptr},
      {"no delegate", [](UITableView& table) { table.setDelegate({}); }, "lies in a table that no one follows"},
      {"no selection", [](UITableView& table) { table.setAllowsSelection(false); },
       "lies in a table that selects nothing"},
      {"a cell that takes no taps", [&](UITableView&) { source->takesTaps = false; }, "takes no taps"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The last row clears the flag on the shared source. Setting it back on every pass keeps the
    // rows independent of their order.
    source->takesTaps = true;
    UIView root(CGRect{0, 0, 320, 200});
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 320, 200});
    table->setDataSource(source);
    table->setDelegate(source);
    // The change must come after setDelegate, which would otherwise undo the row that removes the
    // delegate, and before reloadData, which asks for the cell that reads takesTaps.
    row.change(*table);
    root.addSubview(table);
    table->reloadData();
    root.layoutIfNeeded();
    const std::string told = ZuLayoutCheck::chevronsThatOpenNothing(root);
    // No reason given means that the chevron is in order and nothing may be told. The other rows
    // look for the reason within the line and leave the cell's frame at its start open.
    if (!row.why) {
      EXPECT_EQ(told, "");
    } else {
      EXPECT_NE(told.find(std::string("shows a chevron but ") + row.why), std::string::npos) << told;
    }
  }
}

TEST(ZuLayoutCheckTest, TheFocusedInputUnderTheKeyboard) {
  ZuTaskEnvironment env;
  // The window takes the screen's own size, because the keyboard rises from the bottom of the
  // screen and the low field is placed 60 points above that edge.
  const CGRect screen = UIScreen::mainScreen()->bounds();
  auto window = std::make_shared<UIWindow>(screen);
  auto root = std::make_shared<UIViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  auto high = std::make_shared<UITextField>(CGRect{10, 40, 200, 30});
  auto low = std::make_shared<UITextField>(CGRect{10, screen.height() - 60, 200, 30});
  root->view()->addSubview(high);
  root->view()->addSubview(low);
  window->layoutIfNeeded();
  ASSERT_TRUE(high->becomeFirstResponder());
  EXPECT_EQ(ZuLayoutCheck::focusUnderTheKeyboard(*window), "");
  // The focus moves straight from the high field to the low one while the keyboard stays up. The
  // message is searched for and not compared whole, as the field's frame in it depends on the
  // screen's height.
  ASSERT_TRUE(low->becomeFirstResponder());
  EXPECT_NE(ZuLayoutCheck::problems(*window).find("has the focus but lies under the keyboard"), std::string::npos);
  low->resignFirstResponder();
  EXPECT_EQ(ZuLayoutCheck::focusUnderTheKeyboard(*window), "") << "the keyboard is down";
}

// All colours here are the design's own, so lowContrastTexts tells them and problems() does not.
// The default black on white shows that a readable text is passed over.
TEST(ZuLayoutCheckTest, TextsFaintOnTheirBackgroundAreToldWithTheirColours) {
  UIView root(CGRect{0, 0, 300, 100});
  auto faint = label({0, 0, 100, 12}, "faint");
  faint->setTextColor(UIColor::colorFromHex("c7c7cd"));
  root.addSubview(faint);
  root.addSubview(label({0, 20, 100, 12}, "black"));  // the default colour on white
  auto dark = std::make_shared<UIView>(CGRect{0, 40, 300, 40});
  dark->setBackgroundColor(UIColor::colorFromHex("1d5c8c"));
  auto white = label({0, 0, 100, 12}, "white");
  white->setTextColor(UIColor::whiteColor());
  auto grey = label({0, 20, 100, 12}, "grey");
  // This grey is nearly as dark as the blue beneath it, about 1.05:1. The message gives the
  // label's place in the root, 40 + 20 = 60, and the blue of the view that holds it rather than
  // the root's white.
  grey->setTextColor(UIColor::colorFromHex("555555"));
  dark->addSubview(white);
  dark->addSubview(grey);
  root.addSubview(dark);
  EXPECT_EQ(ZuLayoutCheck::lowContrastTexts(root),
            "UILabel {0, 0, 100, 12} \"faint\" has a contrast of 1.6:1 (#c7c7cd on #ffffff)\n"
            "UILabel {0, 60, 100, 12} \"grey\" has a contrast of 1.0:1 (#555555 on #1d5c8c)\n");
  EXPECT_EQ(ZuLayoutCheck::problems(root), "") << "told apart from the faults";
}

// Buttons' icons in colours the bundle picks: a configured tint, a
// configured colour beneath. What the design fixes, and photos, are not told.
TEST(ZuLayoutCheckTest, ButtonIconsFaintInTheBundlesColoursAreTold) {
  ZuTaskEnvironment env;
  // A picture whose left half is clear, its right half in the colour.
  auto icon = [](const char* hex, bool clear = true) {
    const auto color = UIColor::colorFromHex(hex);
    Bytes rgba;
    for (int i = 0; i < 8; ++i) {
      // The colour's parts are fractions of one. Rounding brings back the exact byte, where
      // cutting could turn 90 into 89 and change the colour named in the expected line.
      const std::uint8_t pixel[] = {static_cast<std::uint8_t>(std::lround(color->red() * 255)),
                                    static_cast<std::uint8_t>(std::lround(color->green() * 255)),
                                    static_cast<std::uint8_t>(std::lround(color->blue() * 255)),
                                    static_cast<std::uint8_t>(clear && i % 4 < 2 ? 0 : 255)};
      rgba.insert(rgba.end(), std::begin(pixel), std::end(pixel));
    }
    return std::make_shared<UIImage>(4, 2, std::move(rgba));
  };
  struct Case {
    const char* name;
    std::shared_ptr<UIImage> image;
    std::shared_ptr<UIColor> tint;  // makes the picture a template
    std::shared_ptr<UIColor> beneath;
    const char* told;
  };
  // The first two cases use the same picture on the same green: as a template it is drawn in the
  // tint, so the grey no longer matters. In the last, the picture has the very colour that lies
  // beneath it and passes just because it has no clear part.
  const Case cases[] = {
      {"a grey icon on the bundle's green bar", icon("5a5a5a"), nullptr, UIColor::configuredColorFromHex("2d7f47"),
       "1.3:1 (#5a5a5a on #2d7f47)"},
      {"the same icon in the bar's white tint", icon("5a5a5a"), UIColor::configuredColorFromHex("ffffff"),
       UIColor::configuredColorFromHex("2d7f47"), nullptr},
      {"a black gear on the bundle's dark green", icon("000000"), nullptr, UIColor::configuredColorFromHex("1b5e20"),
       "2.6:1 (#000000 on #1b5e20)"},
      {"a configured white tint on a white card", icon("000000"), UIColor::configuredColorFromHex("ffffff"),
       UIColor::whiteColor(), "1.0:1 (#ffffff on #ffffff)"},
      {"a grey the design fixes on its white", icon("c7c7cd"), nullptr, UIColor::whiteColor(), nullptr},
      {"a photo, all opaque", icon("5a5a5a", false), nullptr, UIColor::configuredColorFromHex("5a5a5a"), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UIView root(CGRect{0, 0, 100, 100});
    root.setBackgroundColor(c.beneath);
    // The picture keeps its size of 4 by 2 and is centred in 40 by 20, so it lies at 10 + 18 = 28
    // and 10 + 9 = 19, the frame in the expected line.
    auto button = std::make_shared<UIButton>(CGRect{10, 10, 40, 20});
    button->setImageForState(c.tint ? c.image->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate) : c.image,
                             UIControlStateNormal);
    button->setTintColor(c.tint);
    button->layoutIfNeeded();
    root.addSubview(button);
    // The attributes are taken from the button's real image view, so the expected text follows how
    // a picture is described and pins only the frame and the contrast.
    const std::string told = c.told ? "UIImageView {28, 19, 4, 2}" + button->imageView()->debugAttributes() +
                                          " has a contrast of " + c.told + "\n"
                                    : "";
    EXPECT_EQ(ZuLayoutCheck::faintConfiguredIcons(root), told);
    EXPECT_EQ(ZuLayoutCheck::problems(root), told);
  }
  // The same grey picture by itself, not on a button, is no icon to judge.
  UIView root(CGRect{0, 0, 100, 100});
  root.setBackgroundColor(UIColor::configuredColorFromHex("2d7f47"));
  auto picture = std::make_shared<UIImageView>(icon("5a5a5a"));
  root.addSubview(picture);
  EXPECT_EQ(ZuLayoutCheck::faintConfiguredIcons(root), "");
}

// Walks one window through both clock styles and several backgrounds. The style belongs to the
// shared application and not to the window, so the test has to set it again before each part that
// needs the other one.
TEST(ZuLayoutCheckTest, TheStatusBarsLightClockOverALightScreen) {
  ZuTaskEnvironment env;
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto root = std::make_shared<UIViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  root->view()->setBackgroundColor(UIColor::whiteColor());
  auto application = UIApplication::sharedApplication();
  // Only the bundle picks the light style.
  application->setStatusBarStyle(UIStatusBarStyle::LightContent);
  const std::string lightOverWhite = "the status bar's light clock has a contrast of 1.0:1 (#ffffff on #ffffff)\n";
  EXPECT_EQ(ZuLayoutCheck::statusBarOverItsScreen(*window), lightOverWhite);
  // White on white are both colours of the design, and problems() still tells them, because the
  // light style itself counts as the bundle's choice.
  EXPECT_EQ(ZuLayoutCheck::problems(*window), lightOverWhite);
  // A bar in the demo bundle's blue reaches up behind it.
  auto navigation = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
  // The bar starts at 20, below the clock, so the result depends on its colour being carried up
  // behind the status bar. The light clock then has about 7:1 and passes.
  navigation->navigationBar()->setBarTintColor(UIColor::configuredColorFromHex("1d5c8c"));
  window->setRootViewController(navigation);
  window->layoutIfNeeded();
  EXPECT_EQ(ZuLayoutCheck::statusBarOverItsScreen(*window), "");
  application->setStatusBarStyle(UIStatusBarStyle::Default);
  // Black on this blue comes to about 2.96:1, which the message cuts to 2.9.
  const std::string darkOverBlue = "the status bar's dark clock has a contrast of 2.9:1 (#000000 on #1d5c8c)\n";
  EXPECT_EQ(ZuLayoutCheck::statusBarOverItsScreen(*window), darkOverBlue);
  EXPECT_EQ(ZuLayoutCheck::problems(*window), darkOverBlue) << "the bundle's blue beneath it";
  // The same blue without the mark of the bundle. The dark style is no choice of the bundle
  // either, so nothing configured is left in the pair and problems() drops it.
  navigation->navigationBar()->setBarTintColor(UIColor::colorFromHex("1d5c8c"));
  EXPECT_EQ(ZuLayoutCheck::problems(*window), "") << "a blue the design fixes";
  window->setRootViewController(root);
  EXPECT_EQ(ZuLayoutCheck::lowContrastTexts(*window), "") << "the dark clock over the light screen";
}

// The checks for faint texts and icons rest on this mark, so it has to come with the colour on
// every way of reading it. The catalog is handed a plain colour, and reading it back by name is
// what makes it configured.
TEST(ZuLayoutCheckTest, TheBundlesColoursAreConfiguredWhereverTheyAreRead) {
  ZuTaskEnvironment env;
  auto catalog = std::make_shared<UIAssetCatalog>();
  catalog->setColorNamed("KemDividerColor", UIColor::colorFromHex("c7c7cd"));
  UIAssetCatalog::setMainCatalog(catalog);
  EXPECT_TRUE(UIColor::colorNamed("KemDividerColor")->isConfigured());
  // A colour made from a configured one must stay configured, or a faded text in the bundle's
  // colour would pass as the design's own.
  EXPECT_TRUE(UIColor::colorNamed("KemDividerColor")->colorWithAlphaComponent(0.5)->isConfigured());
  EXPECT_TRUE(UIColor::colorNamed("KemDividerColor")->isEqual(*UIColor::colorFromHex("c7c7cd")))
      << "the origin is no part of the colour";
  // The same hex value written in code carries no mark, so the origin decides and not the value.
  EXPECT_FALSE(UIColor::colorFromHex("c7c7cd")->isConfigured());
  EXPECT_FALSE(UIColor::whiteColor()->isConfigured());
}

}  // namespace
