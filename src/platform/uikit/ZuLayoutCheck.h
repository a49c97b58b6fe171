#pragma once
// ZuLayoutCheck: the layout rules a screen must keep, checked over what a
// person sees (the same walk the renderer draws). Each check answers its
// problems one line each, empty when there are none, so a test reads:
//
//   window->layoutIfNeeded();
//   EXPECT_EQ(ZuLayoutCheck::problems(*window), "");
//
// Content here is what a person reads or touches: a label with text, a view
// with an image, a control, a text view, a running spinner, and a view
// holding any of them. Plain views without content (backgrounds, spacers)
// may overlap anything.
//
// - overlappingSiblings: two content siblings whose rectangles share area
//   (a navigation bar is left to viewsUnderBars; a sibling drawn later that
//   paints all of the root, such as an alert's translucent layer or a
//   popup's dimming blur, dims or hides what lies beneath on purpose, and so
//   does an opaque screen pushed over another in its very frame; a view
//   showing nothing but a picture over the whole root is a backdrop; an
//   opaque banner dropped in front of a window's screen across its top edge
//   hides the top of it on purpose;
//   a text view counts by its lines' letters, a label beside content other
//   than a label by its letters; a picture, or an opaque view holding only
//   tap areas as a video's picture, drawn first in its container from the
//   container's corner or across its width right below the status bar is
//   the background of what lies over it; pictures of one frame in a
//   container of pictures only are the layers of one picture; a view
//   smaller than a picture or a segment, drawn after it over one of its
//   corners, is its badge; a view drawn later lies over an earlier one by
//   design when it floats over content, such as a floating button, when a
//   blur fills its whole bounds before its content, as a card's, or when
//   it shows opaque cards over no more than the earlier one's plain
//   background).
//
// A sliding container's top screen slid aside to uncover its drawer is
// left out of the overlap, cut, outside and under-bar checks: the person
// sees only its edge.
// - cutTexts: a label whose text does not fit its bounds (left out,
//   shortened with an ellipsis, or lines taller than the label; a bar's
//   title and a one-line label set to shorten its text with an ellipsis
//   are shortened on purpose), and content that a clipping superview cuts (a scroll view's edges do not
//   count: content scrolled partly out of view is not cut).
// - viewsOutsideRoot: content reaching outside the root view, beyond what
//   scroll views around it hide.
// - viewsUnderBars: content outside a bar that lies under the status bar
//   (the top kStatusBarHeight points of a window) or under a shown
//   navigation bar, which reaches up behind the status bar; content drawn
//   after a navigation bar lies in front of it.
// - viewsTallerThanTheScreen: a view holding content whose bottom lies below
//   the root's (a viewer or cover made for a taller screen), beyond what
//   scroll views around it hide; the outermost such view only. Content
//   that ends at the root's bottom edge leaves only empty space below it,
//   and a view wholly off the screen (parked below it until wanted) is not
//   cut.
// - barItemsInHiddenBars: a title or a bar button that a screen puts in a
//   navigation bar that is hidden, so that a person never sees or taps it.
//   A title alone is still seen, as the back button of the screens pushed
//   over it (unless its back item names its own text), and a tab bar
//   screen's item is seen on its other tabs.
// - rawKeys: a text that is a key of the main bundle's strings table with
//   another text there: the code showed the key instead of looking it up.
// - transparentScreensOverOthers: a view holding content that covers the
//   whole screen (below the status bar of a window) with nothing in it
//   painting that area, over content drawn before it (outside bars), so
//   that the screen beneath shows through; the outermost such view only.
//   A dimming layer or blur paints, if faintly, and is no fault.
// - missingArtwork: an image view, a button's or a bar button's image, or an
//   emoji in a text view that names artwork the bundle lacks, so that it
//   shows nothing where the screen means an image.
// - textsOverTexts: text drawn where other text was drawn before it, with
//   nothing opaque painted between them (a header standing out of its strip
//   over a form's labels), however far apart the two views lie in the tree.
//   Each text counts by the box its lines fill, not its view's bounds.
// - viewsCutByTheirScrollArea: content in a scroll view that reaches past
//   the scroll view's content size (at least its bounds), so that no
//   scrolling ever shows it whole; a scroll view whose content size was
//   never set only clips, and a swiped row's content slid aside is left out.
// - chevronsThatOpenNothing: a table row showing a disclosure chevron that
//   a tap cannot select: the cell takes no taps, or its table selects
//   nothing or has no delegate to hear the selection.
// - textsUnderAccessories: text of a table row whose letters reach where the
//   row's accessory is: what its accessory view shows, or the standard
//   chevron, checkmark or detail button drawn in the accessory's slot. The
//   accessory's own texts and a swiped row's content are left out.
// - focusUnderTheKeyboard: the input that has a window's focus lies under
//   the keyboard while the keyboard is up, so a person types where they
//   cannot see.
// - imagesWithoutArea: an image view that holds an image but has no area
//   (no width or no height), so that the picture never shows: a button's
//   image squeezed out by its insets.
// - contentAtNoWidth: a view without content of its own that holds content
//   yet lies at no width, though it has height, inside a superview that has
//   room: a document laid out at the width of a container not yet laid out.
//   The outermost such view only.
//
// - faintConfiguredTexts: of lowContrastTexts below, the texts and the
//   clock where the bundle configured a colour involved (UIColor::
//   isConfigured: the text's, or one that shows beneath it; the clock's
//   light style is the bundle's choice too), which the bundle can change;
//   small text there, below 18 points or 14 points bold, below 4.5:1.
// - faintConfiguredIcons: a button's icon (a picture with clear parts, a
//   bar button's too) whose colour has a contrast below 3:1 with what lies
//   beneath its middle, where the bundle picked a colour involved: the
//   tint of a template, or a colour beneath it. A photo, and an icon over a
//   picture or a blur, are not judged.
//
// Told apart from problems(), as the colours the design fixes stay as they
// are; a script's picture prints them apart from the problems:
// - lowContrastTexts: text whose colour has a contrast below 3:1 with what
//   lies beneath the middle of its lines, composed back to front from what
//   the views drawn before it paint there (bars reach up behind the status
//   bar; a translucent colour or text blends in), with both colours; text
//   over a picture or a blur is not judged, nor a field's placeholder (the
//   platform's own grey) or the text of a control that is off. Then
//   statusBarOverItsScreen.
// - statusBarOverItsScreen: the status bar's clock (white in the light
//   style, else black) has a contrast below 3:1 with what the screen paints
//   under its middle, as the light style left over a light screen.

#include <string>

#include "platform/uikit/UIView.h"

class ZuLayoutCheck {
 public:
  // Every check's problems above, in their order, up to the faint texts and
  // icons in configured colours.
  static std::string problems(const UIView& root);

  static std::string overlappingSiblings(const UIView& root);
  static std::string cutTexts(const UIView& root);
  static std::string viewsOutsideRoot(const UIView& root);
  static std::string viewsUnderBars(const UIView& root);
  static std::string viewsTallerThanTheScreen(const UIView& root);
  static std::string barItemsInHiddenBars(const UIView& root);
  static std::string rawKeys(const UIView& root);
  static std::string transparentScreensOverOthers(const UIView& root);
  static std::string missingArtwork(const UIView& root);
  static std::string textsOverTexts(const UIView& root);
  static std::string viewsCutByTheirScrollArea(const UIView& root);
  static std::string chevronsThatOpenNothing(const UIView& root);
  static std::string textsUnderAccessories(const UIView& root);
  static std::string focusUnderTheKeyboard(const UIView& root);
  static std::string imagesWithoutArea(const UIView& root);
  static std::string contentAtNoWidth(const UIView& root);
  static std::string faintConfiguredTexts(const UIView& root);
  static std::string faintConfiguredIcons(const UIView& root);
  static std::string statusBarOverItsScreen(const UIView& root);
  static std::string lowContrastTexts(const UIView& root);
};
