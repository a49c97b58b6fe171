// The chat overviews against the demo organisation's reactions to
// vacancies (40 of them for the consultants' rule "all reactions", a few for
// the others): paging in fifteens, pulling to refresh, the empty text, the
// forms that start a conversation, the unread count and the rows, with a
// picture of the list looked at.

#include "editions/common/KemCalvioChatOverviewViewController.h"

#include <algorithm>

#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderDocument.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/screens/ZuChat.h"
#include "editions/common/KemCalvioChatOverviewTableViewCell.h"
#include "editions/common/KemPendraChatOverviewViewController.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "ui/ZuNoItemsView.h"

namespace {

const char* const kRootFolder = "{00000000-0000-0000-0000-000000000001}";

class KemCalvioChatOverviewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    auto catalog = std::make_shared<UIAssetCatalog>();
    catalog->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle/Images");
    UIAssetCatalog::setMainCatalog(catalog);
    ASSERT_TRUE(logOnAnonymously());
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationRootFolderId = kRootFolder;
    ZuVariables::setSelectedOrganisation(organisation);
  }

  // Shows the overview of the chat type and waits for its first page.
  std::shared_ptr<KemCalvioChatOverviewViewController> open(std::int32_t chatType) {
    auto overview = std::make_shared<KemCalvioChatOverviewViewController>();
    overview->setChatType(chatType);
    navigation_ = show(overview);
    EXPECT_TRUE(waitFor([&] { return overview->threadsLoaded(); }));
    return overview;
  }

  // Scrolls to the end of the list as a person does; the last row coming
  // into view asks for the next page.
  void scrollToEnd(const std::shared_ptr<KemCalvioChatOverviewViewController>& overview) {
    auto table = overview->chatOverviewTableView();
    table->layoutIfNeeded();
    ASSERT_TRUE(ZuUIDriver::scroll(table, {0, table->contentSize().height}));
  }

  // The skip counts of the rule's page requests, in order.
  std::vector<std::string> skips(const std::string& rule) const {
    std::vector<std::string> counts;
    for (const auto& request : demo_.received()) {
      if (request.operation != "QueryByRule" || request.message->attribute("RuleCode")->value() != rule) continue;
      counts.push_back(request.message->hasElement("SkipRowCount")
                           ? std::string(request.message->attribute("SkipRowCount")->value())
                           : "none");
    }
    return counts;
  }

  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(KemCalvioChatOverviewTest, FortyRecordsShowFifteenThirtyFortyAndThenNoRequest) {
  auto overview = open(2);
  ASSERT_EQ(overview->ruleCode(), "ConsulentAlleVacatureReacties");
  EXPECT_EQ(overview->tableViewItems().size(), 15u);
  for (std::size_t shown : {30u, 40u}) {
    scrollToEnd(overview);
    ASSERT_TRUE(waitFor([&] { return overview->tableViewItems().size() == shown; })) << shown;
  }
  EXPECT_FALSE(overview->canLoadMore());
  scrollToEnd(overview);
  env_.runUntilIdle();
  EXPECT_EQ(skips("ConsulentAlleVacatureReacties"), (std::vector<std::string>{"none", "15", "30"}))
      << "no page after the 40th record";
  EXPECT_EQ(overview->tableViewItems().back()->getDocumentPropertyValueWithPropertyCode("ThreadName"),
            "Eva Mulder - Warehouse");
}

TEST_F(KemCalvioChatOverviewTest, APullAfterThreePagesStartsAgainAtFifteenAndPagesOnFromThere) {
  auto overview = open(2);
  for (std::size_t shown : {30u, 40u}) {
    scrollToEnd(overview);
    ASSERT_TRUE(waitFor([&] { return overview->tableViewItems().size() == shown; }));
  }
  ASSERT_TRUE(ZuUIDriver::pullToRefresh(overview->chatOverviewTableView()));
  ASSERT_TRUE(waitFor([&] { return overview->tableViewItems().size() == 15; }));
  EXPECT_FALSE(overview->tableViewRefreshControl()->isRefreshing());
  scrollToEnd(overview);
  ASSERT_TRUE(waitFor([&] { return overview->tableViewItems().size() == 30; }));
  EXPECT_EQ(skips("ConsulentAlleVacatureReacties"), (std::vector<std::string>{"none", "15", "30", "none", "15"}));
}

TEST_F(KemCalvioChatOverviewTest, AFailedPageKeepsTheRecordsAndIsAskedForAgain) {
  auto overview = open(2);
  demo_.failNext("QueryByRule", 1, ZuDevServer::Response::httpStatus(503, "busy"));
  scrollToEnd(overview);
  ASSERT_TRUE(waitFor([&] { return !overview->isLoadingMore(); }));
  EXPECT_EQ(overview->tableViewItems().size(), 15u);
  EXPECT_NE(alert(), "none");
  EXPECT_EQ(skips("ConsulentAlleVacatureReacties"), (std::vector<std::string>{"none", "15"}));
  // The alert closes over the list as it was; scrolling to the end again
  // asks for the failed page once more.
  const auto shownBefore = overview->tableViewItems();
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.runUntilIdle();
  EXPECT_EQ(overview->tableViewItems(), shownBefore) << "the list is not loaded anew under the alert";
  EXPECT_EQ(skips("ConsulentAlleVacatureReacties"), (std::vector<std::string>{"none", "15"}));
  overview->chatOverviewTableView()->setContentOffset({0, 0});
  scrollToEnd(overview);
  ASSERT_TRUE(waitFor([&] {
    const auto& items = overview->tableViewItems();
    return items.size() == 30 && items[15]->folderDocumentObjectId() == "{00000000-0000-0000-0038-000000000016}";
  }));
  EXPECT_EQ(skips("ConsulentAlleVacatureReacties"), (std::vector<std::string>{"none", "15", "15"}));
}

TEST_F(KemCalvioChatOverviewTest, TheEmptyTextShowsOnlyAfterTheFirstEmptyReply) {
  demo_.setRule(R"(<Class Name="Rules"><Attribute Name="RuleCode">AppQueryChatOverview</Attribute>
    <Attribute Name="IsReadOnly">true</Attribute><ClassList Name="FolderDocumentObjects"/></Class>)");
  // No forms are looked up, so that the held page request is the only one.
  bundle_.setVapraSetting({"CalvioSettings", "ChatSettings", "IsCreateAllowed"}, false);
  demo_.holdReplies();
  auto overview = std::make_shared<KemPendraChatOverviewViewController>();
  navigation_ = show(overview);
  ASSERT_TRUE(env_.runUntil([&] { return demo_.receivedCount("QueryByRule") == 1; }));
  auto& table = *overview->chatOverviewTableView();
  EXPECT_NE(overview->tableViewViewForFooterInSection(table, 0), overview->emptyTableView()) << "before the reply";
  EXPECT_LT(*overview->tableViewHeightForFooterInSection(table, 0), 1);
  demo_.releaseReplies();
  ASSERT_TRUE(waitFor([&] { return overview->threadsLoaded(); }));
  EXPECT_EQ(overview->ruleCode(), "AppQueryChatOverview");
  EXPECT_EQ(overview->tableViewViewForFooterInSection(table, 0), overview->emptyTableView());
  EXPECT_TRUE(ZuUIDriver::findViewWithText("NoVacancyThreads", overview->view()));
}

TEST_F(KemCalvioChatOverviewTest, TheCreateButtonOffersTheFormsOfTheLogonState) {
  struct Row {
    bool account;
    const char* form;
  };
  for (const Row& row : {Row{false, "Ask a question"}, Row{true, "React to a vacancy"}}) {
    SCOPED_TRACE(row.form);
    if (row.account) {
      bool signedIn = false;
      library()->logonWithAccountUserPasswordOnLogon("demo", "demo-password",
                                                     [&](bool success, bool, const auto&) { signedIn = success; });
      ASSERT_TRUE(waitFor([&] { return signedIn; }));
    }
    auto overview = std::make_shared<KemCalvioChatOverviewViewController>();
    navigation_ = show(overview);
    ASSERT_TRUE(waitFor([&] { return overview->createFolderDocuments().size() == 1; }));
    auto buttons = overview->navigationItem()->rightBarButtonItems();
    ASSERT_EQ(buttons.size(), 1u);
    buttons[0]->performAction();
    env_.runUntilIdle();
    EXPECT_EQ(overview->createFolderDocuments()[0]->documentName(), row.form);
    EXPECT_EQ(navigation_->viewControllers().size(), 2u) << "the form is pushed";
  }
}

TEST_F(KemCalvioChatOverviewTest, RowsShowTheConversationAndATapOpensItsChat) {
  auto overview = open(1);
  ASSERT_EQ(overview->tableViewItems().size(), 6u);
  auto table = overview->chatOverviewTableView();
  table->layoutIfNeeded();
  auto row = std::dynamic_pointer_cast<KemCalvioChatOverviewTableViewCell>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  ASSERT_TRUE(waitFor([&] { return !row->latestMessageLabel()->text().empty(); }));
  EXPECT_EQ(row->userNameLabel()->text(), "Anna Jansen - Warehouse");
  EXPECT_EQ(row->userImagePlaceholderLabel()->text(), "AJ");
  EXPECT_EQ(row->latestMessageLabel()->text(), "Hello, I would like to react to the vacancy Warehouse employee.");
  EXPECT_FALSE(row->timeAgoLabel()->text().empty());
  // Its one item was never read on this device.
  ASSERT_TRUE(waitFor([&] { return row->badgeBackgroundViewWidth() > 0; }));

  ASSERT_TRUE(waitFor([&] {
    for (std::int64_t index = 0; index < 6; ++index) {
      auto shown = std::dynamic_pointer_cast<KemCalvioChatOverviewTableViewCell>(table->cellForRowAtIndexPath({0, index}));
      if (!shown || shown->latestMessageLabel()->text().empty()) return false;
    }
    return true;
  }));
  delegate_->window()->layoutIfNeeded();
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/calvio-chat-overview.png"));
  EXPECT_EQ(ZuLayoutCheck::problems(*delegate_->window()), "");

  ASSERT_TRUE(ZuUIDriver::selectRow(table, {0, 2}));
  auto chat = std::dynamic_pointer_cast<ZuChat>(navigation_->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->threadTitle().value_or(""), "Chloe Visser - Driver");
}

TEST_F(KemCalvioChatOverviewTest, ARowFilledAgainTakesOnlyThePartsOfItsNewConversation) {
  auto overview = open(1);
  auto table = overview->chatOverviewTableView();
  // The badge's text, or nothing without one.
  auto badgeOf = [](const KemCalvioChatOverviewTableViewCell& row) {
    std::string text;
    for (const auto& badge : row.badgeBackgroundView()->subviews()) {
      for (const auto& view : badge->subviews()) {
        if (auto label = std::dynamic_pointer_cast<UILabel>(view)) text += label->text();
      }
    }
    return text;
  };
  // Each row as "name: message|age|badge".
  auto shown = [&] {
    table->layoutIfNeeded();
    std::vector<std::string> rows;
    for (std::int64_t index = 0; index < 6; ++index) {
      auto row = std::dynamic_pointer_cast<KemCalvioChatOverviewTableViewCell>(table->cellForRowAtIndexPath({0, index}));
      rows.push_back(row ? row->threadName() + ": " + row->latestMessageLabel()->text() + "|" +
                               row->timeAgoLabel()->text() + "|" + badgeOf(*row)
                         : "no row");
    }
    return rows;
  };
  std::vector<std::string> own;
  ASSERT_TRUE(waitFor([&] {
    own = shown();
    return std::none_of(own.begin(), own.end(), [](const std::string& row) { return row.ends_with("|"); });
  })) << ::testing::PrintToString(own);
  ASSERT_TRUE(waitForEveryAnswer());
  own = shown();
  // Each filling takes the rows back in reverse from the reuse pool; until
  // its own parts come, a row shows nothing of the conversation before.
  for (int filling = 0; filling < 5; ++filling) {
    SCOPED_TRACE(filling);
    table->reloadData();
    const auto filled = shown();
    for (std::size_t index = 0; index < filled.size(); ++index) {
      SCOPED_TRACE(index);
      const std::string name = own[index].substr(0, own[index].find(": "));
      EXPECT_TRUE(filled[index] == own[index] || filled[index] == name + ": ||") << filled[index];
    }
  }
  ASSERT_TRUE(waitForEveryAnswer());
  EXPECT_EQ(shown(), own);
}

TEST_F(KemCalvioChatOverviewTest, TheUnreadCountSumsTheRuleConversationsAndIsZeroForAnEmptyRule) {
  demo_.setRule(R"(<Class Name="Rules"><Attribute Name="RuleCode">ClientVacatureReacties</Attribute>
    <Attribute Name="IsReadOnly">true</Attribute><ClassList Name="FolderDocumentObjects"/></Class>)");
  std::optional<std::int32_t> all, client, pendra;
  KemCalvioChatOverviewViewController::getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(
      1, [&](std::int32_t count) { all = count; });
  KemCalvioChatOverviewViewController::getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(
      0, [&](std::int32_t count) { client = count; });
  KemPendraChatOverviewViewController::getUnreadItemCountWithOnDidGetUnreadItemCount(
      [&](std::int32_t count) { pendra = count; });
  ASSERT_TRUE(waitFor([&] { return all && client && pendra; }));
  // Nothing is loaded on the device: every item of the first six
  // conversations is unread, one each and a reply in the third and sixth.
  EXPECT_EQ(*all, 8);
  EXPECT_EQ(*client, 0);
  EXPECT_EQ(*pendra, 4);
}

}  // namespace
