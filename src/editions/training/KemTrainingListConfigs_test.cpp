/*
 * Checks the record-list configurations of both editions at three depths. The cheapest checks
 * flatten a configuration to one line of text and compare it with an expected line, or read single
 * fields such as paging, placeholders and swipes. The next lay out a cell from a hand-made record
 * and read back its labels, without a server answer. The last sign in to the demo, open a list in
 * a navigation stack, and tap or swipe through to the nested lists. Those follow a fixed order:
 * signInAs, then openList, which sets the screen and stack that topList and the later steps rely
 * on.
 */
#include "editions/training/KemTrainingListConfigs.h"

#include <optional>

#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCell.h"
#include "records/list/ZuFolderDocumentObjectsPhotoViewController.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "testing/ZuTestLocale.h"
#include "ui/HeskSegmentedControl.h"

namespace {

using Edition = KemTrainingListConfigs::Edition;
using Values = std::vector<std::pair<std::string, std::string>>;

// The gray is arbitrary here: no expectation reads the colour of a secondary text, only the
// colours of the swipes.
KemTrainingListConfigs lists(Edition edition) { return KemTrainingListConfigs(edition, UIColor::grayColor()); }

// Builds a record from code and value pairs without asking the demo. The ids and the time are the
// same for all such records, so they can't be told apart by id. A code left out of the pairs is
// absent from the record, which is how the cases with empty slots are made.
std::shared_ptr<ZuFolderDocumentObject> record(const Values& values) {
  ZuFolderDocumentObject::Values properties;
  for (const auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  }
  return std::make_shared<ZuFolderDocumentObject>("{D}", "{R}", std::chrono::system_clock::time_point{}, properties);
}

// A list as "name/rule/mode" per segment, with "+header" and "->" before
// each segment's nested list's first segment name.
std::string segments(const KemTrainingListConfigs::Config& config) {
  std::string text;
  for (const auto& item : config->configItems) {
    // An unset name or rule becomes empty text, so a segment that shows a document instead of a
    // query reads "Training//1": its name, no rule, display mode 1.
    text += (text.empty() ? "" : " ") + item->configItemDisplayName.value_or("") + "/" + item->ruleCode.value_or("") +
            "/" + std::to_string(item->displayMode);
    // One level down is enough, since each deeper list has a getter of its own. A nested list
    // needs at least one segment, because front() on an empty one is undefined.
    if (item->config) text += "->" + item->config->configItems.front()->configItemDisplayName.value_or("");
  }
  // The header belongs to the whole list, not to a segment, so it is written once, at the end.
  return text + (config->headerViewConfig ? " +header" : "");
}

// Holds the list opened last and the stack around it. A second openList replaces both, so list
// pointers obtained earlier then belong to a screen that topList no longer looks at.
class KemTrainingListConfigsTest : public ZuSignInTest {
 protected:
  // The shown labels of a cell of that configuration for the record, as
  // "slot:text", the main labels 0 to 2 and the secondary 4 to 6.
  std::string cellText(const KemTrainingListConfigs::CellConfig& config, const Values& values) {
    // A new cell for each call, so no text or hidden flag of an earlier case can leak into the
    // next. The configuration is set before the record, because it decides which value goes to
    // which slot.
    auto cell = std::make_shared<ZuFolderDocumentObjectDynamicTableViewCell>("Row");
    cell->setFrame({0, 0, 375, 98});
    cell->setCellConfig(config);
    cell->setFolderDocumentObject(record(values));
    const std::pair<int, std::shared_ptr<UILabel>> labels[] = {
        {0, cell->mainLabelTop()},       {1, cell->mainLabelCenter()},      {2, cell->mainLabelBottom()},
        {4, cell->secondaryLabelTop()}, {5, cell->secondaryLabelCenter()}, {6, cell->secondaryLabelBottom()}};
    std::string text;
    for (const auto& [slot, label] : labels) {
      // A hidden label is left out, while a shown label with no text still gives its slot number.
      // "0: 1: 2:7" therefore means that slots 0 and 1 are in use but empty, and that 4 to 6 are
      // not in use.
      if (label->isHidden()) continue;
      text += (text.empty() ? "" : " ") + std::to_string(slot) + ":" + label->text();
    }
    return text;
  }

  // Expected times go through the display formatter rather than being spelled out. The cases thus
  // check which value lands in which slot, not how a time is written in a locale.
  static std::string time(const std::string& wire) {
    return ZuFolderDocumentObjectDisplayFormat::localizedDateValue(ZuFolderDocumentObjectDisplayFormat::DateForm::Time,
                                                                   wire);
  }
  static std::string date(const std::string& wire) {
    return ZuFolderDocumentObjectDisplayFormat::localizedDateValue(ZuFolderDocumentObjectDisplayFormat::DateForm::Date,
                                                                   wire);
  }

  // From the trainer's first training to its participants, the first page
  // of them loaded.
  std::shared_ptr<ZuFolderDocumentObjectsTableView> openParticipants(Edition edition) {
    // Needs signInAs("trainer") first. Two trainings are expected, and the first one is opened.
    auto trainings = openList(lists(edition).getTrainerCalendarConfig());
    EXPECT_EQ(trainings->folderDocumentObjects().size(), 2u);
    EXPECT_TRUE(ZuUIDriver::selectRow(trainings->tableView(), {0, 0}));
    env_.runUntilIdle();
    auto screen = topList();
    // When the tap opened nothing, the top screen is still screen_. Null is returned then, and
    // callers must stop on it.
    if (!screen || screen == screen_) return nullptr;
    auto list = screen->folderDocumentObjectsTableView();
    // Segment 0 is the training's own document, so the participants are at index 1.
    EXPECT_TRUE(ZuUIDriver::tapSegment(list->segmentedControl(), 1));
    // The training has thirty participants and a page holds 25, so 25 rows mean that the first
    // page is in and no second one was fetched.
    EXPECT_TRUE(waitFor([&] { return list->folderDocumentObjects().size() == 25; })) << "the first page";
    return list;
  }

  // Logs on as the dog school's user whose lists a test opens: the demo
  // answers them to that user alone.
  bool signInAs(const std::string& user) {
    // The account logon is called on the library object, so one has to exist. The anonymous logon
    // comes first when there is none or its state is 0, and a failure there ends the sign-in.
    if ((!library() || library()->state() == 0) && !logOnAnonymously()) return false;
    // Empty until the answer arrives, which keeps "no answer yet" apart from "refused".
    std::optional<bool> signedIn;
    library()->logonWithAccountUserPasswordUserPropertiesOnLogon(
        user, user + "-password", {}, [&](bool ok, bool, const MapLibraryManager::Failure&) { signedIn = ok; });
    // The value is read only after has_value() held, so a wait that runs out gives false instead
    // of reading an empty optional.
    return waitFor([&] { return signedIn.has_value(); }) && *signedIn;
  }

  // Opens the list and waits for its first rows.
  std::shared_ptr<ZuFolderDocumentObjectsTableView> openList(KemTrainingListConfigs::Config config) {
    // The screen is kept in screen_ so that a later topList() can be compared with it to see
    // whether a row opened something.
    screen_ = std::make_shared<ZuFolderDocumentObjectsViewController>(std::move(config));
    navigation_ = show(screen_);
    auto list = screen_->folderDocumentObjectsTableView();
    // A wait that runs out is recorded as a failure but doesn't stop the test; the list is
    // returned all the same.
    EXPECT_TRUE(waitFor([&] { return list->isInitialized(); }));
    return list;
  }

  // Null when the top screen is not a list of records. Call openList first, as there is no stack
  // to ask before it.
  std::shared_ptr<ZuFolderDocumentObjectsViewController> topList() const {
    return std::dynamic_pointer_cast<ZuFolderDocumentObjectsViewController>(navigation_->topViewController());
  }

  // The list opened last by openList, at the bottom of the stack. A top screen equal to it means
  // that a tapped row stayed closed.
  std::shared_ptr<ZuFolderDocumentObjectsViewController> screen_;
  // The stack that show() put screen_ in. The photo test asks it directly, because the pager is
  // looked up as another type than topList() casts to.
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(KemTrainingListConfigsTest, TheListsOfBothEditionsAndTheirDrillDowns) {
  // One text serves both editions: their trainings lists have the same two segments and title
  // keys, and both segments lead to a screen that starts with "Training".
  const std::string trainings =
      "SolvikMyTrainingsTitle/AppQueryRelationServiceSchedules/0->Training "
      "SolvikAvailableTrainingsTitle/AppQueryServiceTypes/0->Training";
  // The dog-walking service and the strip cards likewise share one text, though they come from
  // different getters.
  const std::string strips =
      "Mijn abonnementen/AppQueryConsumableServiceSubscriptions/0->Abonnement";
  struct Case {
    const char* name;
    KemTrainingListConfigs::Config config;
    std::string shown;
  };
  const auto solvik = lists(Edition::Solvik);
  const auto brisko = lists(Edition::Brisko);
  // For example, getMyTrainingDetailsConfig has a document segment, "Training//1", then two
  // queries in mode 0 without a nested list, and a header, hence "+header" at the end. Between the
  // editions its third segment differs in name only: "honden" or "deelnemers", with the same rule.
  for (const auto& c : {
           Case{"trainings: two segments, no header", solvik.getTrainingsConfig(), trainings},
           Case{"Brisko trainings", brisko.getTrainingsConfig(), trainings},
           Case{"calendar: one list, no header", solvik.getCalendarConfig(),
                "Kalender/AppQueryRelationServiceMoments/0"},
           Case{"a training of the member: its document first", solvik.getMyTrainingDetailsConfig(),
                "Training//1 Training momenten/AppQueryServiceMoments/0 "
                "Mijn ingeschreven honden/AppQueryScheduledServiceSubscriptions/0 +header"},
           Case{"Brisko names participants", brisko.getMyTrainingDetailsConfig(),
                "Training//1 Training momenten/AppQueryServiceMoments/0 "
                "Mijn ingeschreven deelnemers/AppQueryScheduledServiceSubscriptions/0 +header"},
           Case{"a training on offer", solvik.getAvailableTrainingDetailsConfig(),
                "Training//1 SolvikTrainingTitle/AppQueryServiceSchedules/0->Inschrijven +header"},
           Case{"a schedule: the sign-up form", solvik.getAvailableTrainingScheduleDetailsConfig(),
                "Inschrijven//1 Training momenten/AppQueryServiceMoments/0 +header"},
           Case{"dogs", solvik.getDogsConfig(), "SideMenuRowDogs/AppQueryRelationDogs/0"},
           Case{"participants", brisko.getParticipantsConfig(), "SideMenuRowParticipants/AppQueryRelationDogs/0"},
           Case{"dog walking", solvik.getDogWalkingServiceConfig(), strips},
           Case{"strip cards", brisko.getStripCardsConfig(), strips},
           Case{"a subscription's moments", solvik.getDogWalkingMomentsConfig(),
                "Abonnement//1 Uitlaatmomenten/AppQueryConsumableServiceMoments/0 "
                "Mijn uitlaatmomenten/AppQuerySubscriptionConsumableServiceMoments/0 +header"},
           Case{"the trainer's trainings", solvik.getTrainerCalendarConfig(),
                "Trainingen/AppQueryServiceMomentOwnerResources/0->Training"},
           Case{"a training's participants", solvik.getTrainerCalendarParticipantsConfig(),
                "Training//1 Deelnemers/AppQueryServiceMomentParticipants/0->Deelnemer +header"},
           Case{"a participant's photos", solvik.getTrainerCalendarParticipantAttachmentsConfig(),
                "Deelnemer//1 Foto's/AppQueryRelationAttachments/0->Foto's bekijken"},
           Case{"the member's photos", solvik.getPhotosConfig(),
                "Foto's/AppQueryRelationAttachments/0->Foto's bekijken"},
           Case{"messages", solvik.getMessagesConfig(), "Berichten/AppQueryParticipantNewsMessages/0"},
           Case{"inbox", brisko.getTrainerInboxConfig(), "Inbox/AppQueryTrainerNewsMessages/0"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(segments(c.config), c.shown);
    for (const auto& item : c.config->configItems) EXPECT_FALSE(item->hasSearch);
  }
  EXPECT_EQ(solvik.getTrainerCalendarParticipantAttachmentsPhotoViewerConfig()->configItems.front()->displayMode,
            ZuFolderDocumentObjectsTableViewConfigItem::kDisplayModePhotoPager);
  // Shared pointers compare by address, so two items with equal content still count as different.
  // Both configurations live until the comparison is done, so the second can't reuse the address
  // of the first.
  EXPECT_NE(solvik.getTrainingsConfig()->configItems[0], solvik.getTrainingsConfig()->configItems[0])
      << "every call builds anew";
}

TEST_F(KemTrainingListConfigsTest, PagingCreatingDeletingAndPlaceholdersPerList) {
  const auto solvik = lists(Edition::Solvik);
  const auto brisko = lists(Edition::Brisko);
  // Index 1, as index 0 is the participant's document. The member's photos below have no such
  // document in front and start at index 0.
  auto trainerPhotos = solvik.getTrainerCalendarParticipantAttachmentsConfig()->configItems[1];
  EXPECT_EQ(trainerPhotos->maxRowCount, 1000) << "a participant's photos come in one page";
  EXPECT_EQ(trainerPhotos->createDocumentTypeCode, "RelationPhotos");
  EXPECT_TRUE(trainerPhotos->isDeletingAllowed);
  auto memberPhotos = solvik.getPhotosConfig()->configItems[0];
  EXPECT_EQ(memberPhotos->maxRowCount, 25);
  // A member can look at the photos but gets neither a document type to create one with nor
  // deletion; the trainer gets both.
  EXPECT_FALSE(memberPhotos->createDocumentTypeCode);
  EXPECT_FALSE(memberPhotos->isDeletingAllowed);
  EXPECT_EQ(solvik.getTrainerCalendarParticipantsConfig()->configItems[1]->maxRowCount, 25) << "participants page on";

  EXPECT_TRUE(solvik.getDogsConfig()->configItems[0]->isDeletingAllowed);
  // Brisko's participants are stored as the same document type as Solvik's dogs; the titles
  // differ, not the records.
  EXPECT_EQ(brisko.getParticipantsConfig()->configItems[0]->createDocumentTypeCode, "Dog");
  auto subscriptions = solvik.getDogWalkingServiceConfig()->configItems[0];
  EXPECT_FALSE(subscriptions->isDeletingAllowed);
  EXPECT_EQ(subscriptions->createDocumentTypeCode, "SubscribeToService");

  auto moments = solvik.getDogWalkingMomentsConfig();
  // Indexes 1 and 2 are the walks on offer and the member's own. Both are refreshed on each visit,
  // because a booking made in one affects what the other has to show. The subscription's document
  // at index 0 is not.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(moments->configItems[i]->documentTagsDocumentTypeCode(), "FilterServiceMoment");
    EXPECT_TRUE(moments->configItems[i]->shouldAlwaysRefresh);
  }
  EXPECT_FALSE(moments->configItems[0]->shouldAlwaysRefresh);

  struct Placeholder {
    const char* name;
    KemTrainingListConfigs::CellConfig cell;
    const char* image;
  };
  // The first item of a cell configuration is its picture. Brisko's walks use the strip-card
  // picture, while its strip cards use the participants' picture, so an image name can't be
  // derived from the name of the list.
  for (const auto& c : {
           Placeholder{"Solvik training", solvik.getMyTrainingsCellConfig(), "placeholder-solvik-training"},
           Placeholder{"Brisko training", brisko.getMyTrainingsCellConfig(), "placeholder-brisko-training-presentation"},
           Placeholder{"Brisko dogs of a training", brisko.getMySybscribedDogsCellConfig(),
                       "placeholder-brisko-deelnemers"},
           Placeholder{"Brisko moments", brisko.getMyTrainingMomentsCellConfig(), "placeholder-brisko-cursus-moment"},
           Placeholder{"Solvik walks", solvik.getDogWalkingMomentsCellConfig(true), "placeholder-solvik-dogwalkservice"},
           Placeholder{"Brisko walks", brisko.getDogWalkingMomentsCellConfig(true), "placeholder-brisko-strippenkaart"},
           Placeholder{"Brisko strip cards", brisko.getStripCardsConfig()->configItems[0]->cellConfig,
                       "placeholder-brisko-deelnemers"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.cell->configItems.front()->defaultValue, c.image);
    EXPECT_EQ(c.cell->configItems.front()->cornerRadius, 34);
  }
  // The header above a participant takes the same Brisko picture as the training cells.
  EXPECT_EQ(brisko.getTrainingParticipantHeaderConfig()->defaultImageName, "placeholder-brisko-training-presentation");
  EXPECT_FALSE(brisko.getTrainingParticipantHeaderConfig()->showBottomDividerView);
}

TEST_F(KemTrainingListConfigsTest, CellsShowStatesDaysTimesAndCountsInTheirSlots) {
  // Has to come before the expected day and times are made, and stay alive to the end of the test:
  // the expected texts and the cells must be formatted under the same time zone and language.
  ZuTestLocale locale("Europe/Amsterdam", "en_US");
  const auto solvik = lists(Edition::Solvik);
  const auto brisko = lists(Edition::Brisko);
  const std::string begin = "2026/02/02 19:00:00:000";
  const std::string end = "2026/02/02 20:00:00:000";
  const std::string day = date(begin);
  const std::string times = time(begin) + " - " + time(end);
  // The indexes skip the document segment where there is one: schedules and participants are at 1
  // and booked walks at 2, while calendar and subscriptions start at 0.
  auto schedules = solvik.getAvailableTrainingDetailsConfig()->configItems[1]->cellConfig;
  auto calendar = solvik.getCalendarConfig()->configItems[0]->cellConfig;
  auto participants = solvik.getTrainerCalendarParticipantsConfig()->configItems[1]->cellConfig;
  auto subscriptions = solvik.getDogWalkingServiceConfig()->configItems[0]->cellConfig;
  auto briskoBooked = brisko.getDogWalkingMomentsConfig()->configItems[2]->cellConfig;
  struct Case {
    const char* name;
    KemTrainingListConfigs::CellConfig cell;
    Values values;
    std::string shown;
  };
  // The same number reads differently per property. State 3 is "Actief" for a subscription,
  // "Afwezig" for a participant and empty text for a walk. A number that the table doesn't know is
  // shown as it is: schedule state 7 gives "7". Joined texts drop their separator when a part is
  // absent: two type names give "Les 1 | Puppycursus", one gives "Puppycursus", and a moment
  // without times gives an empty slot 2 rather than a lone dash. Weekday 7 is "Zondag", and a
  // duration of 60 is added behind the times as "(60 minuten)".
  for (const auto& c : {
           Case{"a full schedule", schedules, {{"ServiceScheduleTypeName", "Voorjaar"}, {"ServiceScheduleState", "2"}},
                "0:Voorjaar 1: 2:Vol"},
           Case{"a state outside the table", schedules, {{"ServiceScheduleState", "7"}}, "0: 1: 2:7"},
           Case{"a moment", solvik.getMyTrainingMomentsCellConfig(),
                {{"ServiceMomentTypeName", "Les 1"}, {"ServiceMomentBeginTime", begin}, {"ServiceMomentEndTime", end}},
                "0:Les 1 1:" + day + " 2:" + times},
           Case{"a moment without times", solvik.getMyTrainingMomentsCellConfig(),
                {{"ServiceMomentTypeName", "Les 1"}}, "0:Les 1 1: 2:"},
           Case{"calendar: both types", calendar,
                {{"ServiceMomentTypeName", "Les 1"}, {"ServiceTypeName", "Puppycursus"}},
                "0:Les 1 | Puppycursus 1: 2: 4:"},
           Case{"calendar: the training type only", calendar, {{"ServiceTypeName", "Puppycursus"}},
                "0:Puppycursus 1: 2: 4:"},
           Case{"calendar: neither", calendar, {}, "0: 1: 2: 4:"},
           Case{"a walk on Sunday, its state 3 empty", solvik.getDogWalkingMomentsCellConfig(false),
                {{"ServiceMomentWeekDay", "7"}, {"ServiceMomentState", "3"}, {"ServiceMomentTypeDuration", "60"},
                 {"ServiceMomentBeginTime", begin}, {"ServiceMomentEndTime", end}},
                "0: 1:" + day + " 2:" + times + " (60 minuten) 4: 5: 6:Zondag"},
           Case{"a booked walk, absent", solvik.getDogWalkingMomentsCellConfig(true),
                {{"ServiceMomentParticipantState", "3"}}, "0: 1: 2: 4:Afwezig 6:"},
           Case{"Brisko's booked walk, subscribed", briskoBooked,
                {{"ServiceMomentState", "1"}, {"SubscriptionServiceMomentState", "1"}},
                "0: 1: 2: 4:Beschikbaar 5:Ingeschreven 6:"},
           Case{"a strip card's counts", subscriptions,
                {{"DogName", "Bobbie"},
                 {"ServiceSubscriptionState", "3"},
                 {"ServiceSubscriptionRenewState", "1"},
                 {"ServiceTypeMaxUseCount", "10"},
                 {"ServiceSubscriptionAvailableUseCount", "7"},
                 {"ServiceMomentParticipantCompletedCount", "3"}},
                "0:Bobbie 1:Actief 2:Automatisch verlengen 4:10 strippen 5:7 beschikbaar 6:3 gebruikt"},
           Case{"a participant", participants,
                {{"RelationContactName", "Bobbie (Lotte)"}, {"ServiceMomentParticipantState", "2"}},
                "1:Bobbie (Lotte) 4:Voltooid"},
           Case{"a message without a time", solvik.getMessagesConfig()->configItems[0]->cellConfig,
                {{"NewsMessageTitle", "Geen les"}}, "1:Geen les 4:"},
           Case{"Brisko: the time under the title", brisko.getMessagesConfig()->configItems[0]->cellConfig,
                {{"NewsMessageTitle", "Geen les"}}, "0:Geen les 1:"},
           Case{"Brisko inbox: the time beside", brisko.getTrainerInboxConfig()->configItems[0]->cellConfig,
                {{"NewsMessageTitle", "Overleg"}}, "0:Overleg 5:"},
           Case{"Brisko: the training on top", brisko.getMyTrainingsCellConfig(),
                {{"ServiceTypeName", "Puppycursus"}}, "0:Puppycursus 1:"},
           Case{"Solvik: the training centred", solvik.getMyTrainingsCellConfig(),
                {{"ServiceTypeName", "Puppycursus"}}, "1:Puppycursus 4:"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cellText(c.cell, c.values), c.shown);
  }
}

TEST_F(KemTrainingListConfigsTest, OnlyAnActiveSubscriptionOpensItsMoments) {
  for (const auto& config : {lists(Edition::Solvik).getDogWalkingServiceConfig(),
                             lists(Edition::Brisko).getStripCardsConfig()}) {
    auto& item = *config->configItems[0];
    // An unset hook can't be called, so the test stops here rather than at the call below.
    ASSERT_TRUE(item.onShouldOpenFolderDocumentObject);
    struct Case {
      std::optional<std::string> state;
      bool opens;
    };
    // Besides other state numbers, a record without a state and one whose state is not a number
    // must stay closed too.
    for (const auto& c : {Case{"3", true}, Case{"0", false}, Case{"2", false}, Case{"5", false},
                          Case{std::nullopt, false}, Case{"actief", false}}) {
      SCOPED_TRACE(c.state.value_or("no state"));
      Values values;
      // For the case without a state the property is left out of the record, which differs from
      // sending it with an empty value.
      if (c.state) values.push_back({"ServiceSubscriptionState", *c.state});
      EXPECT_EQ(item.onShouldOpenFolderDocumentObject(record(values), item), c.opens);
    }
  }
}

TEST_F(KemTrainingListConfigsTest, SwipesOfferAttendanceToTheTrainerAndBookingOnOfferedWalksOnly) {
  const auto solvik = lists(Edition::Solvik);
  auto attendance = solvik.getTrainerCalendarParticipantsConfig()->configItems[1]->swipeConfig;
  ASSERT_TRUE(attendance);
  // Left writes state 3 and right writes state 2. The participant cell shows these as "Afwezig"
  // and "Voltooid", so the text after a right swipe differs from its button, "Aanwezig".
  auto absent = attendance->getSwipeLeftConfigItem();
  auto present = attendance->getSwipeRightConfigItem();
  ASSERT_TRUE(absent && present);
  EXPECT_EQ(absent->swipeName, "Afwezig");
  EXPECT_TRUE(absent->swipeColor()->isEqual(*UIColor::redColor()));
  EXPECT_EQ(absent->swipeDocumentPropertyValue, "3");
  EXPECT_EQ(present->swipeName, "Aanwezig");
  EXPECT_TRUE(present->swipeColor()->isEqual(*UIColor::greenColor()));
  EXPECT_EQ(present->swipeDocumentPropertyValue, "2");
  // Both directions write the same property through the same rule; the value alone tells them
  // apart.
  for (const auto& action : {absent, present}) {
    EXPECT_EQ(action->swipeRuleCode, "AppSetServiceMomentParticipantState");
    EXPECT_EQ(action->swipeDocumentPropertyCode, "ServiceMomentParticipantState");
    EXPECT_NE(action->swipeUpdateType, ZuFolderDocumentObjectsTableViewSwipeConfigItem::kReloadList)
        << "only the row is redrawn";
  }
  auto moments = solvik.getDogWalkingMomentsConfig();
  auto booking = moments->configItems[1]->swipeConfig;
  ASSERT_TRUE(booking);
  // Both directions offer the same booking, so it doesn't matter which way the member swipes.
  // Unlike attendance, a booking reloads the whole list.
  for (const auto& action : {booking->getSwipeLeftConfigItem(), booking->getSwipeRightConfigItem()}) {
    ASSERT_TRUE(action);
    EXPECT_EQ(action->swipeName, "Inschrijven");
    EXPECT_EQ(action->swipeRuleCode, "AppSubscribeServiceMoment");
    EXPECT_TRUE(action->swipeColor()->isEqual(*UIColor::greenColor()));
    EXPECT_EQ(action->swipeUpdateType, ZuFolderDocumentObjectsTableViewSwipeConfigItem::kReloadList);
  }
  EXPECT_FALSE(moments->configItems[2]->swipeConfig) << "a booked walk offers nothing";
}

// Against the demo's training rules: a training leads to its thirty
// participants, each of whom leads to thirty photos.
TEST_F(KemTrainingListConfigsTest, ATrainerMarksAParticipantPresentByASwipeAndTheRowSaysSo) {
  ASSERT_TRUE(signInAs("trainer"));
  auto list = openParticipants(Edition::Solvik);
  ASSERT_TRUE(list);

  // The last argument picks the side: false brings up the action of a right swipe, true that of a
  // left swipe, as used for "Afwezig" further down.
  auto buttons = ZuUIDriver::swipeRow(list->tableView(), {0, 1}, false);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(ZuUIDriver::textOfView(*buttons[0]), "Aanwezig");
  ASSERT_TRUE(ZuUIDriver::tap(buttons[0]));
  // Waits for both ends: the demo has received the change, and the row has closed its buttons
  // again.
  ASSERT_TRUE(waitFor([&] { return receivedOperation("Set") && list->tableView()->swipeActionButtons().empty(); }));
  auto set = demo_.lastReceived("Set");
  EXPECT_EQ(set->attribute("RuleCode")->value(), "AppSetServiceMomentParticipantState");
  // Row 1 was swiped, so the id sent must be that of the second participant. Swiping the first row
  // would not show a mix-up of indexes as clearly.
  EXPECT_EQ(set->attribute("FolderDocumentObjectId")->value(),
            list->folderDocumentObjects()[1]->folderDocumentObjectId());
  // Flags rather than positions, so the order in which the values are sent doesn't matter.
  bool sentState = false;
  bool sentParent = false;
  for (const auto& value : set->list("DocumentPropertyValues")->items()) {
    const std::string code(value->attribute("DocumentPropertyCode")->value());
    if (code == "ServiceMomentParticipantState") {
      // Compared as an optional, so a state sent without a value counts as wrong instead of being
      // read as text.
      sentState = value->attribute("DocumentPropertyValue")->optionalValue() == std::string_view("2");
    }
    if (code == "FolderDocumentObjectParents") sentParent = true;
  }
  EXPECT_TRUE(sentState);
  EXPECT_TRUE(sentParent) << "the training moment goes along";
  // Lays out the table, so that the row's cell exists when it is asked for; a table hands out
  // cells for visible rows only.
  UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
  auto row = std::dynamic_pointer_cast<ZuFolderDocumentObjectDynamicTableViewCell>(
      list->tableView()->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->secondaryLabelTop()->text(), "Voltooid") << "the row is redrawn with the state set";
  // Another row and the other direction, to see the left action on the real list. It isn't tapped,
  // so nothing further is sent.
  auto absent = ZuUIDriver::swipeRow(list->tableView(), {0, 2}, true);
  ASSERT_EQ(absent.size(), 1u);
  EXPECT_EQ(ZuUIDriver::textOfView(*absent[0]), "Afwezig");
}

TEST_F(KemTrainingListConfigsTest, AnActiveSubscriptionOpensItsWalksAndEachSegmentShowsItsOwnCells) {
  ASSERT_TRUE(signInAs("lid"));
  auto subscriptions = openList(lists(Edition::Solvik).getDogWalkingServiceConfig());
  ASSERT_EQ(subscriptions->folderDocumentObjects().size(), 3u);
  // The closed subscriptions come first: once row 0 has opened its walks, the subscriptions are no
  // longer the top screen and the comparison with screen_ would say nothing.
  for (const std::int64_t inactive : {1, 2}) {
    ASSERT_TRUE(ZuUIDriver::selectRow(subscriptions->tableView(), {0, inactive}));
    env_.runUntilIdle();
    EXPECT_EQ(topList(), screen_) << "a requested or cancelled subscription stays closed";
  }
  ASSERT_TRUE(ZuUIDriver::selectRow(subscriptions->tableView(), {0, 0}));
  env_.runUntilIdle();
  auto screen = topList();
  ASSERT_TRUE(screen && screen != screen_);
  auto walks = screen->folderDocumentObjectsTableView();
  ASSERT_TRUE(ZuUIDriver::tapSegment(walks->segmentedControl(), 1));
  // The demo has three walks on offer and two booked ones. As the counts differ, waiting for 2
  // after this also proves that the second segment's rows have replaced the first's.
  ASSERT_TRUE(waitFor([&] { return walks->folderDocumentObjects().size() == 3; }));
  ASSERT_TRUE(ZuUIDriver::tapSegment(walks->segmentedControl(), 2));
  ASSERT_TRUE(waitFor([&] { return walks->folderDocumentObjects().size() == 2; }));
  UIApplication::sharedApplication()->keyWindow()->layoutIfNeeded();
  auto booked = std::dynamic_pointer_cast<ZuFolderDocumentObjectDynamicTableViewCell>(
      walks->tableView()->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(booked);
  // In this slot an offered walk shows the state of the walk, a booked one the member's
  // attendance. "Afwezig" can therefore come from the booked cell only.
  EXPECT_EQ(booked->secondaryLabelTop()->text(), "Afwezig") << "the booked walk's cell, not the offered one's";
  EXPECT_EQ(booked->secondaryLabelBottom()->text(), "Zondag");
}

TEST_F(KemTrainingListConfigsTest, ATrainingWithoutMomentsOrDogsSaysSoInBothSegments) {
  // Both rules are answered with an empty list. This is set up before the training is opened, so
  // that its queries meet these answers.
  for (const char* rule : {"AppQueryServiceMoments", "AppQueryScheduledServiceSubscriptions"}) {
    demo_.setRule(std::string("<Class Name=\"Rules\"><Attribute Name=\"RuleCode\">") + rule +
                  "</Attribute><ClassList Name=\"FolderDocumentObjects\"></ClassList></Class>");
  }
  ASSERT_TRUE(signInAs("lid"));
  auto trainings = openList(lists(Edition::Solvik).getTrainingsConfig());
  ASSERT_TRUE(ZuUIDriver::selectRow(trainings->tableView(), {0, 0}));
  env_.runUntilIdle();
  auto screen = topList();
  ASSERT_TRUE(screen && screen != screen_);
  auto training = screen->folderDocumentObjectsTableView();
  for (const std::int64_t index : {1, 2}) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(ZuUIDriver::tapSegment(training->segmentedControl(), index));
    // The list is empty before the answer as well as after it, so there is no row count to wait
    // for. The clock is moved on by a second instead.
    env_.fastForwardBy(ZuClock::seconds(1));
    EXPECT_TRUE(training->folderDocumentObjects().empty());
    // The dogs' segment uses the same text about training moments as the moments' segment, so one
    // search serves both.
    EXPECT_NE(ZuUIDriver::screenText().find("Geen training momenten"), std::string::npos) << ZuUIDriver::screenText();
  }
}

TEST_F(KemTrainingListConfigsTest, TheThirdPhotoOpensThePagerThereAndATrainerGetsAllPhotosInOnePage) {
  ASSERT_TRUE(signInAs("lid"));
  // Reads the page size from the last query the demo received, so it has to be called before
  // another list is opened. Empty text stands for no query, or one without a page size.
  auto maxRows = [this] {
    auto query = demo_.lastReceived("QueryByRule");
    return query && query->hasElement("MaxRowCount") ? std::string(query->attribute("MaxRowCount")->value()) : "";
  };
  auto photos = openList(lists(Edition::Solvik).getPhotosConfig());
  EXPECT_EQ(maxRows(), "25");
  ASSERT_EQ(photos->folderDocumentObjects().size(), 25u) << "a member's photos page on";
  ASSERT_TRUE(ZuUIDriver::selectRow(photos->tableView(), {0, 2}));
  env_.runUntilIdle();
  auto pager = std::dynamic_pointer_cast<ZuFolderDocumentObjectsPhotoViewController>(navigation_->topViewController());
  ASSERT_TRUE(pager);
  EXPECT_EQ(pager->title(), "Foto's bekijken");
  // Row index 2 is the third photo. The total is the 25 photos loaded so far, not the thirty that
  // the participant has.
  EXPECT_EQ(pager->indexLabel()->text(), "3 of 25");

  // A second sign-in within one test, as the trainer's lists are answered to the trainer alone.
  // openParticipants then builds a new stack, which replaces the one with the pager.
  ASSERT_TRUE(signInAs("trainer"));
  auto participants = openParticipants(Edition::Brisko);
  ASSERT_TRUE(participants);
  ASSERT_TRUE(ZuUIDriver::selectRow(participants->tableView(), {0, 0}));
  env_.runUntilIdle();
  auto screen = topList();
  ASSERT_TRUE(screen);
  auto trainer = screen->folderDocumentObjectsTableView();
  ASSERT_TRUE(ZuUIDriver::tapSegment(trainer->segmentedControl(), 1));
  // Thirty rows are more than a usual page of 25, so reaching them without scrolling shows that
  // the larger page size was used.
  ASSERT_TRUE(waitFor([&] { return trainer->folderDocumentObjects().size() == 30; })) << "all in one page";
  EXPECT_EQ(maxRows(), "1000");
}

}  // namespace
