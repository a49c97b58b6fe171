/*
 * Plays a script of a person's actions against the running app, one line at a time on the main run
 * loop, and writes what the screen shows after them. Lines wait in a queue; runNext takes them
 * until one starts a step, perform carries it out mostly through ZuUIDriver, settleThenPrint polls
 * until the app is quiet and prints, and stepDone lets the next line start. The flag stepping_ is
 * set from the moment a step is posted until it is done, so two steps do not overlap. Posted tasks
 * hold the script weakly and do nothing once it is gone. A failed line is reported and remembered
 * for the final callback, but the script goes on.
 */
#include "platform/uikit/ZuUIScript.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuHttpClient.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDatePicker.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuScreenSurvey.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

// Waiting is done by posting a new look after this time and not by blocking, as the app's own
// tasks need the same loop to run.
constexpr auto kPollInterval = std::chrono::milliseconds(50);
// Just under a second, so that a timer repeating every second (the idle
// time-out's) lets the app settle between its runs.
constexpr auto kQuietTime = std::chrono::milliseconds(900);

// The date a "pick" line names, read as the picker shows dates (UTC):
// "2026-03-01 10:30", "2026-03-01" (the time kept) or "10:30" (the day
// kept); nothing for any other text.
std::optional<std::chrono::system_clock::time_point> scriptPickedDate(const std::string& text,
                                                                      std::chrono::system_clock::time_point shown) {
  using namespace std::chrono;
  // Rounds down, also for dates before 1970, so the time of day left over is never negative.
  const auto shownDay = floor<days>(shown);
  const auto shownTime = shown - shownDay;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  // Catches a character left over after the date: it raises sscanf's count by one, so "10:30x"
  // counts 3 instead of 2 and is refused.
  char end = 0;
  auto dayOf = [&]() -> std::optional<sys_days> {
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // sscanf reads any digits, so a day such as 2026-02-30 gets this far and is refused here.
    if (!date.ok()) return std::nullopt;
    return sys_days(date);
  };
  auto timeOfDay = [&]() -> std::optional<system_clock::duration> {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return hours(hour) + minutes(minute);
  };
  std::optional<sys_days> date;
  std::optional<system_clock::duration> time;
  // The longest form is tried first. "2026-03-01" stops here at a count of 3 and matches the next
  // form; "10:30" stops at 1 and matches the last. Values left by a failed try do no harm, as each
  // form reads again every number it uses.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &year, &month, &day, &hour, &minute, &end) == 5) {
    date = dayOf();
    time = timeOfDay();
  } else if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) == 3) {
    date = dayOf();
    time = shownTime;
  } else if (std::sscanf(text.c_str(), "%2d:%2d%c", &hour, &minute, &end) == 2) {
    date = shownDay;
    time = timeOfDay();
  }
  // Covers both a text of no known form and one whose day or time is out of range.
  if (!date || !time) return std::nullopt;
  return *date + *time;
}

// A line cut into words and quoted texts; nothing when a quote is left open.
struct Token {
  // The characters without the quotes and with the escapes already replaced. Whether there were
  // quotes is kept apart, so a title "quit" is not taken for the action.
  std::string text;
  bool quoted = false;
};

// Cuts at white space and at quotes, so tap"Save" gives the same two tokens as tap "Save". An
// empty pair of quotes still gives a token, with an empty text; a blank line gives an empty list.
std::optional<std::vector<Token>> tokenize(const std::string& line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    Token token;
    if (line[i] == '"') {
      token.quoted = true;
      bool closed = false;
      for (++i; i < line.size(); ++i) {
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        // A backslash and n make a line break; before any other character the backslash is
        // dropped, which is how a quote gets into a text.
        if (line[i] == '\\' && i + 1 < line.size()) {
          ++i;
          token.text += line[i] == 'n' ? '\n' : line[i];
        } else {
          token.text += line[i];
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '"') {
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// "2s", "1.5s" or "500ms"; nothing otherwise.
std::optional<ZuDuration> duration(const std::string& text) {
  // Both units end in "s", so "ms" is looked for first: "500ms" must lose two characters to leave
  // "500", as "500m" would be refused.
  const bool millis = text.ends_with("ms");
  if (!millis && !text.ends_with("s")) return std::nullopt;
  const std::string number = text.substr(0, text.size() - (millis ? 2 : 1));
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Written so that NaN, which from_chars reads from "nan", fails the range too.
  if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
      !(value >= 0 && value <= 24 * 3600 * (millis ? 1000 : 1))) {
    return std::nullopt;
  }
  // "500ms" becomes 0.5 seconds. The limit checked above is one day in either unit.
  return ZuClock::seconds(millis ? value / 1000 : value);
}

// A count from 1; nothing otherwise.
std::optional<std::int64_t> ordinal(const std::string& text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "3x" stops before its end, an empty text reads as an error,
  // and "0" is below the first count.
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// How much of a scroll view's height one "scroll" line moves it.
constexpr CGFloat kScrollShare = 0.8f;

// The scroll view a person's drag moves, one that can still move down (or
// up): the innermost under a finger at the middle of the screen, as what is
// in front there (an open side menu, not the screen slid aside) takes the
// drag; when nothing there scrolls, the frontmost one shown.
std::shared_ptr<UIScrollView> frontmostScrollViewThatMoves(bool down) {
  auto moves = [down](const UIView& view) {
    auto scrollView = dynamic_cast<const UIScrollView*>(&view);
    if (!scrollView || !scrollView->isScrollEnabled()) return false;
    const CGFloat offset = scrollView->contentOffset().y;
    // The largest offset the content can have: 1320 points of content without an inset in a view
    // 480 high give 840. A view already there no longer moves down, and content shorter than the
    // view does not either.
    const CGFloat bottom = scrollView->contentSize().height + scrollView->contentInsetBottom() - scrollView->height();
    return down ? offset < bottom : offset > -scrollView->contentInsetTop();
  };
  if (auto window = UIApplication::sharedApplication()->keyWindow()) {
    const CGRect bounds = window->bounds();
    // Climbs from the touched view through its superviews, so an inner list that has reached its
    // end is passed over for an outer one that can still move.
    for (auto view = ZuUIDriver::touchedView(window, {bounds.midX(), bounds.midY()}); view; view = view->superview()) {
      if (moves(*view)) return std::static_pointer_cast<UIScrollView>(view);
    }
  }
  std::shared_ptr<UIScrollView> frontmost;
  // The function answers false for every view, so the search runs through all that is shown.
  // Look-ups go from back to front, so the last view kept is the frontmost.
  ZuUIDriver::findView([&](const UIView& view) {
    if (moves(view)) frontmost = std::static_pointer_cast<UIScrollView>(std::const_pointer_cast<UIView>(view.shared_from_this()));
    return false;
  });
  return frontmost;
}

// A quoted text never counts as a word of the script's language, whatever it says.
bool isWord(const Token& token, const char* word) { return !token.quoted && token.text == word; }

// A point written "x,y", in points; nothing otherwise.
std::optional<CGPoint> scriptPoint(const Token& token) {
  const auto comma = token.text.find(',');
  if (token.quoted || comma == std::string::npos) return std::nullopt;
  double x = 0, y = 0;
  const char* text = token.text.data();
  const char* end = text + token.text.size();
  auto [xEnd, xError] = std::from_chars(text, text + comma, x);
  auto [yEnd, yError] = std::from_chars(text + comma + 1, end, y);
  // Both numbers must fill their side of the comma, so "20,30,40" is refused. "20, 30" fails too,
  // as the space cuts it into two tokens and the first has no y.
  if (xError != std::errc() || yError != std::errc() || xEnd != text + comma || yEnd != end) return std::nullopt;
  return CGPoint{x, y};
}

// The app is still at work: a reply or background work is under way, or a
// task falls due soon.
bool isBusy(const NSRunLoop& loop) {
  auto client = ZuEnvironment::current()->httpClient.get();
  if (client && client->transferCount() > 0) return true;
  if (!loop.isBackgroundQueueIdle()) return true;
  // A timer of one second is due 1000 ms ahead just after it ran, beyond the 900 ms, so a look
  // within the next 100 ms finds the app quiet; looks 50 ms apart fit into that gap.
  // settleThenPrint asks before it posts its next look, which would itself count as a task due
  // soon.
  auto next = loop.nextTaskTime();
  return next && *next <= loop.now() + kQuietTime;
}

}  // namespace

// Takes the stepping_ flag like any step, so lines added meanwhile wait until the first screen is
// printed. Does nothing when a step is already under way.
void ZuUIScript::printFirstScreen() {
  if (stepping_ || finished_) return;
  stepping_ = true;
  std::weak_ptr<ZuUIScript> weak = weak_from_this();
  NSRunLoop::mainRunLoop()->postTask([weak] {
    if (auto self = weak.lock()) self->settleThenPrint(NSRunLoop::mainRunLoop()->now());
  });
}

// Lines added during a step only join the queue, and stepDone gets to them later. Once the script
// has finished they are dropped.
void ZuUIScript::addLine(std::string line) {
  if (finished_) return;
  lines_.push_back(std::move(line));
  scheduleNext();
}

// Only the first call counts. The lines still queued run before the end, and the problem is
// reported after them.
void ZuUIScript::endInput(std::optional<std::string> problem) {
  if (inputEnded_) return;
  inputEnded_ = true;
  inputProblem_ = std::move(problem);
  scheduleNext();
}

// Sets the flag when it posts, not when the task runs, so several lines added in a row post one
// task. Posting also keeps a line added from inside a callback from running within that callback.
void ZuUIScript::scheduleNext() {
  if (stepping_ || finished_) return;
  stepping_ = true;
  std::weak_ptr<ZuUIScript> weak = weak_from_this();
  NSRunLoop::mainRunLoop()->postTask([weak] {
    if (auto self = weak.lock()) self->runNext();
  });
}

void ZuUIScript::runNext() {
  while (!lines_.empty()) {
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    // Blank lines and comments count too, so the number in an error is the line's place in the
    // input.
    ++lineNumber_;
    // The carriage return is trimmed as well, for lines that end in "\r\n".
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const auto last = line.find_last_not_of(" \t\r");
    line = line.substr(first, last - first + 1);
    out_ << "> " << line << "\n";
    // A line that fails starts no step, so the loop goes straight on to the next one without
    // printing the screen.
    if (auto problem = perform(line)) {
      fail(*problem);
      continue;
    }
    // Leaves stepping_ set: the step that perform started ends later, in stepDone, which clears
    // it.
    return;
  }
  // Cleared before the callback asks for more, as a line added from there could not schedule
  // itself while the flag is set.
  stepping_ = false;
  if (!inputEnded_) {
    if (onNeedsLine_) onNeedsLine_();
    return;
  }
  if (inputProblem_) {
    ++lineNumber_;
    fail(*std::exchange(inputProblem_, std::nullopt));
  }
  finish();
}

// Answers the problem when the line cannot be carried out. Nothing means a step has started that
// will reach stepDone, or that the script has finished, so every path without a problem must lead
// to one of the two. The line must hold at least one token, which runNext ensures by skipping
// blank lines.
std::optional<std::string> ZuUIScript::perform(const std::string& line) {
  auto tokens = tokenize(line);
  if (!tokens) return "a quote is not closed";
  const auto& t = *tokens;
  auto loop = NSRunLoop::mainRunLoop();
  const auto now = loop->now();
  // Tells apart actions that share a word: wait "Done" waits for a text, wait 2s for a time.
  const bool oneText = t.size() == 2 && t[1].quoted;
  if (isWord(t[0], "quit") && t.size() == 1) {
    // The lines after "quit" are thrown away, and finish keeps new ones from being taken.
    lines_.clear();
    finish();
    return std::nullopt;
  }
  if (isWord(t[0], "tap") && oneText) {
    // An alert's buttons come first. When the alert has no such button, the title is looked for on
    // the rest of the screen.
    const bool onAlert = ZuUIDriver::presentedAlert() && ZuUIDriver::tapAlertButton(t[1].text);
    // A control without a text (a picture's button) goes by its identifier.
    if (!onAlert && !ZuUIDriver::tapText(t[1].text) && !ZuUIDriver::tapIdentifier(t[1].text)) {
      return "nothing that shows \"" + t[1].text + "\" can be tapped";
    }
  } else if (isWord(t[0], "tap") && t.size() == 3 && isWord(t[1], "field")) {
    auto number = ordinal(t[2].text);
    if (!number) return "text inputs are counted from 1: tap field 2";
    std::int64_t seen = 0;
    auto field = ZuUIDriver::findView([&](const UIView& view) {
      auto textView = dynamic_cast<const UITextView*>(&view);
      const bool input = dynamic_cast<const UITextField*>(&view) || (textView && textView->isEditable());
      // The order of the conditions matters: the count goes up only for a shown input, so labels,
      // hidden fields and text views that cannot be edited do not shift the numbers.
      return input && !view.isHidden() && ++seen == *number;
    });
    if (!field || !ZuUIDriver::tapVisiblePart(field)) return "no text input " + t[2].text + " can be tapped";
  } else if (isWord(t[0], "tap") && t.size() == 3 && isWord(t[1], "item")) {
    auto number = ordinal(t[2].text);
    if (!number) return "items are counted from 1, as survey lists them: tap item 2";
    if (!ZuScreenSurvey::tapItem(static_cast<std::size_t>(*number))) return "item " + t[2].text + " cannot be tapped";
  } else if (isWord(t[0], "type") && oneText) {
    if (!ZuUIDriver::typeIntoFocusedField(t[1].text)) return "no text input has the focus";
  } else if (isWord(t[0], "delete") && t.size() == 2) {
    auto times = ordinal(t[1].text);
    if (!times) return "delete takes how many characters: delete 5";
    auto window = UIApplication::sharedApplication()->keyWindow();
    auto focused = window ? std::dynamic_pointer_cast<UIView>(window->firstResponder()) : nullptr;
    if (!ZuUIDriver::pressDelete(focused, *times)) return "no text input has the focus";
  } else if (isWord(t[0], "select") && (t.size() == 3 || t.size() == 6) && isWord(t[1], "row")) {
    auto row = ordinal(t[2].text);
    std::optional<std::int64_t> section = 1;
    // Any other words in these places leave the section empty, which gives the same message as a
    // bad number.
    if (t.size() == 6) section = isWord(t[3], "in") && isWord(t[4], "section") ? ordinal(t[5].text) : std::nullopt;
    if (!row || !section) return "rows and sections are counted from 1: select row 3, select row 1 in section 2";
    auto table = ZuUIDriver::findViewOfType<UITableView>();
    if (!table) return "no table shows";
    // The script counts from 1 and the index path from 0: row 1 in section 2 becomes row 0 of
    // section 1.
    if (!ZuUIDriver::selectRow(table, NSIndexPath::indexPathForRowInSection(*row - 1, *section - 1))) {
      return "the table has no row " + t[2].text + (t.size() == 6 ? " in section " + t[5].text : "");
    }
  } else if (isWord(t[0], "settle") && t.size() == 2 && (isWord(t[1], "on") || isWord(t[1], "off"))) {
    // Takes effect with this very line, as the settling below already reads it.
    settle_ = isWord(t[1], "on");
  } else if (isWord(t[0], "wait") && oneText) {
    waitForText(t[1].text, now + kWaitForTextLimit);
    return std::nullopt;
  } else if (isWord(t[0], "wait") && t.size() == 2) {
    auto delay = duration(t[1].text);
    if (!delay) return "wait takes a time such as 2s or 500ms, or a text in quotes";
    std::weak_ptr<ZuUIScript> weak = weak_from_this();
    loop->postDelayedTask(*delay, [weak] {
      // The time allowed for settling starts after the wait, so a long wait uses up none of it.
      if (auto self = weak.lock()) self->settleThenPrint(NSRunLoop::mainRunLoop()->now());
    });
    return std::nullopt;
  } else if (isWord(t[0], "pick") && oneText) {
    auto picker = ZuUIDriver::findViewOfType<UIDatePicker>();
    if (!picker) return "no date picker shows";
    // The picker's present date fills in the half the text leaves out.
    auto date = scriptPickedDate(t[1].text, picker->date());
    if (!date) return "pick takes a date and time such as \"2026-03-01 10:30\", \"2026-03-01\" or \"10:30\"";
    if (!ZuUIDriver::pickDate(picker, *date)) return "the date picker cannot be turned";
  } else if (isWord(t[0], "scroll") && t.size() == 2 && (isWord(t[1], "down") || isWord(t[1], "up"))) {
    const bool down = t[1].text == "down";
    auto scrollView = frontmostScrollViewThatMoves(down);
    if (!scrollView) return "nothing shown scrolls " + t[1].text;
    // A finger's drag over most of the view, as a person turns to more.
    const CGFloat distance = scrollView->height() * kScrollShare;
    // In a view 480 points high the distance is about 384, so a fifth of what was shown stays in
    // sight.
    if (!ZuUIDriver::scroll(scrollView, {0, down ? distance : -distance})) return "the view cannot be dragged";
  } else if (isWord(t[0], "scroll") && t.size() == 3 && isWord(t[1], "to") && isWord(t[2], "end")) {
    auto scrollView = frontmostScrollViewThatMoves(true);
    if (!scrollView) return "nothing shown scrolls down";
    const CGFloat bottom = scrollView->contentSize().height + scrollView->contentInsetBottom() - scrollView->height();
    // Only the rest of the way is dragged: with the bottom at 840 and the offset at 200, that is
    // 640 points.
    if (!ZuUIDriver::scroll(scrollView, {0, bottom - scrollView->contentOffset().y})) return "the view cannot be dragged";
  } else if (isWord(t[0], "pull") && t.size() == 1) {
    auto pulled = ZuUIDriver::findView([](const UIView& view) {
      auto scrollView = dynamic_cast<const UIScrollView*>(&view);
      return scrollView && scrollView->refreshControl();
    });
    if (!pulled || !ZuUIDriver::pullToRefresh(std::static_pointer_cast<UIScrollView>(pulled))) {
      return "nothing shown refreshes when pulled";
    }
  } else if (isWord(t[0], "swipe") && (t.size() == 4 || t.size() == 7) && (isWord(t[1], "left") || isWord(t[1], "right")) &&
             isWord(t[2], "row")) {
    auto row = ordinal(t[3].text);
    std::optional<std::int64_t> section = 1;
    if (t.size() == 7) section = isWord(t[4], "in") && isWord(t[5], "section") ? ordinal(t[6].text) : std::nullopt;
    if (!row || !section) return "rows and sections are counted from 1: swipe left row 3, swipe right row 1 in section 2";
    auto table = ZuUIDriver::findViewOfType<UITableView>();
    if (!table) return "no table shows";
    if (ZuUIDriver::swipeRow(table, NSIndexPath::indexPathForRowInSection(*row - 1, *section - 1), t[1].text == "left")
            .empty()) {
      return "row " + t[3].text + " offers nothing when swiped " + t[1].text;
    }
  } else if (isWord(t[0], "draw") && t.size() >= 4 && t[1].quoted) {
    std::vector<CGPoint> points;
    // All points are read before a view is looked for, so a mistake in the last one leaves nothing
    // half drawn.
    for (std::size_t i = 2; i < t.size(); ++i) {
      auto point = scriptPoint(t[i]);
      if (!point) return "draw takes points as x,y: draw \"Signature\" 20,30 120,60";
      points.push_back(*point);
    }
    // The identifier goes before the text here, the other way round from "tap".
    auto view = ZuUIDriver::findViewWithIdentifier(t[1].text);
    if (!view) view = ZuUIDriver::findViewWithText(t[1].text);
    if (!view) return "nothing shows \"" + t[1].text + "\" to draw on";
    if (!ZuUIDriver::drag(view, points)) return "\"" + t[1].text + "\" cannot be drawn on there";
  } else if (isWord(t[0], "back") && t.size() == 1) {
    if (!ZuUIDriver::goBack()) return "no back button shows";
  } else if (isWord(t[0], "background") && t.size() == 1) {
    UIApplication::sharedApplication()->enterBackground();
  } else if (isWord(t[0], "foreground") && t.size() == 1) {
    UIApplication::sharedApplication()->enterForeground();
  } else if ((isWord(t[0], "enter") || isWord(t[0], "leave")) && t.size() == 3 && isWord(t[1], "region") &&
             t[2].quoted) {
    // Without a feeder the line fails in the same way as when the feeder refuses the region.
    if (!regionFeeder_ || !regionFeeder_(t[2].text, t[0].text == "enter")) {
      return "the region \"" + t[2].text + "\" cannot be " + (t[0].text == "enter" ? "entered" : "left");
    }
  } else if (isWord(t[0], "menu") && t.size() == 1) {
    if (!ZuUIDriver::toggleSlidingMenu()) return "no side menu can be opened here";
  } else if (isWord(t[0], "tab") && oneText) {
    if (!ZuUIDriver::tapTab(t[1].text)) return "no tab \"" + t[1].text + "\" shows";
  } else if (isWord(t[0], "segment") && oneText) {
    if (!ZuUIDriver::pickSegmentWithTitle(t[1].text)) return "no segment \"" + t[1].text + "\" shows";
  } else if (isWord(t[0], "open") && oneText) {
    if (!opener_ || !opener_(t[1].text)) return "no screen \"" + t[1].text + "\" can be opened";
  } else if (isWord(t[0], "survey") && t.size() == 1) {
    out_ << ZuScreenSurvey::report() << "\n";
    // The report takes the place of the screen's text, so this step ends here without settling.
    stepDone();
    return std::nullopt;
  } else if (isWord(t[0], "dump") && t.size() == 1) {
    // Only a mark: settleThenPrint writes the tree once the app is quiet.
    printTree_ = true;
  } else if (isWord(t[0], "picture") && oneText) {
    // Without a window a person sees an empty screen.
    auto window = UIApplication::sharedApplication()->keyWindow();
    const bool written = window ? ZuUIDriver::writeScreenPNG(t[1].text)
                                : ZuUIDriver::writePNGOfView(
                                      std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds()), t[1].text);
    if (!written) return "cannot write the screen to " + t[1].text;
    out_ << "picture: " << t[1].text << "\n";
    // What the layout check finds in the picture, one line each; then the
    // faint texts in colours the design fixes, which are no fault.
    if (window) {
      const std::string found = ZuLayoutCheck::problems(*window);
      std::istringstream problems(found);
      for (std::string problem; std::getline(problems, problem);) out_ << "layout: " << problem << "\n";
      std::istringstream faint(ZuLayoutCheck::lowContrastTexts(*window));
      for (std::string text; std::getline(faint, text);) {
        // A faint text that already ends a line of the problems was written above, so it is not
        // repeated.
        if (found.find(text + "\n") == std::string::npos) out_ << "faint: " << text << "\n";
      }
    }
    out_ << "\n";
    stepDone();
    return std::nullopt;
  } else {
    return "unknown action; the actions are tap \"Title\", tap field N, type \"text\", delete N, select row N, "
           "select row N in section M, swipe left row N, swipe right row N, wait 2s, wait 500ms, wait \"Text\", "
           "pick \"2026-03-01 10:30\", scroll down, scroll up, scroll to end, pull, draw \"Id\" x,y x,y, back, settle off, "
           "settle on, background, foreground, enter region \"Id\", leave region \"Id\", menu, tab \"Title\", "
           "segment \"Title\", "
           "open \"Name\", dump, picture \"file.png\" and quit";
  }
  // The time was read before the action ran, so whatever the action took counts towards the
  // settling limit.
  settleThenPrint(now);
  return std::nullopt;
}

// Looks for the text before it checks the time, so a text that appears just at the deadline still
// counts. When time runs out the line fails, but the screen is printed all the same, to show what
// was there instead.
void ZuUIScript::waitForText(std::string text, ZuTimePoint deadline) {
  auto loop = NSRunLoop::mainRunLoop();
  if (ZuUIDriver::findViewWithText(text)) return settleThenPrint(loop->now());
  if (loop->now() >= deadline) {
    fail("\"" + text + "\" did not show within " + std::to_string(kWaitForTextLimit.count()) + "s");
    return settleThenPrint(loop->now());
  }
  std::weak_ptr<ZuUIScript> weak = weak_from_this();
  // The deadline is handed on unchanged, so the looks together keep to one limit.
  loop->postDelayedTask(kPollInterval, [weak, text = std::move(text), deadline] {
    if (auto self = weak.lock()) self->waitForText(text, deadline);
  });
}

// Prints at once when settling is off. Otherwise it looks again until neither the app nor the
// busyWhile_ callback is at work; `since` stays the same from look to look, so an app that never
// rests is printed after kSettleLimit anyway.
void ZuUIScript::settleThenPrint(ZuTimePoint since) {
  auto loop = NSRunLoop::mainRunLoop();
  if (settle_ && (isBusy(*loop) || (busyWhile_ && busyWhile_())) && loop->now() - since < kSettleLimit) {
    std::weak_ptr<ZuUIScript> weak = weak_from_this();
    loop->postDelayedTask(kPollInterval, [weak, since] {
      if (auto self = weak.lock()) self->settleThenPrint(since);
    });
    return;
  }
  // Resets the mark as it reads it, so one "dump" changes the output of one step.
  if (std::exchange(printTree_, false)) {
    auto window = UIApplication::sharedApplication()->keyWindow();
    out_ << (window ? ZuUIDriver::dumpViewTree(*window) : "(no window)\n");
  } else {
    out_ << ZuUIDriver::screenText();
  }
  out_ << "\n";
  stepDone();
}

// The output is flushed first, so a step can be read in full before the next line runs. The flag
// must be cleared before scheduleNext, which does nothing while it is set.
void ZuUIScript::stepDone() {
  out_.flush();
  stepping_ = false;
  scheduleNext();
}

void ZuUIScript::fail(const std::string& problem) {
  out_ << "error: line " << lineNumber_ << ": " << problem << "\n";
  // Stays set for the rest of the script, so a single failed line decides the final result.
  failed_ = true;
}

// Runs its body once. The callback comes last, after the output is flushed, and hears true only
// when no line failed.
void ZuUIScript::finish() {
  if (finished_) return;
  finished_ = true;
  out_.flush();
  if (onFinished_) onFinished_(!failed_);
}
