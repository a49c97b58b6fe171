// The matching edition's status overview against the demo's matches: the
// states each group asks for, the company side's vacancy, the filter, the
// removal of denied matches, the rows, and the placeholder of an employee
// whose profile is not visible.

#include "editions/ostra/ZuOstraStatusOverview.h"

#include "app/root/testing/ZuSignInTest.h"
#include "documents/ZuDocumentProperty.h"
#include "editions/ostra/ZuOstra.h"
#include "editions/ostra/ZuOstraStatusOverviewCell.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "ui/ZuDimmedBackgroundView.h"
#include "ui/ZuNoItemsView.h"

namespace {

using States = std::vector<std::int32_t>;

// Signs in anonymously for each test and leaves the user type to the test, which sets it before
// the overview is made. Tests then follow the overview by its answer count and read the requests
// the demo server has received.
class ZuOstraStatusOverviewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
    // The bar's buttons show only their pictures, so a person finds them by those.
    for (const char* name : {"IconNavigationBarHelp", "IconNavigationBarFilter", "IconNavigationBarDelete"}) {
      // 44 by 44 pixels of four bytes each.
      UIAssetCatalog::mainCatalog()->setImageNamed(name, UIImage(44, 44, Bytes(44 * 44 * 4, 0x80), 2));
    }
  }

  // "0" is the employee's side. "1" is the company side that can be limited to a vacancy; another
  // value, such as "2", still asks for employees.
  void setUserType(const std::string& userType) {
    ZuStatic::lokari()->getDocumentManager()->setPersistedDocumentConfigValueWithCodeValue("UserType", userType);
  }

  // The vacancy is set before the overview is shown, so that the first query can already carry it.
  // Returns after the first answer, so it suits only cases that send a query; the placeholder test
  // builds its overview itself.
  std::shared_ptr<ZuOstraStatusOverview> open(std::shared_ptr<ZuFolderDocumentObject> vacancy = nullptr) {
    auto overview = std::make_shared<ZuOstraStatusOverview>();
    overview->setVacancyObject(std::move(vacancy));
    navigation_ = show(overview);
    waitForAnswers(overview, 1);
    return overview;
  }

  // The count is the total since the overview was made, not the number of new answers: after
  // open() has used 1, the next list is awaited with 2. It must match exactly, so one answer too
  // many fails as well. A failed list query counts too.
  void waitForAnswers(const std::shared_ptr<ZuOstraStatusOverview>& overview, std::int64_t count) {
    EXPECT_TRUE(waitFor([&] { return overview->answerCount() == count; }))
        << overview->answerCount() << " answers; alert " << alert() << "; received " << demo_.receivedCount("QueryByRule");
  }

  // The properties of the newest request of the operation, "code=value" each.
  std::vector<std::string> lastProperties(const std::string& rule) const {
    std::vector<std::string> properties;
    for (const auto& request : demo_.received()) {
      // List queries and removals share the operation QueryByRule and differ only in their rule
      // code.
      if (request.operation != "QueryByRule" || request.message->attribute("RuleCode")->value() != rule) continue;
      // Starting afresh at each matching request leaves the newest one's properties at the end.
      // The result is empty if the rule was never asked for.
      properties.clear();
      for (const auto& property : request.message->list("Properties")->items()) {
        properties.push_back(std::string(property->attribute("PropertyCode")->value()) + "=" +
                             std::string(property->attribute("PropertyValue")->value()));
      }
    }
    return properties;
  }

  // Asks the data source for the cell directly, so no scrolling or layout is needed. The result is
  // null if the cell is of another type.
  std::shared_ptr<ZuOstraStatusOverviewCell> row(const std::shared_ptr<ZuOstraStatusOverview>& overview, int index) {
    return std::dynamic_pointer_cast<ZuOstraStatusOverviewCell>(
        overview->tableViewCellForRowAtIndexPath(*overview->tableView(), {0, index}));
  }

  // The second argument is the id that the queries are expected to send as "VacancyId={VACANCY}".
  static std::shared_ptr<ZuFolderDocumentObject> vacancy() {
    return std::make_shared<ZuFolderDocumentObject>("{D}", "{VACANCY}", ZuFolderDocumentObject::time_point{},
                                                    ZuFolderDocumentObject::Values{});
  }

  std::shared_ptr<UINavigationController> navigation_;
};

// Vectors compare in order, so this pins the order of the states as well as the set. In group 1
// the sides swap two states: 94 is a regular one and 93 a denied one for "0", while an empty user
// type, which counts as the company side, has them the other way round. Group 2 ignores the denied
// flag, and group 3 lies outside the range and gives nothing.
TEST_F(ZuOstraStatusOverviewTest, EachGroupAsksForItsStatesTheDeniedOnesLast) {
  struct Row {
    std::int64_t group;
    const char* userType;
    bool denied;
    States states;
  };
  const Row rows[] = {
      {0, "0", false, {1, 97, 100}},
      {0, "0", true, {1, 97, 100, 91, 96, 98}},
      {0, "1", true, {2, 96, 101, 92, 97, 99}},
      {1, "0", false, {3, 4, 5, 6, 7, 8, 9, 94, 102}},
      {1, "0", true, {3, 4, 5, 6, 7, 8, 9, 94, 102, 93}},
      {1, "", true, {3, 4, 5, 6, 7, 8, 9, 93, 102, 94}},
      {2, "0", false, {10, 11}},
      {2, "0", true, {10, 11}},
      {3, "0", true, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.group) + " '" + row.userType + "' " + (row.denied ? "denied" : ""));
    EXPECT_EQ(ZuOstraStatusOverview::statesOfGroup(row.group, row.userType, row.denied), row.states);
  }
}

TEST_F(ZuOstraStatusOverviewTest, TheEmployeeSeesVacanciesAndTheFilterAddsTheDeniedOnesToTheShownGroup) {
  setUserType("0");
  // A new installation starts with an invisible profile, which would show the placeholder and send
  // no query.
  ZuOstra::setUserProfileVisible(true);
  auto overview = open();
  EXPECT_EQ(overview->ruleCode(), "QueryVacancies");
  // One property for each state of the swipes group, without the denied ones and without a
  // VacancyId.
  EXPECT_EQ(lastProperties("QueryVacancies"),
            (std::vector<std::string>{"SearchProperty=state:1", "SearchProperty=state:97", "SearchProperty=state:100"}));
  ASSERT_EQ(overview->folderDocumentObjects().size(), 2u) << "the warehouse and the driver";
  auto first = row(overview, 0);
  EXPECT_EQ(first->cellTitle(), "Warehouse assistant");
  EXPECT_EQ(first->cellDescription(), "Harbour Logistics");
  EXPECT_EQ(first->cellImageUrl(),
            "http://" + demo_.server().address() +
                "/scripts/kawebconnector.dll/~services/Documents?UserPictureId=00000000-0000-0083-0003-000000000011")
      << "the picture id without its braces";
  auto icon = std::dynamic_pointer_cast<UIImageView>(first->accessoryView());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->imageName(), "IconMatchStateWaiting");

  // Only the index is set here; the test calls the control's action itself to make the group
  // current.
  overview->segmentedControl()->setSelectedSegmentIndex(1);
  overview->setViewMode();
  waitForAnswers(overview, 2);
  // The popup comes first because the test needs its switch. The switch is then set before its
  // action is called, and the whole round through the filter is to bring just one more answer.
  overview->showFilter();
  overview->filterSwitch()->setOn(true);
  overview->toggleRejectedMatches();
  overview->closeFilter();
  waitForAnswers(overview, 3);
  EXPECT_EQ(overview->viewMode(), 1) << "the matches group again, not the swipes";
  // The denied state of group 1 on the employee's side comes last, after the nine regular ones.
  EXPECT_EQ(lastProperties("QueryVacancies").back(), "SearchProperty=state:93");
}

TEST_F(ZuOstraStatusOverviewTest, TheCompanySidesVacancyLimitsEveryQueryAndTheRemoval) {
  setUserType("1");
  auto overview = open(vacancy());
  // The vacancy follows the states, so it is the last property.
  EXPECT_EQ(lastProperties("QueryEmployees").back(), "VacancyId={VACANCY}");
  auto first = row(overview, 0);
  EXPECT_EQ(first->cellTitle(), "Anna de Vries");
  EXPECT_EQ(first->cellDescription(), "OqvExperienceUnknown") << "no document is cached for the experience names";
  overview->segmentedControl()->setSelectedSegmentIndex(2);
  overview->setViewMode();
  waitForAnswers(overview, 2);
  EXPECT_EQ(lastProperties("QueryEmployees"),
            (std::vector<std::string>{"SearchProperty=state:10", "SearchProperty=state:11", "VacancyId={VACANCY}"}));

  // The first round cancels and the second confirms, so that the count in between shows the
  // question alone sends nothing.
  ASSERT_TRUE(ZuUIDriver::tapText("OqvStatusDeleteDenied"));
  env_.fastForwardBy(ZuClock::seconds(1));
  EXPECT_EQ(alert(), " / OqvStatusDeleteDeniedMatches");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Cancel"));
  env_.fastForwardBy(ZuClock::seconds(1));
  // The two queries are the first list and the completed group.
  EXPECT_EQ(demo_.receivedCount("QueryByRule"), 2u) << "cancel removes nothing and asks for no list";
  ASSERT_TRUE(ZuUIDriver::tapText("OqvStatusDeleteDenied")) << "the bar's delete button";
  env_.fastForwardBy(ZuClock::seconds(1));
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("Delete"));
  // The button's action runs once the alert has gone.
  env_.fastForwardBy(ZuClock::seconds(1));
  // The removal's answer asks for the list again.
  waitForAnswers(overview, 3);
  // The removal names no states, only the vacancy, so it stays within that vacancy's matches.
  EXPECT_EQ(lastProperties("HideEmployees"), std::vector<std::string>{"VacancyId={VACANCY}"});
}

// The vacancy is passed in, yet no VacancyId is sent: only the user type "1" adds it. The states
// are still those of the company side.
TEST_F(ZuOstraStatusOverviewTest, AnotherCompanySideValueShowsTheRawValuesForAllVacancies) {
  setUserType("2");
  auto overview = open(vacancy());
  EXPECT_EQ(lastProperties("QueryEmployees"),
            (std::vector<std::string>{"SearchProperty=state:2", "SearchProperty=state:96", "SearchProperty=state:101"}));
  auto first = row(overview, 0);
  EXPECT_EQ(first->cellTitle(), "Anna") << "the given name alone";
  EXPECT_EQ(first->cellDescription(), "2") << "the raw experience value";
}

TEST_F(ZuOstraStatusOverviewTest, AFailedRemovalSaysSoAndLeavesTheList) {
  setUserType("1");
  auto overview = open();
  // A copy, since the member itself may change. The records are compared as pointers, so a list
  // loaded anew would fail even with equal contents.
  const auto shown = overview->folderDocumentObjects();
  // Set up after open(), so that the failure meets the removal and not the first list.
  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  // Called directly, which skips the question that the bar's button asks first.
  overview->deleteDeniedMatches();
  ASSERT_TRUE(waitFor([] { return alert() == " / OqvStatusFailedDeletingDeniedMatches"; }));
  // Gives a list query sent by mistake the time to be answered before the count is checked.
  env_.runUntilIdle();
  EXPECT_EQ(overview->answerCount(), 1) << "the failed removal asks for no list";
  EXPECT_EQ(overview->folderDocumentObjects(), shown);
}

TEST_F(ZuOstraStatusOverviewTest, AGroupThatCannotBeAskedForSaysSoAndLeavesTheList) {
  setUserType("1");
  auto overview = open();
  const auto shown = overview->folderDocumentObjects();
  // With an empty list the last check could not tell rows that stayed from rows that were cleared.
  ASSERT_FALSE(shown.empty());
  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::httpStatus(500, "broken"));
  overview->updateViewMode(1);
  // The failed query raises the count from 1 to 2, so the wait also ends for a failure.
  waitForAnswers(overview, 2);
  EXPECT_NE(alert(), "none") << "the person is told";
  EXPECT_EQ(overview->folderDocumentObjects(), shown) << "a server fault is no empty group";
}

TEST_F(ZuOstraStatusOverviewTest, ExperienceNamesComeFromTheSelectValuesWithAFallback) {
  // Builds an element with one property whose value is the XML of a select type, the form in which
  // the lookup finds its choices.
  auto select = [](const std::string& code, const std::string& values) {
    ZuDocumentElement::Properties properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
        .documentPropertyCode = code,
        .documentPropertyValue = "<Class><SelectType><SelectTypeValues>" + values +
                                 "</SelectTypeValues></SelectType></Class>"})};
    return std::make_shared<ZuDocumentElement>(10, 1, std::move(properties), std::nullopt,
                                               ZuDocumentTopic::Expressions{});
  };
  // The entry and the value within it bear the same tag, so a lookup has to tell the two levels
  // apart.
  auto choice = [](const std::string& value, const std::string& name) {
    return "<SelectTypeValue><SelectTypeValue>" + value + "</SelectTypeValue><SelectTypeName>" + name +
           "</SelectTypeName></SelectTypeValue>";
  };
  auto topic = std::make_shared<ZuDocumentTopic>(
      "Match", "", 0, "",
      ZuDocumentTopic::Elements{select("MatchExperience", choice("1", "Starter")),
                                select("VacancyExperience", choice("1", "Junior") + choice("2", "Senior"))},
      ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  auto document = std::make_shared<ZuDocument>("{D}", "Match", "{F}", "", "Match", "Match", 1,
                                               std::chrono::system_clock::time_point{}, ZuDocument::Topics{topic}, 2);
  auto name = [&](const std::string& code, const std::string& value) {
    return ZuOstraStatusOverview::getEnumerateValueForFolderDocumentObjectCodeFolderDocumentObjectValueDocument(
        code, value, document);
  };
  EXPECT_EQ(name("MatchExperience", "1"), "Starter");
  // The value 2 exists only under VacancyExperience, so an empty name shows that the lookup keeps
  // to the code it was given and leaves the fallback to its caller.
  EXPECT_EQ(name("MatchExperience", "2"), "") << "the screen then asks under VacancyExperience";
  EXPECT_EQ(name("VacancyExperience", "2"), "Senior");
  EXPECT_EQ(name("VacancyExperience", "3"), "");
  EXPECT_EQ(ZuOstraStatusOverview::getEnumerateValueForFolderDocumentObjectCodeFolderDocumentObjectValueDocument(
                "MatchExperience", "1", nullptr),
            "");
}

TEST_F(ZuOstraStatusOverviewTest, AnEmployeeWithAnInvisibleProfileSeesOnlyThePlaceholder) {
  // The profile's visibility is left at its default for a new installation, which is invisible.
  setUserType("0");
  // Counted beforehand, so that queries sent during the sign-in don't matter.
  const auto before = received({"QueryByRule"}).size();
  auto overview = std::make_shared<ZuOstraStatusOverview>();
  navigation_ = show(overview);
  // There is no answer to wait for, so time is moved on to let an unwanted query or tour show
  // itself.
  env_.fastForwardBy(ZuClock::seconds(5));
  EXPECT_TRUE(overview->stateSegmentedControlView()->isHidden());
  EXPECT_EQ(overview->noItemsView()->superview(), overview->view());
  EXPECT_TRUE(overview->navigationItem()->rightBarButtonItems().empty());
  EXPECT_EQ(received({"QueryByRule"}).size(), before);
  // A tour would be pushed as a second controller.
  EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "no tour";
  // Asking uses the flag up, as it is true only once. Still true here, it shows that the overview
  // left it alone and that the tour can come at a later opening.
  EXPECT_TRUE(ZuOstra::isOpeningStatusOverviewForTheFirstTime()) << "the flag was not asked";
}

}  // namespace
