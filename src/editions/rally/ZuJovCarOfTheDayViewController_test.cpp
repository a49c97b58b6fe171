// The car of the day: the overview's rallies open the cars in the rally's
// categories, each tab with the vote button; the car row; and the vote
// screen's state from the vote marker, which outlives a restart.
#include "editions/rally/ZuJovCarOfTheDayViewController.h"

#include <gtest/gtest.h>

#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/rally/ZuJovCarOfTheDayOverviewViewController.h"
#include "editions/rally/ZuJovCarTableViewCell.h"
#include "editions/rally/ZuJovRallyManager.h"
#include "editions/rally/testing/ZuJovRallyTesting.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"

namespace {

using namespace ZuJovRallyTesting;

// The ids and the time are the same for every record, so tests tell records apart by their values
// alone.
std::shared_ptr<ZuFolderDocumentObject> carRecord(const Pairs& pairs) {
  return std::make_shared<ZuFolderDocumentObject>("{D}", "{REC}", std::chrono::system_clock::time_point{},
                                                  values(pairs));
}

class ZuJovCarOfTheDayTest : public ZuSignInTest {
 protected:
  // The id is set before the screen is shown, because loading the view already reads the vote
  // state. Each call makes a new screen, so its labels reflect the votes known at that moment.
  std::shared_ptr<ZuJovCarOfTheDayViewController> shownVote(const std::string& rallyId) {
    auto vote = std::make_shared<ZuJovCarOfTheDayViewController>();
    vote->setRallyId(rallyId);
    show(vote);
    return vote;
  }
};

TEST_F(ZuJovCarOfTheDayTest, ARallysModeGivesItsCategoriesEachWithTheVoteButton) {
  auto overview = std::make_shared<ZuJovCarOfTheDayOverviewViewController>();
  show(overview);
  auto rallies = overview->folderDocumentObjectsTableView()->config()->configItems.front();
  EXPECT_EQ(rallies->ruleCode.value_or(""), "AppActiveRallies");
  EXPECT_EQ(rallies->sortedByDocumentPropertyCode.value_or(""), "RallyName");
  struct Case {
    const char* mode;
    std::string rules;
  };
  // Mode 2 gives four tabs, mode 0 only the classic one, and an empty mode counts as 0. The same
  // item is opened three times, so each opening must also replace the tabs of the one before.
  for (const Case& c : {Case{"2", "AppRallyOverall AppRallyCool AppRallyClassic AppRallyCabriolet"},
                        Case{"0", "AppRallyClassic"}, Case{"", "AppRallyClassic"}}) {
    SCOPED_TRACE(c.mode);
    // Every active rally opens, whatever its date.
    ASSERT_TRUE(rallies->onShouldOpenFolderDocumentObject(
        carRecord({{"RallyId", "{R1}"}, {"RallyCarOfDayMode", c.mode}, {"RallyDate", "2999/01/01"}}), *rallies));
    std::string rules;
    std::shared_ptr<ZuFolderDocumentObjectsTableViewBarButtonItem> shared;
    for (const auto& tab : rallies->config->configItems) {
      rules += (rules.empty() ? "" : " ") + tab->ruleCode.value_or("");
      EXPECT_EQ(tab->tableViewCellType, ZuJovCarTableViewCell::kCellType);
      // Stops the test when the button is missing or there is more than one, because the first
      // entry is read next.
      ASSERT_TRUE(tab->rightBarButtonItems && tab->rightBarButtonItems->size() == 1);
      const auto& button = tab->rightBarButtonItems->front();
      EXPECT_EQ(button->barButtonItemName, "JovCarOfTheDayVote");
      // The first tab has nothing to be compared with; each later one must hold the same button
      // object as the tab before it.
      if (shared) {
        EXPECT_EQ(button, shared) << "one button for all tabs";
      }
      shared = button;
    }
    EXPECT_EQ(rules, c.rules);
  }
  // The button opens the vote for the rally of the list.
  auto button = rallies->config->configItems.front()->rightBarButtonItems->front();
  // The callback is given {R7} although {R1} was opened above, so the id on the vote screen can
  // only come from the rally passed in.
  button->onDidSelectBarButtonItem(*button, carRecord({{"RallyId", "{R7}"}}));
  // Lets the push finish before the top screen is read.
  env_.runUntilIdle();
  // The cast gives null for a screen of another type, so the check that follows covers both the
  // push and the kind of screen.
  auto vote = std::dynamic_pointer_cast<ZuJovCarOfTheDayViewController>(overview->navigationController()->topViewController());
  ASSERT_TRUE(vote);
  EXPECT_EQ(vote->rallyId(), "{R7}");
}

TEST_F(ZuJovCarOfTheDayTest, TheCarRowShowsTeamCarAndCategoryWithoutRankOrScore) {
  ZuJovCarTableViewCell row;
  // The record does carry a score of 120, otherwise its absence from the labels below would prove
  // nothing.
  row.setFolderDocumentObject(carRecord({{"OrganisationUserDisplayName", "Rik Rally"}, {"ParticipantVehicleBrandName", "Volvo"},
                                      {"ParticipantVehicleTypeCode", "P1800"}, {"ParticipantType", "1"},
                                      {"ParticipantRallyScore", "120"}}));
  EXPECT_EQ(row.teamTitleLabel()->text(), "Rik Rally");
  // Brand and type code are joined with a space into one line.
  EXPECT_EQ(row.teamCarLabel()->text(), "Volvo P1800");
  EXPECT_EQ(row.teamCarClassLabel()->text(), "JovClass: JovRankingTypeCabrio");
  // Goes through the labels directly inside the content view, including those without an accessor
  // here, so the score cannot turn up in one the test does not name.
  for (const auto& view : row.contentView()->subviews()) {
    if (auto label = std::dynamic_pointer_cast<UILabel>(view)) {
      EXPECT_NE(label->text(), "120");
    }
  }
}

TEST_F(ZuJovCarOfTheDayTest, AStoredVoteShowsTheAlreadyVotedStateAfterARestart) {
  auto vote = shownVote("{R1}");
  // The expected texts are the localisation keys themselves, so the checks show which text was
  // chosen and not how it is worded.
  EXPECT_EQ(vote->votingTitleLabel()->text(), "JovCarOfTheDayVotingAvailableTitle");
  EXPECT_EQ(vote->votingDescriptionLabel()->text(), "JovCarOfTheDayVotingAvailableDescription");
  EXPECT_FALSE(vote->votingButton()->isHidden());
  EXPECT_EQ(vote->votingButton()->titleForState(UIControlStateNormal).value_or(""), "JovCarOfTheDayVoteNow");

  // The vote is recorded straight with the manager, without opening or sending a form, so this
  // test covers the stored marker and the state it leads to.
  ZuJovRallyManager::sharedManager()->didVoteWithRallyId("{R1}");
  // A restart: a new manager reads the votes from the device.
  ZuEnvironment::current()->slot<ZuJovRallyManager>().set(nullptr);
  // A new screen is needed, as the earlier one keeps the labels it was given when it loaded.
  vote = shownVote("{R1}");
  EXPECT_EQ(vote->votingTitleLabel()->text(), "JovCarOfTheDayVotingAlreadyVotedTitle");
  EXPECT_EQ(vote->votingDescriptionLabel()->text(), "JovCarOfTheDayVotingAlreadyVotedDescription");
  EXPECT_TRUE(vote->votingButton()->isHidden());
  // {R2} was never voted for, so the marker of {R1} must not count for it.
  EXPECT_FALSE(shownVote("{R2}")->votingButton()->isHidden()) << "the vote is the rally's";

  // Removing the rally removes its vote: the vote is offered again.
  ZuJovRallyManager::sharedManager()->deleteRallyWithId("{R1}");
  // With the marker gone the check in updateView() falls through to the available state, and the
  // button is visible again.
  EXPECT_FALSE(shownVote("{R1}")->votingButton()->isHidden());
}

}  // namespace
