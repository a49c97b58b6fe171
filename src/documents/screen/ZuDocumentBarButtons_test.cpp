// The document screen's bar buttons (ZuDocumentBarButtons) against the demo organisation: archiving
// and its banner, the archived version's unarchive button, the
// conversation's unread state, and a header document that shows none.
#include <gtest/gtest.h>

#include <string>

#include "conversations/ZuThreadManager.h"
#include "conversations/screens/ZuChat.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentBarButtons.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/testing/ZuDemoFormScreenTest.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/ZuVapraSettings.h"
#include "ui/TovelMinimalNotification.h"

namespace {

// The support conversation of the demo, which the person has never read.
const char* const kSupportThread = "{00000000-0000-0000-0010-000000000001}";

// Builds a document with one topic holding a single text element. There is no web element, so the
// bar under test can hold just the archive and conversation buttons. Tests vary the id and the
// version, the two values the archive is searched by.
std::shared_ptr<ZuDocument> barTestDocument(const std::string& folderDocumentId, std::int32_t version = 1) {
  auto text = std::make_shared<ZuDocumentElement>(
      1, 1,
      ZuDocumentElement::Properties{std::make_shared<ZuDocumentProperty>(
          ZuDocumentProperty::Fields{.documentPropertyCode = "Text", .documentPropertyValue = "Opening hours"})},
      std::nullopt, ZuDocumentTopic::Expressions{});
  auto topic = std::make_shared<ZuDocumentTopic>("Hours", "", 0, "", ZuDocumentTopic::Elements{text},
                                                 ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  return std::make_shared<ZuDocument>(folderDocumentId, "HOURS", "{folder}", "DEMO", "Hours", "News", version,
                                      NSRunLoop::mainRunLoop()->wallNow(), ZuDocument::Topics{topic}, 0, 0, 0, "", "",
                                      0, "");
}

// Shows a document on a screen with a host and reads the result off the host's navigation item.
// The tests press buttons through performAction, so a press goes through the target and action
// that setBarButtonItems wired.
class ZuDocumentBarButtonsTest : public ZuDemoFormScreenTest {
 protected:
  // Without a thread manager setBarButtonItems returns before asking for a count, and no
  // conversation button would come.
  void beforeStore() override { threads_ = installThreadManager(); }
  // Shows the document and lets the bar settle, as the screen appears.
  std::shared_ptr<ZuDocumentDefaultViewer> appear(std::shared_ptr<ZuDocument> document,
                                                  std::shared_ptr<ZuDocumentViewerStyle> style) {
    auto screen = showForm(std::move(document), std::move(style));
    screen->viewWillAppear();
    // Two seconds on the test clock leave room for the unread count, which reaches the bar in a
    // callback after the first buttons.
    env_.fastForwardBy(std::chrono::seconds(2));
    return screen;
  }
  // The images of the host's right bar buttons, "none" without.
  std::string barImages() const {
    // Names are joined in bar order with one space between, so an archive and a conversation
    // button would read "IconArchive IconChat".
    std::string out;
    for (const auto& item : host_->navigationItem()->rightBarButtonItems()) {
      out += (out.empty() ? "" : " ") + item->imageName();
    }
    return out.empty() ? "none" : out;
  }
  std::shared_ptr<UIBarButtonItem> barItem(std::size_t index) const {
    const auto& items = host_->navigationItem()->rightBarButtonItems();
    // Past the end it gives null, so a test can assert that a button exists before pressing it.
    return index < items.size() ? items[index] : nullptr;
  }

  std::shared_ptr<ZuThreadManager> threads_;
};

TEST_F(ZuDocumentBarButtonsTest, ArchivingPutsTheVersionInTheArchiveTellsSoAndOffersTheWayBack) {
  bundle_.setVapraSetting({"DocumentSettings", "Archiving", "ArchiveIconName"}, "IconArchive");
  bundle_.setVapraSetting({"DocumentSettings", "Archiving", "ArchivedIconName"}, "IconArchived");
  auto style = ZuDocumentViewerStyle::defaultStyle();
  style->setArchivingEnabled(true);
  auto screen = appear(barTestDocument("{D1}"), style);
  EXPECT_EQ(barImages(), "IconArchive");

  barItem(0)->performAction();
  ASSERT_EQ(store_->getArchivedDocuments().size(), 1u);
  ASSERT_TRUE(screen->barButtons().archivedNotification());
  const auto& banner = screen->barButtons().archivedNotification();
  // The clock is not moved between the tap and these checks, as the banner is set to go after 1.5
  // seconds.
  EXPECT_TRUE(banner->superview()) << "the banner shows over the app";
  EXPECT_EQ(banner->currentStyle(), 2) << "the green success bar";
  EXPECT_EQ(banner->dismissalDelay(), 1.5);
  ASSERT_TRUE(banner->titleLabel());
  EXPECT_EQ(banner->titleLabel()->text(), ZuVapraSettings::getArchiveSuccessTitle());
  EXPECT_EQ(banner->frame().origin.y, 0) << "in view at the top";
  EXPECT_EQ(banner->frame().size.height, 85);
  EXPECT_EQ(barImages(), "IconArchived");
  // archiveDocument has rebuilt the bar, so item 0 is now a new button whose action is
  // unarchiveDocument.
  barItem(0)->performAction();
  EXPECT_TRUE(store_->getArchivedDocuments().empty());
  EXPECT_EQ(barImages(), "IconArchive");
  navigation_->popViewControllerAnimated(false);
  env_.runUntilIdle();

  // Another version of an archived document is not archived itself.
  store_->archiveDocument(barTestDocument("{D2}", 1));
  // The store holds {D2} in version 1 and the screen shows version 2: the ids agree, the versions
  // do not, so the archive button is offered even though an archived icon is set.
  appear(barTestDocument("{D2}", 2), style);
  EXPECT_EQ(barImages(), "IconArchive");
}

TEST_F(ZuDocumentBarButtonsTest, AnArchivedVersionWithoutAnIconOfItsOwnOffersArchivingAgain) {
  auto style = ZuDocumentViewerStyle::defaultStyle();
  style->setArchivingEnabled(true);
  // The archived document and the one shown are two objects with the same id and version 1, so the
  // match rests on values. The version does count as archived; it is the missing archived icon
  // that brings the archive button back.
  store_->archiveDocument(barTestDocument("{D1}"));
  appear(barTestDocument("{D1}"), style);
  EXPECT_EQ(barImages(), "IconArchive");
}

TEST_F(ZuDocumentBarButtonsTest, TheConversationButtonTellsUnreadItemsAndOpensTheConversation) {
  struct Case {
    const char* folderDocumentId;
    const char* shown;
  };
  // The first id has no conversation, so its count is below 1 and the plain icon shows; the second
  // has unread items and gets the other.
  for (const Case& c : {Case{"{no-thread}", "IconChat"}, Case{kSupportThread, "IconChatNewMessage"}}) {
    SCOPED_TRACE(c.folderDocumentId);
    auto style = ZuDocumentViewerStyle::defaultStyle();
    style->setIsThreadAllowed(true);
    auto screen = appear(barTestDocument(c.folderDocumentId), style);
    ASSERT_TRUE(env_.runUntil([&] { return !host_->navigationItem()->rightBarButtonItems().empty(); }))
        << "the unread count arrives";
    EXPECT_EQ(barImages(), c.shown);
    ASSERT_TRUE(barItem(0));
    EXPECT_EQ(barItem(0)->style(), UIBarButtonItemStyle::Done);
    barItem(0)->performAction();
    env_.runUntilIdle();
    auto chat = std::dynamic_pointer_cast<ZuChat>(navigation_->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->threadId(), c.folderDocumentId);
    EXPECT_EQ(chat->threadTitle().value_or(""), "Hours");
    EXPECT_EQ(chat->threadItemCellStyle(), 5);
    // The first pop leaves the conversation, the second the document screen, so that the next case
    // starts from where this one did.
    navigation_->popViewControllerAnimated(false);
    navigation_->popViewControllerAnimated(false);
    env_.fastForwardBy(std::chrono::seconds(1));
  }
}

TEST_F(ZuDocumentBarButtonsTest, AHeaderDocumentOrAPlainOneLeavesTheHostsButtonsAlone) {
  auto own = std::make_shared<UIBarButtonItem>(std::string("Save"), UIBarButtonItemStyle::Plain);
  struct Case {
    const char* name;
    bool header;
  };
  for (const Case& c : {Case{"header document", true}, Case{"nothing to offer", false}}) {
    SCOPED_TRACE(c.name);
    auto style = ZuDocumentViewerStyle::defaultStyle();
    // The header case turns on archiving and conversations, so buttons would be due if the header
    // check did not return first. The other case swaps in a fresh default style, with neither
    // turned on.
    style->setArchivingEnabled(true);
    style->setIsThreadAllowed(true);
    if (!c.header) style = ZuDocumentViewerStyle::defaultStyle();
    style->setIsHeaderDocument(c.header);
    auto host = std::make_shared<ZuViewController>();
    host->navigationItem()->setRightBarButtonItem(own);
    auto screen = showForm(barTestDocument("{D1}"), style, host);
    screen->viewWillAppear();
    // The wait covers the second pass too: a count arriving late would also have replaced the
    // host's button.
    env_.fastForwardBy(std::chrono::seconds(2));
    ASSERT_EQ(host->navigationItem()->rightBarButtonItems().size(), 1u);
    // Compared by pointer: the very same button object must still be there.
    EXPECT_EQ(host->navigationItem()->rightBarButtonItems().front(), own);
    navigation_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

}  // namespace
