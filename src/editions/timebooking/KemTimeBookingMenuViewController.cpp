#include "editions/timebooking/KemTimeBookingMenuViewController.h"

#include "documents/viewer/ZuOrganisationDocument.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "platform/uikit/UIImageView.h"
#include "settings/ZuVapraSettings.h"

KemTimeBookingMenuViewController::Items KemTimeBookingMenuViewController::getDashboardItems() const {
  return dashboardItems({{0, ZuVapraSettings::localizedString("QVXMenuTime"), "menu-icons-_0005_schedule-24px"},
                         {1, ZuVapraSettings::localizedString("QVXMenuCost"), "menu-icons-_0004_euro_symbol-24px"},
                         {6, ZuVapraSettings::localizedString("QVXMenuBookingOverview"), "clipboard-list"},
                         {4, ZuVapraSettings::localizedString("QVXMenuRelations"), "menu-icons-_0001_group-24px"}});
}

void KemTimeBookingMenuViewController::setupHeader() {
  if (auto logo = UIImage::imageNamed("logo-astrel")) headerLogoImageView()->setImage(logo);
}

void KemTimeBookingMenuViewController::openDashboardItem(const KemDashboardItem& item) {
  switch (item.dashboardItemType) {
    case 0:
      return showFolderDocumentObjectTableViewWithConfig(getTimeBookingsConfig());
    case 1:
      return showFolderDocumentObjectTableViewWithConfig(getDeclarationBookingsConfig());
    case 4:
      return showFolderDocumentObjectTableViewWithConfig(getRelationsConfig());
    case 3:
      return openFolderWithFolderTypeCode("FAQ");
    case 6:
      return showFolderDocumentWithFolderDocumentId(kBookingOverviewFolderDocumentId);
    default:
      push(nullptr);
  }
}

void KemTimeBookingMenuViewController::showFolderDocumentWithFolderDocumentId(const std::string& folderDocumentId) {
  push(folderDocumentId.empty() ? nullptr : std::make_shared<ZuOrganisationDocument>(folderDocumentId));
}

void KemTimeBookingMenuViewController::showFolderDocumentObjectTableViewWithConfig(
    const Config& config) {
  auto list = std::make_shared<ZuFolderDocumentObjectsViewController>();
  list->setConfig(config);
  push(list);
}

void KemTimeBookingMenuViewController::showFolderDocumentWithFolderTypeCodeDocumentTypeCode(
    const std::string& folderTypeCode, const std::string& documentTypeCode) {
  showFolderDocumentWithFolderDocumentId(
      folderDocumentIdWithFolderTypeCodeDocumentTypeCode(folderTypeCode, documentTypeCode, true));
}
