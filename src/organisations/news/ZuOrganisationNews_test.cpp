// The content overview against the demo organisation's News folder (two
// documents of its own, 42 notices and the Archive sub-folder): page
// sizes, paging by the folder's count, the search's delay and trimming, the
// row heights of the bundle's title lines, the advertisements among the
// rows, the folder's conversation button, the editions' logo titles and
// rows, the news detail's title, the news list's choice of documents and
// the tag filter's strip.

#include "organisations/news/ZuOrganisationNews.h"

#include <algorithm>

#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuDocumentTag.h"
#include "content/ZuDocumentTagCategory.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/screens/ZuChat.h"
#include "documents/ZuDocumentAdvertisementsManager.h"
#include "documents/lists/KemDocumentTagSelectedHeaderView.h"
#include "documents/lists/KemDocumentTagsSelectedView.h"
#include "documents/testing/ZuTestForms.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "organisations/news/ZuOrganisationNewsDetail.h"
#include "organisations/news/ZuOrganisationNewsList.h"
#include "organisations/news/ZuOrganisationNewsSplitVC.h"
#include "organisations/news/ZuOrganisationProjectFolder.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "records/ZuFolderDocumentObjectCell.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuFiles.h"

namespace {

// The type of this folder allows no public conversations, which the conversation button test
// relies on.
const char* const kNewsFolder = "{00000000-0000-0000-0000-000000000002}";
// Its Archive sub-folder, whose type allows public conversations.
const char* const kArchiveFolder = "{00000000-0000-0000-0000-000000000004}";
// Its two music albums and two video books among other documents.
const char* const kMediaFolder = "{00000000-0000-0000-0000-000000000006}";

// Signs on anonymously against the demo server and waits for the folders before each test, so a
// test can read the News folder's info at once. The helpers make documents, open screens and read
// back what the server received.
class ZuOrganisationNewsTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
    folders()->queryFoldersWithLanguages({});
    // The folder query is answered later. Without this wait storeNewsFolderWithDocumentCount and
    // the screens could run before the News folder is known.
    ASSERT_TRUE(waitFor([] { return folders()->getFolderInfoForFolderWithId(kNewsFolder) != nullptr; }));
  }

  static std::shared_ptr<ZuFolderDocumentManager> folders() { return ZuStatic::lokari()->getFolderDocumentManager(); }

  // Shows the overview and waits for the server's first answer.
  std::shared_ptr<ZuOrganisationNews> open(std::shared_ptr<ZuOrganisationNews> news) {
    // A wait that runs out is recorded as a failure but does not stop the test, and the screen is
    // returned all the same.
    show(news);
    EXPECT_TRUE(waitFor([&] { return news->hasLoadedDocuments(); }));
    return news;
  }

  // Stores the News folder as the server would have given it with that count.
  static void storeNewsFolderWithDocumentCount(std::int32_t count) {
    // Changes the count in the folder's info and writes the info to the cache under the folder's
    // id. The paging test calls this before it opens the screen, so that the first load already
    // works with the new count.
    auto info = folders()->getFolderInfoForFolderWithId(kNewsFolder);
    info->folderDocumentCount = count;
    ZuFiles("FolderInfo", 1, ZuFiles::Keeping::kCache).archiveObjectToFile(info, info->folderId);
  }

  // Gives "none" both when no such query has arrived and when the last one lacks the field. A test
  // that expects "none" therefore first waits for a sign that the new query was answered.
  std::string lastQueried(const std::string& field) const {
    auto query = demo_.lastReceived("QueryDocuments");
    if (!query || !query->hasElement(field)) return "none";
    return std::string(query->attribute(field)->value());
  }

  // Twenty documents with the picture advertisement below as their third row,
  // its picture not yet on the device.
  std::shared_ptr<ZuOrganisationNews> showNewsWithPictureAdvertisement();

  // The positions of the advertisements in the list.
  static std::vector<std::size_t> advertisementPositions(const ZuOrganisationNews::Documents& documents) {
    // The positions count the advertisements themselves: with two documents in front, the first
    // advertisement is at 2.
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < documents.size(); ++i) {
      if (documents[i]->documentIsAdvertisement()) positions.push_back(i);
    }
    return positions;
  }

  // Numbers the documents from `first`, so a second page made with first = 21 holds {D21} to {D40}
  // and shares no id with a page of {D1} to {D20}. They all carry the News folder's id, whatever
  // their type.
  static ZuOrganisationNews::Documents plainDocuments(int count, int first = 1, const std::string& type = "News") {
    ZuOrganisationNews::Documents documents;
    for (int i = first; i < first + count; ++i) {
      documents.push_back(std::make_shared<ZuDocument>("{D" + std::to_string(i) + "}", "D" + std::to_string(i),
                                                       kNewsFolder, "", "Document " + std::to_string(i), type, 1,
                                                       std::chrono::system_clock::time_point{}, ZuDocument::Topics{},
                                                       0, 2, 0, "", "", 0, ""));
    }
    return documents;
  }
};

// `custom` is the row count the opener asks for, `page` the page size the screen should then use.
struct ZuOrganisationNewsPageRow {
  std::int64_t custom;
  std::int32_t page;
};

// Each row has a server of its own: a further page the last row's screen
// asked for may still be on its way.
class ZuOrganisationNewsPageTest : public ZuOrganisationNewsTest,
                                   public ::testing::WithParamInterface<ZuOrganisationNewsPageRow> {};

TEST_P(ZuOrganisationNewsPageTest, PagesAreTheOpenersRowCountOrTwenty) {
  const ZuOrganisationNewsPageRow& row = GetParam();
  // Requests up to here belong to the sign-on and the folder query; the loop below starts after
  // them.
  const std::size_t before = demo_.received().size();
  auto news = std::make_shared<ZuOrganisationNews>(std::string(kNewsFolder), "News");
  news->setCustomMaxRowCount(row.custom);
  open(news);
  EXPECT_EQ(news->contentLoadMoreItemCount(), row.page);
  // The item count moves in whole pages. With a page of 5 it may be 5, 10 or 15 by now, depending
  // on how many further pages have arrived, so the test checks divisibility and a lower bound
  // rather than one exact number.
  EXPECT_EQ(news->contentCurrentItemCount() % row.page, 0);
  EXPECT_GE(news->documents().size(), static_cast<std::size_t>(row.page));
  // Five rows leave room on the screen, so further pages follow at once.
  const auto requests = demo_.received();
  int pages = 0;
  for (std::size_t i = before; i < requests.size(); ++i) {
    // Queries that carry no MaxRowCount are passed over; each one that does has to ask for exactly
    // one page.
    if (requests[i].operation != "QueryDocuments" || !requests[i].message->hasElement("MaxRowCount")) continue;
    ++pages;
    EXPECT_EQ(requests[i].message->attribute("MaxRowCount")->value(), std::to_string(row.page));
  }
  // Guards the loop above, which would also pass if no paged query had been sent.
  EXPECT_GE(pages, 1);
  EXPECT_EQ(news->newsFolders().size(), 1u) << "the Archive folder";
}

// Zero and negative row counts fall back to 20, and 5 is taken as it stands.
INSTANTIATE_TEST_SUITE_P(OpenerRowCounts, ZuOrganisationNewsPageTest,
                         ::testing::Values(ZuOrganisationNewsPageRow{0, 20}, ZuOrganisationNewsPageRow{-3, 20},
                                           ZuOrganisationNewsPageRow{5, 5}));

TEST_F(ZuOrganisationNewsTest, ACountOfFortyInPagesOfTwentyLoadsExactlyOneFurtherPage) {
  // Two documents and 42 notices make 44 in the demo folder. A stored count of 40 is exactly two
  // pages of 20, so the test lands on the limit itself: after the second page nothing may be left
  // to load.
  storeNewsFolderWithDocumentCount(40);
  auto news = open(std::make_shared<ZuOrganisationNews>(std::string(kNewsFolder), "News"));
  ASSERT_EQ(news->contentTotalItemCount(), 40);
  ASSERT_TRUE(news->canLoadMore());
  news->triggerLoadMore();
  ASSERT_TRUE(waitFor([&] { return news->contentCurrentItemCount() == 40; }));
  EXPECT_EQ(news->documents().size(), 40u);
  // Index 20 is the first row of the second page. Two documents of the folder's own and 18 notices
  // fill the first page, so number 19 comes next.
  EXPECT_EQ(news->documents()[20]->documentName(), "Canteen menu 19") << "the page follows the first";
  EXPECT_EQ(lastQueried("SkipRowCount"), "20");
  EXPECT_FALSE(news->canLoadMore());
  const auto queries = received({"QueryDocuments"}).size();
  news->triggerLoadMore();
  // Gives a query sent by mistake the time to reach the server before the counts are compared.
  env_.runUntilIdle();
  EXPECT_EQ(received({"QueryDocuments"}).size(), queries) << "no page beyond the count";
  EXPECT_EQ(news->statefulState(), ZuStatefulTableViewController::State::Idle);
}

TEST_F(ZuOrganisationNewsTest, ASearchWaitsHalfASecondForTwoCharactersTrimmed) {
  auto news = open(std::make_shared<ZuOrganisationNews>(std::string(kNewsFolder), "News"));
  news->toggleSearch();
  env_.runUntilIdle();
  auto& bar = *news->searchBar();
  // Counts the queries the server has received, so that "no search yet" can be told from a search
  // whose answer is still on its way.
  const auto queries = [this] { return received({"QueryDocuments"}).size(); };
  ASSERT_TRUE(bar.superview());
  EXPECT_EQ(ZuLayoutCheck::overlappingSiblings(*bar.superview()), "") << "the bar ends where its Cancel button begins";

  auto before = queries();
  news->searchBarTextDidChange(bar, "p");
  // Two seconds are four times the search delay, so a search for the single character would have
  // been sent by now.
  env_.fastForwardBy(std::chrono::seconds(2));
  EXPECT_EQ(queries(), before) << "one character searches nothing";

  news->searchBarTextDidChange(bar, "  pa ");
  EXPECT_EQ(news->searchValue(), "pa");
  // The clock from the first change: "  pa " at 0 ms would search at 500 ms, but "  parking " at
  // 400 ms starts the wait again. At 800 ms nothing has been sent, and at 900 ms the one search
  // for "parking" goes out.
  env_.fastForwardBy(std::chrono::milliseconds(400));
  news->searchBarTextDidChange(bar, "  parking ");
  env_.fastForwardBy(std::chrono::milliseconds(400));
  EXPECT_EQ(queries(), before) << "each change waits 0.5 s again";
  env_.fastForwardBy(std::chrono::milliseconds(100));
  // The first page of 20 stays listed until the answer comes, so a size below 20 tells the
  // search's result from the old list.
  ASSERT_TRUE(waitFor([&] { return !news->documents().empty() && news->documents().size() < 20; }));
  EXPECT_EQ(lastQueried("FilterValue"), "parking");
  EXPECT_EQ(news->documents().size(), 7u);
  for (const auto& document : news->documents()) EXPECT_EQ(document->documentName().rfind("Parking notice ", 0), 0u);
  EXPECT_FALSE(news->canLoadMoreFiles()) << "no pages while searching";
  EXPECT_EQ(news->tableViewNumberOfRowsInSection(*news->tableView(), 0), 8) << "the tag row and seven notices";

  // Hiding the bar drops the search text and loads the list again after the same delay. The field
  // is then left out of the query rather than sent empty, which is why "none" is expected below.
  news->hideSearchBar();
  env_.fastForwardBy(std::chrono::milliseconds(500));
  ASSERT_TRUE(waitFor([&] { return news->documents().size() == 20; }));
  EXPECT_EQ(lastQueried("FilterValue"), "none");
}

TEST_F(ZuOrganisationNewsTest, TitleLinesSetTheDocumentRowHeight) {
  struct Row {
    const char* name;
    std::optional<std::int64_t> lines;
    CGFloat height;
  };
  // The order matters: the bundle keeps a value once it is set, so the row without the key has to
  // come first. The heights follow from 90 plus 5 for each line: 3 lines give 105, and 0 lines add
  // nothing.
  for (const Row& row : {Row{"absent", std::nullopt, 90}, Row{"0", 0, 90}, Row{"3", 3, 105}}) {
    SCOPED_TRACE(row.name);
    if (row.lines) bundle_.setObjectForInfoDictionaryKey("ContentTitleNumberOfLines", *row.lines);
    auto news = open(std::make_shared<ZuOrganisationNews>(std::string(kNewsFolder), "News"));
    auto table = news->tableView();
    EXPECT_EQ(news->numberOfSectionsInTableView(*table), 2) << "folders, then documents";
    // Section 0 holds the sub-folders here, so the first document is row 0 of section 1.
    EXPECT_EQ(news->tableViewHeightForRowAtIndexPath(*table, {1, 0}), row.height);
  }
}

TEST_F(ZuOrganisationNewsTest, AdvertisementsGoEverySevenRowsUntilTheStoreHasNoneLeft) {
  // The advertisement manager may not be there right after the sign-on, so the test waits for it
  // before it fills its store.
  ASSERT_TRUE(waitFor([] { return ZuStatic::lokari()->getDocumentAdvertisementsManager() != nullptr; }));
  struct Row {
    const char* weight;
    std::vector<std::size_t> first;
    std::vector<std::size_t> all;
  };
  // The first advertisement follows two documents, and each later one is 7 positions on, with six
  // documents between: 2, 9, 16. The second page is checked from 20, so its advertisements are at
  // 20 + 2 = 22, then 29 and 36.
  const Row rows[] = {
      {"10", {2, 9, 16}, {2, 9, 16, 22, 29, 36}},
      // Never shown: the store has none to give.
      {"0", {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.weight);
    // One advertisement of that weight in the store, fresh.
    ZuFiles store("ADVERTISEMENTS", 1, ZuFiles::Keeping::kCache);
    // Clears what the sign-on or the row before left in the store, so that the one advertisement
    // of this weight is all there is to choose from.
    for (const auto& name : store.contentsOfFolder().value_or(std::vector<std::string>{})) store.removeFile(name);
    const std::string id = std::string("{AD-") + row.weight + "}";
    store.archiveObjectToFile(
        ZuTestForms::advertisement(id, id, "AdList", ZuDocument::kNoLanguage, "Banner", {row.weight}), id);
    auto news = std::make_shared<ZuOrganisationNews>(plainDocuments(20), "News");
    news->loadViewIfNeeded();
    // Switched on by hand, so that the row of weight "0" can show how the check itself switches it
    // off.
    news->setAdvertisementsAvailable(true);

    auto documents = plainDocuments(20);
    // With 0 and 0 the whole list is gone through, as the three positions across 20 documents
    // show.
    news->checkForAdsWithDocumentArrayFromIndexToIndex(documents, 0, 0);
    EXPECT_EQ(advertisementPositions(documents), row.first);
    // The first call has put three advertisements into the list, so it holds 23 entries when the
    // next 20 documents are added. The indexes 20 and 40 are those of the pages and leave the
    // advertisements out.
    auto page = plainDocuments(20, 21);
    documents.insert(documents.end(), page.begin(), page.end());
    news->checkForAdsWithDocumentArrayFromIndexToIndex(documents, 20, 40);
    EXPECT_EQ(advertisementPositions(documents), row.all);
    // Six positions are expected only for weight "10", so the flag should stay on there and be off
    // for "0".
    EXPECT_EQ(news->advertisementsAvailable(), row.all.size() == 6) << "cleared once the store had none";
  }
}

TEST_F(ZuOrganisationNewsTest, OneOrTwoDocumentsGetNoneOrOneAdvertisementAfterThem) {
  ASSERT_TRUE(waitFor([] { return ZuStatic::lokari()->getDocumentAdvertisementsManager() != nullptr; }));
  ZuFiles("ADVERTISEMENTS", 1, ZuFiles::Keeping::kCache)
      .archiveObjectToFile(
          ZuTestForms::advertisement("{AD1}", "AD1", "AdList", ZuDocument::kNoLanguage, "Banner", {"10"}), "{AD1}");
  auto news = std::make_shared<ZuOrganisationNews>(ZuOrganisationNews::Documents{}, "News");
  news->loadViewIfNeeded();
  for (int count : {1, 2}) {
    SCOPED_TRACE(count);
    // Set anew for each count, so that the result does not depend on what the round before left.
    news->setAdvertisementsAvailable(true);
    auto documents = plainDocuments(count);
    news->checkForAdsWithDocumentArrayFromIndexToIndex(documents, 0, 0);
    // An advertisement needs two documents in front of it. One document gets none; two get one at
    // index 2, which is the end of the list.
    EXPECT_EQ(advertisementPositions(documents), count == 1 ? std::vector<std::size_t>{} : std::vector<std::size_t>{2});
  }
}

TEST_F(ZuOrganisationNewsTest, OneFolderOfPublicConversationsOffersItsConversationByItsUnreadCount) {
  // Finds the button by the start of its image name, because the name changes with the unread
  // count: "IconChatNewMessage" with something unread, "IconChat" without.
  const auto conversationButton = [](ZuOrganisationNews& news) -> std::shared_ptr<UIBarButtonItem> {
    for (const auto& item : news.navigationItem()->rightBarButtonItems()) {
      if (item->imageName().rfind("IconChat", 0) == 0) return item;
    }
    return nullptr;
  };
  struct Row {
    const char* name;
    ZuOrganisationNews::Ids folders;
    bool offers;
  };
  const Row rows[] = {
      {"a type without public conversations", {kNewsFolder}, false},
      {"two folders", {kNewsFolder, kArchiveFolder}, false},
      {"the archive alone", {kArchiveFolder}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto news = open(std::make_shared<ZuOrganisationNews>(row.folders, "Archive"));
    if (!row.offers) {
      // A button that should not be there could still arrive with a late answer, so all pending
      // work runs before the check.
      env_.runUntilIdle();
      EXPECT_FALSE(conversationButton(*news));
      continue;
    }
    ASSERT_TRUE(waitFor([&] { return conversationButton(*news) != nullptr; }));
    EXPECT_EQ(conversationButton(*news)->imageName(), "IconChatNewMessage") << "one item, none read";
    // Right bar items are laid out from the right edge inwards, so the last one in the list is the
    // leftmost on the screen.
    EXPECT_EQ(news->navigationItem()->rightBarButtonItems().back(), conversationButton(*news)) << "leftmost";

    conversationButton(*news)->performAction();
    auto chat = std::dynamic_pointer_cast<ZuChat>(news->navigationController()->topViewController());
    ASSERT_TRUE(chat);
    // The conversation of a folder goes by the folder's own id and takes the screen's title.
    EXPECT_EQ(chat->threadId(), kArchiveFolder);
    EXPECT_EQ(chat->threadTitle(), "Archive");
    EXPECT_EQ(chat->threadItemCellStyle(), 5);
    // The anonymous person is told first that they cannot write. Back past
    // that alert, the overview appears again and asks the count anew: the
    // answers to its earlier questions may all be in by then.
    ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
    env_.fastForwardBy(ZuClock::seconds(1));
    ASSERT_TRUE(chat->isVisible());
    // Read to its end, the conversation shows the plain button on the way back.
    ZuStatic::lokari()->getThreadManager()->setLoadedToNumberWithThreadIdLoadedTo(kArchiveFolder, 1);
    news->navigationController()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] {
      auto button = conversationButton(*news);
      return button && button->imageName() == "IconChat";
    }));
  }
}

TEST_F(ZuOrganisationNewsTest, AnEditionsNameAsTitleShowsItsLogo) {
  struct Row {
    const char* title;
    bool nebri;
    bool tellaro;
    const char* logo;
    CGFloat width;
  };
  // The title only has to be the name of one of the two editions; the bundle's flags choose the
  // logo. "Tellaro" in the Nebri edition therefore shows Nebri's logo, and with both flags on
  // Nebri wins. Another title, or no flag, leaves the plain title.
  const Row rows[] = {
      {"Tellaro", true, false, "Logo_Nebri", 93.5},
      {"Nebri", false, true, "Logo_Tellaro", 109},
      {"Nebri", true, true, "Logo_Nebri", 93.5},
      {"News", true, true, nullptr, 0},
      {"Nebri", false, false, nullptr, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.title) + (row.nebri ? " in Nebri" : "") + (row.tellaro ? " in Tellaro" : ""));
    // Both flags are set in every row, so none is left over from the row before.
    bundle_.setObjectForInfoDictionaryKey("Nebri", row.nebri);
    bundle_.setObjectForInfoDictionaryKey("Tellaro", row.tellaro);
    auto news = std::make_shared<ZuOrganisationNews>(ZuOrganisationNews::Documents{}, row.title);
    news->loadViewIfNeeded();
    auto logo = std::dynamic_pointer_cast<UIImageView>(news->navigationItem()->titleView());
    if (!row.logo) {
      EXPECT_FALSE(logo);
      continue;
    }
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->imageName(), row.logo);
    EXPECT_EQ(logo->frame().size.width, row.width);
    EXPECT_EQ(logo->frame().size.height, 22);
  }
}

TEST_F(ZuOrganisationNewsTest, TheCalvioEditionDrawsItsOwnRowsForThreeTypesOfDocument) {
  struct Row {
    const char* type;
    CGFloat calvioHeight;
    const char* calvioRow;
  };
  // A height of 0 with no class name marks a type without a row of its own; News is here to show
  // that the edition leaves it at the ordinary 90.
  const Row rows[] = {{"Vacancy", 174, "ZuVamoVacancyTableViewCell"},
                      {"ContactPerson", 112, "KemCalvioContactPersonTableViewCell"},
                      {"KnowledgeBase", 83, "KemCalvioKnowledgeBaseTableViewCell"},
                      {"News", 0, nullptr}};
  for (bool calvio : {true, false}) {
    bundle_.setVapraSetting({"CalvioSettings", "IsCalvioApp"}, calvio);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.type) + (calvio ? " in Calvio" : ""));
      auto news = std::make_shared<ZuOrganisationNews>(plainDocuments(1, 1, row.type), "News");
      news->loadViewIfNeeded();
      auto& table = *news->tableView();
      // The edition's own row is expected only when the edition is on and the type has one. With
      // the setting off, the same types have to fall back to the ordinary height.
      const bool ownRow = calvio && row.calvioHeight > 0;
      EXPECT_EQ(news->tableViewHeightForRowAtIndexPath(table, {0, 0}), ownRow ? row.calvioHeight : 90);
      // The app's services make the edition's row, named after its class.
      auto cell = news->tableViewCellForRowAtIndexPath(table, {0, 0});
      // A missing cell and a cell without an identifier both read as an empty name, which matches
      // none of the classes.
      const std::string identifier = cell ? cell->reuseIdentifier().value_or("") : "";
      // Compares two truths: the cell carries the class's name exactly when the edition's row is
      // expected. News has no name to match, so both sides are false there.
      EXPECT_EQ(row.calvioRow && identifier == row.calvioRow, ownRow) << identifier;
    }
  }
}

// The label code comes before the name, and the name before the fixed word. "Menu" with the label
// code "Update" gives "Update", "Menu" alone stays, and a document with neither gives "Bericht".
// No document at all gives an empty title.
TEST_F(ZuOrganisationNewsTest, TheDetailIsTitledByLabelCodeNameOrBericht) {
  auto make = [](const std::string& name, const std::string& labelCode) {
    return std::make_shared<ZuDocument>("{D}", "D", kNewsFolder, "", name, "News", 1,
                                        std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0, 2, 0, "",
                                        labelCode, 0, "");
  };
  EXPECT_EQ(ZuOrganisationNewsDetail::titleForDocument(make("", "").get()), "Bericht");
  EXPECT_EQ(ZuOrganisationNewsDetail::titleForDocument(make("Menu", "").get()), "Menu");
  EXPECT_EQ(ZuOrganisationNewsDetail::titleForDocument(make("Menu", "Update").get()), "Update");
  EXPECT_EQ(ZuOrganisationNewsDetail::titleForDocument(nullptr), "");
}

// A music album or a video book opens as the folder's own list opens it:
// the folder's music library or video book list under the folder's name,
// not a document that shows nothing of them; other documents in the detail.
TEST_F(ZuOrganisationNewsTest, AMediaDocumentOpensInTheScreenTheFoldersListOpens) {
  struct Row {
    const char* document;
    const char* opens;
  };
  auto news = std::make_shared<ZuOrganisationNews>(std::string(kMediaFolder), "Media");
  auto navigation = show(news);
  ASSERT_TRUE(waitFor([&] { return news->hasLoadedDocuments(); }));
  // Puts the top screen into words, so that one comparison covers its kind, its view type, the
  // number of documents it lists and its title. "view type 3 of 2 titled Media" is a screen of
  // view type 3 that lists two documents.
  auto opened = [&]() -> std::string {
    auto top = navigation->topViewController();
    if (std::dynamic_pointer_cast<ZuOrganisationNewsDetail>(top)) return "the detail";
    auto screen = std::dynamic_pointer_cast<ZuDocumentViewController>(top);
    if (!screen) return "nothing";
    return "view type " + std::to_string(screen->viewType()) + " of " +
           std::to_string(screen->listedFolderDocumentIds().size()) + " titled " +
           screen->navigationItem()->title().value_or("");
  };
  for (const Row& row : {Row{"Canal sounds", "view type 3 of 2 titled Media"},
                         Row{"Harbour songs", "view type 3 of 2 titled Media"},
                         Row{"Harbour films", "view type 3 of 2 titled Media"},
                         Row{"Canal walk", "the detail"}}) {
    SCOPED_TRACE(row.document);
    const auto& documents = news->documents();
    // Looks the document up by name, so the test does not depend on the order in which the server
    // lists the folder.
    const auto at = std::find_if(documents.begin(), documents.end(),
                                 [&](const auto& document) { return document->documentName() == row.document; });
    ASSERT_NE(at, documents.end());
    // The documents are in section 0 here with one row each, so the position in the list is also
    // the row.
    ASSERT_TRUE(ZuUIDriver::selectRow(news->tableView(), {0, at - documents.begin()}));
    env_.runUntilIdle();
    EXPECT_EQ(opened(), row.opens);
    // Goes back to the list, so that the next row starts from the same screen and `opened` cannot
    // report the one opened before.
    navigation->popToRootViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

TEST_F(ZuOrganisationNewsTest, TheNewsListShowsTypeNewsExactlyAndItsChoiceBesideIt) {
  // Three news documents with a list topic each, and one of type "news" in lower case.
  ZuVariables::setSelectedOrganisation(std::make_shared<ZuOrganisation>());  // no code: every loaded document
  // The documents go straight into the store under the News folder's id before the list is made,
  // since the list reads the store when its view loads.
  auto store = ZuStatic::lokari()->getDocumentManager();
  for (const char* id : {"{N1}", "{N2}", "{N3}"}) {
    store->setDocumentFolderId(ZuTestForms::advertisement(id, id, "News", 0, "List", {}), kNewsFolder);
  }
  // Differs from the others only in the case of its type, to show that the type is compared
  // exactly.
  store->setDocumentFolderId(ZuTestForms::advertisement("{LOWER}", "LOWER", "news", 0, "List", {}), kNewsFolder);

  auto list = std::make_shared<ZuOrganisationNewsList>();
  auto detail = std::make_shared<ZuOrganisationNewsDetail>(nullptr, "");
  auto split = std::make_shared<ZuOrganisationNewsSplitVC>();
  split->setViewControllers({list, detail});
  show(split);
  auto window = UIApplication::sharedApplication()->keyWindow();
  window->layoutIfNeeded();
  // At least three and not exactly three, because news documents the store already holds are
  // listed as well. The count is kept, to be compared after each emptied search.
  ASSERT_GE(list->newsItems().size(), 3u);
  const std::size_t everyListTopic = list->newsItems().size();
  for (const auto& document : list->newsDocuments()) {
    EXPECT_EQ(document->documentTypeCode(), "News") << document->documentCode() << ": not the lower-case type";
  }
  EXPECT_EQ(detail->document(), list->newsDocuments().front()) << "the first shows at once";
  EXPECT_FALSE(list->view()->isHidden()) << "the split screen never hides the list";

  // Row 2 is the third item, so the detail has to change from the first document it showed on
  // loading.
  list->tableViewDidSelectRowAtIndexPath(*list->tableView(), {0, 2});
  EXPECT_EQ(detail->document(), list->newsItems()[2].document);
  EXPECT_EQ(detail->navigationItem()->title(), "Bericht") << "a document without name or label code";
  window->layoutIfNeeded();
  // On a phone the list lies above its detail, and the document fills the
  // detail as it is sized there.
  const CGRect listFrame = list->view()->frame();
  const CGRect detailFrame = detail->view()->frame();
  EXPECT_EQ(listFrame.minY(), 64) << "below the bars";
  // The two frames have to meet without a gap or an overlap, and the check below has the detail
  // reach the bottom of the window.
  EXPECT_EQ(listFrame.maxY(), detailFrame.minY());
  EXPECT_EQ(detailFrame.maxY(), window->bounds().height());
  EXPECT_EQ(detail->documentViewer()->frame().size.width, detailFrame.size.width);
  EXPECT_LE(detail->documentViewer()->frame().size.height, detailFrame.size.height);

  // A row holds its picture's placeholder whole, not over the next row.
  auto cell = list->tableViewCellForRowAtIndexPath(*list->tableView(), {0, 0});
  // A missing height reads as 0, so the checks below would fail for it rather than pass unnoticed.
  const CGFloat rowHeight = list->tableViewHeightForRowAtIndexPath(*list->tableView(), {0, 0}).value_or(0);
  // The content view holds a row view, and that holds the picture and the title lines. The frames
  // of these inner parts are therefore measured one level further down.
  for (const auto& row : cell->contentView()->subviews()) {
    for (const auto& part : row->subviews()) EXPECT_LE(part->frame().maxY(), rowHeight) << NSStringFromCGRect(part->frame());
  }

  // No topic name holds "zzz", so the search leaves no rows. This first round calls the delegate
  // directly; the second one below goes through the field and the keyboard.
  list->searchBar()->setText("zzz");
  list->searchBarSearchButtonClicked(*list->searchBar());
  EXPECT_TRUE(list->newsItems().empty());
  list->searchBar()->setText("");
  list->searchBarSearchButtonClicked(*list->searchBar());
  EXPECT_EQ(list->newsItems().size(), everyListTopic) << "every list topic again";

  // As a person types, with the bar scrolled into view: the search key works
  // on an emptied field too.
  list->tableView()->setContentOffset({0, 0});
  window->layoutIfNeeded();
  auto field = list->searchBar()->searchTextField();
  ASSERT_TRUE(ZuUIDriver::tap(field));
  // The line break at the end stands for the search key.
  ASSERT_TRUE(ZuUIDriver::typeText(field, "zzz\n"));
  EXPECT_TRUE(list->newsItems().empty());
  ASSERT_TRUE(ZuUIDriver::tap(field));
  // Three deletes take away the three letters of "zzz", which the field still holds after the
  // search. The search key alone then has to bring every topic back.
  ASSERT_TRUE(ZuUIDriver::pressDelete(field, 3));
  ASSERT_TRUE(ZuUIDriver::typeText(field, "\n"));
  EXPECT_EQ(list->newsItems().size(), everyListTopic);
}

// The team outing, a news document whose list topic has a picture the
// demo serves, stored in the News folder.
std::shared_ptr<ZuDocument> storeOutingWithListPicture(ZuDocumentManager& store) {
  // The element carries no picture, only the id under which the demo serves it, so the row has
  // nothing to show until the store has loaded it.
  auto picture = ZuTestForms::element(
      ZuDocumentElement::kImage, {std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
                                     .documentPropertyCode = "ElementId",
                                     .documentPropertyValue = "{00000000-0000-0000-0073-000000000005}"})});
  // The topic's type code "List" makes it the one that the news list shows as a row and takes the
  // picture from.
  auto topic = std::make_shared<ZuDocumentTopic>("Team outing", "List", 0, "", ZuDocumentTopic::Elements{picture},
                                                 ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  auto outing = std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000f4}", "OUTING", kNewsFolder, "",
                                             "Team outing", "News", 1, std::chrono::system_clock::time_point{},
                                             ZuDocument::Topics{topic}, 2);
  // Puts the document into the store as one of the News folder. It is returned as well, so that a
  // test can ask the store for its images.
  store.setDocumentFolderId(outing, kNewsFolder);
  return outing;
}

// The store keeps a list topic's picture beside the document once it has
// loaded it (a PNG here), and the list shows it from there.
TEST_F(ZuOrganisationNewsTest, TheNewsListShowsTheListPictureOnceTheStoreHasIt) {
  ZuVariables::setSelectedOrganisation(std::make_shared<ZuOrganisation>());
  auto store = ZuStatic::lokari()->getDocumentManager();
  auto outing = storeOutingWithListPicture(*store);

  auto list = std::make_shared<ZuOrganisationNewsList>();
  auto split = std::make_shared<ZuOrganisationNewsSplitVC>();
  split->setViewControllers({list, std::make_shared<ZuOrganisationNewsDetail>(nullptr, "")});
  show(split);
  // Looks for the row by the document's code each time and has the cell made again, so each poll
  // sees what the list would draw now. It gives null when the document is not listed or the cell
  // has no image view.
  const auto rowPicture = [&]() -> std::shared_ptr<UIImage> {
    for (std::size_t row = 0; row < list->newsItems().size(); ++row) {
      if (list->newsItems()[row].document->documentCode() != "OUTING") continue;
      auto cell = list->tableViewCellForRowAtIndexPath(*list->tableView(), {0, static_cast<std::int64_t>(row)});
      auto image = ZuUIDriver::findViewOfType<UIImageView>(cell);
      return image ? image->image() : nullptr;
    }
    return nullptr;
  };
  // The detail may load it first, showing the first news document: the list
  // hears the store either way.
  store->loadImagesForDocument(outing);
  ASSERT_TRUE(waitFor([&] {
    auto shown = rowPicture();
    // The width of 128 is what marks the picture the demo serves; a check for just any image could
    // be met by the row's placeholder.
    return shown && shown->size().width == 128;
  }));
}

// A news item never opened shows its picture too: the list asks the store
// for what it lacks, with no detail beside it to load it first.
TEST_F(ZuOrganisationNewsTest, TheNewsListLoadsAPictureNoDocumentLoadedBefore) {
  ZuVariables::setSelectedOrganisation(std::make_shared<ZuOrganisation>());
  auto store = ZuStatic::lokari()->getDocumentManager();
  // The returned document is not needed here, because the test itself never asks the store for
  // images. The picture can only arrive if the list asks for it.
  storeOutingWithListPicture(*store);
  auto list = std::make_shared<ZuOrganisationNewsList>();
  show(list);
  ASSERT_TRUE(waitFor([&] {
    for (std::size_t row = 0; row < list->newsItems().size(); ++row) {
      if (list->newsItems()[row].document->documentCode() != "OUTING") continue;
      auto cell = list->tableViewCellForRowAtIndexPath(*list->tableView(), {0, static_cast<std::int64_t>(row)});
      auto image = ZuUIDriver::findViewOfType<UIImageView>(cell);
      // An image view without an image yields false, and the poll goes on until the picture is in.
      return image && image->image() && image->image()->size().width == 128;
    }
    return false;
  }));
}

TEST_F(ZuOrganisationNewsTest, AProjectFolderListsItsChildrenOfTheCodesOnceInTheirOrder) {
  // The demo's root folder stands in for the project folder.
  auto organisation = std::make_shared<ZuOrganisation>();
  // The project folder is found by its type code. The root folder has News and the forms folder
  // among its children, which is enough to test the choice.
  organisation->organisationProjectFolderTypeCode = "Root";
  ZuVariables::setSelectedOrganisation(organisation);
  const std::string forms = "{00000000-0000-0000-0000-000000000003}";
  // The Archive folder below News is of type News too, but no child of the root.
  EXPECT_EQ(ZuOrganisationProjectFolder::getFolderIdsForFolderTypeCodes({"FORMS", "news", "News"}),
            (ZuOrganisationNews::Ids{kNewsFolder, forms}));

  // No folder has this type, so there is nothing to list. The screen then has to stay empty, also
  // when codes are set afterwards that would match under another folder.
  organisation->organisationProjectFolderTypeCode = "NoSuchType";
  auto projects = std::make_shared<ZuOrganisationProjectFolder>(std::string("News"));
  EXPECT_TRUE(projects->documentsOnly()) << "no project folder: an empty list";
  projects->setFolderTypeCodes({"News"});
  EXPECT_TRUE(projects->folderIds().empty());
}

}  // namespace

namespace {

// A list advertisement whose one picture is the demo's start-up picture,
// which the device does not hold until it asks the server.
std::shared_ptr<ZuDocument> pictureAdvertisement() {
  auto advertisement = ZuTestForms::advertisement("{00000000-0000-0000-0001-0000000000af}", "AD-PICTURE", "AdList",
                                                  ZuDocument::kNoLanguage, "Banner", {"10"});
  // The picture is described by its id and its size of 750 by 400.
  ZuDocumentElement::Properties properties;
  for (const auto& [code, value] : std::vector<std::pair<std::string, std::string>>{
           {"ElementId", "{00000000-0000-0000-0006-000000000003}"}, {"ImageWidth", "750"}, {"ImageHeight", "400"}}) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyValue = value}));
  }
  // Works on a copy of the first topic's elements and adds the picture. The whole topic list is
  // then replaced by one topic, so the advertisement still has what the helper gave it, its weight
  // included.
  auto elements = advertisement->documentTopics().front()->documentElements();
  elements.push_back(std::make_shared<ZuDocumentElement>(ZuDocumentElement::kImage, 1, std::move(properties),
                                                         std::nullopt, ZuDocumentTopic::Expressions{}));
  advertisement->setDocumentTopics({std::make_shared<ZuDocumentTopic>(
      "Banner", "Banner", 0, "", elements, ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{})});
  return advertisement;
}

// Prepares the advertisement before the screen exists: it goes into the document store and into
// the advertisement cache, and only then is the screen made. Gives null when the advertisement
// manager never appears, which the callers check before they use the result.
std::shared_ptr<ZuOrganisationNews> ZuOrganisationNewsTest::showNewsWithPictureAdvertisement() {
  if (!waitFor([] { return ZuStatic::lokari()->getDocumentAdvertisementsManager() != nullptr; })) return nullptr;
  auto advertisement = pictureAdvertisement();
  ZuStatic::lokari()->getDocumentManager()->setDocumentFolderId(advertisement, kNewsFolder);
  ZuFiles("ADVERTISEMENTS", 1, ZuFiles::Keeping::kCache)
      .archiveObjectToFile(advertisement, advertisement->folderDocumentId());
  auto news = std::make_shared<ZuOrganisationNews>(plainDocuments(20), "News");
  // The view is loaded first and the flag set after it, so that the flag is on by the time the
  // screen is shown.
  news->loadViewIfNeeded();
  news->setAdvertisementsAvailable(true);
  show(news);
  return news;
}

TEST_F(ZuOrganisationNewsTest, AnAdvertisementRowGrowsToItsPictureOnceItIsDownloaded) {
  auto news = showNewsWithPictureAdvertisement();
  ASSERT_TRUE(news && news->documents().at(2)->documentIsAdvertisement());

  auto& table = *news->tableView();
  const NSIndexPath row{0, 2};
  // A missing height reads as -1 and so differs from the 0 expected before the picture is in.
  const auto height = [&] { return news->tableViewHeightForRowAtIndexPath(table, row).value_or(-1); };
  // As the list draws: the height first, then the row.
  EXPECT_EQ(height(), 0) << "nothing to show before the picture is in";
  auto cell = news->tableViewCellForRowAtIndexPath(table, row);
  // The row has been asked for once by now and the picture arrives later, so the height is polled
  // until it is no longer 0.
  ASSERT_TRUE(waitFor([&] { return height() > 0; }));
  // Asks for the cell again, because the one above was made while the row had no height.
  cell = news->tableViewCellForRowAtIndexPath(table, row);
  ASSERT_FALSE(cell->contentView()->subviews().empty());
  EXPECT_EQ(cell->contentView()->subviews().back()->frame().size.height, height()) << "the row shows its view whole";
}

TEST_F(ZuOrganisationNewsTest, ADownloadedAdvertisementRedrawsOnlyItsOwnRow) {
  auto news = showNewsWithPictureAdvertisement();
  ASSERT_TRUE(news && news->documents().at(2)->documentIsAdvertisement());

  auto& table = *news->tableView();
  table.layoutIfNeeded();
  const NSIndexPath advertisementRow{0, 2};
  // Kept to compare later: if the whole table were loaded again, the row above could get another
  // cell. The same pointer after the download shows that this row was left alone.
  const auto above = table.cellForRowAtIndexPath({0, 1});
  ASSERT_TRUE(above);
  EXPECT_EQ(table.rectForRowAtIndexPath(advertisementRow).size.height, 0) << "nothing to show before the picture";
  ASSERT_TRUE(waitFor([&] {
    // The table works out its row frames in its layout, so each poll lays it out before it reads
    // the height.
    table.layoutIfNeeded();
    return table.rectForRowAtIndexPath(advertisementRow).size.height > 0;
  }));
  EXPECT_EQ(table.cellForRowAtIndexPath({0, 1}), above) << "the other rows keep their cells";
  EXPECT_EQ(table.lastRowAnimation(), UITableViewRowAnimation::None);
  auto cell = table.cellForRowAtIndexPath(advertisementRow);
  ASSERT_TRUE(cell);
  ASSERT_FALSE(cell->contentView()->subviews().empty());
  // The view inside the cell and the row in the table get their heights in separate calls, so both
  // have to have grown to the same number.
  EXPECT_EQ(cell->contentView()->subviews().back()->frame().size.height,
            table.rectForRowAtIndexPath(advertisementRow).size.height);
}

TEST_F(ZuOrganisationNewsTest, ItsBarButtonsLeaveTheTabBarsBarWithItsTab) {
  auto news = std::make_shared<ZuOrganisationNews>(std::string(kNewsFolder), "News");
  news->setTitle("News");
  auto files = std::make_shared<UIViewController>();
  files->setTitle("Files");
  auto tabs = std::make_shared<UITabBarController>();
  tabs->setViewControllers({news, files});
  show(tabs);
  // Counts the buttons on the tab bar controller's own navigation item, since that is the bar the
  // page's buttons are shown on.
  const auto buttons = [&] { return tabs->navigationItem()->rightBarButtonItems().size(); };
  ASSERT_TRUE(waitFor([&] { return news->hasLoadedDocuments() && buttons() > 0; }))
      << "the search button, on the tab bar's bar";

  ASSERT_TRUE(ZuUIDriver::tapTab("Files"));
  EXPECT_EQ(buttons(), 0U);
  // Called by hand to play a load that ends while another tab is in front. It must not put the
  // page's buttons back on a bar that now belongs to that tab.
  news->refreshedDocuments();
  EXPECT_EQ(buttons(), 0U) << "a load ending off its tab";
  ASSERT_TRUE(ZuUIDriver::tapTab("News"));
  EXPECT_TRUE(waitFor([&] { return buttons() > 0; })) << "back with the page";
}

// Archive mode: a document already marked expired is not checked again; one
// the server no longer knows is marked expired and stays in the archive; a
// delete swipe takes a document out of the archive and the list.
TEST_F(ZuOrganisationNewsTest, TheArchiveChecksOnlyLiveDocumentsAndKeepsThoseTheServerLost) {
  auto documents = ZuStatic::lokari()->getDocumentManager();
  const std::string welcome = "{00000000-0000-0000-0001-000000000001}";
  // Three documents for three cases: the first is replaced by one the server knows, {D2} is
  // unknown to it, and {D3} is marked expired beforehand. {D1} is never archived, as its place is
  // taken.
  auto kept = plainDocuments(3);
  kept[0] = std::make_shared<ZuDocument>(welcome, "WELCOME", kNewsFolder, "", "Welcome", "News", 1,
                                         std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 0, 2, 0, "",
                                         "", 0, "");
  kept[2]->setDocumentIsExpired(true);
  for (const auto& document : kept) documents->archiveDocument(document);
  auto news = std::make_shared<ZuOrganisationNews>(documents->getArchivedDocuments(), "Archive");
  news->setIsArchive(true);
  open(news);
  ASSERT_TRUE(waitFor([&] { return demo_.lastReceived("CheckFolderDocuments") != nullptr; }));
  ASSERT_TRUE(waitFor([&] {
    // Looks for {D2} by its id, because the archive need not give the documents back in the order
    // they were stored.
    return std::any_of(news->documents().begin(), news->documents().end(),
                       [](const auto& d) { return d->folderDocumentId() == "{D2}" && d->documentIsExpired(); });
  }));
  // The text of what the server received shows which ids were sent: the two live ones are in it,
  // and the expired one is not.
  const std::string checked = demo_.receivedText();
  EXPECT_NE(checked.find(welcome), std::string::npos) << checked;
  EXPECT_NE(checked.find("{D2}"), std::string::npos) << checked;
  EXPECT_EQ(checked.find("{D3}"), std::string::npos) << "expired already\n" << checked;
  // Writes the archive as one sorted line of ids and states, so that the comparison does not
  // depend on the order in which the archive is read. The welcome document comes first, because
  // "0" sorts before "D".
  auto state = [&] {
    std::vector<std::string> entries;
    for (const auto& d : documents->getArchivedDocuments()) {
      entries.push_back(d->folderDocumentId() + (d->documentIsExpired() ? "=expired " : "=live "));
    }
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const auto& entry : entries) text += entry;
    return text;
  };
  EXPECT_EQ(state(), welcome + "=live {D2}=expired {D3}=expired ");
  // The expired documents stay in the list as well as in the archive.
  EXPECT_EQ(news->documents().size(), 3u);

  // The wait above has shown that {D2} is in the list, so this search ends. The row is looked up
  // because the order of the archive is not fixed.
  std::size_t row = 0;
  while (news->documents()[row]->folderDocumentId() != "{D2}") ++row;
  auto remove = ZuUIDriver::swipeRowToDelete(news->tableView(),
                                             NSIndexPath::indexPathForRowInSection(static_cast<std::int64_t>(row), 0));
  ASSERT_TRUE(remove);
  ASSERT_TRUE(ZuUIDriver::tap(remove));
  env_.runUntilIdle();
  // The swipe has to remove the document in both places, from the archive here and from the
  // screen's list below.
  EXPECT_EQ(state(), welcome + "=live {D3}=expired ");
  EXPECT_EQ(news->documents().size(), 2u);
}

// Mark all read registers every folder of the screen, each on its own: a
// failed one shows its reason, and the others are still registered.
TEST_F(ZuOrganisationNewsTest, MarkAllReadRegistersEveryFolderAndAFailureShowsItsReason) {
  auto news = open(std::make_shared<ZuOrganisationNews>(ZuOrganisationNews::Ids{kNewsFolder, kArchiveFolder}, "News"));
  // Only one of the two requests fails, and it does not matter which: both still have to be sent,
  // and one alert has to follow.
  demo_.failNext("RegisterAllItemsAsRead", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "the folder is away"));
  const std::size_t before = demo_.received().size();
  news->registerAllItemsAsRead();
  // The folders registered, in order of their ids: the two go out together.
  auto registered = [&] {
    // Starts at the requests made after `before`, so nothing from opening the screen is counted.
    std::vector<std::string> ids;
    const auto requests = demo_.received();
    for (std::size_t i = before; i < requests.size(); ++i) {
      if (requests[i].operation == "RegisterAllItemsAsRead") {
        ids.emplace_back(requests[i].message->attribute("FolderId")->value());
      }
    }
    std::sort(ids.begin(), ids.end());
    std::string text;
    for (const auto& id : ids) text += id + " ";
    return text;
  };
  // Each id has 38 characters and a blank behind it. One folder gives 39 and two give 78, so a
  // length above 2 * 38 = 76 is reached only when both requests have arrived.
  ASSERT_TRUE(waitFor([&] { return registered().size() > 2 * std::string(kNewsFolder).size(); }));
  // The alert comes with the answer to the failed request, which can be later than the arrival of
  // both requests, so it has a wait of its own.
  ASSERT_TRUE(waitFor([&] { return alert() != "none"; }));
  EXPECT_EQ(registered(), std::string(kNewsFolder) + " " + kArchiveFolder + " ");
  // Words for the person; the server's own reason goes to the device log.
  EXPECT_EQ(alert(), " / The items could not be marked as read. Please try again.");
}

TEST_F(ZuOrganisationNewsTest, ASelectedTagNarrowsTheQueryAndShowsAsTheFirstRowUntilCleared) {
  bool cached = false;
  // The query fills the store's cache of the categories. The getter further down reads only what
  // is there, so the test waits for the callback first.
  folders()->queryDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeIdOnQueryDocumentTagCategories(
      "Form", std::nullopt, [&](const auto&, const auto&) { cached = true; });
  ASSERT_TRUE(waitFor([&] { return cached; }));
  auto categories = folders()->getDocumentTagCategoriesWithFilterDocumentTypeCodeFilterDocumentTypeId("Form", "");
  ASSERT_TRUE(categories && !categories->empty());
  const auto tag = categories->front()->documentTags.front();
  // Selected in the store before the screen is made, so that its very first query already has to
  // carry the tag.
  folders()->setSelectedDocumentTagSelected(tag, true);

  auto news = std::make_shared<ZuOrganisationNews>(std::string(kNewsFolder), "News");
  // Tells the screen which document type's tags to filter by. It has to be set before the screen
  // opens, or the first query would go out without the tag.
  news->setDocumentTagsDocumentTypeCode("Form");
  open(news);
  auto sent = demo_.lastReceived("QueryDocuments");
  ASSERT_TRUE(sent && sent->hasElement("FilterDocumentTags"));
  EXPECT_EQ(sent->list("FilterDocumentTags")->itemAt(0)->attribute("DocumentTagId")->value(), tag->documentTagId());
  ASSERT_TRUE(news->hasActiveFilter());
  auto& table = *news->tableView();
  ASSERT_TRUE(news->documentTagsSelectedView());
  EXPECT_EQ(news->documentTagsSelectedView()->frame().size.width, news->view()->bounds().size.width);
  // With no sub-folder section in front while the filter is on, the strip is row 0 of section 0.
  auto stripCell = news->tableViewCellForRowAtIndexPath(table, {0, 0});
  EXPECT_EQ(news->documentTagsSelectedView()->superview(), stripCell->contentView());

  // Clearing the chip deselects the tag and asks the server without it.
  auto chip = ZuUIDriver::findViewOfType<KemDocumentTagSelectedHeaderView>(news->documentTagsSelectedView());
  ASSERT_TRUE(chip);
  // Counted before the tap, so the wait below ends on a new query and not on the one sent when the
  // screen opened.
  const auto asked = received({"QueryDocuments"}).size();
  ASSERT_TRUE(ZuUIDriver::tap(chip->documentTagsButton()));
  ASSERT_TRUE(waitFor([&] { return received({"QueryDocuments"}).size() > asked && news->hasLoadedDocuments(); }));
  // The field is left out once no tag is selected. The checks after it look at the screen and at
  // the store, since clearing has to reach both.
  EXPECT_FALSE(demo_.lastReceived("QueryDocuments")->hasElement("FilterDocumentTags"));
  EXPECT_FALSE(news->hasActiveFilter());
  EXPECT_TRUE(folders()->getSelectedDocumentTagsWithDocumentTagCategories(*categories).empty());
}

}  // namespace
