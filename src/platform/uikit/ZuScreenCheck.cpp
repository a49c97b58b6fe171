/*
 * Walks the view tree of a window and reports, as text, what should not be on a screen. The checks
 * share ZuViewWalk, whose callback answers whether to go on into a view's subviews, and they turn
 * away from views with an empty visible rectangle. rawKeys and libraryTexts get their texts from
 * walkTexts and differ in the test they put to each; emptyPages and keyboardsWithoutField walk the
 * window themselves and stop looking at the first view that settles the matter.
 */
#include "platform/uikit/ZuScreenCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <regex>

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "platform/uikit/internal/ZuViewWalk.h"

namespace {

// The clock's strip at the top of a window.
constexpr CGFloat kStatusBarHeight = 20;

// emptyPages passes over these with all they contain, so that a bar's title or buttons do not
// count as content of the page.
bool isBarAcrossThePage(const UIView& view) {
  return dynamic_cast<const UINavigationBar*>(&view) || dynamic_cast<const UITabBar*>(&view) ||
         dynamic_cast<const UISegmentedControl*>(&view);
}

// What a person reads or touches, of the view itself.
bool showsContent(const UIView& view) {
  // An empty label or an image view without an image is no content, but a control counts even when
  // blank, as an empty text field can still be typed in.
  if (auto label = dynamic_cast<const UILabel*>(&view)) return !label->text().empty();
  if (auto image = dynamic_cast<const UIImageView*>(&view)) return image->image() != nullptr;
  if (auto textView = dynamic_cast<const UITextView*>(&view)) return textView->isEditable() || !textView->text().empty();
  return dynamic_cast<const UIControl*>(&view) != nullptr;
}

std::string describeFound(const UIView& view, CGRect rect) {
  return ZuUIDriver::typeName(view) + " " + NSStringFromCGRect(rect);
}

// Each text a person reads on the root, with its view and place: a button's
// title with the button.
template <class Visit>
void walkTexts(const UIView& root, Visit visit) {
  ZuViewWalk::walk(root, [&](const ZuViewWalk::Step& step) {
    if (step.visible.isEmpty()) return false;
    // The button has already been visited with its title, so its direct subviews are not visited
    // themselves; otherwise the title label would report the same text again.
    if (dynamic_cast<const UIButton*>(step.view.superview().get())) return true;
    if (auto text = ZuUIDriver::textOfView(step.view); text && !text->empty()) visit(step, *text);
    return true;
  });
}

// The wording of libraries, parsers and exceptions, never a person's.
const std::array<std::regex, 6>& libraryWordings() {
  // Built once, on first use. The patterns are searched for anywhere in a text and mind capitals,
  // so each needs enough context to spare ordinary sentences: the last one wants a second capital
  // before the colon, which "Note: " lacks.
  static const std::array<std::regex, 6> wordings{
      std::regex("can ?not be (nil|null)( or empty)?"),
      std::regex("Attribute '[^']*'"),
      std::regex("(Premature end of data|Opening and ending tag mismatch|Start tag expected|"
                 "Extra content at the end of the document|Document is empty|parser error)"),
      std::regex("\\bin tag \\w+ line \\d+"),
      std::regex("(std::|basic_string|what\\(\\)|[A-Za-z]+Exception\\b|nlohmann|json\\.exception)"),
      // An exception's name opening its reason: "CommunicationError: ...".
      std::regex("(^|\\s)[A-Z][a-z]+([A-Z][a-z0-9]*)+: ")};
  return wordings;
}

}  // namespace

bool ZuScreenCheck::isCamelCaseWord(const std::string& text) {
  if (text.size() < 2 || !std::isupper(static_cast<unsigned char>(text[0]))) return false;
  bool small = false;
  bool capitalAfterSmall = false;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) return false;
    if (std::islower(u)) small = true;
    // Only a capital that follows some small letter counts: "DocumentArchived" passes at its
    // second capital, while "News" has no second one and "NEWS" no small letter.
    if (std::isupper(u) && small) capitalAfterSmall = true;
  }
  return capitalAfterSmall;
}

std::string ZuScreenCheck::emptyPages(const UIWindow& window) {
  const CGRect bounds = window.bounds();
  // The bottom of the bars across the top: below it lies the page.
  CGFloat barsBottom = kStatusBarHeight;
  ZuViewWalk::walk(window, [&](const ZuViewWalk::Step& step) {
    if (step.visible.isEmpty()) return false;
    if (isBarAcrossThePage(step.view)) {
      // Only a bar that starts in the top third moves the limit, above y 160 in a window 480 high.
      // A tab bar at the foot would otherwise push the limit down to the window's edge and make a
      // filled page look empty.
      if (step.visible.minY() < bounds.height() / 3) barsBottom = std::max(barsBottom, step.visible.maxY());
      return false;
    }
    return true;
  });
  bool found = false;
  ZuViewWalk::walk(window, [&](const ZuViewWalk::Step& step) {
    if (found || step.visible.isEmpty() || isBarAcrossThePage(step.view)) return false;
    // The lower edge decides, so a view that begins behind the bars but reaches more than a point
    // below them counts. Content outside the window's bounds does not.
    if (showsContent(step.view) && step.visible.maxY() > barsBottom + 1 &&
        CGRectIntersectsRect(step.visible, bounds)) {
      found = true;
    }
    return !found;
  });
  if (found) return "";
  return "nothing to read or tap below the bars (below y " + std::to_string(static_cast<int>(barsBottom)) + ")\n";
}

std::string ZuScreenCheck::rawKeys(const UIView& root) {
  std::string out = ZuLayoutCheck::rawKeys(root);
  auto bundle = NSBundle::mainBundle();
  walkTexts(root, [&](const ZuViewWalk::Step& step, const std::string& text) {
    // A key the table lacks answers the value given for it.
    const std::string lacking = "\x01";
    // The shape alone is not enough, as a name such as "YouTube" has it too. Asking with a marker
    // instead of the key itself tells an entry whose text equals its key from one that is absent.
    if (!isCamelCaseWord(text) || bundle->localizedStringForKeyValueTable(text, lacking, std::nullopt) != lacking) {
      return;
    }
    out += describeFound(step.view, step.rect) + " shows \"" + text + "\", shaped like a key the strings table lacks\n";
  });
  return out;
}

std::string ZuScreenCheck::libraryTexts(const UIView& root) {
  std::string out;
  walkTexts(root, [&](const ZuViewWalk::Step& step, const std::string& text) {
    const auto& wordings = libraryWordings();
    // One match is enough, so a text that fits several patterns still gives a single line.
    if (std::any_of(wordings.begin(), wordings.end(),
                    [&](const std::regex& wording) { return std::regex_search(text, wording); })) {
      out += describeFound(step.view, step.rect) + " shows a library's text \"" + text + "\"\n";
    }
  });
  return out;
}

std::string ZuScreenCheck::keyboardsWithoutField(const UIWindow& window) {
  if (!window.isKeyboardShown()) return "";
  // A first responder that is not a view becomes null here, and the finding then leaves out where
  // the focus is.
  auto focused = std::dynamic_pointer_cast<UIView>(window.firstResponder());
  bool shown = false;
  if (focused) {
    ZuViewWalk::walk(window, [&](const ZuViewWalk::Step& step) {
      if (step.visible.isEmpty() || shown) return false;
      auto textView = dynamic_cast<const UITextView*>(&step.view);
      // The focused view has to be met in the walk itself: one that is hidden, or no longer in
      // this window, is not reached and so does not excuse the keyboard.
      if (&step.view == focused.get() &&
          (dynamic_cast<const UITextField*>(&step.view) || (textView && textView->isEditable()))) {
        shown = true;
      }
      return !shown;
    });
  }
  if (shown) return "";
  return std::string("the keyboard is up with no text input on screen that has the focus") +
         (focused ? " (the focus is on " + ZuUIDriver::typeName(*focused) + ", not shown)" : "") + "\n";
}
