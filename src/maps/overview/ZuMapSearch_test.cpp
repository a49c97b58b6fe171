// The map's search screen against the demo organisation's places.
#include "maps/overview/ZuMapSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/root/testing/ZuSignInTest.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "maps/overview/ZuMapSearchDelegate.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"

namespace {

// The place's own name is kept apart from the organisation's name and address. The tests list
// places by the first and search by the other two, so a hit shows which field was read.
std::shared_ptr<ZuLocationMessage> searchPlace(const std::string& name, const std::string& organisationName,
                                               const std::string& address) {
  auto organisation = std::make_shared<ZuLocationMessageOrganisation>("DEMO", organisationName, address, "Demo", 52.1,
                                                                      5.1, "", "", "", "");
  return std::make_shared<ZuLocationMessage>(name, name + " text", name, "DEMO", 0, "", "", "", 1, "", "",
                                             ZuLocationMessage::kTriggerNone, organisation);
}

// Appends each name with a semicolon, so a second call would show up: one choice of the station
// gives exactly "station;".
struct ChosenPlaces : ZuMapSearchDelegate {
  void onSetSelectedLocationMessage(const std::shared_ptr<ZuLocationMessage>& locationMessage) override {
    chosen += locationMessage->locationMessageName() + ";";
  }
  std::string chosen;
};

class ZuMapSearchTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // session.
    ASSERT_TRUE(logOnAnonymously());
  }

  // Opens the map with the search screen over it.
  void open(ZuMapSearch::Messages messages) {
    search_ = std::make_shared<ZuMapSearch>();
    search_->setDelegate(delegate_);
    // Set before the push, because the screen reads the list when it appears and asks the store if
    // it finds it empty.
    search_->setAllLocationMessages(std::move(messages));
    navigation_ = show(std::make_shared<UIViewController>());
    navigation_->pushViewControllerAnimated(search_, false);
    env_.runUntilIdle();
  }

  std::string listed() const {
    std::string text;
    for (const auto& message : search_->locationMessages()) text += message->locationMessageName() + ";";
    return text;
  }

  // The fixture owns the delegate, as the screen holds it only weakly and would otherwise have no
  // one to tell.
  std::shared_ptr<ChosenPlaces> delegate_ = std::make_shared<ChosenPlaces>();
  std::shared_ptr<ZuMapSearch> search_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(ZuMapSearchTest, WithoutPlacesItAsksForTheAreaAndListsTheAnswer) {
  open({});
  // The store's answer may arrive after open() has returned, so the test waits for rows instead of
  // checking at once.
  ASSERT_TRUE(waitFor([&] { return !search_->locationMessages().empty(); }));
  EXPECT_NE(demo_.lastReceived("ObtainLocationMessagesForArea"), nullptr);
  EXPECT_EQ(search_->tableView()->numberOfRowsInSection(0),
            static_cast<std::int64_t>(search_->locationMessages().size()));
  EXPECT_EQ(ZuLayoutCheck::problems(*navigation_->view()->window()), "");
  EXPECT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/map-search.png"));
}

TEST_F(ZuMapSearchTest, NarrowsByOrganisationNameOrAddressInAnyCase) {
  // The texts overlap on purpose: "museum" is in one name and in another place's address, and
  // "plein" is in two addresses but in no name.
  open({searchPlace("museum", "City Museum", "Dam 1"), searchPlace("desk", "Service", "Museumplein 4"),
        searchPlace("station", "Lockers", "Stationsplein 1")});
  EXPECT_EQ(listed(), "museum;desk;station;");
  struct Case {
    const char* text;
    const char* listed;
  } cases[] = {{"MUSEUM", "museum;desk;"},  // the name, then an address only, in the list's order
               {"plein", "desk;station;"},
               {"nowhere", ""},
               {"", "museum;desk;station;"}};
  const auto field = search_->tableViewSearchBar()->searchTextField();
  ASSERT_TRUE(ZuUIDriver::tap(field));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Twenty deletes clear the field, as the longest text typed is "nowhere" with 7 letters. For
    // the empty case these deletes are the whole input and must bring the full list back.
    ASSERT_TRUE(ZuUIDriver::pressDelete(field, 20));
    if (*c.text) {
      ASSERT_TRUE(ZuUIDriver::typeText(field, c.text));
    }
    EXPECT_EQ(listed(), c.listed);
    EXPECT_EQ(search_->tableView()->numberOfRowsInSection(0),
              static_cast<std::int64_t>(search_->locationMessages().size()));
  }
  ASSERT_TRUE(ZuUIDriver::typeText(field, "nowhere"));
  EXPECT_NE(ZuUIDriver::findViewWithText("NoResults"), nullptr) << "the footer says so";

  // After the search key the rows take a choice at once.
  ASSERT_TRUE(ZuUIDriver::pressDelete(field, 20));
  // The line break stands for the search key, which closes the keyboard and turns the list's
  // touches on again.
  ASSERT_TRUE(ZuUIDriver::typeText(field, "lockers\n"));
  EXPECT_FALSE(search_->tableViewSearchBar()->isFirstResponder());
  // Row 0 is the station only in the narrowed list; in the full list it is the museum. The name
  // checked below thus shows that the index is applied to the shown rows.
  ASSERT_TRUE(ZuUIDriver::selectRow(search_->tableView(), NSIndexPath::indexPathForRowInSection(0, 0)));
  env_.runUntilIdle();
  EXPECT_EQ(delegate_->chosen, "station;");
  EXPECT_NE(navigation_->topViewController(), search_) << "back on the map";
}

TEST_F(ZuMapSearchTest, AnEmptyOrFailedAnswerLeavesOnlyThePlaceholder) {
  for (const bool failed : {false, true}) {
    SCOPED_TRACE(failed ? "failed" : "empty");
    // Starting with a place keeps the screen from asking the store and leaves the table visible,
    // so the hidden views below can only come from the answer given here.
    open({searchPlace("museum", "City Museum", "Dam 1")});
    if (failed) {
      search_->onObtainLocationMessagesForArea(std::nullopt);
    } else {
      search_->onObtainLocationMessagesForArea(ZuMapSearch::Messages{});
    }
    EXPECT_TRUE(search_->tableView()->isHidden());
    EXPECT_TRUE(search_->tableViewSearchBar()->isHidden());
    EXPECT_NE(ZuUIDriver::findViewWithText("NoLocationMessagesFound"), nullptr);
  }
}

}  // namespace
