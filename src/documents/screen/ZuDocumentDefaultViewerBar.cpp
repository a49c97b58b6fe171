// The document screen's bar buttons (the web switch, archiving and the
// conversation) and the archiving they run.
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "ui/TovelMinimalNotification.h"
#include "conversations/screens/ZuChat.h"
#include "conversations/ZuThreadManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "settings/ZuVapraSettings.h"

namespace {

// The archive banner's style and how long it stays.
constexpr std::int64_t kArchivedBannerStyle = 2;
// In seconds; both attempts at making the banner in archiveDocument pass it as the dismissal
// delay.
constexpr double kArchivedBannerSeconds = 1.5;
// The conversation screen's cell style for a document's conversation.
constexpr std::int32_t kDocumentThreadCellStyle = 5;

}  // namespace

// Both conditions have to hold: a document with several topics gets no switch even if one web view
// is counted, and neither does a single topic with two web views or none.
bool ZuDocumentDefaultViewer::hasSingleWebView() const { return !multiTopics_ && webViewCount_ == 1; }

// The mode is flipped before the refresh, so that pages built by it already see the new mode. The
// icon chosen in setBarButtonItems follows the same flag.
void ZuDocumentDefaultViewer::switchWebViews() {
  webViewWebMode_ = !webViewWebMode_;
  refreshPages(true);
}

// An archived entry matches on folder document and version together: with version 3 archived and
// version 4 on screen the answer is false, and the archive button is offered for the new version.
// Without a manager nothing counts as archived. The loop reads document_ unchecked, so callers
// make sure first that it is set, as setBarButtonItems does.
bool ZuDocumentDefaultViewer::isDocumentArchived() const {
  if (!documentManager_) return false;
  for (const auto& archived : documentManager_->getArchivedDocuments()) {
    if (archived && archived->folderDocumentId() == document_->folderDocumentId() &&
        archived->documentVersionNumber() == document_->documentVersionNumber()) {
      return true;
    }
  }
  return false;
}

// Fills the bar in two steps. The web switch and the archive button are set at once; the
// conversation button follows when the unread count arrives, as its icon depends on that count.
// Archiving and unarchiving call this again, so it must be fit to run repeatedly on the same
// screen.
void ZuDocumentDefaultViewer::setBarButtonItems() {
  auto hostScreen = host();
  // While it is being made the screen cannot hand itself to the buttons; its appearance sets them.
  auto self = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak_from_this().lock());
  // Leaving here touches neither the bar nor hasSetBarButtonItems_, so the host's buttons stay as
  // they are.
  if (!self || !hostScreen || !document_ || documentViewerStyle_->isHeaderDocument()) return;
  std::vector<std::shared_ptr<UIBarButtonItem>> items;
  if (hasSingleWebView()) {
    auto item = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
    // The icon shows where a tap leads, not the present mode: in web mode it is the document's.
    item->setImageNamed(webViewWebMode_ ? "IconDocumentSwitch" : "IconWebViewSwitch");
    item->setTargetAction(self, &ZuDocumentDefaultViewer::switchWebViews);
    items.push_back(std::move(item));
  }
  // Either the document's style or the settings for its type code is enough to offer archiving.
  if (documentViewerStyle_->archivingEnabled() ||
      ZuVapraSettings::isArchivingEnabledWithDocumentTypeCode(document_->documentTypeCode())) {
    auto item = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
    const auto archivedIcon = ZuVapraSettings::getArchivedIconName();
    // Without an icon of its own an archived document offers the archive button again.
    if (isDocumentArchived() && archivedIcon && !archivedIcon->empty()) {
      item->setImageNamed(*archivedIcon);
      item->setTargetAction(self, &ZuDocumentDefaultViewer::unarchiveDocument);
    } else {
      item->setImageNamed(ZuVapraSettings::getArchiveIconName().value_or(""));
      item->setTargetAction(self, &ZuDocumentDefaultViewer::archiveDocument);
    }
    items.push_back(std::move(item));
  }
  // The host's own buttons stay unless the screen has buttons to show or showed some.
  if (!items.empty() || hasSetBarButtonItems_) {
    // An empty list is set on purpose when an earlier pass showed buttons, as otherwise the old
    // ones would linger. Example: a pass with the web switch sets one button and the flag; a later
    // pass with none clears the bar and the flag; a third pass with none leaves the bar alone.
    hostScreen->navigationItem()->setRightBarButtonItems(items);
    hasSetBarButtonItems_ = !items.empty();
  }
  auto root = ZuStatic::lokari();
  auto threads = root ? root->getThreadManager() : nullptr;
  if (!documentViewerStyle_->isThreadAllowed() || !threads) return;
  // The callback's own reference to the screen is weak. If the screen has gone by the time the
  // count arrives, lock() gives null and the callback ends without touching the bar.
  std::weak_ptr<UIView> weak = self;
  threads->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(
      document_->folderDocumentId(), [weak, items](std::int32_t count) {
        auto screen = std::static_pointer_cast<ZuDocumentDefaultViewer>(weak.lock());
        auto hostScreen = screen ? screen->host() : nullptr;
        // Host and document are looked up again because either may have changed between the
        // request and its answer.
        if (!hostScreen || !screen->document_) return;
        auto chat = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Done);
        // Zero and negative counts both give the plain icon; from 1 on the icon announces a new
        // message.
        chat->setImageNamed(count < 1 ? "IconChat" : "IconChatNewMessage");
        chat->setTargetAction(screen, &ZuDocumentDefaultViewer::openDocumentThread);
        // The captured list is const inside the lambda, so a copy is extended. The bar is then
        // replaced as a whole: the buttons of the first step, with the conversation last.
        auto withChat = items;
        withChat.push_back(std::move(chat));
        hostScreen->navigationItem()->setRightBarButtonItems(std::move(withChat));
        // Set even when the conversation is the sole button, so that a later pass without buttons
        // knows it has one to clear.
        screen->hasSetBarButtonItems_ = true;
      });
}

// The conversation is keyed by the folder document's id, the same id the unread count is asked
// for. The two must stay alike, or the icon would speak of another conversation than the one that
// opens.
void ZuDocumentDefaultViewer::openDocumentThread() {
  auto hostScreen = host();
  auto navigation = hostScreen ? hostScreen->navigationController() : nullptr;
  if (!navigation || !document_) return;
  auto chat = std::make_shared<ZuChat>();
  chat->setThreadId(document_->folderDocumentId());
  chat->setThreadTitle(document_->documentName());
  chat->setThreadItemCellStyle(kDocumentThreadCellStyle);
  navigation->pushViewControllerAnimated(chat, true);
}

// The manager archives first and the bar is rebuilt last, because isDocumentArchived reads the
// manager's list to choose between the two buttons.
void ZuDocumentDefaultViewer::archiveDocument() {
  if (!host() || !documentManager_ || !document_) return;
  documentManager_->archiveDocument(document_);
  // The banner is made and attached at the first archiving and kept; later ones show the same view
  // again, with the title and description read that first time.
  if (!archivedNotification_) {
    const std::string title = ZuVapraSettings::getArchiveSuccessTitle();
    const std::string description = ZuVapraSettings::getArchiveSuccessDescription();
    archivedNotification_ = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
        kArchivedBannerStyle, title, description, kArchivedBannerSeconds, nullptr);
    // The banner kit draws only the app's own style yet: the person still hears of the archiving.
    if (!archivedNotification_) {
      archivedNotification_ = TovelMinimalNotification::notificationWithStyleTitleSubTitleDismissalDelayTouchHandler(
          TovelMinimalNotification::kAppStyle, title, description, kArchivedBannerSeconds, nullptr);
    }
    // The application's window, else the one the screen is in.
    auto delegate = UIApplication::sharedApplication()->delegate();
    auto window = delegate ? delegate->window() : nullptr;
    if (!window) window = this->window();
    if (archivedNotification_ && window) window->addSubview(archivedNotification_);
    if (archivedNotification_) archivedNotification_->setPresentFromTop(true);
  }
  if (archivedNotification_) archivedNotification_->show();
  setBarButtonItems();
}

// The counterpart of archiveDocument, without a banner: the button changing back is the sign that
// it worked.
void ZuDocumentDefaultViewer::unarchiveDocument() {
  if (!host() || !documentManager_ || !document_) return;
  documentManager_->unarchiveDocument(document_);
  setBarButtonItems();
}
