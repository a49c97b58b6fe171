#include "editions/calvio/menu/KemCalvioDashboardItemView.h"

#include <cstdint>
#include <string>

#include "app/ZuVariables.h"
#include "editions/common/KemCalvioChatOverviewViewController.h"
#include "organisations/model/ZuOrganisation.h"
#include "settings/KemColor.h"
#include "ui/ZuAppServices.h"

namespace {

// The rule whose unread records a tile of that type counts, or "".
std::string ruleOfTileType(std::int64_t type) {
  switch (type) {
    case 1: return "QueryCalendar";
    case 2: return "QueryPrivateCalendar";
    case 5: return "QueryInbox";
    case 6: return "QueryPrivateInbox";
    default: return "";
  }
}

}  // namespace

KemCalvioDashboardItemView::KemCalvioDashboardItemView(Passkey key, CGRect frame, std::shared_ptr<KemDashboardItem> item,
                                                       OnSelected onSelected)
    : KemDashboardItemView(key, frame, std::move(item), std::move(onSelected)) {}

std::shared_ptr<KemCalvioDashboardItemView> KemCalvioDashboardItemView::initWithFrameDashboardItemOnSelected(
    CGRect frame, std::shared_ptr<KemDashboardItem> item, OnSelected onSelected) {
  auto tile = std::make_shared<KemCalvioDashboardItemView>(Passkey{}, frame, std::move(item), std::move(onSelected));
  tile->setUp();
  return tile;
}

std::shared_ptr<UIColor> KemCalvioDashboardItemView::cardColor() const {
  return KemColor::appCalvioMenuButtonBackgroundColor();
}

std::shared_ptr<UIColor> KemCalvioDashboardItemView::foregroundColor() const {
  return KemColor::appCalvioMenuButtonForegroundColor();
}

void KemCalvioDashboardItemView::updateUnreadCount() {
  const auto& item = dashboardItem();
  if (!item || !item->showUnreadItemIndicator) return;
  std::weak_ptr<KemCalvioDashboardItemView> weak =
      std::static_pointer_cast<KemCalvioDashboardItemView>(shared_from_this());
  auto show = [weak](std::int64_t count) {
    if (auto tile = weak.lock()) tile->updateBadgeWithUnreadCount(static_cast<std::int32_t>(count));
  };
  auto services = ZuAppServices::installed();
  const std::int64_t type = item->dashboardItemType;
  if (type == 0) {
    if (!services) return;
    auto organisation = ZuVariables::getSelectedOrganisation();
    // Without the folder the count is of one empty id, which counts 0.
    const std::string folderId = organisation ? organisation->getCustomFolderIdWithFolderTypeCode("Vacatures") : "";
    services->unreadDocumentCountInFolders({folderId}, show);
  } else if (const std::string rule = ruleOfTileType(type); !rule.empty()) {
    if (services) services->unreadRecordCount(rule, show);
  } else if (type == 13 || type == 14) {
    KemCalvioChatOverviewViewController::getUnreadItemCountWithChatTypeOnDidGetUnreadItemCount(type == 13 ? 1 : 2,
                                                                                              show);
  }
}
