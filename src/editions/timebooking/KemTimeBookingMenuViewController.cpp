/*
 * Lays out the four tiles of the dashboard and turns a selected tile into a pushed screen. The
 * tile's type decides between a list with a newly built configuration, a folder and one fixed
 * document. Every route here that finds nothing to open still calls push, with null, so that the
 * tap is ended.
 */
#include "editions/timebooking/KemTimeBookingMenuViewController.h"

#include "documents/viewer/ZuOrganisationDocument.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "platform/uikit/UIImageView.h"
#include "settings/ZuVapraSettings.h"

KemTimeBookingMenuViewController::Items KemTimeBookingMenuViewController::getDashboardItems() const {
  // The order of this list is the order on screen; the types run 0, 1, 6, 4.
  return dashboardItems(
      {{kTimeTile, ZuVapraSettings::localizedString("QVXMenuTime"), "menu-icons-_0005_schedule-24px"},
       {kCostTile, ZuVapraSettings::localizedString("QVXMenuCost"), "menu-icons-_0004_euro_symbol-24px"},
       {kBookingOverviewTile, ZuVapraSettings::localizedString("QVXMenuBookingOverview"), "clipboard-list"},
       {kRelationsTile, ZuVapraSettings::localizedString("QVXMenuRelations"), "menu-icons-_0001_group-24px"}});
}

void KemTimeBookingMenuViewController::setupHeader() {
  // Without the image the header view is left as it is.
  if (auto logo = UIImage::imageNamed("logo-astrel")) headerLogoImageView()->setImage(logo);
}

void KemTimeBookingMenuViewController::openDashboardItem(const KemDashboardItem& item) {
  switch (item.dashboardItemType) {
    case kTimeTile:
      return showFolderDocumentObjectTableViewWithConfig(getTimeBookingsConfig());
    case kCostTile:
      return showFolderDocumentObjectTableViewWithConfig(getDeclarationBookingsConfig());
    case kRelationsTile:
      return showFolderDocumentObjectTableViewWithConfig(getRelationsConfig());
    case kQuestionsTile:
      return openFolderWithFolderTypeCode("FAQ");
    case kBookingOverviewTile:
      return showFolderDocumentWithFolderDocumentId(kBookingOverviewFolderDocumentId);
    default:
      // A type without a case, such as kSettingsTile, pushes null, which frees the tile guard for
      // the next tap.
      push(nullptr);
  }
}

void KemTimeBookingMenuViewController::showFolderDocumentWithFolderDocumentId(const std::string& folderDocumentId) {
  // An empty id means that no document was found.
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
  // The lookup returns an empty id when nothing matches, and the call above it turns that into a
  // null push.
  showFolderDocumentWithFolderDocumentId(
      folderDocumentIdWithFolderTypeCodeDocumentTypeCode(folderTypeCode, documentTypeCode, true));
}
