#pragma once
// ZuUIScript: a person's actions written in a small line language, done on
// the main loop to what the key window shows, with the screen printed as
// text after each step. The app binary reads the lines from a file or from
// standard input; tests feed them one by one on the virtual clock.
//
//   auto script = std::make_shared<ZuUIScript>(std::cout);
//   script->setOnFinished([](bool succeeded) { NSRunLoop::mainRunLoop()->quit(); });
//   script->addLine(R"(tap "Sign in")");
//   script->endInput();
//
// The lines, one action each:
//   tap "Title"           taps that button of the alert shown, else what shows the text,
//                         else the view of that accessibility identifier
//   tap field 2           taps the second text input shown (counted from 1)
//   type "text"           types into the input that has the focus ("\n" presses return)
//   delete 5              presses the delete key that often in the input that has the focus
//   select row 3          selects the row (counted from 1) of the first table shown;
//                         "select row 2 in section 3" for a later section
//   wait 2s               waits that long (also "500ms") on the loop's clock
//   wait "Text"           waits until the text shows, at most 30 s
//   scroll down           drags the frontmost scroll view shown that can still
//                         move by most of its height ("scroll up" back)
//   scroll to end         drags that scroll view down to its end, as far as it
//                         reaches now (a list may then load more)
//   pull                  pulls the first scroll view shown that has a refresh
//                         control past its top: it refreshes
//   swipe left row 2      swipes the row (counted from 1) of the first table shown
//                         to the left, showing the buttons it offers there
//                         ("swipe right row 2", "swipe left row 1 in section 2")
//   back                  taps the back button of the navigation bar
//   draw "Id" 10,20 90,40 a finger drawn through the points (x,y in points, at
//                         least two) on the view of that accessibility
//                         identifier (else the one showing that text), as on
//                         a signature pad
//   settle off            from now on each line prints the screen at once,
//                         without waiting for the app to settle, to catch
//                         what shows only for a moment (a countdown);
//                         "settle on" waits again
//   menu                  opens the side menu (the sliding container's left
//                         drawer), or closes it when it shows
//   tab "Title"           taps that tab of the tab bar shown
//   segment "Title"       taps that segment of the segmented control shown
//   open "Name"           opens a screen that the program offers by that name
//   background            the person leaves the app (UIApplication::enterBackground)
//   foreground            and returns to it
//   enter region "Id"     the device enters the beacon region of that identifier
//                         ("leave region "Id"" leaves it), as the program feeds it
//   dump                  prints the whole view tree instead of the screen's texts
//   survey                prints, at once, what a person can tap on the screen,
//                         numbered, which screen it is and what the screen
//                         checks find there ("survey: " lines, ZuScreenSurvey)
//   tap item 3            taps the third of what survey lists
//   picture "file.png"    writes the screen as a PNG picture (an empty one
//                         without a window), and prints each problem the
//                         layout check finds in it ("layout: ...")
//   quit                  ends the script; so does the end of the input
// Blank lines and lines starting with "#" are skipped. Texts are in double
// quotes, with \" \\ and \n inside.
//
// Each step echoes its line ("> tap "Sign in"") and, once the app has
// settled, prints the screen (ZuUIDriver::screenText) and a blank line. The
// app has settled when no transfer is in flight, the background queue is
// idle and nothing on the main loop falls due within 0.9 s (so a
// once-a-second timer does not hold it up); a step waits
// for that at most 10 s. A line that cannot be done prints
// "error: line N: ..." and the script goes on; it then finishes
// unsuccessfully.
//
// Lines added while a step runs wait their turn; a source that hands them
// out one at a time (ZuUIScriptReader) is asked for each when it is due.
// Main loop only.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/foundation/ZuClock.h"

class ZuUIScript : public std::enable_shared_from_this<ZuUIScript> {
 public:
  // Called once, after the last step, with YES when every line was done.
  using OnFinished = std::function<void(bool succeeded)>;

  static constexpr std::chrono::seconds kSettleLimit{10};
  static constexpr std::chrono::seconds kWaitForTextLimit{30};

  // Does not take ownership of `out`, which must outlive the script.
  explicit ZuUIScript(std::ostream& out) : out_(out) {}

  void setOnFinished(OnFinished onFinished) { onFinished_ = std::move(onFinished); }
  // What "open" does: opens the named screen and answers YES, or NO for a
  // name it does not know. Without one, "open" cannot be done.
  using Opener = std::function<bool(const std::string& name)>;
  void setOpener(Opener opener) { opener_ = std::move(opener); }
  // What the device senses when the person carries it into a beacon region
  // ("enter region") or out of it ("leave region"); NO when the program
  // cannot feed that region.
  using RegionFeeder = std::function<bool(const std::string& identifier, bool entered)>;
  void setRegionFeeder(RegionFeeder feeder) { regionFeeder_ = std::move(feeder); }
  // The program's own word that it is not settled yet (a countdown over the
  // screen): a step waits while it answers YES, at most as long as for the
  // loop. "settle off" does not ask it.
  void setBusyWhile(std::function<bool()> busy) { busyWhile_ = std::move(busy); }
  // Asked on the main loop for the next line whenever the queued lines are
  // done and the input has not ended; the source answers with addLine() or
  // endInput(), at once or later. Without one, lines come as they are added.
  using LineRequest = std::function<void()>;
  void setOnNeedsLine(LineRequest onNeedsLine) { onNeedsLine_ = std::move(onNeedsLine); }
  // Prints the screen once the app has settled, as a step without a line,
  // before the first line: what a person sees before doing anything.
  void printFirstScreen();
  // Queues a line; the first one starts on the next pass of the main loop.
  void addLine(std::string line);
  // No more lines come: the script finishes after the queued ones. With a
  // problem, the input broke off there: the problem is the next line's error.
  void endInput(std::optional<std::string> problem = std::nullopt);
  bool isFinished() const { return finished_; }

 private:
  void scheduleNext();
  void runNext();
  // Does the line; answers an error text, or nothing when it is under way
  // (it calls stepDone() itself then).
  std::optional<std::string> perform(const std::string& line);
  void waitForText(std::string text, ZuTimePoint deadline);
  // Waits for the app to settle, then prints the screen and goes on.
  void settleThenPrint(ZuTimePoint since);
  void stepDone();
  void fail(const std::string& problem);
  void finish();

  std::ostream& out_;
  OnFinished onFinished_;
  Opener opener_;
  RegionFeeder regionFeeder_;
  std::function<bool()> busyWhile_;
  LineRequest onNeedsLine_;
  std::deque<std::string> lines_;
  bool inputEnded_ = false;
  std::optional<std::string> inputProblem_;
  bool stepping_ = false;
  bool finished_ = false;
  bool failed_ = false;
  bool printTree_ = false;
  // Whether a step waits for the app to settle before it prints.
  bool settle_ = true;
  int lineNumber_ = 0;
};
