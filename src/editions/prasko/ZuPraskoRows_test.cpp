// The Prasko rows: the timeline post with its embedded post, images and like
// line, the connection with its time line, and the crossed match; the
// pictures and images they ask the Documents service for.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "editions/prasko/KemPraskoMenuViewController.h"
#include "editions/prasko/ZuPraskoConnectionTableViewCell.h"
#include "editions/prasko/ZuPraskoCrossedTableViewCell.h"
#include "editions/prasko/ZuPraskoHomeTableViewCell.h"
#include "editions/prasko/ZuPraskoRowViews.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImagePNG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/testing/ZuTestRecord.h"
#include "runtime/NSDate.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestLocale.h"

namespace {

using Pairs = ZuTestRecord::Pairs;
using namespace std::chrono_literals;

// Test code names a record by its code and value pairs alone; what a pair list leaves out is
// absent from the record, which several tests below rely on.
std::shared_ptr<ZuFolderDocumentObject> record(const Pairs& pairs) { return ZuTestRecord::recordWithValues(pairs); }

// The plain post that most tests start from. It carries no time, like count, image or sharing
// values, so whatever a test adds is the only difference it measures. The user id makes the row
// ask for a picture, which shows up in the recorded addresses.
const Pairs kAuthor = {{"TimelineItemCreateUserName", "Anna de Wit"},
                       {"TimelineItemCreateUserFunctionDescription", "Baker"},
                       {"TimelineItemPostText", "Fresh bread today"},
                       {"TimelineItemCreateUserId", "{A1}"}};

// Pairs are appended and none is replaced, so callers add only codes the base list does not hold
// yet. The base is taken by value, which leaves kAuthor unchanged for the next case.
Pairs with(Pairs pairs, const Pairs& more) {
  pairs.insert(pairs.end(), more.begin(), more.end());
  return pairs;
}

class ZuPraskoRowsTest : public ::testing::Test {
 protected:
  // Each value comes back in an expectation: the server is the host of the document addresses, the
  // application code is one of their parameters, and the bar colour is the colour of a post's
  // title.
  void SetUp() override {
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", "demo.example");
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "Prasko");
    bundle_.setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "1f6f8b");
  }

  std::shared_ptr<ZuPraskoHomeTableViewCell> postRow() {
    auto row = std::make_shared<ZuPraskoHomeTableViewCell>();
    // The width of 375 decides how the text wraps. The height of 600 is the one that the test of
    // long posts has to exceed.
    row->setFrame({0, 0, 375, 600});
    return row;
  }

  // The addresses asked for since the last call.
  std::vector<std::string> asked() {
    // The loop runs first, so requests still waiting in it are counted in this call and not in the
    // next one.
    env_.runUntilIdle();
    std::vector<std::string> urls;
    for (std::size_t i = seen_; i < http_.requests().size(); ++i) urls.push_back(http_.requests()[i].URL());
    // Moving the mark makes each request appear in one answer only. A call whose result is dropped
    // therefore clears what earlier steps asked for.
    seen_ = http_.requests().size();
    return urls;
  }

  // Counts back from the run loop's wall time instead of the system clock, and writes the result
  // in the text form a record carries. An age of 3h is then read by the row as "3 hours ago".
  std::string wireTimeAgo(std::chrono::seconds ago) {
    return NSDate::toDateTime(NSRunLoop::mainRunLoop()->wallNow() - ago);
  }

  // Members are built in this order and destroyed in reverse, so the environment exists before the
  // bundle, locale and HTTP client and outlives them.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  ZuTestLocale locale_{"Europe/London", "en_GB"};
  ZuFakeHttpClient http_;
  // How many of the client's recorded requests asked() has already handed out.
  std::size_t seen_ = 0;
};

TEST_F(ZuPraskoRowsTest, ThePostShowsItsAuthorAndTheLikeLineByCount) {
  auto row = postRow();
  row->setFolderDocumentObject(
      record(with(kAuthor, {{"TimelineItemCreateTime", wireTimeAgo(3h)}, {"TimelineItemLikeCount", "3"}})));
  EXPECT_EQ(row->titleLabel()->text(), "Anna de Wit");
  EXPECT_EQ(row->functionLabel()->text(), "Baker");
  EXPECT_EQ(row->createTimeLabel()->text(), "3 hours ago");
  EXPECT_EQ(row->postTextLabel()->text(), "Fresh bread today");
  EXPECT_TRUE(row->titleLabel()->textColor()->isEqual(*UIColor::colorFromHex("1f6f8b"))) << "the build's colour";

  struct Case {
    const char* likes;  // nullptr: absent
    const char* line;
    CGFloat height;
  };
  // A count above one is shown as a number, and exactly one has a text of its own. Zero, a
  // negative count, a word and a missing value all close the line. The same row serves all the
  // cases, so "0" coming after "1" also proves that the text and the height are taken back.
  for (const Case& c : {Case{"3", "3 Likes", 30}, Case{"1", "QXVYouLiked", 30}, Case{"0", "", 0}, Case{"-2", "", 0},
                        Case{"many", "", 0}, Case{nullptr, "", 0}}) {
    SCOPED_TRACE(c.likes ? c.likes : "absent");
    Pairs values = kAuthor;
    // The absent case leaves the pair out altogether, which is a different input from an empty
    // value.
    if (c.likes) values.emplace_back("TimelineItemLikeCount", c.likes);
    row->setFolderDocumentObject(record(values));
    EXPECT_EQ(row->likeCountLabel()->text(), c.line);
    EXPECT_EQ(row->bottomViewHeightConstraint(), c.height);
    // No layout call stands between filling and reading, so the frame has to agree with the
    // constraint as soon as it is asked for.
    EXPECT_EQ(row->bottomView()->frame().height(), c.height);
  }
}

TEST_F(ZuPraskoRowsTest, ASharedPostShowsTheSharerOnTopAndTheOriginalEmbedded) {
  // Holds no sharing user id on purpose: the id decides which side goes on top, so the cases below
  // add it, leave it out or give it empty.
  const Pairs sharer = {{"TimelineItemSharedCreateUserName", "Piet Smit"},
                        {"TimelineItemSharedCreateUserFunctionDescription", "Mason"},
                        {"TimelineItemSharedPostText", "Look at this"}};
  struct Case {
    const char* name;
    Pairs values;
    const char* top;
    const char* embedded;  // nullptr: no embedded post
  };
  // A sharing id that is not empty puts the sharer on top and the author's own post in the
  // embedded view. Without one the author stays on top and the sharing values fill the embedded
  // view. Either way the embedded side needs a name, a function and a text; with the function or
  // the text missing it stays closed.
  const Case cases[] = {
      {"sharing name and id", with(with(kAuthor, sharer), {{"TimelineItemSharedCreateUserId", "{P1}"}}),
       "QXVUserSharedMessage Piet Smit", "Anna de Wit"},
      {"sharing name without id", with(kAuthor, sharer), "Anna de Wit", "Piet Smit"},
      {"sharing id empty", with(with(kAuthor, sharer), {{"TimelineItemSharedCreateUserId", ""}}), "Anna de Wit",
       "Piet Smit"},
      {"embedded side without text",
       with(kAuthor, {{"TimelineItemSharedCreateUserName", "Piet Smit"},
                      {"TimelineItemSharedCreateUserFunctionDescription", "Mason"}}),
       "Anna de Wit", nullptr},
      {"embedded side without function",
       with(kAuthor, {{"TimelineItemSharedCreateUserName", "Piet Smit"}, {"TimelineItemSharedPostText", "Hi"}}),
       "Anna de Wit", nullptr},
      {"a plain post", kAuthor, "Anna de Wit", nullptr},
  };
  auto row = postRow();
  // One row runs through the cases in order, so the fourth, which has no embedded post, also
  // checks that the view opened by the third is closed again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    row->setFolderDocumentObject(record(c.values));
    EXPECT_EQ(row->titleLabel()->text(), c.top);
    EXPECT_EQ(row->sharedView()->isHidden(), c.embedded == nullptr);
    if (c.embedded) {
      EXPECT_EQ(row->sharedTitleLabel()->text(), c.embedded);
      // An open embedded post starts with its picture 15 points down and 50 high, and its inner
      // view ends 15 points below the text.
      EXPECT_EQ(row->sharedUserPictureImageView()->frame().minY(), 15);
      EXPECT_EQ(row->sharedUserPictureImageView()->frame().height(), 50);
      EXPECT_EQ(row->sharedPostTextLabel()->frame().maxY() + 15, row->sharedInnerView()->frame().height());
    } else {
      // Its elements take no height.
      EXPECT_EQ(row->sharedUserPictureImageView()->frame().height(), 0);
      EXPECT_EQ(row->sharedTitleLabel()->frame().height(), 0);
      EXPECT_EQ(row->sharedPostTextLabel()->frame().height(), 0);
      EXPECT_EQ(row->sharedView()->frame().height(), 0);
      // A closed embedded view leaves no gap: it has no height and starts exactly where the post's
      // text ends.
      EXPECT_EQ(row->sharedView()->frame().minY(), row->postTextLabel()->frame().maxY());
    }
  }
}

TEST_F(ZuPraskoRowsTest, ImageAreasFollowTheImagesShapeAndAddressesCarryEachValueEncoded) {
  struct Case {
    const char* name;
    std::size_t width, height;
    CGFloat area;
  };
  http_.setHandler([](const NSURLRequest& request) -> std::optional<ZuFakeHttpClient::Reply> {
    // The file name "<width>x<height>" gives the image's size.
    const std::string url = request.URL();
    // The user picture's address has no "&Name=" part, so the handler gives no reply for it. The
    // check for npos comes first and keeps the scan from starting outside the string.
    std::size_t w = 0, h = 0;
    const auto name = url.find("&Name=");
    if (name == std::string::npos || std::sscanf(url.c_str() + name, "&Name=%zux%zu", &w, &h) != 2) return std::nullopt;
    // An image takes four bytes a pixel, so 400x300 needs 480000 of them. Only the dimensions
    // matter here, and one byte value fills it all.
    return ZuFakeHttpClient::Reply::withStatus(200, UIImagePNGRepresentation(UIImage(w, h, Bytes(w * h * 4, 200))));
  });
  auto row = postRow();
  // An image taller than it is wide gets 300 from a height of 300 and 350 from a height of 350.
  // The others get 200: 400x300 is 300 high but wide, and 200x250 is upright but too low.
  for (const Case& c : {Case{"wide", 400, 300, 200}, Case{"320 high", 240, 320, 300}, Case{"1000 high", 300, 1000, 350},
                        Case{"250 high", 200, 250, 200}}) {
    SCOPED_TRACE(c.name);
    const std::string file = std::to_string(c.width) + "x" + std::to_string(c.height);
    row->setFolderDocumentObject(record(with(kAuthor, {{"TimelineItemPostImage", "binaryid:{B7},filename:" + file}})));
    // The size is known only once the image has arrived, so the loop has to run before the area is
    // read.
    env_.runUntilIdle();
    EXPECT_EQ(row->postImageViewConstraint(), c.area);
    EXPECT_EQ(row->postImageView()->frame().height(), c.area);
    // The gap of 15 belongs to the image. The end of this test finds it gone together with the
    // area.
    EXPECT_EQ(row->postTextLabel()->frame().minY(), row->postImageView()->frame().maxY() + 15);
  }
  // Drops the requests made by the four cases above, so that the next call returns those of the
  // one fill that follows.
  asked();
  // The id loses its braces; a name that would add a parameter stays one value.
  row->setFolderDocumentObject(
      record(with(kAuthor, {{"TimelineItemPostImage", "binaryid:{B7&x},filename:a&Name=b c.jpg"}})));
  // One fill asks for two things, the user's picture first and then the post's image. In the
  // second address the ampersand becomes %26, the equals sign %3D and the space %20, so "a&Name=b
  // c.jpg" cannot end the Name value early.
  const auto urls = asked();
  // Stops the test when the count differs, since both entries are read by index next.
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0],
            "http://demo.example/scripts/kawebconnector.dll/~services/Documents?UserPictureId=A1"
            "&ImageWidth=150&ImageHeight=150");
  EXPECT_EQ(urls[1],
            "http://demo.example/scripts/kawebconnector.dll/~services/Documents?FolderDocumentObjectId=B7%26x"
            "&ApplicationCode=Prasko&DeviceCode=&DocumentPropertyCode=TimelineItemPostImage&ImageType=Jpg"
            "&Name=a%26Name%3Db%20c.jpg");
  // Without an image the area closes.
  row->setFolderDocumentObject(record(kAuthor));
  EXPECT_EQ(row->postImageViewConstraint(), 0);
  EXPECT_EQ(row->postTextLabel()->frame().minY(), row->postImageView()->frame().maxY());
}

TEST_F(ZuPraskoRowsTest, APostIsAsTallAsItsTextSharedPostAndLikeLine) {
  std::string story;
  // The sentence has 40 characters with its closing space, so the story is 1200 long and wraps
  // over many lines at this width. The shared record uses it twice, once on each side.
  for (int i = 0; i < 30; ++i) story += "Fresh bread at the market this morning. ";
  const Pairs longShared = {{"TimelineItemCreateUserName", "Anna de Wit"},
                            {"TimelineItemCreateUserFunctionDescription", "Baker"},
                            {"TimelineItemPostText", story},
                            {"TimelineItemLikeCount", "3"},
                            {"TimelineItemSharedCreateUserName", "Piet Smit"},
                            {"TimelineItemSharedCreateUserFunctionDescription", "Mason"},
                            {"TimelineItemSharedPostText", story}};
  auto row = postRow();
  row->setFolderDocumentObject(record(kAuthor));
  // The width is fixed at 375 and the height is left at 0 for the row to work out from its
  // content. A plain post has a closed like line, yet the bottom of that view still marks the end
  // of the row.
  const CGFloat plain = row->systemLayoutSizeFittingSize({375, 0}).height;
  EXPECT_EQ(plain, row->bottomView()->frame().maxY());
  row->setFolderDocumentObject(record(longShared));
  const CGFloat tall = row->systemLayoutSizeFittingSize({375, 0}).height;
  EXPECT_EQ(tall, row->bottomView()->frame().maxY()) << "the like line ends the row";
  EXPECT_GT(tall, 600) << "a long post with a shared one is not cut at the row's frame";
  EXPECT_LT(plain, tall);
}

TEST_F(ZuPraskoRowsTest, APictureArrivingAfterTheMeasureHasTheTableMeasureThePostAgain) {
  // Answers only the request for the post's image, with an upright picture 30 wide and 400 high.
  // That falls in the tallest class, so its area grows from 200 to 350 when it arrives.
  http_.setHandler([](const NSURLRequest& request) -> std::optional<ZuFakeHttpClient::Reply> {
    if (request.URL().find("TimelineItemPostImage") == std::string::npos) return std::nullopt;
    return ZuFakeHttpClient::Reply::withStatus(200, UIImagePNGRepresentation(UIImage(30, 400, Bytes(30 * 400 * 4, 90))));
  });
  // A timeline of one post with a portrait picture, and a row below it.
  struct Timeline : UITableViewDataSource {
    std::shared_ptr<ZuFolderDocumentObject> post;
    // The source keeps this one cell and hands it out each time row 0 is asked for, so the test
    // can look at the very cell the table shows.
    std::shared_ptr<ZuPraskoHomeTableViewCell> row = std::make_shared<ZuPraskoHomeTableViewCell>();
    std::int64_t numberOfSectionsInTableView(UITableView&) override { return 1; }
    std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return 2; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override {
      if (path.row != 0) return std::make_shared<UITableViewCell>();
      row->setFolderDocumentObject(post);
      return row;
    }
  };
  auto timeline = std::make_shared<Timeline>();
  timeline->post = record(with(kAuthor, {{"TimelineItemPostImage", "binaryid:{B7},filename:portrait.png"}}));
  auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 1500});
  // Leaves the height to the cell's own measure; with a fixed row height the late picture could
  // not move anything.
  table->setRowHeight(UITableViewAutomaticDimension);
  table->setDataSource(timeline);
  table->layoutIfNeeded();
  // Taken before the loop has run, so this height still contains the area of a picture that is
  // loading. All later heights are compared with it.
  const CGFloat measured = table->rectForRowAtIndexPath({0, 0}).height();
  EXPECT_EQ(measured, timeline->row->bottomView()->frame().maxY());
  EXPECT_EQ(timeline->row->postImageViewConstraint(), 200) << "the smallest area while the picture loads";

  env_.runUntilIdle();
  EXPECT_EQ(timeline->row->postImageViewConstraint(), 350);
  // The cell takes its new area as soon as the picture arrives, and the table's rows are checked
  // after its next layout. The row must then be 350 - 200 = 150 points taller. The gap below the
  // image was already counted while it loaded, so it adds nothing.
  table->layoutIfNeeded();
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), measured + 150);
  EXPECT_EQ(timeline->row->frame().height(), measured + 150);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).minY(), measured + 150) << "the row below moves down";
}

TEST_F(ZuPraskoRowsTest, ARowFilledAgainKeepsNothingOfTheRecordBefore) {
  auto row = postRow();
  // A liked, shared post whose image never arrives.
  row->setFolderDocumentObject(record(with(kAuthor, {{"TimelineItemSharedCreateUserName", "Piet Smit"},
                                                     {"TimelineItemSharedCreateUserId", "{P1}"},
                                                     {"TimelineItemSharedCreateUserFunctionDescription", "Mason"},
                                                     {"TimelineItemPostImage", "binaryid:{B1},filename:old.jpg"},
                                                     {"TimelineItemLikeCount", "7"}})));
  // The sharing id puts the author's post on the embedded side. Its name, function and text are
  // all present, so the missing sharing text does not close the view.
  EXPECT_FALSE(row->sharedView()->isHidden());
  // The image moves to the embedded side together with the author's post, and holds the smallest
  // area as long as nothing has arrived.
  EXPECT_EQ(row->sharedPostImageViewConstraint(), 200);
  // The name is the only value given, so everything else the row shows must come from its defaults
  // and not from the post before.
  row->setFolderDocumentObject(record({{"TimelineItemCreateUserName", "Kees"}}));
  EXPECT_EQ(row->titleLabel()->text(), "Kees");
  EXPECT_EQ(row->functionLabel()->text(), "QXVFunctionUnknown");
  EXPECT_EQ(row->createTimeLabel()->text(), "Just now") << "no time is the moment of filling";
  // An absent time and an unreadable one are different cases: the first counts as the present
  // moment, the second leaves the label empty.
  row->setFolderDocumentObject(record({{"TimelineItemCreateUserName", "Kees"}, {"TimelineItemCreateTime", "soon"}}));
  EXPECT_EQ(row->createTimeLabel()->text(), "") << "a time that does not read shows none, as in the member rows";
  row->setFolderDocumentObject(record({{"TimelineItemCreateUserName", "Kees"}}));
  EXPECT_TRUE(row->sharedView()->isHidden());
  EXPECT_EQ(row->sharedTitleLabel()->text(), "");
  EXPECT_EQ(row->sharedPostImageViewConstraint(), 0);
  EXPECT_EQ(row->likeCountLabel()->text(), "");
  EXPECT_EQ(row->bottomViewHeightConstraint(), 0);
  // Without a user id the row goes back to the default picture.
  EXPECT_EQ(row->userPictureImageView()->imageName(), "IconProfileDefault");
  // The old image, answered late, stays out of the row.
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, UIImagePNGRepresentation(UIImage(4, 9, Bytes(144, 9)))));
  // The loop has not run since the first fill, so a reply for old.jpg can arrive only now, after
  // the row has moved on to other records. Were it accepted, the 4x9 image would open an area of
  // 200 and the two checks below would fail.
  env_.runUntilIdle();
  EXPECT_EQ(row->postImageViewConstraint(), 0);
  EXPECT_FALSE(row->postImageImageView()->image());
}

TEST_F(ZuPraskoRowsTest, TheShowPostButtonReportsTheRecordOnlyToASetCallback) {
  auto row = postRow();
  auto post = record(kAuthor);
  row->setFolderDocumentObject(post);
  // Pressing the button before a callback is set must pass without effect.
  row->showPostButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);  // nobody listens
  std::shared_ptr<ZuFolderDocumentObject> reported;
  row->onSelectedPraskoCell = [&](const std::shared_ptr<ZuFolderDocumentObject>& record) { reported = record; };
  row->showPostButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Compares the pointers, so the callback has to receive the very record the row was filled with,
  // not an equal one.
  EXPECT_EQ(reported, post);
  EXPECT_EQ(row->folderDocumentObject(), post);
  EXPECT_EQ(row->showPostButton()->titleLabel()->text(), "QXVShowPost");
}

TEST_F(ZuPraskoRowsTest, MembersShowTheirFunctionTimeAndPicture) {
  auto connection = std::make_shared<ZuPraskoConnectionTableViewCell>();
  auto crossed = std::make_shared<ZuPraskoCrossedTableViewCell>();
  connection->setFrame({0, 0, 375, 80});
  crossed->setFrame({0, 0, 375, 80});
  // The two rows read different codes for the same things: the connection takes "RelationUserName"
  // and "RelationCreateTime", the crossed match "UserDisplayName" and "MatchCreateTime".
  connection->setFolderDocumentObject(record(
      {{"RelationUserName", "Sven Mulder"}, {"RelationCreateTime", "2026/03/05 09:30:00:000"}, {"UserId", "{U-9}"}}));
  auto match = record(
      {{"UserDisplayName", "Lotte Bos"}, {"MatchCreateTime", wireTimeAgo(50h)}, {"UserFunctionDescription", "Chef"}});
  crossed->setFolderDocumentObject(match);
  EXPECT_EQ(crossed->folderDocumentObject(), match);
  EXPECT_EQ(connection->titleLabel()->text(), "Sven Mulder");
  EXPECT_EQ(connection->functionLabel()->text(), "QXVFunctionUnknown");
  // London is at zero offset from UTC on 5 March, so the hour stays 09:30. The day comes before
  // the month, as the en_GB locale has it.
  EXPECT_EQ(connection->createTimeLabel()->text(), "Connectie sinds 05/03/2026, 09:30");
  EXPECT_EQ(crossed->functionLabel()->text(), "Chef");
  // 50 hours are two full days and two hours; the rest is dropped.
  EXPECT_EQ(crossed->createTimeLabel()->text(), "2 days ago");
  EXPECT_EQ(crossed->userPictureImageView()->imageName(), "IconProfileDefault");
  // Without "ThreadId" no badge and no question to the server.
  EXPECT_EQ(connection->rightViewWidthConstraint(), 0);
  EXPECT_TRUE(connection->rightView()->subviews().empty());
  // Only the connection has a user id, so only its picture is asked for, with the braces of
  // "{U-9}" removed. The crossed row keeps the default picture and sends nothing.
  EXPECT_EQ(asked(), (std::vector<std::string>{"http://demo.example/scripts/kawebconnector.dll/~services/"
                                               "Documents?UserPictureId=U-9&ImageWidth=150&ImageHeight=150"}));
  // A time that does not read leaves the line empty.
  for (const char* time : {"", "yesterday"}) {
    SCOPED_TRACE(time);
    // An empty time is treated like a word that is no time. Neither row falls back to "Just now",
    // which a post without a time shows.
    connection->setFolderDocumentObject(record({{"RelationUserName", "Sven"}, {"RelationCreateTime", time}}));
    crossed->setFolderDocumentObject(record({{"UserDisplayName", "Lotte"}, {"MatchCreateTime", time}}));
    EXPECT_EQ(connection->createTimeLabel()->text(), "");
    EXPECT_EQ(crossed->createTimeLabel()->text(), "");
  }
}

TEST_F(ZuPraskoRowsTest, ImageAreaHeightsByShape) {
  struct Case {
    CGSize size;
    CGFloat area;
  };
  // The cases sit on both sides of each step. A square of 300 is not upright and stays at 200. For
  // upright images 299 still gives 200, 300 to 349 give 300, and from 350 on the area stays at
  // 350, even for a height of 5000.
  for (const Case& c : {Case{{300, 300}, 200}, Case{{640, 200}, 200}, Case{{200, 299}, 200}, Case{{200, 300}, 300},
                        Case{{200, 349}, 300}, Case{{200, 350}, 350}, Case{{10, 5000}, 350}}) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
    EXPECT_EQ(ZuPraskoRowViews::imageAreaHeight(c.size), c.area);
  }
}

TEST_F(ZuPraskoRowsTest, EachMenuTileListsItsRuleInItsOwnRows) {
  struct Case {
    std::int64_t tile;
    const char* rule;
    std::int64_t cellType;
  };
  // The tile number picks the rule and the cell type together, so a tile cannot list one kind of
  // record in the rows of another.
  for (const Case& c :
       {Case{0, "QueryTimelineItems", 20}, Case{1, "QueryRelations", 21}, Case{2, "QueryCrossedMatches", 22}}) {
    SCOPED_TRACE(c.rule);
    auto config = KemPraskoMenuViewController::listConfigWithDashboardItemType(c.tile);
    ASSERT_TRUE(config);
    ASSERT_EQ(config->configItems.size(), 1u);
    const auto& item = *config->configItems.front();
    EXPECT_EQ(item.ruleCode, c.rule);
    EXPECT_EQ(item.tableViewCellType, c.cellType);
    ASSERT_TRUE(item.onShouldOpenFolderDocumentObject);
    // The callback takes its item by a reference it may write to, while the item here is const, so
    // it is given a copy.
    auto copy = item;
    EXPECT_FALSE(item.onShouldOpenFolderDocumentObject(record(kAuthor), copy)) << "a row opens nothing";
  }
  // Numbers just outside the range 0 to 2, on either side, give no config at all.
  EXPECT_FALSE(KemPraskoMenuViewController::listConfigWithDashboardItemType(3));
  EXPECT_FALSE(KemPraskoMenuViewController::listConfigWithDashboardItemType(-1));
}

}  // namespace
