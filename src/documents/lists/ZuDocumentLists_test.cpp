// The inbox, outbox, drafts and history screens inside the assembled app
// against the demo organisation, driven as a person would: rows read,
// searched, swiped away and opened.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/ZuFolderDocument.h"
#include "content/ZuFolderInfo.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuHistoricDocument.h"
#include "documents/lists/ZuDocumentHistoricTableViewCell.h"
#include "documents/lists/ZuDocumentHistoricTableViewController.h"
#include "documents/lists/ZuDocumentListDocumentView.h"
#include "documents/lists/ZuDocumentListFolderTableViewCell.h"
#include "documents/lists/ZuDocumentListFolderView.h"
#include "documents/lists/ZuDrafts.h"
#include "documents/lists/ZuInbox.h"
#include "documents/lists/ZuInboxTableViewCell.h"
#include "documents/lists/ZuOutbox.h"
#include "documents/lists/testing/ZuSignedInListTest.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "records/ZuFolderDocumentObject.h"
#include "ui/ZuBadge.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuTableViewFooterView.h"
#include "ui/ZuTableViewPopup.h"
#include "ui/ZuViewController.h"

namespace {

const char* const kIncident = "{00000000-0000-0000-0001-000000000004}";
const char* const kBrokenWindow = "{00000000-0000-0000-0005-000000000001}";  // Title: Broken window

// The code takes the two characters before the closing brace of the id, so one ending in 04} gives
// FORM04. `day` only sets how the forms stand in time: day 3 is 48 hours after day 1. The id must
// have at least three characters.
std::shared_ptr<ZuDocument> form(const std::string& id, const std::string& name, int day = 1) {
  return std::make_shared<ZuDocument>(id, "FORM" + id.substr(id.size() - 3, 2), "{F1}", "", name, "Form", 3,
                                      std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 56 + 24 * day),
                                      ZuDocument::Topics{}, 2);
}

// Two answers for each form, "a Title" and "a Location". The deletion test at the end counts on
// exactly these two.
ZuDocumentManager::InputAnswers answers() {
  ZuDocumentManager::InputAnswers made;
  for (const char* code : {"Title", "Location"}) {
    auto answer = std::make_shared<ZuDocumentElementInputAnswer>(code, 1, 0, 0, 5, "", nullptr, nullptr);
    answer->setInputAnswerValue(std::string("a ") + code);
    made.push_back(answer);
  }
  return made;
}

// Drives the list screens through their own handlers and reads the result from the table or from
// the store. The screen has to be shown first, since its search bar is made in viewDidLoad and its
// cells need a window.
class ZuDocumentListsTest : public ZuSignedInListTest {
 protected:
  static std::shared_ptr<ZuDocumentManager> store() { return ZuStatic::lokari()->getDocumentManager(); }

  // Setting the text filters nothing by itself; the screen searches when the search button is
  // clicked, so the helper calls that handler.
  void search(ZuDocumentListViewController& screen, const std::string& text) {
    screen.searchBar()->setText(text);
    screen.searchBarSearchButtonClicked(*screen.searchBar());
  }

  // True says that a button titled "Delete" was there and took the tap, not that the store removed
  // the entry. The loop runs until idle so that the caller sees the list after the deletion.
  bool swipeAway(ZuDocumentListViewController& screen, std::int64_t row) {
    auto button = ZuUIDriver::swipeRowToDelete(screen.tableView(), NSIndexPath::indexPathForRowInSection(row, 0));
    if (!button || button->currentTitle() != "Delete") return false;
    const bool tapped = ZuUIDriver::tap(button);
    env_.runUntilIdle();
    return tapped;
  }

  // Lays out the window first, so that the table has made its cells after a reload. Null when the
  // row has no cell or one of another type.
  std::shared_ptr<ZuDocumentListCell> rowAt(UITableView& table, std::int64_t row) {
    table.window()->layoutIfNeeded();
    return std::dynamic_pointer_cast<ZuDocumentListCell>(
        table.cellForRowAtIndexPath(NSIndexPath::indexPathForRowInSection(row, 0)));
  }
};

TEST_F(ZuDocumentListsTest, HistoryRowsTellSentFromDraftAndTheListSearchesAndDeletes) {
  auto sent = store()->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
      std::nullopt, ZuHistoricDocument::kSent, form(kIncident, "Incident report"), std::nullopt, answers());
  // A minute between the two records gives them different change times; the order of the rows
  // below rests on it.
  env_.fastForwardBy(ZuClock::seconds(60));
  auto draft = store()->setHistoricDocumentWithHistoricDocumentIdHistoricDocumentStateDocumentFolderDocumentObjectIdDocumentElementInputAnswers(
      std::nullopt, ZuHistoricDocument::kSaved, form("{00000000-0000-0000-0001-000000000005}", "Opening hours"),
      std::nullopt, answers());
  ASSERT_TRUE(sent && draft);

  // Made after both records are stored, so its first refresh already finds two entries.
  auto screen = std::make_shared<ZuDocumentHistoricTableViewController>();
  show(screen);
  EXPECT_EQ(screen->title(), "SideMenuRowHistory");
  auto table = screen->tableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 2);
  auto first = std::dynamic_pointer_cast<ZuDocumentHistoricTableViewCell>(rowAt(*table, 0));
  auto second = std::dynamic_pointer_cast<ZuDocumentHistoricTableViewCell>(rowAt(*table, 1));
  ASSERT_TRUE(first && second);
  // Newest change first.
  EXPECT_EQ(first->itemImage()->imageName(), "icon-historic-document-draft");
  // The sent record is the older one and so comes second, although it was stored first.
  EXPECT_EQ(second->itemImage()->imageName(), "icon-historic-document-sent");
  EXPECT_EQ(first->itemTitle()->text(), "Opening hours");
  EXPECT_EQ(first->itemDescription()->text(), "") << "no custom title";
  EXPECT_TRUE(first->itemDateTime()->text().ends_with(" - Draft"));
  EXPECT_TRUE(second->itemDateTime()->text().ends_with(" - Sent"));
  picture("history");

  // Upper case on purpose: the name is "Incident report", and "Opening hours" does not contain the
  // text in any case.
  search(*screen, "INCID");
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);
  search(*screen, "nothing like it");
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  // Compares the view itself. Nothing is shown and the search value is not empty, which selects
  // the no-results footer.
  EXPECT_EQ(screen->tableViewViewForFooterInSection(*table, 0), screen->noResultsView());
  // An empty text matches each name, so both rows return without a refresh.
  search(*screen, "");
  ASSERT_EQ(table->numberOfRowsInSection(0), 2);

  // Row 0 is the draft, so the record that must survive is the sent one.
  ASSERT_TRUE(swipeAway(*screen, 0));
  ASSERT_EQ(store()->getHistoricDocuments().size(), 1u);
  EXPECT_EQ(store()->getHistoricDocuments().front()->historicDocumentId(), sent->historicDocumentId());
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);

  // A record opens its document with the answers kept with it.
  ASSERT_TRUE(ZuUIDriver::selectRow(table, {0, 0}));
  // Only the sent record is left, so row 0 is now that one. Its answer store identifier ties the
  // opened document to the answers saved at the start.
  auto opened = std::dynamic_pointer_cast<ZuOrganisationDocument>(screen->navigationController()->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->answerStoreIdentifier, sent->answerStoreIdentifier());
}

TEST_F(ZuDocumentListsTest, AnEmptyListSaysSoAndASearchThatFindsNothingSaysThat) {
  auto drafts = std::make_shared<ZuDrafts>();
  show(drafts);
  EXPECT_EQ(drafts->title(), "Drafts");
  auto table = drafts->tableView();
  // No search has run yet, so the empty list counts as having no items.
  EXPECT_EQ(drafts->tableViewViewForFooterInSection(*table, 0), drafts->viewNoItems());
  // The list is as empty as before; only the search value has changed, and that alone switches the
  // footer.
  search(*drafts, "anything");
  EXPECT_EQ(drafts->tableViewViewForFooterInSection(*table, 0), drafts->noResultsView());
  EXPECT_FALSE(drafts->refreshControl()) << "no pull action";
  picture("drafts-empty");
}

TEST_F(ZuDocumentListsTest, InboxPutsTheNewestFirstUnlessTheEditionSaysOtherwise) {
  // Added as days 1, 3 and 2, so the order of adding is neither of the two sorted orders and
  // cannot pass for one.
  store()->addToInboxWithDocument(form("{00000000-0000-0000-0001-000000000091}", "Older", 1));
  store()->addToInboxWithDocument(form("{00000000-0000-0000-0001-000000000092}", "Newest", 3));
  store()->addToInboxWithDocument(form("{00000000-0000-0000-0001-000000000093}", "Middle", 2));
  struct Row {
    const char* name;
    std::optional<std::string> direction;
    const char* order;
  };
  // The row without a direction has to come first. A value set in the bundle stays there for the
  // rows after it, and nothing in the loop takes it out again.
  const Row table[] = {
      {"absent", std::nullopt, "Newest Middle Older "},
      {"0 reverses", "0", "Older Middle Newest "},
      {"any other value", "1", "Newest Middle Older "},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    if (row.direction) bundle_.setObjectForInfoDictionaryKey("InboxSortDirection", *row.direction);
    // A new screen for each row, shown after the setting is in place.
    auto inbox = std::make_shared<ZuInbox>();
    show(inbox);
    std::string order;
    // Each name is followed by a space, which is why the expected orders end in one.
    for (const auto& document : inbox->sortedInboxDocuments()) order += document->documentName() + " ";
    EXPECT_EQ(order, row.order);
    EXPECT_EQ(inbox->title(), "Inbox");
  }
  picture("inbox");
}

TEST_F(ZuDocumentListsTest, TheInboxStartsANewFormOfTheOrganisationsInboxForms) {
  const std::string rootFolderId = "{00000000-0000-0000-0000-0000000000f0}";
  auto organisation = std::make_shared<ZuOrganisation>();
  organisation->organisationRootFolderId = rootFolderId;
  // Selected before an inbox is made; the forms below are put into this organisation's root
  // folder.
  ZuVariables::setSelectedOrganisation(organisation);
  // Makes a form of type "InboxForm" and files it under the root folder in the store. Both the
  // type and the folder are set as the screen is expected to look for them.
  auto inboxForm = [&](const std::string& id, const std::string& name) {
    auto made = std::make_shared<ZuDocument>(id, "NEW" + name, rootFolderId, "", name, "InboxForm", 1,
                                             std::chrono::system_clock::time_point{}, ZuDocument::Topics{}, 2, 0,
                                             ZuFolderDocument::kNoLanguage, "", "", 0, "");
    store()->setDocumentFolderId(made, rootFolderId);
    return made;
  };
  struct Case {
    const char* name;
    std::vector<std::string> forms;
    std::string opened;  // the form pushed by the button at once, "" for a choice or nothing
  };
  // The store is not emptied between the cases, so they run from no form to two. The last case
  // stores "Leave" again under the id it had before and adds "Expenses", which makes two forms and
  // not three.
  for (const Case& c : {Case{"no inbox form: no button", {}, ""}, Case{"one: opened at once", {"Leave"}, "Leave"},
                        Case{"two: chosen from a list", {"Leave", "Expenses"}, ""}}) {
    SCOPED_TRACE(c.name);
    int n = 0;
    // The ids end in e1, e2 and so on in the order of the names, so "Leave" is e1 and "Expenses"
    // is e2; the checks on the opened document use them.
    for (const auto& name : c.forms) inboxForm("{00000000-0000-0000-0001-0000000000e" + std::to_string(++n) + "}", name);
    auto inbox = std::make_shared<ZuInbox>();
    auto navigation = show(inbox);
    const auto& buttons = inbox->navigationItem()->rightBarButtonItems();
    // Two forms still give a single button; the choice between them comes after the tap.
    ASSERT_EQ(buttons.size(), c.forms.empty() ? 0u : 1u);
    if (c.forms.empty()) continue;
    EXPECT_EQ(buttons.front()->imageName(), "ic_add");
    buttons.front()->performAction();  // the test bundle has no artwork to tap
    env_.runUntilIdle();
    if (!std::string(c.opened).empty()) {
      auto opened = std::dynamic_pointer_cast<ZuDocumentViewController>(navigation->topViewController());
      ASSERT_TRUE(opened);
      // The only form is the first one made, e1, and it opens without a list in between.
      EXPECT_EQ(opened->folderDocumentId(), "{00000000-0000-0000-0001-0000000000e1}");
      continue;
    }
    auto popup = ZuUIDriver::findViewOfType<ZuTableViewPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->headerTitle(), "Forms");
    ASSERT_EQ(popup->tableView()->numberOfRowsInSection(0), 2);
    // The order of the choices is not part of the check, so the row is looked up by its text. The
    // assertion ends the test at index 2, before a row is asked for that the popup does not have.
    std::int64_t expenses = 0;
    while (popup->tableViewCellForRowAtIndexPath(*popup->tableView(), {0, expenses})->textLabel()->text() != "Expenses") {
      ASSERT_LT(++expenses, 2);
    }
    ASSERT_TRUE(ZuUIDriver::selectRow(popup->tableView(), {0, expenses}));
    // The choice gets a second of the test's clock to lead to the new screen.
    env_.fastForwardBy(ZuClock::seconds(1));
    auto opened = std::dynamic_pointer_cast<ZuDocumentViewController>(navigation->topViewController());
    ASSERT_TRUE(opened);
    // The second form made, so the row chosen decided and not merely the first in the list.
    EXPECT_EQ(opened->folderDocumentId(), "{00000000-0000-0000-0001-0000000000e2}");
  }
}

TEST_F(ZuDocumentListsTest, ARowFillsItsTitleFromItsRecord) {
  struct Row {
    const char* name;
    std::string recordId;
    const char* title;
  };
  const Row table[] = {
      {"the record's value", kBrokenWindow, "Report Broken window of today"},
      {"no record: nothing in its place", "", "Report  of today"},
  };
  // Both rows use the same title text and differ only in the record id, so a difference in the
  // result comes from the record.
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // A document the server does not know: the row keeps the entry's own.
    auto entry = form("{00000000-0000-0000-0001-0000000000f1}",
                      "Report $InsertProperty:Title; of today$ConfigProperty:Colour; in red");
    entry->setFolderDocumentObjectId(row.recordId);
    auto cell = std::make_shared<ZuInboxTableViewCell>();
    cell->setItemDocument(entry);
    // Waits in both cases: the cell must report that it has finished even when there is no record
    // to load.
    ASSERT_TRUE(waitFor([&] { return cell->finishedLoadingFolderDocumentObject(); }));
    // With the record, $InsertProperty:Title; becomes "Broken window". Without one it becomes
    // nothing, and the spaces on either side of it remain, hence the two spaces in "Report  of
    // today". From $ConfigProperty on, " in red" included, the text is gone.
    EXPECT_EQ(cell->itemTitle()->text(), row.title) << "a configuration command goes with the text after it";
    EXPECT_EQ(cell->itemImage()->imageName(), "inbox_icon_broadcast");
  }
}

TEST_F(ZuDocumentListsTest, OnceTheFailuresEndPullingTheOutboxSendsTheFormIntoTheHistory) {
  // Has to be on before the first form is sent: the end of the test counts the sent forms in the
  // history.
  bundle_.setVapraSetting({"DocumentSettings", "GeneralDocumentSettings", "ShouldStoreHistoricDocuments"}, true);
  // Only one Post is refused, so the next attempt, whoever starts it, goes through.
  demo_.failNext("Post", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "The server is down"));
  ASSERT_TRUE(store()->addDocumentElementInputAnswersToOutboxWithAnswersDocument(answers(), form(kIncident, "Incident")));
  // The entry must hold its failure before the screen opens; otherwise a first attempt still under
  // way could be what empties the outbox.
  ASSERT_TRUE(waitFor([&] {
    auto entries = store()->getOutboxDocuments();
    return !entries.empty() && entries.front()->sendException();
  }));
  // The store's own retry of a refused send is minutes away: what sends
  // the entry sooner is the screen.
  const auto retry = std::chrono::seconds(300);
  // Taken before the screen is shown, since showing it is what starts the sending.
  auto opened = env_.now();
  auto outbox = std::make_shared<ZuOutbox>();
  auto navigation = show(outbox);
  // Opening the outbox sends at once, and the server takes it now.
  ASSERT_TRUE(waitFor([&] { return store()->getOutboxDocuments().empty(); }));
  // Measured on the test's clock. A send that had waited for the store's own retry would come only
  // after the 300 seconds.
  EXPECT_LT(env_.now() - opened, retry);
  EXPECT_EQ(outbox->tableView()->numberOfRowsInSection(0), 0) << "the store's report reloads the list";

  // A second form waits for a refused send; the pull sends it.
  demo_.failNext("Post", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "The server is down"));
  ASSERT_TRUE(store()->addDocumentElementInputAnswersToOutboxWithAnswersDocument(answers(), form(kIncident, "Second")));
  ASSERT_TRUE(waitFor([&] {
    auto entries = store()->getOutboxDocuments();
    return !entries.empty() && entries.front()->sendException();
  }));
  // Reads the second entry into the open screen, so that the row is known to be there before the
  // pull and its going can be seen after it.
  outbox->refresh();
  ASSERT_EQ(outbox->tableView()->numberOfRowsInSection(0), 1);
  const auto pulled = env_.now();
  outbox->pullToRefresh();
  ASSERT_TRUE(waitFor([&] { return store()->getOutboxDocuments().empty(); }));
  // The same limit as for the opening, now counted from the pull.
  EXPECT_LT(env_.now() - pulled, retry);
  EXPECT_EQ(outbox->tableView()->numberOfRowsInSection(0), 0);

  auto history = std::make_shared<ZuDocumentHistoricTableViewController>();
  navigation->pushViewControllerAnimated(history, false);
  env_.runUntilIdle();
  // Both forms arrived, the one sent by opening the outbox and the one sent by the pull.
  ASSERT_EQ(history->tableView()->numberOfRowsInSection(0), 2);
  auto row = std::dynamic_pointer_cast<ZuDocumentHistoricTableViewCell>(rowAt(*history->tableView(), 0));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->itemImage()->imageName(), "icon-historic-document-sent");
}

TEST_F(ZuDocumentListsTest, AFolderRowPlacesItsImageBadgeAndHelpByItsImageFormat) {
  auto screen = std::make_shared<ZuViewController>();
  show(screen);
  const CGRect frame{0, 100, 320, 80};
  // Gives frames as text, with "none" for no view, so a single comparison covers both the place of
  // a view and its absence.
  auto frameOf = [](const std::shared_ptr<UIView>& view) { return view ? NSStringFromCGRect(view->frame()) : "none"; };
  // The folder's own image: a format's default here, as no image is given.
  auto folderImage = [](const std::shared_ptr<UIView>& row) {
    // Chooses by image name, so an image view with another name is not taken for the folder's
    // image.
    return ZuUIDriver::findView(
        [](const UIView& view) {
          auto image = dynamic_cast<const UIImageView*>(&view);
          return image && (image->imageName() == "IconFolder" || image->imageName() == "folder-list-icon-square");
        },
        row);
  };
  struct Case {
    const char* name;
    std::int32_t format;
    std::int32_t unread;
    bool help;
    std::string image, badge, title, description;
  };
  // The badge for 3 is 22 x 22.
  for (const Case& c : {
           // The numbers fit together: the image ends at 15 + 87 = 102, the badge begins 15 before
           // that at 87, and the title 15 after it at 117. In these cases the title's right edge
           // is 282: 117 + 165, 79 + 203, 15 + 267. The description begins at 32, where the
           // 18-point title line from 14 ends. The badge beside the help button is centred in the
           // 80-point row: 29 + 11 = 40.
           Case{"rectangle: the badge over the image's corner", 1, 3, false, "{15, 14, 87, 49}", "{87, 7, 22, 22}",
                "{117, 14, 165, 18}", "{117, 32, 165, 15}"},
           Case{"square", 2, 0, false, "{15, 13, 49, 49}", "none", "{79, 14, 203, 18}", "{79, 32, 203, 15}"},
           Case{"no image: the badge before the help", 0, 3, true, "none", "{237, 29, 22, 22}", "{15, 14, 267, 18}",
                "{15, 32, 200, 15}"},
           Case{"an unknown format draws no image", 7, 0, false, "none", "none", "{15, 14, 267, 18}",
                "{15, 32, 252, 15}"},
       }) {
    SCOPED_TRACE(c.name);
    auto row = std::make_shared<ZuDocumentListFolderView>(frame, nullptr, c.format, "News", "What happens", 12, c.unread,
                                                          false, c.help, std::string("{H1}"));
    // The help button gets its action when the row moves to a superview, so the tap further down
    // needs this first.
    screen->view()->addSubview(row);
    EXPECT_EQ(frameOf(folderImage(row)), c.image);
    EXPECT_EQ(frameOf(ZuUIDriver::findViewOfType<ZuBadge>(row)), c.badge);
    EXPECT_EQ(frameOf(ZuUIDriver::findViewWithText("News", row)), c.title);
    EXPECT_EQ(frameOf(ZuUIDriver::findViewWithText("What happens", row)), c.description);
    EXPECT_EQ(ZuLayoutCheck::cutTexts(*row), "") << "the title's line is whole";
    EXPECT_EQ(row->helpButton() != nullptr, c.help);
    if (c.help) {
      std::string asked;
      row->setOnShowHelpDocument([&](const std::string& id) { asked = id; });
      // The row hands over the id it was made with; the block has to be set before the tap.
      ASSERT_TRUE(ZuUIDriver::tap(row->helpButton()));
      EXPECT_EQ(asked, "{H1}");
    }
    // Rows share one frame, so the last one must go before the next is added and tapped.
    row->removeFromSuperview();
  }
  auto circle = std::make_shared<ZuDocumentListFolderView>(frame, nullptr, 3, "News", "", 0, 0, false, false,
                                                           std::nullopt);
  auto image = std::dynamic_pointer_cast<UIImageView>(folderImage(circle));
  ASSERT_TRUE(image);
  // Half of 49, the side of the square image above, which turns the square into a circle.
  EXPECT_EQ(image->layer()->cornerRadius(), 24.5);
  EXPECT_TRUE(image->clipsToBounds());
  // The shorter constructor gives the same image frame as format 1. The 4 is the number of files
  // and must not turn into a badge.
  auto files = std::make_shared<ZuDocumentListFolderView>(frame, nullptr, "Files", "", 4);
  EXPECT_EQ(frameOf(folderImage(files)), "{15, 14, 87, 49}");
  EXPECT_FALSE(ZuUIDriver::findViewOfType<ZuBadge>(files));
}

// A topic of `typeCode` with one element of `type` whose "Text" is `text`
// (none: the element has no such property).
std::shared_ptr<ZuDocumentTopic> rowTopic(const std::string& typeCode, std::int32_t type,
                                          std::optional<std::string> text) {
  ZuDocumentElement::Properties properties;
  if (text) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = "Text", .documentPropertyValue = *text}));
  }
  auto element = std::make_shared<ZuDocumentElement>(type, 1, properties, std::nullopt,
                                                     ZuDocumentElement::Expressions{});
  return std::make_shared<ZuDocumentTopic>("", typeCode, 0, "", ZuDocumentTopic::Elements{element},
                                           ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
}

// Three topics, of which only the last can give the description: the first has a text but is no
// "List", the second is a "List" without a text. The last carries markup, so the same document
// also shows whether it is stripped.
std::shared_ptr<ZuDocument> listedDocument(const std::string& labelCode, const std::string& labelColor, bool opened) {
  // The description is the first "List" text that has a "Text".
  auto document = std::make_shared<ZuDocument>(
      "{00000000-0000-0000-0001-0000000000f2}", "NEWS1", "{F1}", "", "Report $InsertProperty:Name; of today", "News",
      1, std::chrono::system_clock::time_point{},
      ZuDocument::Topics{rowTopic("Page", 1, "not listed"), rowTopic("List", 1, std::nullopt),
                         rowTopic("List", 1, "<b>Broken</b> window")},
      0, 2, 0, labelColor, labelCode, 0, "");
  // Decides whether the row counts as unread; the dot appears only if the row is also asked to
  // show it.
  document->setDocumentUserOpened(opened);
  return document;
}

TEST_F(ZuDocumentListsTest, ADocumentRowPlacesItsImageTitleDotAndLabelByItsFormatAndLines) {
  auto screen = std::make_shared<ZuViewController>();
  show(screen);
  auto frameOf = [](const std::shared_ptr<UIView>& view) { return view ? NSStringFromCGRect(view->frame()) : "none"; };
  // The dot has no text or image to find it by, so its shape identifies it: 8 wide with a corner
  // radius of 4.
  auto dotOf = [](const std::shared_ptr<UIView>& row) {
    return ZuUIDriver::findView(
        [](const UIView& view) { return view.layer()->cornerRadius() == 4 && view.width() == 8; }, row);
  };
  // Supplies the "Name" that the listed document's title asks for, which makes it "Report Smith of
  // today".
  auto record = std::make_shared<ZuFolderDocumentObject>(
      "{F2}", "{R1}", std::chrono::system_clock::time_point{},
      ZuFolderDocumentObject::Values{std::make_shared<ZuFolderDocumentObjectPropertyValue>("Name", "Smith")});
  struct Case {
    const char* name;
    std::int32_t format, lines;
    bool top, opened, showUnread;
    std::string labelCode, labelColor;
    std::string image, title, dot, description, label;
  };
  // 16711680 is red.
  for (const Case& c : {
           // The text column starts at 115, with the dot at 116 and the title moved 14 to 129; in
           // the circle case the same steps give 94, 95 and 108. Titles end at 305, as 129 + 176
           // or 15 + 290. Here the label takes 235 to 305, which leaves the description 118 points
           // from 115 to 233. A title of two lines is 36 high, so the description starts at 14 +
           // 36 = 50.
           Case{"rectangle, unread: the title moves right for the dot", 1, 2, false, false, true, "News", "16711680",
                "{15, 14, 87, 60}", "{129, 14, 176, 36}", "{116, 29, 8, 8}", "{115, 50, 118, 17}",
                "{235, 57, 70, 17}"},
           Case{"square of three lines, read; a label code without a colour shows no label", 2, 3, false, true, true,
                "News", "", "{15, 13, 79, 79}", "{109, 14, 196, 54}", "none", "{109, 65, 196, 17}", "none"},
           Case{"no image, dot not asked for: the title starts at the column", 0, 2, false, false, false, "", "1",
                "none", "{15, 14, 290, 36}", "none", "{15, 50, 290, 17}", "none"},
           Case{"circle, top-aligned title", 3, 2, true, false, true, "", "", "{15, 13, 64, 64}", "{108, 14, 197, 38}",
                "{95, 20, 8, 8}", "{94, 50, 211, 17}", "none"},
       }) {
    SCOPED_TRACE(c.name);
    auto row = std::make_shared<ZuDocumentListDocumentView>(CGRect{0, 100, 320, 90}, "",
                                                            listedDocument(c.labelCode, c.labelColor, c.opened),
                                                            record, store(), c.format, c.showUnread, c.lines, c.top);
    screen->view()->addSubview(row);
    auto image = ZuUIDriver::findViewOfType<UIImageView>(row);
    EXPECT_EQ(frameOf(image), c.image);
    EXPECT_EQ(frameOf(ZuUIDriver::findViewWithText("Report Smith of today", row)), c.title);
    EXPECT_EQ(frameOf(dotOf(row)), c.dot);
    EXPECT_EQ(frameOf(ZuUIDriver::findViewWithText("Broken window", row)), c.description) << "markup is stripped";
    auto label = ZuUIDriver::findViewWithText(c.labelCode, row);
    // The frame and colour belong to the view around the text, hence the superview. An empty code
    // is no usable search text, so what was found for it is not used.
    EXPECT_EQ(frameOf(!c.labelCode.empty() && label ? label->superview() : nullptr), c.label);
    if (c.label != "none") {
      EXPECT_TRUE(label->superview()->backgroundColor()->isEqual(*UIColor::colorWithRedGreenBlueAlpha(1, 0, 0, 1)));
    }
    if (c.format == 3) {
      // Half of the circle image's side of 64.
      EXPECT_EQ(image->layer()->cornerRadius(), 32);
      EXPECT_TRUE(image->clipsToBounds());
    }
    row->removeFromSuperview();
  }

  // Rows from ready values keep their title as given; the spinner is made once.
  auto ready = std::make_shared<ZuDocumentListDocumentView>(CGRect{0, 100, 320, 90}, nullptr, std::nullopt,
                                                            "Pay $5 $InsertProperty:Name;", "Due today", false);
  screen->view()->addSubview(ready);
  // No record or document is given, so the command and the dollar sign stay as plain text.
  EXPECT_TRUE(ZuUIDriver::findViewWithText("Pay $5 $InsertProperty:Name;", ready));
  // Neither an image nor a format was passed, and the row falls back to the rectangle placeholder.
  EXPECT_EQ(ZuUIDriver::findViewOfType<UIImageView>(ready)->imageName(), "IconDefaultImageRectangle");
  // Called twice on purpose; the count below shows that the second call does not add another
  // spinner.
  ready->showLoadingIndicator();
  ready->showLoadingIndicator();
  auto spinner = ZuUIDriver::findViewOfType<UIActivityIndicatorView>(ready);
  ASSERT_TRUE(spinner);
  // Centred in the 90-point row, 33 + 12 = 45, and 8 points from its right edge: 288 + 24 = 312 of
  // 320.
  EXPECT_EQ(frameOf(spinner), "{288, 33, 24, 24}");
  EXPECT_EQ(std::count(ready->subviews().begin(), ready->subviews().end(), spinner), 1);
  ready->hideLoadingIndicator();
  // Hiding leaves the spinner in the row, so the pointer found above can still be asked.
  EXPECT_TRUE(spinner->isHidden());
  ready->removeFromSuperview();

  // A long description is one teaser line shortened at its end, as laid out.
  auto teaser = std::make_shared<ZuDocumentListDocumentView>(
      CGRect{0, 100, 320, 90}, nullptr, std::nullopt, "Canteen",
      "The canteen serves a new menu this week, with soup and two warm dishes every day.", true);
  screen->view()->addSubview(teaser);
  auto description = std::dynamic_pointer_cast<UILabel>(ZuUIDriver::findViewWithText(
      "The canteen serves a new menu this week, with soup and two warm dishes every day.", teaser));
  ASSERT_TRUE(description);
  EXPECT_EQ(description->numberOfLines(), 1u);
  // A line shortened at its end is not counted as a cut text, so the check stays empty for a text
  // too long for the row.
  EXPECT_EQ(ZuLayoutCheck::cutTexts(*teaser), "");
  teaser->removeFromSuperview();

  // Places the two rows of the picture one under the other, at 70 and at 70 + 90 = 160. The first
  // is unread and has a label and a record; the second is read and has neither.
  CGFloat y = 70;
  for (const auto& made : {std::make_shared<ZuDocumentListDocumentView>(
                               CGRect{0, y, 320, 90}, "", listedDocument("News", "16711680", false), record, store(), 1,
                               true, 2, false),
                           std::make_shared<ZuDocumentListDocumentView>(
                               CGRect{0, y + 90, 320, 90}, "", listedDocument("", "", true), nullptr, store(), 2, true,
                               2, false)}) {
    screen->view()->addSubview(made);
  }
  picture("document-rows");
}

// A "List" topic holding an image element of the picture the demo serves
// under `elementId`, or none.
std::shared_ptr<ZuDocumentTopic> pictureTopic(const std::string& typeCode, std::optional<std::string> elementId) {
  // Starts with a text element in either case, so a topic without a picture still has something to
  // list.
  ZuDocumentTopic::Elements elements{rowTopic(typeCode, 1, "A line")->documentElements()};
  if (elementId) {
    // The picture goes in front of the text element.
    elements.insert(elements.begin(),
                    std::make_shared<ZuDocumentElement>(
                        ZuDocumentElement::kImage, 1,
                        ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(ZuDocumentProperty::Fields{
                            .documentPropertyCode = "ElementId", .documentPropertyValue = *elementId})},
                        std::nullopt, ZuDocumentElement::Expressions{}));
  }
  return std::make_shared<ZuDocumentTopic>("", typeCode, 0, "", elements, ZuDocumentTopic::Links{}, 0,
                                           ZuDocumentTopic::Expressions{});
}

// The row loads the picture of its document's last list topic with one over
// the placeholder of its format; a row without one keeps the placeholder,
// and one of format 0 reads as text only.
TEST_F(ZuDocumentListsTest, ADocumentRowShowsThePictureOfItsLastListTopicWithOne) {
  // The two pictures differ in size, so the width of the loaded image tells which topic it came
  // from.
  const char* const kJpeg100 = "{00000000-0000-0000-0006-000000000002}";  // 100 x 100
  const char* const kPng128 = "{00000000-0000-0000-0073-000000000003}";   // 128 x 128
  const auto documentOf = [](ZuDocument::Topics topics) {
    return std::make_shared<ZuDocument>("{00000000-0000-0000-0001-0000000000f3}", "NEWS3", "{F1}", "", "Parking",
                                        "News", 1, std::chrono::system_clock::time_point{}, std::move(topics), 2);
  };
  // Seen from the end, the last topic has no picture and is passed over, and the one before it
  // gives the 128-point picture. The "Page" topic has a picture too, and the first "List" topic
  // has the 100-point one; neither may win.
  auto pictured = std::make_shared<ZuDocumentListDocumentView>(
      CGRect{0, 0, 320, 90}, "",
      documentOf({pictureTopic("List", kJpeg100), pictureTopic("Page", "{00000000-0000-0000-0073-000000000002}"),
                  pictureTopic("List", kPng128), pictureTopic("List", std::nullopt)}),
      nullptr, store(), 2, true, 2, false);
  auto picture = ZuUIDriver::findViewOfType<UIImageView>(pictured);
  ASSERT_TRUE(picture);
  // Read before the loop has run, so the load cannot have finished yet.
  EXPECT_EQ(picture->imageName(), "IconDefaultImageSquare") << "the placeholder while the picture loads";
  ASSERT_TRUE(waitFor([&] { return picture->image() && picture->image()->size().width == 128; }))
      << "the last list topic's picture, not the first's nor a page's";

  auto plain = std::make_shared<ZuDocumentListDocumentView>(CGRect{0, 0, 320, 90}, "",
                                                            documentOf({pictureTopic("List", std::nullopt)}), nullptr,
                                                            store(), 1, true, 2, false);
  // Lets a load that should not have started run to its end, so that it would show as a replaced
  // placeholder.
  env_.runUntilIdle();
  EXPECT_EQ(ZuUIDriver::findViewOfType<UIImageView>(plain)->imageName(), "IconDefaultImageRectangle");
  // This document has a picture, so it is the format alone that leaves the image view out.
  auto textOnly = std::make_shared<ZuDocumentListDocumentView>(
      CGRect{0, 0, 320, 90}, "", documentOf({pictureTopic("List", kPng128)}), nullptr, store(), 0, true, 2, false);
  EXPECT_FALSE(ZuUIDriver::findViewOfType<UIImageView>(textOnly));
}

TEST_F(ZuDocumentListsTest, ADocumentRowOfAFolderDocumentNotYetHeldDrawsItselfOnceLoaded) {
  // Only the id is given, with no document, so the row has to get the document through the store.
  auto row = std::make_shared<ZuDocumentListDocumentView>(CGRect{0, 0, 320, 90}, kIncident, nullptr, nullptr, store(),
                                                          1, true, 2, false);
  ASSERT_FALSE(row->document()) << "the store holds no copy yet";
  EXPECT_TRUE(row->subviews().empty()) << "empty until the store has the document";
  ASSERT_TRUE(waitFor([&] { return row->document() != nullptr; }));
  // Looks for the name in the loaded document itself, so the check does not depend on the wording
  // of the demo's form.
  EXPECT_TRUE(ZuUIDriver::findViewWithText(row->document()->documentName(), row));
  EXPECT_TRUE(ZuUIDriver::findViewOfType<UIImageView>(row));
}

TEST_F(ZuDocumentListsTest, TheFolderCellShowsItsUnreadCountAsABadgeOnTheNextPass) {
  EXPECT_EQ(ZuDocumentListFolderTableViewCell::defaultHeight(), 67);
  auto cell = std::make_shared<ZuDocumentListFolderTableViewCell>();
  // The cell is in no table that would size it, and the layout checks below need a real width.
  cell->setFrame({0, 0, 320, ZuDocumentListFolderTableViewCell::defaultHeight()});
  ZuFolderInfo news;
  news.folderName = "News";
  // The unread count is the difference of the two: 4 documents less 1 read gives the badge "3".
  news.folderDocumentAggregatedCount = 4;
  news.folderDocumentAggregatedReadCount = 1;
  cell->setFolderInfo(news);
  EXPECT_EQ(cell->folderNameLabel()->text(), "News");
  EXPECT_TRUE(cell->badgeBackgroundView()->subviews().empty()) << "the badge follows on the main loop";
  // First the loop, which makes the badge, then the layout, which gives it its width; in the other
  // order the width would still be that of no badge.
  env_.runUntilIdle();
  cell->layoutIfNeeded();
  ASSERT_EQ(cell->badgeBackgroundView()->subviews().size(), 1u);
  EXPECT_TRUE(ZuUIDriver::findViewWithText("3", cell->badgeBackgroundView()));
  EXPECT_GT(cell->badgeBackgroundView()->width(), 0);
  // The badge must end before the arrow begins, or the two would overlap.
  EXPECT_LE(cell->badgeBackgroundView()->frame().maxX(), cell->arrowIconImageView()->frame().minX());

  // At 0 the badge goes and its background shrinks to no width. The background is not hidden, so
  // its width is what shows that it takes no room.
  cell->updateBadgeWithUnreadCount(0);
  env_.runUntilIdle();
  cell->layoutIfNeeded();
  EXPECT_TRUE(cell->badgeBackgroundView()->subviews().empty());
  EXPECT_FALSE(cell->badgeBackgroundView()->isHidden());
  EXPECT_EQ(cell->badgeBackgroundView()->width(), 0);
}

TEST_F(ZuDocumentListsTest, TheOpenOutboxReadsOnlyTheEntryTheStoreReportsOn) {
  // Far more drops than the test makes attempts, so nothing leaves the outbox until the count is
  // set anew.
  demo_.failNext("Post", 1000, ZuDevServer::Response::drop());
  for (const char* name : {"First", "Second", "Third"}) {
    ASSERT_TRUE(store()->addDocumentElementInputAnswersToOutboxWithAnswersDocument(answers(), form(kIncident, name)));
    // Each attempt ends before the next form is added, so the three do not overlap.
    ASSERT_TRUE(waitFor([&] { return !store()->outboxSending(); }));
  }
  auto outbox = std::make_shared<ZuOutbox>();
  show(outbox);
  // Opening the outbox starts a send of its own. It has to end before the entries are noted, or
  // its reports could change them afterwards.
  ASSERT_TRUE(waitFor([&] { return !store()->outboxSending(); }));
  auto table = outbox->tableView();
  // A copy of the list that holds the same entry objects. Comparing against it later shows whether
  // an entry was read again, since a new read would give a new object.
  const auto read = outbox->allOutboxDocuments();
  ASSERT_EQ(read.size(), 3u);
  auto names = [&] {
    std::string out;
    for (const auto& entry : outbox->allOutboxDocuments()) out += entry->documentName() + " ";
    return out;
  };

  // The first entry is refused: its row changes, the others are not read.
  demo_.failNext("Post", 1, ZuDevServer::Response::fault("Unavailable", "Demo", "The server is down"));
  // The wait below asks for the name "Unavailable", so a failure left on the entry by a dropped
  // attempt would not end it too early.
  outbox->pullToRefresh();
  ASSERT_TRUE(waitFor([&] {
    const auto& failure = outbox->allOutboxDocuments().front()->sendException();
    return failure && failure->name() == "Unavailable";
  }));
  ASSERT_EQ(table->numberOfRowsInSection(0), 3);
  // Kept to show that the next round, which removes the second entry, leaves this object in place.
  const auto refused = outbox->allOutboxDocuments().front();
  // Equal pointers: the report on the first entry did not make the screen read the whole outbox
  // again.
  EXPECT_EQ(outbox->allOutboxDocuments()[1], read[1]);
  EXPECT_EQ(outbox->allOutboxDocuments()[2], read[2]);

  // The second is delivered and the connection goes again before the third.
  demo_.setOnAnswered("Post", [this](ZuClass&) { demo_.failNext("Post", 1000, ZuDevServer::Response::drop()); });
  outbox->pullToRefresh();
  // Two conditions, because the delivery shortens the list while the round may still be busy with
  // the third entry.
  ASSERT_TRUE(waitFor([&] { return outbox->allOutboxDocuments().size() == 2 && !store()->outboxSending(); }));
  EXPECT_EQ(names(), "First Third ");
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  EXPECT_EQ(outbox->allOutboxDocuments().front(), refused) << "the delivery named its entry only";

  // A count of 0 lifts the drops, so the pull can send the two entries that are left.
  demo_.failNext("Post", 0, ZuDevServer::Response::drop());
  outbox->pullToRefresh();
  ASSERT_TRUE(waitFor([&] { return outbox->allOutboxDocuments().empty() && !store()->outboxSending(); }));
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(store()->getOutboxDocuments().empty());
}

TEST_F(ZuDocumentListsTest, AFailedSendShowsInRedAndDeletingAnEntryTakesItsAnswersWithIt) {
  // Refuses Posts for the whole test, so an entry leaves the outbox only by being deleted.
  demo_.failNext("Post", 1000, ZuDevServer::Response::fault("Unavailable", "Demo", "The server is down"));
  // Adds a form with its two answers and returns the identifier under which they are kept. It is
  // read after the adding, and both the store's list and the answer folder can be asked with it.
  auto add = [&](const std::string& name) {
    auto entry = form(kIncident, name);
    EXPECT_TRUE(store()->addDocumentElementInputAnswersToOutboxWithAnswersDocument(answers(), entry));
    return entry->answerStoreIdentifier();
  };
  add("Incident report");
  ASSERT_TRUE(waitFor([&] {
    auto entries = store()->getOutboxDocuments();
    return !entries.empty() && entries.front()->sendException();
  }));

  auto outbox = std::make_shared<ZuOutbox>();
  show(outbox);
  EXPECT_EQ(outbox->title(), "Outbox");
  auto table = outbox->tableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 1);
  auto row = std::dynamic_pointer_cast<ZuInboxTableViewCell>(rowAt(*table, 0));
  ASSERT_TRUE(row);
  waitFor([&] { return row->finishedLoadingFolderDocumentObject(); });
  EXPECT_NE(row->itemDescription()->text(), "");
  // Compares the colours by their descriptions, so two separate colour objects of the same red
  // count as equal.
  EXPECT_EQ(row->itemDescription()->textColor()->description(), UIColor::redColor()->description());
  picture("outbox");
  ASSERT_TRUE(swipeAway(*outbox, 0));
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);

  // The deletion under a full disk or a stop at each of its changes: an
  // entry still listed has all its answers.
  auto answersOf = [](const std::string& identifier) {
    // A folder that cannot be read, such as one already removed, counts as 0 just like an empty
    // one.
    return ZuDocumentManager::getOutboxAnswerStoreForFolderDocument(identifier).contentsOfFolder().value_or(
        ZuDocumentManager::Ids{}).size();
  };
  // Asks the store and not the table: the screen takes a deleted row out of its shown rows without
  // looking at whether the removal succeeded.
  auto listed = [&](const std::string& identifier) {
    for (const auto& entry : store()->getOutboxDocuments()) {
      if (entry->answerStoreIdentifier() == identifier) return true;
    }
    return false;
  };
  // Set to 0 it matches none of the changes, which are counted from 1, so this run only counts
  // them.
  auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail);
  const std::string counted = add("Counted");
  outbox->refresh();
  // In force only around the swipe, so the count holds the deletion's own changes and not those of
  // adding or reading an entry.
  ZuEnvironment::current()->fileFaults.set(counter);
  ASSERT_TRUE(swipeAway(*outbox, 0));
  ZuEnvironment::current()->fileFaults.set(nullptr);
  EXPECT_FALSE(listed(counted));
  EXPECT_EQ(answersOf(counted), 0u) << "the answers went with the entry";
  const std::int64_t changes = counter->changeCount();
  ASSERT_GE(changes, 3) << "the entry and each answer";
  // Runs the deletion once for each change and each kind of fault. With 3 changes that makes 6
  // deletions, each of a newly added entry.
  for (std::int64_t k = 1; k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      SCOPED_TRACE("change " + std::to_string(k) + (fault == ZuFileFaults::Fault::kStop ? ", stopped" : ", full"));
      const std::string identifier = add("Faulted");
      outbox->refresh();
      ZuEnvironment::current()->fileFaults.set(std::make_shared<ZuFileFaults>(k, fault));
      // The swipe itself succeeds under a fault as well; what the fault did is read from the store
      // afterwards.
      ASSERT_TRUE(swipeAway(*outbox, 0));
      // Taken off before the checks, which read the store and may have to remove the entry.
      ZuEnvironment::current()->fileFaults.set(nullptr);
      // An entry still listed must have both answers, and that may happen only when the first
      // change was hit: the entry goes first and its answers after it. For a later k the entry is
      // gone, and answers left behind by the fault are allowed.
      if (listed(identifier)) {
        EXPECT_EQ(answersOf(identifier), 2u);
        EXPECT_EQ(k, 1) << "only a failed removal of the entry keeps it";
        // Removes the surviving entry so that the next round starts from an empty outbox.
        ASSERT_TRUE(store()->removeFromOutboxWithAnswersFileName(identifier));
      }
      // Reads the store again, because the table left the row out whether or not the entry was
      // removed.
      outbox->refresh();
      EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    }
  }
}

}  // namespace
