/*
 * Builds the overview's right bar buttons from its current state and puts them on whichever
 * navigation item is showing. Each placing makes the whole set afresh, so it can be repeated after
 * a load or a late answer. The unread count arrives asynchronously and is stored before the second
 * placing reads it. Leaving a shared bar sets a flag that stops later placings until
 * returnToTabBar clears it.
 */
#include "organisations/news/ZuOrganisationNewsBarButtons.h"

#include <string>
#include <vector>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "content/ZuFolderInfo.h"
#include "conversations/ZuThreadManager.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Needs the overview to be owned by a shared_ptr already, so it cannot serve during the overview's
// construction.
std::shared_ptr<ZuOrganisationNews> strongNews(ZuOrganisationNews& news) {
  return std::dynamic_pointer_cast<ZuOrganisationNews>(news.shared_from_this());
}

}  // namespace

void ZuOrganisationNewsBarButtons::rebuildBarButtons() {
  placeBarButtons();
  auto lokari = ZuStatic::lokari();
  auto threads = lokari ? lokari->getThreadManager() : nullptr;
  // This check also guarantees the folder info that is dereferenced for the request below.
  if (!hasFolderConversation() || !threads) return;
  // The request holds the overview weakly: an answer after the overview has gone is dropped, and
  // these buttons, which the overview owns, are reached only through the locked pointer.
  std::weak_ptr<ZuOrganisationNews> weak = strongNews(*news_);
  threads->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(
      news_->currentFolderInfo()->folderId, [weak](std::int32_t count) {
        auto strong = weak.lock();
        if (!strong) return;
        strong->barButtons().threadUnreadCount_ = count;
        strong->barButtons().placeBarButtons();
      });
}

bool ZuOrganisationNewsBarButtons::hasFolderConversation() const {
  const auto& folder = news_->currentFolderInfo();
  return news_->folderIds().size() <= 1 && folder && folder->folderTypePublicThreadsAllowed;
}

void ZuOrganisationNewsBarButtons::placeBarButtons() {
  if (awayFromTabBar_) return;
  auto target = strongNews(*news_);
  std::vector<std::shared_ptr<UIBarButtonItem>> items;
  auto item = [&](const std::string& image, const std::string& label, void (ZuOrganisationNews::*action)()) {
    auto button = std::make_shared<UIBarButtonItem>(std::shared_ptr<UIImage>(), UIBarButtonItemStyle::Plain);
    button->setImageNamed(image);
    button->setTargetAction(target, action);
    button->barView()->setAccessibilityLabel(label);
    items.push_back(button);
  };
  item(ZuVapraSettings::bundleString("NavigationBarSearchIconName").value_or("IconNavigationBarSearch"),
       ZuVapraSettings::localizedString("Search"), &ZuOrganisationNews::toggleSearch);
  if (!news_->documentTagsDocumentTypeCode().empty()) {
    item("IconNavigationBarFilter", ZuVapraSettings::localizedString("Filters"),
         &ZuOrganisationNews::openDocumentTagFilters);
  }
  if (ZuVapraSettings::shouldShowMarkAllReadButtonWithFolderTypeCode(news_->currentFolderTypeCode()) &&
      !news_->documents().empty() && !news_->isArchive() && !news_->hasSelectedDocumentTags() &&
      news_->searchValue().empty()) {
    item("read-all", ZuVapraSettings::localizedString("MarkAllRead"), &ZuOrganisationNews::confirmRegisterReadAll);
  }
  // The last count told stands until the next answer, so the button does not blink at every load.
  if (threadUnreadCount_ && hasFolderConversation()) {
    item(*threadUnreadCount_ < 1 ? "IconChat" : "IconChatNewMessage", ZuVapraSettings::localizedString("Conversation"),
         &ZuOrganisationNews::openFolderConversation);
  }
  // The loading state is read only at placing, so buttons disabled here stay so until the next
  // placing after the cover has gone.
  const bool loading = news_->isShowingLoadingView();
  for (const auto& button : items) button->setEnabled(!loading);
  barButtonsNavigationItem()->setRightBarButtonItems(std::move(items));
}

std::shared_ptr<UINavigationItem> ZuOrganisationNewsBarButtons::barButtonsNavigationItem() const {
  auto parent = news_->parentViewController();
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(parent);
  // Directly inside a navigation controller the overview uses its own item; inside another
  // container that has a navigation controller it uses the container's.
  auto host = parent && !navigation && news_->navigationController() ? parent : nullptr;
  return host ? host->navigationItem() : news_->navigationItem();
}

void ZuOrganisationNewsBarButtons::leaveTabBar() {
  // With an item of its own nothing is shared, so the buttons stay and the flag remains false.
  if (auto bar = barButtonsNavigationItem(); bar != news_->navigationItem()) {
    bar->setRightBarButtonItems({});
    awayFromTabBar_ = true;
  }
}
