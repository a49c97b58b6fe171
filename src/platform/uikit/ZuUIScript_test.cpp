/*
 * Plays scripts against a small app built in memory and compares the text they print, and what
 * happened to the views, with what a person would have seen and caused. A fixture puts a home
 * screen under a navigation controller in a 320 by 480 window; its helper queues all the lines of
 * a script, moves the virtual clock until the script finishes and returns the printed text. Each
 * test then adds the views it needs, such as a date picker, nested scroll views, a side menu, a
 * drawing pad or a list with swipe actions. These views keep a log or a counter, so a test can
 * tell that an action really reached its target and not only that the right text was printed.
 * Window and views live on between the scripts of one test, so a later script starts from the
 * screen the earlier one left.
 */
#include "platform/uikit/ZuUIScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIDatePicker.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIRefreshControl.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISlidingViewController.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableViewController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Three rows in whatever section is asked about, each with a title and a detail text. The screen
// prints both on one line, as in "row 1: Folder 0 | 2 documents".
class UIScriptList : public UITableViewController {
 public:
  std::string log;
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return 3; }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Subtitle, "Row");
    cell->textLabel()->setText("Folder " + std::to_string(indexPath.row));
    cell->detailTextLabel()->setText("2 documents");
    return cell;
  }
  void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
    // Index paths count from 0 and script lines from 1, so "select row 2" logs "selected 1".
    log += "selected " + std::to_string(indexPath.row);
  }
};

// A label, a name and a password field, a button that opens a list and one
// that changes the label half a second later.
class Home : public UIViewController {
 public:
  // Held here as well as by the navigation stack, so a test can still read the log after "back"
  // has popped the list.
  std::shared_ptr<UIScriptList> list = std::make_shared<UIScriptList>();
  std::shared_ptr<UILabel> label = std::make_shared<UILabel>(CGRect{20, 80, 280, 20});

  void viewDidLoad() override {
    setTitle("Home");
    // The first test replaces these seven letters by position, so another text here needs a new
    // length there.
    label->setText("Welcome");
    view()->addSubview(label);
    auto name = std::make_shared<UITextField>(CGRect{20, 110, 280, 30});
    name->setPlaceholder("Name");
    view()->addSubview(name);
    auto password = std::make_shared<UITextField>(CGRect{20, 150, 280, 30});
    password->setPlaceholder("Password");
    // A secure field prints one bullet for each character typed, and its placeholder while it is
    // empty.
    password->inputTraits().secureTextEntry = true;
    view()->addSubview(password);
    addButton("Open", 200, &Home::open);
    addButton("Later", 250, &Home::later);
  }
  void open() { navigationController()->pushViewControllerAnimated(list, true); }
  void later() {
    // Half a second lies within the 0.9 s that a settling step looks ahead, so the step that taps
    // "Later" prints only after the change. The task holds the label itself and not this
    // controller.
    NSRunLoop::mainRunLoop()->postDelayedTask(std::chrono::milliseconds(500), [label = label] { label->setText("Done"); });
  }

 private:
  void addButton(const std::string& title, CGFloat y, void (Home::*action)()) {
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->setTitleForState(title, UIControlStateNormal);
    button->setFrame({20, y, 100, 40});
    // The target is a shared pointer to this controller, so this may run only once a shared_ptr
    // owns it: from viewDidLoad, not from a constructor.
    button->addTargetActionForControlEvents(std::static_pointer_cast<Home>(shared_from_this()), action,
                                            UIControlEventTouchUpInside);
    view()->addSubview(button);
  }
};

class ZuUIScriptTest : public ::testing::Test {
 protected:
  ZuUIScriptTest() {
    window_->setRootViewController(std::make_shared<UINavigationController>(home_));
    window_->makeKeyAndVisible();
  }

  // Runs the lines to their end on the virtual clock; answers what was printed.
  std::string run(const std::vector<std::string>& lines, bool firstScreen = false) {
    // Declared before the script, which keeps only a reference to the stream and must not outlive
    // it.
    std::ostringstream out;
    auto script = std::make_shared<ZuUIScript>(out);
    script->setOnFinished([this](bool succeeded) { succeeded_ = succeeded; });
    if (firstScreen) script->printFirstScreen();
    for (const auto& line : lines) script->addLine(line);
    // All lines and the end of the input are queued before the clock moves, so the script never
    // has to ask for a line.
    script->endInput();
    // At most 10000 steps of 100 ms, or 1000 s of virtual time. That leaves room for several waits
    // that run into their 30 s limit, while a script that never ends fails the check below instead
    // of hanging the test.
    for (int step = 0; step < 10000 && !script->isFinished(); ++step) env_.fastForwardBy(std::chrono::milliseconds(100));
    EXPECT_TRUE(script->isFinished());
    return out.str();
  }

  // Members are built in this order and destroyed in reverse, so the environment with its clock
  // and loop is there before the window and the home screen and goes after them.
  ZuTaskEnvironment env_;
  ZuTestHome home_folder_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<Home> home_ = std::make_shared<Home>();
  // Empty until a script has reported its end. Each further run overwrites it, so after several
  // runs it tells about the last one.
  std::optional<bool> succeeded_;
};

TEST_F(ZuUIScriptTest, APersonsActionsWithTheScreenAfterEach) {
  const auto picture = (home_folder_.path() / "home.png").string();
  // Six bullets: the typed text s"cretx has seven characters once its escaped quote is read, and
  // "delete 1" takes one away.
  const std::string home =
      "Welcome\n{Ada}\n{\u2022\u2022\u2022\u2022\u2022\u2022}\n[Open]\n[Later]\nbar: Home\n\n";
  const std::string list =
      "row 1: Folder 0 | 2 documents\nrow 2: Folder 1 | 2 documents\nrow 3: Folder 2 | 2 documents\n"
      "bar: [Home]\n\n";
  // The "#" line and the blank line print nothing. The first 15 characters of the home text end
  // just behind the brace that opens the password, so the bullet put in there makes seven, as
  // before the deletion. For "Later" the closing blank line is cut off, "Welcome" becomes "Done"
  // and the line break is added again. The tap after "quit" leaves no trace and does not make the
  // script fail.
  EXPECT_EQ(run({"# the fields take the focus when tapped", "tap \"Name\"", "type \"Ada\"", "tap \"Password\"",
                 "type \"s\\\"cretx\"", "delete 1", "", "tap \"Open\"", "select row 2", "back", "tap \"Later\"",
                 "picture \"" + picture + "\"", "quit", "tap \"Never reached\""}),
            "> tap \"Name\"\nWelcome\n{(Name)}\n{(Password)}\n[Open]\n[Later]\nbar: Home\n\n"
            "> type \"Ada\"\nWelcome\n{Ada}\n{(Password)}\n[Open]\n[Later]\nbar: Home\n\n"
            "> tap \"Password\"\nWelcome\n{Ada}\n{(Password)}\n[Open]\n[Later]\nbar: Home\n\n"
            "> type \"s\\\"cretx\"\n" + home.substr(0, 15) + "\u2022" + home.substr(15) +
            "> delete 1\n" + home +
            "> tap \"Open\"\n" + list +
            "> select row 2\n" + list +
            "> back\n" + home +
            // The screen is printed once the app has settled: after the label's change.
            "> tap \"Later\"\n" + home.substr(0, home.size() - 1).replace(0, 7, "Done") + "\n"
            "> picture \"" + picture + "\"\npicture: " + picture + "\n\n"
            "> quit\n");
  EXPECT_EQ(succeeded_, true);
  EXPECT_EQ(home_->list->log, "selected 1");
  EXPECT_TRUE(std::filesystem::exists(picture));
}

// A countdown keeps the app from settling while it runs: with "settle off"
// a wait prints the screen the moment the text shows, else only once the
// countdown is over.
TEST_F(ZuUIScriptTest, SettleOffPrintsWhatShowsOnlyForAMoment) {
  // The first tick runs at once and shows 2, the next ones show 1 after 500 ms and 0 after 1000
  // ms, where it stops. The posted tasks hold a plain pointer to this struct, so it has to outlive
  // the last tick.
  struct Countdown {
    std::shared_ptr<UILabel> label;
    int left = 3;
    void tick() {
      label->setText(std::to_string(--left));
      if (left == 0) return;
      NSRunLoop::mainRunLoop()->postDelayedTask(std::chrono::milliseconds(500), [this] { tick(); });
    }
  };
  const struct {
    std::vector<std::string> lines;
    // Both scripts notice the 1 at the same moment. While settling is on, the next tick is due in
    // less than 0.9 s and holds the printing back until 0 shows; with it off, the 1 itself is
    // printed.
    std::string shown;
  } cases[] = {
      {{"wait \"1\""}, "> wait \"1\"\n0\n"},
      {{"settle off", "wait \"1\"", "settle on"}, "> wait \"1\"\n1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front());
    Countdown countdown{home_->label};
    countdown.tick();
    const std::string out = run(c.lines);
    // Searched for because "settle off" is a step of its own and prints the screen before the wait
    // does.
    const auto wait = out.find("> wait");
    ASSERT_NE(wait, std::string::npos) << out;
    EXPECT_EQ(out.substr(wait, c.shown.size()), c.shown) << out;
    EXPECT_EQ(succeeded_, true);
    // With settling off the script can end before the countdown does. These two seconds let the
    // remaining ticks run while the struct they point to still exists.
    env_.fastForwardBy(std::chrono::seconds(2));
  }
}

// The program may say it has not settled while nothing is due on the loop.
TEST_F(ZuUIScriptTest, AStepWaitsWhileTheProgramSaysItIsBusy) {
  std::ostringstream out;
  // Built by hand because run() offers no way to give its script a busy check.
  auto script = std::make_shared<ZuUIScript>(out);
  script->setBusyWhile([label = home_->label] { return label->text() != "Done"; });
  // Three seconds are beyond the 0.9 s that settling looks ahead, so the timer alone would not
  // hold the step up and only the busy check does. They are also well under the 10 s limit, after
  // which the step would print anyway.
  NSRunLoop::mainRunLoop()->postDelayedTask(std::chrono::seconds(3), [label = home_->label] { label->setText("Done"); });
  script->addLine("wait 100ms");
  script->endInput();
  for (int step = 0; step < 100 && !script->isFinished(); ++step) env_.fastForwardBy(std::chrono::milliseconds(100));
  ASSERT_TRUE(script->isFinished());
  // Finding the text at position 0 with rfind means that the output starts with it, whatever
  // follows.
  EXPECT_EQ(out.str().rfind("> wait 100ms\nDone\n", 0), 0u) << out.str();
}

TEST_F(ZuUIScriptTest, TheFirstScreenIsPrintedBeforeTheFirstLine) {
  // The first screen comes without an echoed line before it. The tap then prints the same screen
  // again, since having the focus does not change how a field is printed.
  EXPECT_EQ(run({"tap \"Name\""}, true),
            "Welcome\n{(Name)}\n{(Password)}\n[Open]\n[Later]\nbar: Home\n\n"
            "> tap \"Name\"\nWelcome\n{(Name)}\n{(Password)}\n[Open]\n[Later]\nbar: Home\n\n");
  EXPECT_EQ(succeeded_, true);
}

TEST_F(ZuUIScriptTest, LinesThatCannotBeDoneAreNamedAndTheScriptGoesOn) {
  const auto start = env_.now();
  std::istringstream out(run({"jump", "tap \"Nowhere\"", "type \"x\"", "select row 1", "tap \"Open\"",
                              "select row 0", "select row 4", "select row 1 in section 2", "wait 2", "wait \"Never\"",
                              "tap \"Open", "back", "open \"Nothing\"", "delete 0", "wait nans",
                              "wait -nanms"}));
  std::string errors;
  for (std::string line; std::getline(out, line);) {
    // Cut to 48 characters, which pins the line number and the kind of problem but leaves the rest
    // of a long message free to change.
    if (line.starts_with("error: ")) errors += line.substr(0, 48) + "\n";
  }
  EXPECT_EQ(errors,
            "error: line 1: unknown action; the actions are t\n"
            "error: line 2: nothing that shows \"Nowhere\" can \n"
            "error: line 3: no text input has the focus\n"
            "error: line 4: no table shows\n"
            "error: line 6: rows and sections are counted fro\n"
            "error: line 7: the table has no row 4\n"
            "error: line 8: the table has no row 1 in section\n"
            "error: line 9: wait takes a time such as 2s or 5\n"
            "error: line 10: \"Never\" did not show within 30s\n"
            "error: line 11: a quote is not closed\n"
            "error: line 13: no screen \"Nothing\" can be opene\n"
            "error: line 14: delete takes how many characters\n"
            "error: line 15: wait takes a time such as 2s or \n"
            "error: line 16: wait takes a time such as 2s or \n");
  EXPECT_EQ(succeeded_, false);
  // The wait for "Never" used up its whole limit on the virtual clock, so it did not give up
  // early.
  EXPECT_GE(env_.now() - start, ZuUIScript::kWaitForTextLimit);
  // No row out of range was passed on to the list as a selection.
  EXPECT_EQ(home_->list->log, "");
}

TEST_F(ZuUIScriptTest, DeleteStopsAtTheLengthOfTheText) {
  // Counts the deletions it is asked about; refuses them when told to.
  struct Deletions : UITextFieldDelegate {
    bool refuses = false;
    int asked = 0;
    bool textFieldShouldChangeCharactersInRangeReplacementString(UITextField&, NSRange,
                                                                 const std::string& replacement) override {
      // Typing asks the delegate too, with the typed text as replacement. An empty replacement is
      // a deletion, so only those are counted or refused.
      if (!replacement.empty()) return true;
      ++asked;
      return !refuses;
    }
  };
  struct Case {
    const char* line;
    bool refuses;
    int asked;
    const char* shown;
  };
  // "Ada" has three characters. Deleting 2 asks twice and leaves A. With the delegate refusing,
  // the text never gets shorter, so the 1000 presses must be capped by its length, here 3, and not
  // by waiting for an empty field. The last count is the largest 64-bit signed number; it also
  // stops after 3 and leaves the placeholder showing.
  const Case cases[] = {
      {"delete 2", false, 2, "{A}"},
      {"delete 1000", true, 3, "{Ada}"},
      {"delete 9223372036854775807", false, 3, "{(Name)}"},
  };
  auto name = std::dynamic_pointer_cast<UITextField>(ZuUIDriver::findViewWithText("Name"));
  ASSERT_TRUE(name);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Emptied so that the placeholder shows again, which is the text "tap "Name"" looks for; the
    // case before may have left letters in the field.
    name->setText("");
    auto deletions = std::make_shared<Deletions>();
    deletions->refuses = c.refuses;
    name->setDelegate(deletions);
    const std::string out = run({"tap \"Name\"", "type \"Ada\"", c.line});
    EXPECT_EQ(deletions->asked, c.asked);
    EXPECT_NE(out.find(std::string("> ") + c.line + "\nWelcome\n" + c.shown + "\n"), std::string::npos) << out;
    EXPECT_EQ(succeeded_, true);
  }
}

TEST_F(ZuUIScriptTest, EditableTextViewsCountAsFieldsAndShowTheirPlaceholder) {
  run({});
  auto remarks = std::make_shared<UITextView>(CGRect{20, 300, 280, 80});
  auto placeholder = std::make_shared<UILabel>(CGRect{4, 8, 100, 18});
  placeholder->setText("Remarks");
  // The label inside stands for a placeholder. While the text view is empty it prints as
  // {(Remarks)}; nothing hides it once text is typed, so it then gets a line of its own below
  // {Fine}.
  remarks->addSubview(placeholder);
  home_->view()->addSubview(remarks);
  auto fixed = std::make_shared<UITextView>(CGRect{20, 390, 280, 40});
  fixed->setText("Read only");
  // A text view that cannot be edited prints as plain text without braces and is not counted,
  // which is why there is a field 3 but no field 4.
  fixed->setEditable(false);
  home_->view()->addSubview(fixed);
  const std::string before = "Welcome\n{(Name)}\n{(Password)}\n[Open]\n[Later]\n";
  EXPECT_EQ(run({"tap field 3", "type \"Fine\"", "tap field 4"}),
            "> tap field 3\n" + before + "{(Remarks)}\nRead only\nbar: Home\n\n"
            "> type \"Fine\"\n" + before + "{Fine}\nRemarks\nRead only\nbar: Home\n\n"
            "> tap field 4\nerror: line 3: no text input 4 can be tapped\n");
  EXPECT_EQ(remarks->text(), "Fine");
}

// What a button shows is printed: its title, and a label placed inside it
// (a tile's name, a quiz answer), which reads as the button it is part of.
TEST_F(ZuUIScriptTest, ALabelInsideAButtonIsPrintedAsTheButton) {
  run({});
  auto tile = std::make_shared<UIButton>(CGRect{20, 300, 280, 60});
  auto name = std::make_shared<UILabel>(CGRect{60, 10, 200, 20});
  name->setText("Rally club");
  tile->addSubview(name);
  home_->view()->addSubview(tile);
  auto titled = UIButton::buttonWithType(UIButtonType::System);
  titled->setFrame({20, 370, 280, 40});
  titled->setTitleForState("Vote", UIControlStateNormal);
  home_->view()->addSubview(titled);
  EXPECT_EQ(run({}, true), "Welcome\n{(Name)}\n{(Password)}\n[Open]\n[Later]\n[Rally club]\n[Vote]\nbar: Home\n\n");
}

// A line the script does not know lists every action there is.
TEST_F(ZuUIScriptTest, AnUnknownLineListsEveryAction) {
  const std::string out = run({"jump"});
  // Each entry is looked for anywhere in the message, so "pick " and "draw " pin only the word and
  // not the form of what follows it.
  for (const char* action : {"tap \"Title\"", "tap field N", "type \"text\"", "delete N", "select row N", "swipe left",
                             "wait 2s", "wait \"Text\"", "pick ", "scroll down", "scroll to end", "pull", "draw ",
                             "back", "settle off", "background", "foreground", "enter region \"Id\"",
                             "leave region \"Id\"", "menu", "tab \"Title\"", "segment \"Title\"", "open \"Name\"",
                             "dump", "picture \"file.png\"", "quit"}) {
    SCOPED_TRACE(action);
    EXPECT_NE(out.find(action), std::string::npos) << out;
  }
}

TEST_F(ZuUIScriptTest, SegmentTapsTheSegmentOfThatTitleEvenWhereAButtonSharesIt) {
  // The home screen has a button "Open" but no segments yet, so a title match on another control
  // must not count.
  EXPECT_EQ(run({"segment \"Open\""}), "> segment \"Open\"\nerror: line 1: no segment \"Open\" shows\n");
  auto segments = std::make_shared<UISegmentedControl>(std::vector<std::string>{"Later", "Open"});
  segments->setFrame({20, 320, 280, 30});
  home_->view()->addSubview(segments);
  run({"segment \"Open\""});
  EXPECT_EQ(segments->selectedSegmentIndex(), 1);
  // Tapping the button would have pushed the list and made it two controllers.
  EXPECT_EQ(home_->navigationController()->viewControllers().size(), 1u) << "the button \"Open\" is left alone";
}

TEST_F(ZuUIScriptTest, PickTurnsTheShownDatePicker) {
  EXPECT_EQ(run({"pick \"2026-03-01\""}), "> pick \"2026-03-01\"\nerror: line 1: no date picker shows\n");
  auto picker = std::make_shared<UIDatePicker>(CGRect{20, 300, 280, 160});
  home_->view()->addSubview(picker);
  struct Changes {
    int count = 0;
    void changed() { ++count; }
  };
  auto changes = std::make_shared<Changes>();
  picker->addTargetActionForControlEvents(changes, &Changes::changed, UIControlEventValueChanged);
  struct Case {
    const char* line;
    const char* shown;
  };
  // The cases build on one another, as the picker keeps its value. A date alone keeps the time
  // 10:30 and a time alone keeps the date 2026-12-24. February 30, 24:00 and "soon" are refused
  // and leave the value as it was, so three of the six lines report a change.
  for (const Case& c : {Case{"pick \"2026-03-01 10:30\"", "2026-03-01 10:30"},
                        Case{"pick \"2026-12-24\"", "2026-12-24 10:30"}, Case{"pick \"07:05\"", "2026-12-24 07:05"},
                        Case{"pick \"2026-02-30\"", "2026-12-24 07:05"}, Case{"pick \"24:00\"", "2026-12-24 07:05"},
                        Case{"pick \"soon\"", "2026-12-24 07:05"}}) {
    SCOPED_TRACE(c.line);
    run({c.line});
    EXPECT_EQ(picker->displayedText(), c.shown);
  }
  EXPECT_EQ(changes->count, 3) << "each date picked tells the picker's targets";
}

TEST_F(ZuUIScriptTest, ScrollDragsTheFrontmostScrollViewThatCanStillMove) {
  EXPECT_EQ(run({"scroll down"}), "> scroll down\nerror: line 1: nothing shown scrolls down\n");
  // A page taller than the screen, with a field below its fold, inside a
  // strip that only moves sideways.
  auto strip = std::make_shared<UIScrollView>(CGRect{0, 300, 320, 200});
  // As high as its frame, so the strip has no room to move up or down, although it lies around the
  // page and scrolls too.
  strip->setContentSize({640, 200});
  auto page = std::make_shared<UIScrollView>(CGRect{0, 0, 320, 200});
  page->setClipsToBounds(true);
  // 500 points of content in a height of 200 let the offset go from 0 to 300.
  page->setContentSize({320, 500});
  auto below = std::make_shared<UITextField>(CGRect{20, 450, 280, 30});
  below->setPlaceholder("Below");
  page->addSubview(below);
  strip->addSubview(page);
  home_->view()->addSubview(strip);
  run({});
  EXPECT_EQ(run({"tap \"Below\""}), "> tap \"Below\"\nerror: line 1: nothing that shows \"Below\" can be tapped\n");
  run({"scroll down"});
  // One drag moves by 160, four fifths of the height of 200. The page then shows 160 to 360, still
  // above the field at 450; a second drag would reach 320 and is held at 300, where the field
  // shows.
  EXPECT_FLOAT_EQ(page->contentOffset().y, 160);
  run({"scroll down"});
  EXPECT_FLOAT_EQ(page->contentOffset().y, 300) << "kept within the content";
  run({"tap \"Below\""});
  EXPECT_TRUE(below->isFirstResponder());
  // Two drags are needed for the way back: 160 points up from 300 leave 140, and the second stops
  // at 0.
  run({"scroll up", "scroll up"});
  EXPECT_EQ(page->contentOffset().y, 0);
  EXPECT_EQ(strip->contentOffset().y, 0) << "the strip does not move up or down";
  EXPECT_EQ(run({"scroll up"}), "> scroll up\nerror: line 1: nothing shown scrolls up\n");
}

// A list of thirty rows, taller than the screen.
class UIScriptLongList : public UITableViewController {
 public:
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return 30; }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Row");
    cell->textLabel()->setText("Row " + std::to_string(indexPath.row));
    return cell;
  }
};

TEST_F(ZuUIScriptTest, ScrollMovesTheOpenSideMenuNotTheScreenSlidAside) {
  auto screen = std::make_shared<UIScriptLongList>();
  auto menu = std::make_shared<UIScriptLongList>();
  auto sliding = std::make_shared<UISlidingViewController>();
  sliding->setUnderLeftViewController(menu);
  sliding->setTopViewController(screen);
  window_->setRootViewController(sliding);
  run({"menu", "scroll down"});
  EXPECT_GT(menu->tableView()->contentOffset().y, 0);
  EXPECT_EQ(screen->tableView()->contentOffset().y, 0) << "the screen slid aside stays";
  // "menu" toggles, and the drawer is still open from the script before, so this one closes it.
  run({"menu", "scroll down"});
  EXPECT_GT(screen->tableView()->contentOffset().y, 0) << "with the menu closed the screen moves";
}

// A pad that writes down where a finger went.
class UIScriptPad : public UIView {
 public:
  using UIView::UIView;
  std::string strokes;
  void touchesBegan(UITouch& touch) override { note("down", touch); }
  void touchesMoved(UITouch& touch) override { note("move", touch); }
  void touchesEnded(UITouch& touch) override { note("up", touch); }

 private:
  void note(const char* phase, UITouch& touch) {
    // Measured in the pad's own coordinates, so the points of a "draw" line come back unchanged
    // although the pad sits at 10,300. The conversion to int below drops fractions: 60.5 is noted
    // as 60.
    const CGPoint point = touch.locationInView(this);
    strokes += std::string(phase) + " " + std::to_string(int(point.x)) + "," + std::to_string(int(point.y)) + "\n";
  }
};

TEST_F(ZuUIScriptTest, DrawMovesAFingerThroughThePointsOnThePad) {
  auto pad = std::make_shared<UIScriptPad>(CGRect{10, 300, 300, 150});
  pad->setAccessibilityIdentifier("Signature");
  home_->view()->addSubview(pad);
  EXPECT_EQ(run({"draw \"Signature\" 20,30 120,60.5 200,40"}).find("error"), std::string::npos);
  // The finger goes down at the first point, moves to each later one and is lifted where it last
  // was, so the last point appears twice.
  EXPECT_EQ(pad->strokes, "down 20,30\nmove 120,60\nmove 200,40\nup 200,40\n");
  // A single point is no stroke and the line counts as unknown, while a wrong separator gets a
  // message of its own about the form x,y.
  std::istringstream out(run({"draw \"Signature\" 20,30", "draw \"Signature\" 20;30 40,50", "draw \"Nobody\" 1,2 3,4"}));
  std::string errors;
  for (std::string line; std::getline(out, line);) {
    if (line.starts_with("error: ")) errors += line.substr(0, 40) + "\n";
  }
  EXPECT_EQ(errors,
            "error: line 1: unknown action; the actio\n"
            "error: line 2: draw takes points as x,y:\n"
            "error: line 3: nothing shows \"Nobody\" to\n");
}

}  // namespace

namespace {

// Thirty rows that a swipe to the right marks done and one to the left
// deletes, with pull to refresh.
class UIScriptSwipeList : public UITableViewController {
 public:
  std::string log;
  std::int64_t rows = 30;

  void viewDidLoad() override {
    UITableViewController::viewDidLoad();
    auto refresh = std::make_shared<UIRefreshControl>();
    refresh->addTargetActionForControlEvents(std::static_pointer_cast<UIScriptSwipeList>(shared_from_this()),
                                             &UIScriptSwipeList::refreshed, UIControlEventValueChanged);
    tableView()->setRefreshControl(refresh);
  }
  void refreshed() { log += "refreshed;"; }
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return rows; }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Row");
    cell->textLabel()->setText("Task " + std::to_string(indexPath.row));
    return cell;
  }
  void tableViewWillDisplayCellForRowAtIndexPath(UITableView&, UITableViewCell&, const NSIndexPath& indexPath) override {
    // Logged when the last row, index 29, is about to be displayed, which proves that "scroll to
    // end" really got there.
    if (indexPath.row == rows - 1) log += "end;";
  }
  bool tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void tableViewCommitEditingStyleForRowAtIndexPath(UITableView&, UITableViewCellEditingStyle,
                                                    const NSIndexPath& indexPath) override {
    // Only logged: the row count stays 30, so the rows keep their numbers for the lines that
    // follow.
    log += "deleted " + std::to_string(indexPath.row) + ";";
  }
  std::shared_ptr<UISwipeActionsConfiguration> tableViewLeadingSwipeActionsConfigurationForRowAtIndexPath(
      UITableView&, const NSIndexPath& indexPath) override {
    auto done = UIContextualAction::contextualActionWithStyleTitleHandler(
        UIContextualActionStyle::Normal, "Done",
        [this, indexPath](UIContextualAction&, UIView&, std::function<void(bool)> completion) {
          log += "done " + std::to_string(indexPath.row) + ";";
          completion(true);
        });
    return UISwipeActionsConfiguration::configurationWithActions({done});
  }
};

TEST_F(ZuUIScriptTest, RowsAreSwipedForTheirActionsAndTablesScrollToTheirEndAndArePulled) {
  auto list = std::make_shared<UIScriptSwipeList>();
  home_->navigationController()->pushViewControllerAnimated(list, false);
  // Rows count from 1 here and from 0 in the log, so swiping rows 2 and 1 gives "done 1" and
  // "deleted 0". The last two lines fail in different ways: the list has no second section to
  // swipe in, and "up" is no direction for a swipe, so that line is unknown as a whole. Both leave
  // the log alone but make the script unsuccessful.
  const std::string out = run({"swipe right row 2", "tap \"Done\"", "swipe left row 1", "tap \"Delete\"",
                               "scroll to end", "pull", "swipe right row 1 in section 2", "swipe up row 1"});
  EXPECT_EQ(list->log, "done 1;deleted 0;end;refreshed;");
  EXPECT_NE(out.find("error: line 7: row 1 offers nothing when swiped right"), std::string::npos) << out;
  EXPECT_NE(out.find("error: line 8: unknown action"), std::string::npos) << out;
  EXPECT_EQ(succeeded_, false);
  EXPECT_TRUE(list->tableView()->swipeActionButtons().empty()) << "a done action hides its buttons";
}

}  // namespace
