// The Prasko rows against the demo organisation, signed in: the unread
// badge of a connection's conversation, and the like line of the member's
// own post.

#include <gtest/gtest.h>

#include "app/root/testing/ZuSignInTest.h"
#include "editions/prasko/ZuPraskoConnectionTableViewCell.h"
#include "editions/prasko/ZuPraskoHomeTableViewCell.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/testing/ZuTestRecord.h"

namespace {

// Anna's conversation holds five items, Sven's none.
const char* const kAnnaThread = "{00000000-0000-0096-0002-000000000001}";
const char* const kSvenThread = "{00000000-0000-0096-0002-000000000002}";

class ZuPraskoMemberRowsTest : public ZuSignInTest {
 protected:
  // The waits build on each other: the logon needs a library to call, and the thread manager is
  // awaited only once the account state is reached. A failed ASSERT here keeps the test body from
  // running, so no test starts half signed in.
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(waitFor([this] { return library() != nullptr; }));
    library()->logonWithAccountUserPassword("prasko", "prasko-password");
    ASSERT_TRUE(waitFor([this] { return library()->state() == MapLibraryManager::kAccount; }));
    ASSERT_TRUE(waitFor([] { return ZuStatic::lokari()->getThreadManager() != nullptr; }));
  }

  // Counts the ObtainThreadStates requests received up to now. The tests compare it with an
  // earlier reading, not with a fixed number.
  std::size_t stateQueries() const { return received({"ObtainThreadStates"}).size(); }

  // The badge's text, "" without a badge.
  static std::string badge(const ZuPraskoConnectionTableViewCell& row) {
    // The first label found under a subview of the right view counts as the badge, so a right view
    // without subviews reads as "".
    for (const auto& view : row.rightView()->subviews()) {
      if (auto text = ZuUIDriver::findViewOfType<UILabel>(view)) return text->text();
    }
    return "";
  }
};

TEST_F(ZuPraskoMemberRowsTest, AConnectionShowsItsConversationsUnreadItemsAndARefillDropsTheBadge) {
  auto row = std::make_shared<ZuPraskoConnectionTableViewCell>();
  row->setFrame({0, 0, 375, 80});
  row->setFolderDocumentObject(
      ZuTestRecord::recordWithValues({{"RelationUserName", "Anna"}, {"ThreadId", kAnnaThread}}));
  // The count arrives after the fill has returned, so the test waits for a label before it
  // compares the text.
  ASSERT_TRUE(waitFor([&] { return !badge(*row).empty(); }));
  EXPECT_EQ(badge(*row), "5");
  // The right view is the badge plus 15 on either side: a badge 20 wide would start at 15 in a
  // view 50 wide.
  EXPECT_EQ(row->rightViewWidthConstraint(), row->rightView()->subviews().front()->frame().width() + 30);
  EXPECT_EQ(row->rightView()->subviews().front()->frame().minX(), 15);

  // Read before the refill, so that the wait below ends only on a request made after this point.
  const std::size_t asked = stateQueries();
  row->setFolderDocumentObject(
      ZuTestRecord::recordWithValues({{"RelationUserName", "Sven"}, {"ThreadId", kSvenThread}}));
  EXPECT_EQ(badge(*row), "") << "the earlier badge goes at once";
  ASSERT_TRUE(waitFor([&] { return stateQueries() > asked; }));
  // A received request is not yet a handled answer. Running until idle lets the answer reach the
  // row, so the empty badge checked next is not merely one still waiting.
  env_.runUntilIdle();
  EXPECT_EQ(badge(*row), "");
  EXPECT_EQ(row->rightViewWidthConstraint(), 0);

  // Without a conversation nothing is asked.
  const std::size_t before = stateQueries();
  // The same row is filled again without a ThreadId, and the unchanged count after the loop has
  // gone idle shows that no request went out.
  row->setFolderDocumentObject(ZuTestRecord::recordWithValues({{"RelationUserName", "Lotte"}}));
  env_.runUntilIdle();
  EXPECT_EQ(stateQueries(), before);
  EXPECT_EQ(badge(*row), "");
}

TEST_F(ZuPraskoMemberRowsTest, OneLikeReadsAsTheMembersOwnOnlyOnTheirOwnPost) {
  auto row = std::make_shared<ZuPraskoHomeTableViewCell>();
  row->setFrame({0, 0, 375, 420});
  struct Case {
    const char* author;  // nullptr: absent
    const char* line;
  };
  // The signed-in account is "prasko". With one like, its own code expects the plain count, while
  // another code, an empty one and an absent one expect the other text. One row serves the four
  // cases, so each fill also has to replace the line before it.
  for (const Case& c :
       {Case{"prasko", "1 Like"}, Case{"anna", "QXVYouLiked"}, Case{"", "QXVYouLiked"}, Case{nullptr, "QXVYouLiked"}}) {
    SCOPED_TRACE(c.author ? c.author : "absent");
    ZuTestRecord::Pairs values{{"TimelineItemCreateUserName", "Pim"}, {"TimelineItemLikeCount", "1"}};
    // An absent author leaves the key out of the record altogether, which keeps that case apart
    // from the empty code.
    if (c.author) values.emplace_back("TimelineItemCreateUserCode", c.author);
    row->setFolderDocumentObject(ZuTestRecord::recordWithValues(values));
    EXPECT_EQ(row->likeCountLabel()->text(), c.line);
  }
}

}  // namespace
