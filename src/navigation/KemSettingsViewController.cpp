/*
 * Builds the settings list from the sign-in state and the documents in the organisation's root
 * folder, then shows it and acts on taps. getSettingsConfig turns this into sections of rows, and
 * viewDidLoad keeps the result in settingsConfig_. The table callbacks read from that stored list,
 * with itemAt as the bounds-checked way from an index path to a row. A row carries its action as a
 * number, which the tap handler switches on to push a screen, open a document or ask about logging
 * off.
 */
#include "navigation/KemSettingsViewController.h"

#include <map>

#include "navigation/KemSettingsChangePasswordViewController.h"

#include "app/ZuLogoffQuestion.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/signin/ZuLoginViewController.h"
#include "content/loading/ZuLokariFolderDocumentManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewController.h"
#include "library/MapLibraryManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

// getSettingsConfig stores these values in the rows as plain integers and the tap handler switches
// on them, so a new action needs a case there. kInformation has no case and falls to the default,
// which makes its rows do nothing when tapped.
enum SettingsAction : std::int32_t {
  kInformation = 0,
  kChangePassword = 1,
  kSignIn = 2,
  kLogoff = 3,
  kDisclaimer = 4,
  kPrivacyStatement = 5,
  kTermsAndConditions = 6,
  kDeleteUserProperties = 7,
  kUserPropertySheet = 8,
};


// Asks whether a root is active before fetching it; the callers take null as no root and go on
// without its managers.
std::shared_ptr<ZuLokari> activeRoot() { return ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr; }

// Gives an empty string when no organisation is selected or it has no root folder. Listing the
// documents and opening them both go through here, so they look in the same folder.
std::string rootFolderId() {
  auto organisation = ZuVariables::getSelectedOrganisation();
  return organisation ? organisation->organisationRootFolderId.value_or("") : "";
}

std::shared_ptr<KemSettingsConfigItem> settingsRow(const std::string& name, const std::string& value,
                                                   std::int32_t cellType, std::int32_t action) {
  return KemSettingsConfigItem::configItemWithConfigItemNameConfigItemValueConfigItemCellTypeConfigItemActionType(
      name, value, cellType, action);
}

// A key that is missing or holds something other than a string gives an empty text, so the caller
// can join the result without checks.
std::string infoText(std::string_view key) {
  auto value = NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
  const auto* text = value ? value->getIf<std::string>() : nullptr;
  return text ? *text : "";
}

}  // namespace

// The sections come in the order account, documents, version, sign-in or logoff. The first two are
// left out when empty and the last two are always added, so the list has two to four sections.
std::shared_ptr<KemSettingsConfig> KemSettingsViewController::getSettingsConfig() {
  auto root = activeRoot();
  auto documents = root ? root->getDocumentManager() : nullptr;
  auto library = root ? root->getMapLibraryManager() : nullptr;
  // Without an active root the library is null, which counts as signed out; the version and
  // sign-in rows are still built.
  const bool signedIn = library && library->state() == 2;
  // The last of each code in the folder's order wins.
  std::map<std::string, std::shared_ptr<ZuDocument>> found;
  if (documents) {
    for (const auto& document : documents->getDocumentsWithFolderId(rootFolderId())) {
      if (!document) continue;
      const auto& code = document->documentCode();
      // Just these five codes matter for the settings; other documents of the folder are passed
      // over.
      if (code == "AppPrivacyStatement" || code == "AppDisclaimer" || code == "AppTermsAndConditions" ||
          code == "AppDeleteUserProperties" || code == "UserPropertySheet") {
        found[code] = document;
      }
    }
  }
  auto config = KemSettingsConfig::config();
  auto account = KemSettingsConfigSection::configSection();
  if (signedIn) {
    const std::string email = ZuUser::getUserEmail().value_or("");
    const std::string userCode = ZuUser::getUserCode().value_or("");
    // With an email, it is the login name and the user code gets a row of its own. Without one,
    // the user code takes the login name's place, and with neither no such row is added.
    if (!email.empty()) {
      account->addConfigItem(settingsRow(ZuVapraSettings::localizedString("SettingsLoginName"), email, 0, kInformation));
      if (!userCode.empty()) account->addConfigItem(settingsRow(ZuVapraSettings::localizedString("SettingsUsername"), userCode, 0, kInformation));
    } else if (!userCode.empty()) {
      account->addConfigItem(settingsRow(ZuVapraSettings::localizedString("SettingsLoginName"), userCode, 0, kInformation));
    }
  }
  // Looking up a code that was not found puts a null pointer in the map, so the test of sheet
  // covers a missing document. The row needs both the document and the setting, but not a
  // signed-in user.
  if (auto sheet = found["UserPropertySheet"]; sheet && ZuVapraSettings::hasUserPropertySheetInSettingsMenu()) {
    account->addConfigItem(settingsRow(sheet->documentName(), "", 1, kUserPropertySheet));
  }
  if (signedIn) account->addConfigItem(settingsRow(ZuVapraSettings::localizedString("SettingsChangePassword"), "", 1, kChangePassword));
  if (!account->configItems.empty()) config->addConfigSection(account);

  auto legal = KemSettingsConfigSection::configSection();
  // The order of these pairs sets the order of the rows, whatever the order in the folder. A code
  // without a document adds no row, and a row's title is the document's own name.
  for (const auto& [code, action] : {std::pair{"AppPrivacyStatement", kPrivacyStatement},
                                     std::pair{"AppTermsAndConditions", kTermsAndConditions},
                                     std::pair{"AppDisclaimer", kDisclaimer},
                                     std::pair{"AppDeleteUserProperties", kDeleteUserProperties}}) {
    if (auto document = found[code]) legal->addConfigItem(settingsRow(document->documentName(), "", 1, action));
  }
  if (!legal->configItems.empty()) config->addConfigSection(legal);

  auto version = KemSettingsConfigSection::configSection();
  // A short version of 1.4 and a bundle version of 87 give "1.4 (87)".
  version->addConfigItem(settingsRow(ZuVapraSettings::localizedString("DVVersion"),
                                     infoText("CFBundleShortVersionString") + " (" + infoText("CFBundleVersion") + ")",
                                     0, kInformation));
  config->addConfigSection(version);

  auto signIn = KemSettingsConfigSection::configSection();
  if (signedIn) {
    signIn->addConfigItem(settingsRow(ZuVapraSettings::localizedString("SideMenuRowLogoff"), "", 1, kLogoff));
  } else {
    std::string name = ZuVapraSettings::getMenuItemLoginDisplayName();
    // A display name from the settings goes first; the localized text stands in when it is empty.
    if (name.empty()) name = ZuVapraSettings::localizedString("SideMenuRowLogin");
    signIn->addConfigItem(settingsRow(name, "", 1, kSignIn));
  }
  config->addConfigSection(signIn);
  return config;
}

void KemSettingsViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  setTitle(ZuVapraSettings::localizedString("SideMenuRowSettings"));
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  settingsTableView_ = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
  settingsTableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  settingsTableView_->setBackgroundColor(UIColor::clearColor());
  auto self = std::static_pointer_cast<KemSettingsViewController>(shared_from_this());
  settingsTableView_->setDataSource(self);
  settingsTableView_->setDelegate(self);
  view()->addSubview(settingsTableView_);
  // The list has to be in place before reloadData, because the callbacks report no sections
  // without it.
  settingsConfig_ = getSettingsConfig();
  settingsTableView_->reloadData();
}

void KemSettingsViewController::viewDidLayoutSubviews() { settingsTableView_->setFrame(view()->bounds()); }

void KemSettingsViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // An ordinary appearance ends here. The flag is set when the AppDeleteUserProperties row is
  // tapped, so the refresh runs when this screen comes back after that document.
  if (!isResettingUserDefaults_) return;
  // Cleared before the refresh, so one tap leads to at most one refresh, even when there is no
  // loader to do it.
  isResettingUserDefaults_ = false;
  auto root = activeRoot();
  if (auto loader = root ? root->getLokariFolderDocumentManager() : nullptr) loader->refreshUserDefaults();
}

// Returns null for a section or row outside the list, which the callers check. It reads
// settingsConfig_ without a test, so the list has to be built before it is called.
std::shared_ptr<KemSettingsConfigItem> KemSettingsViewController::itemAt(const NSIndexPath& indexPath) const {
  const auto& sections = settingsConfig_->configSections;
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= sections.size()) return nullptr;
  const auto& items = sections[static_cast<std::size_t>(indexPath.section)]->configItems;
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items.size()) return nullptr;
  return items[static_cast<std::size_t>(indexPath.row)];
}

std::int64_t KemSettingsViewController::numberOfSectionsInTableView(UITableView&) {
  return settingsConfig_ ? static_cast<std::int64_t>(settingsConfig_->configSections.size()) : 0;
}

std::int64_t KemSettingsViewController::tableViewNumberOfRowsInSection(UITableView&, std::int64_t section) {
  // Before the list is built, or for a section outside it, the answer is no rows.
  if (!settingsConfig_ || section < 0 || static_cast<std::size_t>(section) >= settingsConfig_->configSections.size()) {
    return 0;
  }
  return static_cast<std::int64_t>(settingsConfig_->configSections[static_cast<std::size_t>(section)]->configItems.size());
}

std::optional<CGFloat> KemSettingsViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kRowHeight;
}

std::shared_ptr<UITableViewCell> KemSettingsViewController::tableViewCellForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
  auto item = itemAt(indexPath);
  // A missing item counts as a detail row, so the table still gets a valid cell, just without
  // text.
  const bool detail = !item || item->configItemCellType == 0;
  auto cell = std::make_shared<UITableViewCell>(detail ? UITableViewCellStyle::Value1 : UITableViewCellStyle::Default,
                                                detail ? "CellWithDetail" : "CellWithDisclosureIndicator");
  // Turns off the highlight alone; a tap still reaches tableViewDidSelectRowAtIndexPath.
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  if (!detail) cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  if (!item) return cell;
  cell->textLabel()->setText(item->configItemName);
  // Detail text is set on Value1 cells alone, the style made with a second label at the right.
  if (detail && !item->configItemValue.empty()) cell->detailTextLabel()->setText(item->configItemValue);
  return cell;
}

void KemSettingsViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  auto item = itemAt(indexPath);
  auto navigation = navigationController();
  if (!item) return;
  switch (item->configItemActionType) {
    case kChangePassword:
      if (navigation) navigation->pushViewControllerAnimated(std::make_shared<KemSettingsChangePasswordViewController>(), true);
      break;
    case kSignIn:
      if (navigation) {
        auto login = std::make_shared<ZuLoginViewController>();
        // The login screen is pushed onto this stack here, so it is asked to show a way back to
        // the settings.
        login->setShouldShowBackButton(true);
        navigation->pushViewControllerAnimated(login, true);
      }
      break;
    case kLogoff:
      logoff();
      break;
    case kDisclaimer:
      openRootFolderDocument("AppDisclaimer");
      break;
    case kPrivacyStatement:
      openRootFolderDocument("AppPrivacyStatement");
      break;
    case kTermsAndConditions:
      openRootFolderDocument("AppTermsAndConditions");
      break;
    case kDeleteUserProperties:
      // Set before the document opens, so that viewWillAppear finds it on the way back and
      // refreshes the user defaults.
      isResettingUserDefaults_ = true;
      openRootFolderDocument("AppDeleteUserProperties");
      break;
    case kUserPropertySheet:
      if (auto main = UIStoryboard::storyboardWithName("Main"); main && navigation) {
        auto sheet = main->instantiateViewControllerWithIdentifier("SBUserPropertySheet");
        // The menu button is hidden just when the sheet is a ZuViewController; a screen of another
        // type is pushed as it is.
        if (auto screen = std::dynamic_pointer_cast<ZuViewController>(sheet)) screen->setHideMenuButton(true);
        navigation->pushViewControllerAnimated(sheet, true);
      }
      break;
    default:
      break;
  }
}

// Looks the document up again by its code at the time of the tap, since a row keeps a name and an
// action but no document. Without a root, a document or a navigation controller the tap does
// nothing.
void KemSettingsViewController::openRootFolderDocument(const std::string& documentCode) {
  auto root = activeRoot();
  auto documents = root ? root->getDocumentManager() : nullptr;
  auto document = documents ? documents->getDocumentWithDocumentCodeFolderId(documentCode, rootFolderId()) : nullptr;
  auto navigation = navigationController();
  if (!document || !navigation) return;
  navigation->pushViewControllerAnimated(
      std::make_shared<ZuDocumentViewController>(document->folderDocumentId(), "", true, true,
                                                 ZuStatic::getDocumentViewerStyle(), documents),
      true);
}

// Hands over to the logoff question and changes nothing on this screen itself.
void KemSettingsViewController::logoff() { ZuLogoffQuestion::ask(); }
