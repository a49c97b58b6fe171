/*
 * Builds the right side of a navigation bar in two passes and handles the taps on its buttons.
 * setBarButtonItems puts up the web switch and the archive button at once, then asks for the
 * unread count and, when it arrives, sets the bar again with the conversation button at the end.
 * Archiving and unarchiving change the document manager first and rebuild the bar afterwards,
 * since the rebuild reads the archive to choose its button. hasSetBarButtonItems_ records whether
 * the bar now holds this object's buttons, so that an empty result clears those but not the
 * host's.
 */
#include "documents/screen/ZuDocumentBarButtons.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/screens/ZuChat.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentScreenMedia.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "settings/ZuVapraSettings.h"
#include "ui/TovelMinimalNotification.h"

namespace {

// The archive banner's style and how long it stays.
constexpr std::int64_t kArchivedBannerStyle = 2;
constexpr double kArchivedBannerSeconds = 1.5;
// The conversation screen's cell style for a document's conversation.
constexpr std::int32_t kDocumentThreadCellStyle = 5;

}  // namespace

ZuDocumentBarButtons::ZuDocumentBarButtons(ZuDocumentDefaultViewer& screen) : screen_(&screen) {}

bool ZuDocumentBarButtons::hasSingleWebView() const {
  return !screen_->multiTopics() && screen_->media().webViewCount() == 1;
}

void ZuDocumentBarButtons::switchWebViews() {
  // The mode changes before the refresh, so that pages laid out by it can read the new value.
  webViewWebMode_ = !webViewWebMode_;
  screen_->refreshPages(true);
}

bool ZuDocumentBarButtons::isDocumentArchived() const {
  const auto& documentManager = screen_->documentManager();
  if (!documentManager) return false;
  const auto& document = screen_->document();
  // Id and version must both match, by value and not by pointer: with version 1 of a document
  // archived, its version 2 counts as not archived. The document is read without a null check, so
  // a caller tests it first, as setBarButtonItems does.
  for (const auto& archived : documentManager->getArchivedDocuments()) {
    if (archived && archived->folderDocumentId() == document->folderDocumentId() &&
        archived->documentVersionNumber() == document->documentVersionNumber()) {
      return true;
    }
  }
  return false;
}

void ZuDocumentBarButtons::setBarButtonItems() {
  auto hostScreen = screen_->host();
  // While it is being made the screen cannot hand itself to the buttons; its appearance sets them.
  auto screen = std::static_pointer_cast<ZuDocumentDefaultViewer>(screen_->weak_from_this().lock());
  const auto& document = screen_->document();
  const auto& style = screen_->documentViewerStyle();
  if (!screen || !hostScreen || !document || style->isHeaderDocument()) return;
  // The buttons take a shared pointer to this object as their target, so a shared_ptr must own it
  // before this runs.
  auto self = shared_from_this();
  std::vector<std::shared_ptr<UIBarButtonItem>> items;
  if (hasSingleWebView()) {
    auto item = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
    // The icon shows where a tap leads: to the document while the web page is up, to the web page
    // otherwise.
    item->setImageNamed(webViewWebMode_ ? "IconDocumentSwitch" : "IconWebViewSwitch");
    item->setTargetAction(self, &ZuDocumentBarButtons::switchWebViews);
    items.push_back(std::move(item));
  }
  if (style->archivingEnabled() ||
      ZuVapraSettings::isArchivingEnabledWithDocumentTypeCode(document->documentTypeCode())) {
    auto item = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
    const auto archivedIcon = ZuVapraSettings::getArchivedIconName();
    // Without an icon of its own an archived document offers the archive button again.
    if (isDocumentArchived() && archivedIcon && !archivedIcon->empty()) {
      item->setImageNamed(*archivedIcon);
      item->setTargetAction(self, &ZuDocumentBarButtons::unarchiveDocument);
      item->barView()->setAccessibilityLabel(ZuVapraSettings::localizedString("DocumentUnarchive"));
    } else {
      item->setImageNamed(ZuVapraSettings::getArchiveIconName().value_or(""));
      item->setTargetAction(self, &ZuDocumentBarButtons::archiveDocument);
      item->barView()->setAccessibilityLabel(ZuVapraSettings::localizedString("DocumentArchive"));
    }
    items.push_back(std::move(item));
  }
  // The host's own buttons stay unless the screen has buttons to show or showed some.
  if (!items.empty() || hasSetBarButtonItems_) {
    // An empty list is set only to take down buttons put up earlier. If the bar held just the
    // conversation button, this clears it and resets the flag until the next count arrives.
    hostScreen->navigationItem()->setRightBarButtonItems(items);
    hasSetBarButtonItems_ = !items.empty();
  }
  auto root = ZuStatic::lokari();
  auto threads = root ? root->getThreadManager() : nullptr;
  if (!style->isThreadAllowed() || !threads) return;
  // The count may come after the screen is gone, so the callback holds it weakly and gives up when
  // the screen, its host or its document is missing.
  std::weak_ptr<UIView> weak = screen;
  threads->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(
      document->folderDocumentId(), [weak, items](std::int32_t count) {
        auto screen = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
        auto hostScreen = screen ? screen->host() : nullptr;
        if (!hostScreen || !screen->document()) return;
        auto bar = screen->barButtons().shared_from_this();
        auto chat = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Done);
        chat->setImageNamed(count < 1 ? "IconChat" : "IconChatNewMessage");
        chat->setTargetAction(bar, &ZuDocumentBarButtons::openDocumentThread);
        // The captured list is const inside the lambda, so the button is added to a copy. After a
        // web switch and an archive button it becomes the third.
        auto withChat = items;
        withChat.push_back(std::move(chat));
        hostScreen->navigationItem()->setRightBarButtonItems(std::move(withChat));
        // Set here as well, because the first pass may have had no buttons and left the flag
        // false.
        bar->hasSetBarButtonItems_ = true;
      });
}

void ZuDocumentBarButtons::openDocumentThread() {
  auto hostScreen = screen_->host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  const auto& document = screen_->document();
  if (!navigation || !document) return;
  auto chat = std::make_shared<ZuChat>();
  // The same id the unread count was asked for, so the button's icon and the screen it opens
  // concern one conversation.
  chat->setThreadId(document->folderDocumentId());
  chat->setThreadTitle(document->documentName());
  chat->setThreadItemCellStyle(kDocumentThreadCellStyle);
  navigation->pushViewControllerAnimated(chat, true);
}

void ZuDocumentBarButtons::archiveDocument() {
  if (!screen_->host() || !screen_->documentManager() || !screen_->document()) return;
  screen_->documentManager()->archiveDocument(screen_->document());
  // Built on the first archiving and kept; later ones show the same banner again, with the title
  // and text it was given then.
  if (!archivedNotification_) {
    const std::string title = ZuVapraSettings::getArchiveSuccessTitle();
    const std::string description = ZuVapraSettings::getArchiveSuccessDescription();
    archivedNotification_ = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
        kArchivedBannerStyle, title, description, kArchivedBannerSeconds, nullptr);
    // The application's window, else the one the screen is in.
    auto delegate = UIApplication::sharedApplication()->delegate();
    auto window = delegate ? delegate->window() : nullptr;
    if (!window) window = screen_->window();
    if (window) window->addSubview(archivedNotification_);
    archivedNotification_->setPresentFromTop(true);
  }
  archivedNotification_->show();
  setBarButtonItems();
}

void ZuDocumentBarButtons::unarchiveDocument() {
  if (!screen_->host() || !screen_->documentManager() || !screen_->document()) return;
  screen_->documentManager()->unarchiveDocument(screen_->document());
  setBarButtonItems();
}
