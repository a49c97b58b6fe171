// The settings-style tables of each type, driven as a person would: rows
// read from the view tree, rows tapped and swiped.

#include "ui/ZuTableView.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "ui/ZuSwitch.h"
#include "ui/ZuTableViewCell.h"
#include "ui/ZuTableViewCells.h"
#include "ui/ZuTableViewSource.h"
#include "ui/ZuTableViewValues.h"
#include "platform/uikit/UISlider.h"
#include "settings/ZuVapraSettings.h"

namespace {

// The sign-in and the messages as the owning screen would hand them in; the
// messages are views of a given height.
struct Source : ZuTableViewSource {
  // A login of 0, 1 or 2 picks the account rows. The default of 0 is the one that brings the
  // password row.
  std::int32_t login = 0;
  std::optional<std::string> email;
  std::optional<std::string> code;
  std::vector<CGFloat> messages;
  std::string log;

  std::int32_t loginType() override { return login; }
  std::optional<std::string> userEmail() override { return email; }
  std::optional<std::string> userCode() override { return code; }
  std::size_t narrowcastCount() override { return messages.size(); }
  // Reads through at(), which throws for an index past the end, so a table that asks for a message
  // already deleted fails the test. Each view's height is the stored number, which lets the row
  // heights be checked.
  std::shared_ptr<UIView> narrowcastViewAtIndex(std::size_t index) override {
    return std::make_shared<UIView>(CGRect{0, 0, 320, messages.at(index)});
  }
  void deleteNarrowcastAtIndex(std::size_t index) override {
    // The log keeps calls in order with a space after each, such as "delete 0 select 0 ". Erasing
    // the entry as well makes narrowcastCount() report the smaller number when the table asks
    // again after a deletion.
    log += "delete " + std::to_string(index) + " ";
    messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void selectNarrowcastAtIndex(std::size_t index) override { log += "select " + std::to_string(index) + " "; }
};

// The screen that owns a table: writes down the segues it performs.
struct Screen : UIViewController {
  std::string segues;
  // Both segues lead to the same plain scene, so the identifier written here is what tells them
  // apart.
  void prepareForSegueSender(UIStoryboardSegue& segue, const std::any& /*sender*/) override {
    segues += segue.identifier() + " ";
  }
};

// A survey section of rows, each built by a table kit builder; what the
// test sets on the rows stays, since the rows are made once.
struct Survey : UITableViewDataSource {
  std::vector<std::vector<std::shared_ptr<ZuTableViewCell>>> sections;
  std::int64_t numberOfSectionsInTableView(UITableView&) override { return std::ssize(sections); }
  std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t section) override {
    return std::ssize(sections.at(section));
  }
  // Hands back the stored cell and never dequeues, so a switch or text changed by a test is still
  // there after reloadData().
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& at) override {
    return sections.at(at.section).at(at.row);
  }
};

// Hosts the tables in a real window: a storyboard supplies the owning screen, a navigation
// controller wraps it, and show() adds a table to its view. The screen records segues and the
// source records message calls, so a test acts on the table and then reads those two logs.
class ZuTableViewTest : public ::testing::Test {
 protected:
  ZuTableViewTest() {
    UIScreen::setMainScreen(std::make_shared<UIScreen>(CGRect{0, 0, 320, 480}, 2));
    auto board = std::make_shared<UIStoryboard>("Main");
    board->addSceneWithIdentifier("Settings", [] { return std::make_shared<Screen>(); });
    board->addSceneWithIdentifier("Next", [] { return std::make_shared<UIViewController>(); });
    // The identifiers must equal the ones the table performs, as the tests compare them with the
    // recorded text. Both are registered from "Settings", the scene that screen_ is made from.
    board->addSegue("Settings", "toChangePassword", "Next", UIStoryboardSegueKind::Show);
    board->addSegue("Settings", "toNarrowcast", "Next", UIStoryboardSegueKind::Show);
    board->setInitialSceneIdentifier("Settings");
    UIStoryboard::registerStoryboard(board);
    // The tables get this very instance as their delegate, so segues performed on it end up in the
    // string the tests read.
    screen_ = std::dynamic_pointer_cast<Screen>(board->instantiateInitialViewController());
    window_->setRootViewController(std::make_shared<UINavigationController>(screen_));
    window_->makeKeyAndVisible();
  }

  // Builds a new table of the given type and lays it out at once, so rows and header sizes can be
  // read straight away. Tables shown earlier in the same test are not taken out of the screen's
  // view.
  std::shared_ptr<ZuTableView> show(std::int32_t type) {
    auto table = ZuTableView::initWithTypeFrameStyleScrollEnabledDelegate(
        type, {0, 64, 320, 400}, UITableViewStyle::Grouped, true, screen_, source_);
    screen_->view()->addSubview(table->tableView());
    table->tableView()->layoutIfNeeded();
    return table;
  }

  // "kind:title|detail" of each row on screen, "/" between sections.
  static std::string rows(const std::shared_ptr<ZuTableView>& table) {
    std::string text;
    auto& inner = *table->tableView();
    for (std::int64_t section = 0; section < inner.numberOfSections(); ++section) {
      if (section > 0) text += "/ ";
      for (std::int64_t row = 0; row < inner.numberOfRowsInSection(section); ++row) {
        // The cell is used unchecked, and a table view returns none for a row scrolled out of
        // sight, so this suits tables short enough to fit the 400-point frame.
        auto cell = inner.cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, section));
        text += cell->reuseIdentifier().value_or("?") + ":" + cell->textLabel()->text();
        // A cell without a detail label adds no bar at all, which separates it from a cell whose
        // detail is empty: "title" against "title|".
        if (cell->detailTextLabel()) text += "|" + cell->detailTextLabel()->text();
        text += " ";
      }
    }
    return text;
  }

  // Members are made in this order and destroyed in reverse, so the task environment and the
  // bundle exist before the window and outlive it.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<Screen> screen_;
  std::shared_ptr<Source> source_ = std::make_shared<Source>();
};

// Each case shows a fresh table, since login and email are changed on the shared source between
// cases.
TEST_F(ZuTableViewTest, AccountRowsFollowTheLoginTypeAndTheStoredUser) {
  struct Case {
    std::int32_t login;
    std::optional<std::string> email;
    std::string rows;
  };
  // Login 0 shows the email and the password row, login 1 the email alone. Login 2 shows the user
  // code, with the email either empty or absent.
  const Case cases[] = {
      {0, "ada@example.org", "CellWithDetail:SettingsLoginName|ada@example.org "
                             "CellWithDisclosureIndicator:SettingsChangePassword "},
      {1, "ada@example.org", "CellWithDetail:SettingsLoginName|ada@example.org "},
      {2, "", "CellWithDetail:SettingsLoginName|U-7 "},
      {2, std::nullopt, "CellWithDetail:SettingsLoginName|U-7 "},
  };
  // Set for all the cases, so the first two also prove that the code stays out of sight when an
  // email is shown.
  source_->code = "U-7";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    source_->login = c.login;
    source_->email = c.email;
    EXPECT_EQ(rows(show(1)), c.rows);
  }
  // The loop leaves the source at login 2, so this table has a single row and its height is the
  // 50-point header plus one row of 44, 94 in all.
  auto table = show(1);
  EXPECT_EQ(table->tableView()->rectForHeaderInSection(0).size.height, 50);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("SettingsTitleAccount", table->tableView()));
  EXPECT_EQ(table->getTableViewHeight(), 50 + 44);
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/settings-table-account.png"));
}

TEST_F(ZuTableViewTest, OnlyThePasswordRowOpensThePasswordChange) {
  auto table = show(1);
  source_->login = 0;
  // The rows depend on the login, so the table is asked to read them again before any is tapped.
  table->tableView()->reloadData();
  table->tableView()->layoutIfNeeded();
  ASSERT_TRUE(ZuUIDriver::selectRow(table->tableView(), {0, 0}));
  // The login name row accepts the tap, yet no segue may follow from it.
  EXPECT_EQ(screen_->segues, "");
  ASSERT_TRUE(ZuUIDriver::selectRow(table->tableView(), {0, 1}));
  EXPECT_EQ(screen_->segues, "toChangePassword ");
  // The row must not stay highlighted once the tap has been handled.
  EXPECT_FALSE(table->tableView()->indexPathForSelectedRow());
}

TEST_F(ZuTableViewTest, PasswordFormHasThreeSecureFieldsThatTakeTyping) {
  auto table = show(2);
  EXPECT_EQ(rows(table), "CellWithLabelAndTextfield:SettingsCurrentPassword / "
                         "CellWithLabelAndTextfield:SettingsNewPassword "
                         "CellWithLabelAndTextfield:SettingsConfirmPassword ");
  EXPECT_EQ(table->tableView()->rectForHeaderInSection(0).size.height, 50);
  // The 0 asked for the second section is the grouped table's default gap.
  EXPECT_EQ(table->tableView()->rectForHeaderInSection(1).size.height, table->tableView()->sectionHeaderHeight());
  // Indexed by tag - 1: the first two fields lead on to the next one and the third ends the form.
  const UIReturnKeyType returns[] = {UIReturnKeyType::Next, UIReturnKeyType::Next, UIReturnKeyType::Done};
  // Tags run from 1 to 3 across both sections, so the current password is 1, the new one 2 and its
  // confirmation 3.
  for (std::int64_t tag = 1; tag <= 3; ++tag) {
    SCOPED_TRACE(tag);
    auto field = std::dynamic_pointer_cast<UITextField>(ZuUIDriver::findViewWithTag(tag, table->tableView()));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->inputTraits().secureTextEntry);
    EXPECT_EQ(field->inputTraits().returnKeyType, returns[tag - 1]);
    EXPECT_EQ(field->placeholder(), "Mandatory");
    EXPECT_EQ(field->textAlignment(), NSTextAlignment::Right);
    // The width is 320 - 225 = 95, so the field runs from 210 to 305 and leaves 15 points at the
    // right edge.
    EXPECT_EQ(field->frame(), (CGRect{210, 10, 320 - 225, 25}));
  }
  auto current = std::dynamic_pointer_cast<UITextField>(ZuUIDriver::findViewWithTag(1, table->tableView()));
  ASSERT_TRUE(ZuUIDriver::typeText(current, "old-secret"));
  EXPECT_EQ(current->text(), "old-secret");
}

TEST_F(ZuTableViewTest, MessageListShowsTheMessagesOrTheEmptyFooter) {
  auto table = show(3);
  EXPECT_EQ(table->tableView()->numberOfRowsInSection(0), 0);
  // Asks the delegate method itself, so the number is the table's own answer and not a size the
  // table view may have adjusted.
  EXPECT_EQ(table->tableViewHeightForFooterInSection(*table->tableView(), 0), 30);
  auto empty = ZuUIDriver::findViewWithText("NarrowcastingNoNarrowcastsAvailable", table->tableView());
  ASSERT_TRUE(empty);
  // The label keeps 15 points free at both sides: 320 - 2 * 15 = 290.
  EXPECT_EQ(empty->frame(), (CGRect{15, 0, 290, 18}));

  // The table learns of new messages only through the reload. The two heights differ so that a
  // later check can tell which message is left.
  source_->messages = {60, 90};
  table->tableView()->reloadData();
  table->tableView()->layoutIfNeeded();
  EXPECT_EQ(table->tableViewHeightForFooterInSection(*table->tableView(), 0), 0);
  EXPECT_FALSE(ZuUIDriver::findViewWithText("NarrowcastingNoNarrowcastsAvailable", table->tableView()));
  EXPECT_EQ(table->tableView()->rectForRowAtIndexPath({0, 1}).size.height, 90);
  // The rows take the heights of their message views, and with 10 points on top that makes 160.
  EXPECT_EQ(table->getTableViewHeight(), 10 + 60 + 90);

  auto remove = ZuUIDriver::swipeRowToDelete(table->tableView(), {0, 0});
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->titleForState(UIControlStateNormal), "Delete");
  ASSERT_TRUE(ZuUIDriver::tap(remove));
  EXPECT_EQ(source_->log, "delete 0 ");
  table->tableView()->layoutIfNeeded();
  // The 60-point message was erased from the source, so the one left must be the 90-point one,
  // moved up to row 0.
  EXPECT_EQ(table->tableView()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(table->tableView()->rectForRowAtIndexPath({0, 0}).size.height, 90);

  // The message screen opens on the one chosen.
  ASSERT_TRUE(ZuUIDriver::selectRow(table->tableView(), {0, 0}));
  // Index 0 now means the message that was second before the deletion, so the table passes on the
  // current position.
  EXPECT_EQ(source_->log, "delete 0 select 0 ");
  EXPECT_EQ(screen_->segues, "toNarrowcast ");
}

TEST_F(ZuTableViewTest, OtherTypesShowOneDefaultRowAndNothingIsDeletable) {
  // Neither number has rows of its own here, so both fall back to the same single cell with an
  // empty title and no detail label.
  for (std::int32_t type : {0, 7}) {
    SCOPED_TRACE(type);
    auto table = show(type);
    EXPECT_EQ(rows(table), "DefaultCell: ");
    EXPECT_FALSE(ZuUIDriver::swipeRowToDelete(table->tableView(), {0, 0}));
    ASSERT_TRUE(ZuUIDriver::selectRow(table->tableView(), {0, 0}));
  }
  // The account table has real rows but refuses the swipe too, unlike the message list.
  EXPECT_FALSE(ZuUIDriver::swipeRowToDelete(show(1)->tableView(), {0, 0}));
  // Checked after the loop, so it covers the taps on the default rows of both types.
  EXPECT_EQ(screen_->segues, "");
}

TEST_F(ZuTableViewTest, EmptyFieldsNamesRequiredQuestionsWithoutAnAnswer) {
  auto table = show(9);
  auto survey = std::make_shared<Survey>();
  // Makes one survey row of the kind asked for: 4 is a switch, 0 a text field, and 5 takes the
  // last branch, a checkmark. A required value of 1 means the question must be answered, 0 that it
  // may be left open.
  auto row = [&](std::int32_t kind, const std::string& code, std::int32_t required) {
    std::shared_ptr<ZuTableViewCell> cell;
    if (kind == ZuTableViewCell::kCellWithSwitch) {
      cell = ZuTableViewCells::getCellWithSwitchWithTableViewTypeIndexPathDelegateTableView(9, {0, 0}, screen_,
                                                                                            table->tableView());
    } else if (kind == ZuTableViewCell::kCellWithTextField) {
      cell = ZuTableViewCells::getCellWithTextFieldWithTableViewTypeIndexPathDelegate(9, {0, 0}, screen_);
    } else {
      cell = ZuTableViewCells::getCellWithCheckmarkWithTableViewTypeIndexPath(9, {0, 0});
    }
    cell->setSurveyQuestionTypeCode(code);
    cell->setSurveyRequirementType(required);
    return cell;
  };
  // Each section is one question. The first has two switches, to show how several answers to one
  // question are treated, and the last has no rows.
  survey->sections = {{row(4, "Q1a", 1), row(4, "Q1b", 1)},
                      {row(0, "Q2", 1)},
                      {row(5, "Q3", 0)},
                      {row(5, "Q4", 1)},
                      {}};
  table->tableView()->setDataSource(survey);
  table->tableView()->reloadData();
  table->tableView()->layoutIfNeeded();
  using Fields = std::vector<std::string>;
  // The unanswered first section is named once, by its last row Q1b. Q3 is not required and is
  // left out, while the section without rows appears with no code after the prefix.
  EXPECT_EQ(table->emptyFields(), (Fields{"- Vraag Q1b", "- Vraag Q2", "- Vraag Q4", "- Vraag "}));

  // Turning on Q1a alone is enough to answer the whole first section, though the section was named
  // after Q1b.
  std::dynamic_pointer_cast<ZuSwitch>(survey->sections[0][0]->accessoryView())->setOn(true);
  survey->sections[3][0]->setAccessoryType(UITableViewCellAccessoryType::Checkmark);
  // The builder's text field is found by its tag 100 inside the cell's content view.
  auto field = std::dynamic_pointer_cast<UITextField>(survey->sections[1][0]->contentView()->viewWithTag(100));
  ASSERT_TRUE(ZuUIDriver::typeText(field, "42"));
  EXPECT_EQ(table->emptyFields(), (Fields{"- Vraag "}));
  // This switch sits in row 1, but every row was built with index path {0, 0}, so its tag is 9000:
  // it comes from the builder's arguments and not from the place in the survey.
  EXPECT_EQ(survey->sections[0][1]->accessoryView()->tag(), 9 * 1000 + 0);
}

TEST_F(ZuTableViewTest, SurveySwitchesLockTheSliderAndTurnTheNotRequiredAnswerOff) {
  auto table = show(9);
  const std::string notRequired = ZuVapraSettings::localizedString("SurveyAnswerNotRequired");
  auto survey = std::make_shared<Survey>();
  // Builds a switch row whose changes go to the function under test, which is handed nothing but
  // the changed switch.
  auto toggle = [&](std::int64_t section, std::int64_t row, const std::string& title) {
    auto cell = ZuTableViewCells::getCellWithSwitchWithTableViewTypeIndexPathDelegateTableView(
        9, NSIndexPath::indexPathForRowInSection(row, section), screen_, table->tableView());
    cell->textLabel()->setText(title);
    auto control = std::dynamic_pointer_cast<ZuSwitch>(cell->accessoryView());
    // Replaces the builder's tag with one that encodes the place: section 1, row 2 gives 10102.
    // Tags stay distinct as long as a section has fewer than 100 rows.
    control->setTag(10000 + 100 * section + row);
    control->onValueChanged([](ZuSwitch& changed) {
      ZuTableViewValues::checkMultipleSelectSwitchesAndSlidersWithSwitch(changed);
    });
    return cell;
  };
  auto title = ZuTableViewCells::getCellWithLabelWithTypeIndexPath(9, {0, 1});
  title->textLabel()->setText("Hours");
  // Section 0 has a slider, a title row and the switch that locks them. Section 1 is a multiple
  // choice whose last row is the "not required" answer.
  survey->sections = {{ZuTableViewCells::getCellWithSliderWithTableViewTypeIndexPath(9, {0, 0}), title,
                       toggle(0, 2, "Not known")},
                      {toggle(1, 0, "Red"), toggle(1, 1, "Blue"), toggle(1, 2, notRequired)}};
  table->tableView()->setDataSource(survey);
  table->tableView()->reloadData();
  table->tableView()->layoutIfNeeded();
  auto control = [&](std::int64_t section, std::int64_t row) {
    return std::dynamic_pointer_cast<ZuSwitch>(survey->sections[section][row]->accessoryView());
  };
  // Relies on the slider being the last subview of its cell's content view; the assertion below
  // stops the test if that changes.
  auto slider = std::dynamic_pointer_cast<UISlider>(survey->sections[0][0]->contentView()->subviews().back());
  ASSERT_TRUE(slider);
  // Sums up the lock in one string: the colour of each label in the slider row, then that of the
  // title row, then whether the slider can be moved.
  auto colours = [&] {
    std::string text;
    for (const auto& view : survey->sections[0][0]->contentView()->subviews()) {
      if (auto label = std::dynamic_pointer_cast<UILabel>(view)) text += label->textColor()->description() + " ";
    }
    return text + title->textLabel()->textColor()->description() + (slider->isEnabled() ? " enabled" : " locked");
  };
  const std::string grey = UIColor::colorWithRedGreenBlueAlpha(216 / 255.0, 216 / 255.0, 216 / 255.0, 1)->description();
  const std::string black = UIColor::blackColor()->description();

  ASSERT_TRUE(ZuUIDriver::tap(control(0, 2)));
  // The slider row's title and its two bound labels, then the next row's title.
  EXPECT_EQ(colours(), grey + " " + grey + " " + grey + " " + grey + " locked");
  // A second tap turns the switch off again, which must restore all four colours and the slider.
  ASSERT_TRUE(ZuUIDriver::tap(control(0, 2)));
  EXPECT_EQ(colours(), black + " " + black + " " + black + " " + black + " enabled");

  // "Not required" turns the answers above it off, and an answer turns it off.
  ASSERT_TRUE(ZuUIDriver::tap(control(1, 0)));
  ASSERT_TRUE(ZuUIDriver::tap(control(1, 1)));
  ASSERT_TRUE(ZuUIDriver::tap(control(1, 2)));
  auto states = [&] {
    std::string text;
    for (std::int64_t row : {0, 1, 2}) text += control(1, row)->isOn() ? "1" : "0";
    return text;
  };
  // Red and Blue were both on before the last tap, so the states went from 110 to 001.
  EXPECT_EQ(states(), "001");
  ASSERT_TRUE(ZuUIDriver::tap(control(1, 1)));
  // Only Blue comes on. Red stays off, so the earlier answers are not brought back.
  EXPECT_EQ(states(), "010");
}

TEST_F(ZuTableViewTest, CellArchivesItsKindAndSurveyFields) {
  auto cell = std::make_shared<ZuTableViewCell>(UITableViewCellStyle::Default, "CellWithSwitch");
  cell->setCellType(ZuTableViewCell::kCellWithSwitch);
  cell->setPropertyTypeCode("P");
  cell->setSurveyQuestionTypeCode("Q");
  // The three numbers 4, 3 and 1 differ, as do the two codes, so fields swapped in the archive
  // would show up.
  cell->setSurveyValueType(3);
  cell->setSurveyRequirementType(1);
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(cell))
                  .objectOfClass<ZuTableViewCell>();
  ASSERT_TRUE(back);
  // Compared with the plain number, so a change to the constant's value, which archived cells
  // depend on, fails here.
  EXPECT_EQ(back->cellType(), 4);
  EXPECT_EQ(back->propertyTypeCode(), "P");
  EXPECT_EQ(back->surveyQuestionTypeCode(), "Q");
  EXPECT_EQ(back->surveyValueType(), 3);
  EXPECT_EQ(back->surveyRequirementType(), 1);
}

}  // namespace
