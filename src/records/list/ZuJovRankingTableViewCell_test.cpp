/*
 * Checks the ranking row as a list would get it, made and filled by the cell factory from a record
 * built in memory. One test compares the row's texts joined into a single line; the other two look
 * at the address requested for the car picture. Localized texts and the server name come from a
 * test bundle and replies from a fake HTTP client, so these have to be set up before a row is
 * made.
 */
#include "records/list/ZuJovRankingTableViewCell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "records/list/ZuTableViewManager.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps the pairs in order and keeps repeated codes, so a test can show which of two values for
// one code wins.
std::shared_ptr<ZuFolderDocumentObject> participant(const Pairs& pairs) {
  ZuFolderDocumentObject::Values values;
  for (const auto& [code, value] : pairs) {
    values.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  }
  return std::make_shared<ZuFolderDocumentObject>("{D}", "{R}", std::chrono::system_clock::time_point{}, values);
}

// Joins the labels with " | " so that one comparison covers the row; a blank label shows up as
// extra spaces rather than vanishing.
std::string rowText(const ZuJovRankingTableViewCell& cell) {
  return cell.rankLabel()->text() + " | " + cell.teamTitleLabel()->text() + " | " + cell.teamCarLabel()->text() +
         " | " + cell.teamCarClassLabel()->text() + " | " + cell.scoreLabel()->text() + " " +
         cell.scoreTitleLabel()->text();
}

class ZuJovRankingTableViewCellTest : public testing::Test {
 protected:
  // Declared first, so it is built before the other fixture members and destroyed after them.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  ZuFakeHttpClient http_;
  std::shared_ptr<UITableView> table_ = std::make_shared<UITableView>(CGRect{0, 0, 320, 480});

  std::shared_ptr<ZuJovRankingTableViewCell> rowOf(const std::shared_ptr<ZuFolderDocumentObject>& record,
                                                   std::int64_t row) {
    // The cast yields null if the factory answers type 71 with another kind of cell, which the
    // ASSERT_TRUE in the first test catches.
    return std::dynamic_pointer_cast<ZuJovRankingTableViewCell>(
        ZuTableViewManager::getTableViewCellWithTypeTableViewIdentifierIndexPathFolderDocumentObject(
            71, *table_, "Ranking", NSIndexPath::indexPathForRowInSection(row, 0), record));
  }
};

// The factory hands the ranking row its place in the list with the record:
// the third row shows rank 3.
TEST_F(ZuJovRankingTableViewCellTest, TheRowShowsItsPlaceTheTeamTheCarTheClassAndTheScore) {
  for (const auto& [key, text] : Pairs{{"JovClass", "Class"},
                                       {"JovRankingTypeClassic", "Classic"},
                                       {"JovRankingTypeCabrio", "Cabriolet"},
                                       {"JovRankingTypeCool", "Cool"},
                                       {"JovScoreSubtitle", "points"}}) {
    // The row looks its texts up while it is being filled, so they must be in place before the
    // first rowOf call.
    bundle_.setLocalizedString(key, text);
  }
  struct Case {
    const char* name;
    // Counted from zero, while the rank shown counts from one: row 9 must read "10".
    std::int64_t row;
    Pairs values;
    // In the second case the three spaces between the bars are the car line's lone space between
    // two separators. In the third the score is present but empty, so only the space before
    // "points" remains.
    const char* shown;
  } cases[] = {
      {"a full row", 2,
       {{"ParticipantTeamName", "Red Arrows"}, {"OrganisationUserDisplayName", "Jan"}, {"ParticipantType", "1"},
        {"ParticipantVehicleBrandName", "Alfa"}, {"ParticipantVehicleTypeCode", "Spider"},
        {"ParticipantRallyScore", "412"}},
       "3 | Red Arrows | Alfa Spider | Class: Cabriolet | 412 points"},
      {"no team name, no type, no score", 0,
       {{"ParticipantTeamName", ""}, {"OrganisationUserDisplayName", "Jan"}},
       "1 | Jan |   | Class: Classic | 0 points"},
      {"type 2, the last value of a code wins", 9,
       {{"ParticipantType", "0"}, {"ParticipantType", "2"}, {"ParticipantRallyScore", ""}},
       "10 |  |   | Class: Cool |  points"},
      {"an unknown type", 4, {{"ParticipantType", "5"}}, "5 |  |   | Class | 0 points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = rowOf(participant(c.values), c.row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(rowText(*cell), c.shown);
  }
  EXPECT_TRUE(http_.requests().empty()) << "no picture reference, no picture";
}

TEST_F(ZuJovRankingTableViewCellTest, APictureReferenceWithAnIdLoadsTheCarsPicture) {
  bundle_.setObjectForInfoDictionaryKey("DefaultServer", std::string("demo.example"));
  // One reply is enough, since just one of the three rows should ask for a picture. A 404 will do
  // because the test looks at the request, not at the image.
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(404, {}));
  // Of the three references only this one has a usable id: the next has none and the last has an
  // empty one. The id stands after the size here and before it in the last, so neither place is
  // special.
  rowOf(participant({{"ParticipantRallyImage", "binarysize:1234,binaryid:{A1B2}"}}), 0);
  rowOf(participant({{"ParticipantRallyImage", "binarysize:1234"}}), 1);
  rowOf(participant({{"ParticipantRallyImage", "binaryid:,binarysize:1234"}}), 2);
  // The requests are counted after the pending work has run, so a late second request would be
  // noticed too.
  env_.runUntilIdle();
  // An assertion rather than an expectation, because the next line reads the first request and
  // must not run without one.
  ASSERT_EQ(http_.requests().size(), 1u);
  const std::string address = http_.requests()[0].URL();
  // The braces around the id are gone in the address, and the closing "&" shows that nothing else
  // follows A1B2 in that parameter.
  EXPECT_NE(address.find("demo.example/scripts/kawebconnector.dll/~services/Documents?FolderDocumentObjectId=A1B2&"),
            std::string::npos)
      << address;
  EXPECT_NE(address.find("&DocumentPropertyCode=ParticipantRallyImage&Name=ParticipantRallyImage"), std::string::npos)
      << address;
}

// The picture id goes into the address as one value: it can neither end its
// parameter nor add another.
TEST_F(ZuJovRankingTableViewCellTest, ThePictureIdIsPercentEncodedInTheAddress) {
  bundle_.setObjectForInfoDictionaryKey("DefaultServer", std::string("demo.example"));
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(404, {}));
  // The id holds the characters that could split a query: "&" must become %26, "=" %3D and the
  // space %20.
  rowOf(participant({{"ParticipantRallyImage", "binaryid:A1&Name=x y"}}), 0);
  env_.runUntilIdle();
  ASSERT_EQ(http_.requests().size(), 1u);
  const std::string address = http_.requests()[0].URL();
  EXPECT_NE(address.find("?FolderDocumentObjectId=A1%26Name%3Dx%20y&ApplicationCode="), std::string::npos) << address;
  // The encoded id contains "Name%3Dx", which does not match. A parameter of the form
  // Name=ParticipantRallyImage does not match either, so a hit would mean the id had leaked out as
  // a parameter of its own.
  EXPECT_EQ(address.find("Name=x"), std::string::npos) << address;
}

}  // namespace
