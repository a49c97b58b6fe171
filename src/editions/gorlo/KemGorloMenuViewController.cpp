/*
 * Lists the menu's tiles and opens the screen behind each. The projects and contact tiles are
 * always listed, and the mail tiles between them depend on the folders the app services report at
 * each call. A tile is recognised by its type and not by its position, so hiding some leaves the
 * others working: with the inbox off and the other two on, the types are 0 2 3 4.
 */
#include "editions/gorlo/KemGorloMenuViewController.h"

#include <string>

#include "documents/lists/ZuDrafts.h"
#include "documents/lists/ZuInbox.h"
#include "documents/lists/ZuOutbox.h"
#include "editions/gorlo/ZuGorloProjectsViewController.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"

namespace {

// The build's image name for a tile, else the fixed one.
std::string iconName(const char* buildKey, const char* fallback) {
  // A missing and an empty build value both lead to the fallback.
  auto name = ZuVapraSettings::bundleString(buildKey);
  return name && !name->empty() ? *name : fallback;
}

}  // namespace

KemDashboardMenuViewController::Items KemGorloMenuViewController::getDashboardItems() const {
  auto services = ZuAppServices::installed();
  // Without installed services the folders are value-initialised and no mail tile is added.
  const ZuMailFolders mail = services ? services->visibleMailFolders() : ZuMailFolders{};
  auto title = [](const char* key) { return ZuVapraSettings::localizedString(key); };
  // The three names stay in locals because the tiles below are given their c_str(), which has to
  // remain valid during the dashboardItems call.
  const std::string inbox = iconName("SideMenuItemInboxIconName", "IconMenuInbox");
  const std::string outbox = iconName("SideMenuItemOutboxIconName", "IconMenuOutbox");
  const std::string drafts = iconName("SideMenuItemDraftsIconName", "IconMenuDrafts");
  Items items = dashboardItems({{kProjectsTile, title("SideMenuRowProjects"), "baseline_corporate_fare_black_24pt"}});
  auto add = [&items](Items more) { items.insert(items.end(), more.begin(), more.end()); };
  if (mail.inbox) add(dashboardItems({{kInboxTile, title("SideMenuRowInbox"), inbox.c_str()}}));
  if (mail.outbox) add(dashboardItems({{kOutboxTile, title("SideMenuRowOutbox"), outbox.c_str()}}));
  if (mail.drafts) add(dashboardItems({{kDraftsTile, title("SideMenuRowDrafts"), drafts.c_str()}}));
  add(dashboardItems({{kContactTile, title("SideMenuRowContact"), "ic_email_216pixels"}}));
  return items;
}

void KemGorloMenuViewController::openDashboardItem(const KemDashboardItem& item) {
  switch (item.dashboardItemType) {
    case kProjectsTile:
      return push(std::make_shared<ZuGorloProjectsViewController>());
    case kInboxTile:
      return push(std::make_shared<ZuInbox>());
    case kOutboxTile:
      return push(std::make_shared<ZuOutbox>());
    case kDraftsTile:
      return push(std::make_shared<ZuDrafts>());
    case kContactTile:
      // The contact tile has no screen class of its own; its document is looked up by folder type
      // and document code.
      return openFolderDocumentWithFolderTypeCodeDocumentCode("Root", "Contact");
    default:
      return push(nullptr);
  }
}
