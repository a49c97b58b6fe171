#include "navigation/ZuSideMenu.h"

#include <algorithm>
#include <functional>

#include "app/ZuLogoffQuestion.h"
#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuStatusBarStyle.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/content/ZuFolderFullRenderViewController.h"
#include "app/content/ZuLokariQueryByRuleViewController.h"
#include "app/signin/ZuLogin.h"
#include "content/ZuFolderDocumentManager.h"
#include "content/ZuFolderInfo.h"
#include "conversations/screens/ZuChat.h"
#include "conversations/ZuThreadManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentUpdateHandler.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "files/ZuFileManager.h"
#include "files/ZuFolder.h"
#include "library/MapLibraryManager.h"
#include "navigation/ZuNavigationController.h"
#include "navigation/ZuPendingScreens.h"
#include "navigation/ZuSideMenuDefaultTableViewCell.h"
#include "navigation/ZuSideMenuItems.h"
#include "navigation/ZuSideMenuQVBTableViewCell.h"
#include "organisations/ZuOrganisationProject.h"
#include "organisations/home/ZuOrganisationHome.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "organisations/news/ZuOrganisationProjectFolder.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/model/ZuOrganisationManager.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuClock.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISlidingViewController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIStoryboardSegue.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuBadge.h"
#include "ui/ZuSupportFunctions.h"

namespace {

constexpr CGFloat kHeaderWidth = 304;
constexpr CGFloat kSmallestHeight = 0.01;

bool sideMenuFlag(std::string_view key) { return ZuVapraSettings::bundleBool(key); }

std::string sideMenuText(std::string_view key) { return ZuVapraSettings::bundleString(key).value_or(""); }


std::int32_t libraryState() {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto library = root ? root->getMapLibraryManager() : nullptr;
  return library ? library->state() : 0;
}

// The header's image name: the organisation's code after the prefix, or
// the shared "Kolmvar" artwork for any of its organisations.
std::string headerImageName(const std::string& prefix, const std::string& organisationCode) {
  const std::string name = prefix + organisationCode;
  return name.find("Kolmvar") != std::string::npos ? prefix + "Kolmvar" : name;
}

// The first folder entry of that type in the stored tree under the folder.
std::string subFolderIdForFolder(const ZuFileManager& files, const std::string& folderId, const std::string& typeCode,
                                 int depth) {
  auto folder = files.getFolderWithId(folderId);
  // A tree deeper than any organisation's is taken as a loop.
  if (!folder || depth > 32) return "";
  for (const auto& entry : folder->folderFiles()) {
    if (!entry || entry->fileType() != 0) continue;
    if (entry->fileTypeCode() == typeCode) return entry->fileCode();
    auto found = subFolderIdForFolder(files, entry->fileCode(), typeCode, depth + 1);
    if (!found.empty()) return found;
  }
  return "";
}

// The title key and folder id of the organisation's own folder kinds that a
// folder row names by word.
std::optional<std::pair<std::string, std::string>> organisationFolderOfKind(const ZuOrganisation& organisation,
                                                                           const std::string& word) {
  if (word == "News") {
    return std::pair{std::string("SideMenuRowNews"), organisation.organisationNewsFolderId.value_or("")};
  }
  if (word == "Backgrounds") {
    return std::pair{std::string("SideMenuRowBackgrounds"), organisation.organisationBackgroundsFolderId.value_or("")};
  }
  if (word == "YouTube") {
    return std::pair{std::string("SideMenuRowYouTube"), organisation.organisationYouTubeFolderId.value_or("")};
  }
  if (word == "Blogs") {
    return std::pair{std::string("SideMenuRowBlogs"), organisation.organisationBlogsFolderId.value_or("")};
  }
  return std::nullopt;
}

// Hands the document store's answers to the menu it does not keep alive:
// the store holds its listeners strongly for as long as it lives.
class ZuSideMenuDocumentListener : public ZuDocumentUpdateHandler {
 public:
  explicit ZuSideMenuDocumentListener(std::weak_ptr<ZuSideMenu> menu) : menu_(std::move(menu)) {}

  void onLoadFolderDocumentsFolderDocumentIdsException(const std::optional<Documents>& /*documents*/,
                                                       const std::optional<Ids>& folderDocumentIds,
                                                       const Error& /*exception*/) override {
    auto menu = menu_.lock();
    if (menu && folderDocumentIds) menu->onLoadFolderDocumentsWithFolderDocumentIds(*folderDocumentIds);
  }
  void onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>& /*document*/) override {
    if (auto menu = menu_.lock()) menu->onLoadDocumentImagesReady(success);
  }

 private:
  std::weak_ptr<ZuSideMenu> menu_;
};

std::shared_ptr<ZuDocumentManager> sideMenuDocumentStore() {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  return root ? root->getDocumentManager() : nullptr;
}

// Whether the store holds the document of a code in a folder.
std::function<bool(const std::string&, const std::string&)> holdsDocument(std::shared_ptr<ZuDocumentManager> documents) {
  return [documents = std::move(documents)](const std::string& code, const std::string& folderId) {
    return documents && documents->getDocumentWithDocumentCodeFolderId(code, folderId) != nullptr;
  };
}

}  // namespace

// The rows stop below the status bar, as they scroll.
ZuSideMenu::ZuSideMenu() { setEdgesForExtendedLayout(UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight); }

void ZuSideMenu::viewDidLoad() {
  if (auto documents = sideMenuDocumentStore()) {
    documents->registerUpdateHandler(std::make_shared<ZuSideMenuDocumentListener>(
        std::static_pointer_cast<ZuSideMenu>(shared_from_this())));
  }
  folderHeaderDocumentIds_.clear();
  backgroundColor_ = KemColor::sideMenuBackgroundColor();
  auto configuredIconColor = ZuVapraSettings::bundleString("SideMenuIconColor");
  iconColor_ = configuredIconColor ? UIColor::colorFromHex(*configuredIconColor) : nullptr;
  if (!iconColor_) iconColor_ = KemColor::darkGrayTextColor();
  auto table = tableView();
  table->setSeparatorStyle(sideMenuFlag("SideMenuShowDefaultSeparators") ? UITableViewCellSeparatorStyle::SingleLine
                                                                          : UITableViewCellSeparatorStyle::None);
  NSNotificationCenter::defaultCenter()->addObserverSelectorNameObject(
      std::static_pointer_cast<ZuSideMenu>(shared_from_this()), &ZuSideMenu::refreshMenu, "refreshMenu");
  table->setBackgroundColor(backgroundColor_);
  setSideMenuItems();
  ZuStatic::setSideMenu(shared_from_this());
  highlightRow(NSIndexPath::indexPathForRowInSection(0, 0));
  // The light status bar of the configured style, over the bars of the
  // screens the menu opens, as the sign-in form took the dark one.
  ZuStatusBarStyle::overBars();
}

void ZuSideMenu::viewWillAppear(bool) {
  // The platform's clearing of the selection is not wanted here.
  if (selectedIndexPath_) highlightRow(*selectedIndexPath_);
  ZuStatusBarStyle::overBars();
}

void ZuSideMenu::refreshMenu(const NSNotification&) { setSideMenuItems(); }

std::optional<ZuValue::Array> ZuSideMenu::getSideMenuItems() const {
  auto root = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  return ZuSideMenuItems::getSideMenuItems(root ? root->getDocumentManager().get() : nullptr);
}

void ZuSideMenu::setSideMenuItems() {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto organisations = root ? root->getOrganisationManager() : nullptr;
  organisation_ = organisations
                      ? organisations->getOrganisationWithCode(ZuVapraSettings::getOrganisationCode().value_or(""))
                      : nullptr;
  if (!organisation_) return;
  if (auto overruled = NSBundle::mainBundle()->objectForInfoDictionaryKey("SideMenuItemsOverruled")) {
    if (const auto* sections = overruled->getIf<ZuValue::Array>()) sideMenuItems_ = *sections;
    return;
  }
  auto library = root->getMapLibraryManager();
  auto documents = root->getDocumentManager();
  auto folders = root->getFolderDocumentManager();
  ZuSideMenuItems::Inputs inputs;
  inputs.organisation = organisation_;
  inputs.libraryState = library ? library->state() : 0;
  inputs.deviceModule = library ? library->obtainProfileModuleWithModuleCode("Device") : nullptr;
  if (folders) inputs.userRootFolders = folders->getUserRootFolders();
  inputs.hasDocument = holdsDocument(documents);
  inputs.folderRow = [this](const ZuFolderInfo& folder) { return folderRow(folder); };
  sideMenuItems_ = ZuSideMenuItems::build(getSideMenuItems(), inputs);
  if (isViewLoaded()) tableView()->reloadData();
}

ZuValue::Array ZuSideMenu::folderRow(const ZuFolderInfo& folder) {
  hasFolderHeaderDocumentForFolder(folder);
  return ZuSideMenuItems::folderRow(folder, getFolderDisplayNameForFolder(folder), getFolderIconDataForFolder(folder));
}

bool ZuSideMenu::hasFolderHeaderDocumentForFolder(const ZuFolderInfo& folder) {
  const std::string& id = folder.folderHeaderDocumentId;
  if (id.empty()) return false;
  auto documents = sideMenuDocumentStore();
  if (documents && documents->getDocumentWithFolderDocumentId(id)) return true;
  loadFolderDocument(id);
  return false;
}

void ZuSideMenu::loadFolderDocument(const std::string& folderDocumentId) {
  if (std::find(folderHeaderDocumentIds_.begin(), folderHeaderDocumentIds_.end(), folderDocumentId) ==
      folderHeaderDocumentIds_.end()) {
    folderHeaderDocumentIds_.push_back(folderDocumentId);
  }
  NSRunLoop::mainRunLoop()->performAfterDelay<ZuSideMenu>(
      std::static_pointer_cast<ZuSideMenu>(shared_from_this()), ZuClock::seconds(1),
      [folderDocumentId](ZuSideMenu& menu) {
        auto selected = ZuVariables::getSelectedOrganisation();
        if (selected && !selected->organisationFilesLoaded) return menu.loadFolderDocument(folderDocumentId);
        if (auto documents = sideMenuDocumentStore()) documents->loadDocumentsWithFolderDocumentId(folderDocumentId);
      });
}

std::string ZuSideMenu::getFolderDisplayNameForFolder(const ZuFolderInfo& folder) const {
  auto documents = sideMenuDocumentStore();
  auto header = documents && !folder.folderHeaderDocumentId.empty()
                    ? documents->getDocumentWithFolderDocumentId(folder.folderHeaderDocumentId)
                    : nullptr;
  auto text = header ? header->getListText() : std::nullopt;
  return text ? *text : folder.folderName;
}

Bytes ZuSideMenu::getFolderIconDataForFolder(const ZuFolderInfo& folder) const {
  auto documents = sideMenuDocumentStore();
  auto header = documents && !folder.folderHeaderDocumentId.empty()
                    ? documents->getDocumentWithFolderDocumentId(folder.folderHeaderDocumentId)
                    : nullptr;
  if (!header) return {};
  documents->loadImagesForDocumentWidthHeightOnDocumentImagesLoaded(header, 44, 44, nullptr);
  for (const auto& elementId : header->getListImageElementIds()) {
    if (auto data = documents->getImageWithDocumentElementId(elementId)) return *data;
  }
  return {};
}

void ZuSideMenu::onLoadFolderDocumentsWithFolderDocumentIds(const std::vector<std::string>& folderDocumentIds) {
  bool rebuilt = false;
  for (const auto& id : folderDocumentIds) {
    auto waiting = std::find(folderHeaderDocumentIds_.begin(), folderHeaderDocumentIds_.end(), id);
    if (waiting == folderHeaderDocumentIds_.end()) continue;
    folderHeaderDocumentIds_.erase(waiting);
    setSideMenuItems();
    rebuilt = true;
  }
  // A folder document row shows once the store holds its document, which
  // any load may have brought.
  if (!rebuilt && !folderDocumentIds.empty() && hidesAFolderDocumentRow()) setSideMenuItems();
}

bool ZuSideMenu::hidesAFolderDocumentRow() const {
  const auto count = [](const ZuValue::Array& sections) {
    std::size_t rows = 0;
    for (const auto& section : sections) {
      const auto* items = section.getIf<ZuValue::Array>();
      for (const auto& item : items ? *items : ZuValue::Array{}) {
        const auto* row = item.getIf<ZuValue::Array>();
        if (row && ZuSideMenuItems::text(*row, 2) == "toCustomFolderDocument") ++rows;
      }
    }
    return rows;
  };
  const auto configured = getSideMenuItems();
  return configured && count(*configured) > count(sideMenuItems_);
}

void ZuSideMenu::onLoadDocumentImagesReady(bool success) {
  if (success) setSideMenuItems();
}

std::string ZuSideMenu::getFolderIdForFolderWithTypeCode(const std::string& typeCode) const {
  if (typeCode.empty()) return "";
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  if (!root) return "";
  if (auto files = root->getFileManager()) {
    auto found = subFolderIdForFolder(*files, "", typeCode, 0);
    if (!found.empty()) return found;
  }
  auto folders = root->getFolderDocumentManager();
  auto info = folders ? folders->getFolderInfoForFolderWithTypeCode(typeCode) : nullptr;
  return info ? info->folderId : "";
}

// ---- Table ---------------------------------------------------------------------------

const ZuValue::Array* ZuSideMenu::rowAt(const NSIndexPath& indexPath) const {
  if (indexPath.section < 0 || indexPath.row < 0) return nullptr;
  if (static_cast<std::size_t>(indexPath.section) >= sideMenuItems_.size()) return nullptr;
  const auto* section = sideMenuItems_[static_cast<std::size_t>(indexPath.section)].getIf<ZuValue::Array>();
  if (!section || static_cast<std::size_t>(indexPath.row) >= section->size()) return nullptr;
  return (*section)[static_cast<std::size_t>(indexPath.row)].getIf<ZuValue::Array>();
}

std::int64_t ZuSideMenu::numberOfSectionsInTableView(UITableView&) {
  return static_cast<std::int64_t>(sideMenuItems_.size());
}

std::int64_t ZuSideMenu::tableViewNumberOfRowsInSection(UITableView&, std::int64_t section) {
  if (section < 0 || static_cast<std::size_t>(section) >= sideMenuItems_.size()) return 0;
  const auto* rows = sideMenuItems_[static_cast<std::size_t>(section)].getIf<ZuValue::Array>();
  return rows ? static_cast<std::int64_t>(rows->size()) : 0;
}

std::optional<CGFloat> ZuSideMenu::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kRowHeight;
}

std::shared_ptr<UIColor> ZuSideMenu::barColorForRow(std::int64_t row) {
  static constexpr const char* kBarColors[] = {"b5001c", "73b82e", "43a7da"};
  return UIColor::colorFromHex(kBarColors[row % 3]);
}

std::shared_ptr<UITableViewCell> ZuSideMenu::tableViewCellForRowAtIndexPath(UITableView&,
                                                                            const NSIndexPath& indexPath) {
  const auto* found = rowAt(indexPath);
  const ZuValue::Array row = found ? *found : ZuValue::Array{};
  const std::string title = ZuVapraSettings::localizedString(ZuSideMenuItems::text(row, 0));
  const ZuValue icon = row.size() > 1 ? row[1] : ZuValue("");
  std::string fontName = sideMenuText("SideMenuCustomFontName");
  if (fontName.empty()) fontName = "HelveticaNeue-Medium";
  if (indexPath.row == 0 && sideMenuFlag("SideMenuSectionFirstRowBold")) fontName = "HelveticaNeue-Bold";
  std::shared_ptr<ZuSideMenuTableViewCell> cell;
  if (sideMenuText("SideMenuCellClassName") == "ZuSideMenuQVBTableViewCell") {
    cell = std::make_shared<ZuSideMenuQVBTableViewCell>(title, icon, iconColor_, fontName, barColorForRow(indexPath.row));
  } else {
    cell = std::make_shared<ZuSideMenuDefaultTableViewCell>(title, icon, iconColor_, fontName);
  }
  addBadge(*cell, row);
  if (selectedIndexPath_ == indexPath) highlightCell(*cell);
  return cell;
}

std::int64_t ZuSideMenu::unreadCountOfFolderRow(const ZuValue::Array& row) const {
  auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
  auto folders = root ? root->getFolderDocumentManager() : nullptr;
  if (!folders) return 0;
  auto unread = [](const std::shared_ptr<ZuFolderInfo>& info) -> std::int64_t {
    return info ? info->folderDocumentAggregatedCount - info->folderDocumentAggregatedReadCount : 0;
  };
  const std::string code = ZuSideMenuItems::text(row, 3);
  if (code != "Unified") return unread(folders->getFolderInfoForFolderWithTypeCode(code));
  std::vector<std::string> ids;
  if (row.size() > 4) {
    ids = unifiedFolderIdsOfCodes(row);
  } else if (sideMenuFlag("Nebri") || sideMenuFlag("Tellaro")) {
    ids = editionUnifiedFolderIds();
  }
  std::int64_t count = 0;
  for (const auto& id : ids) count += unread(folders->getFolderInfoForFolderWithId(id));
  return count;
}

std::vector<std::string> ZuSideMenu::unifiedFolderIdsOfCodes(const ZuValue::Array& row) const {
  std::vector<std::string> ids;
  const auto* codes = row.size() > 4 ? row[4].getIf<ZuValue::Array>() : nullptr;
  for (const auto& each : codes ? *codes : ZuValue::Array{}) {
    const auto* typeCode = each.getIf<std::string>();
    auto id = typeCode ? getFolderIdForFolderWithTypeCode(*typeCode) : "";
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

std::vector<std::string> ZuSideMenu::editionUnifiedFolderIds() const {
  std::vector<std::string> ids;
  if (auto selected = ZuVariables::getSelectedOrganisation()) {
    if (selected->organisationHasNews) ids.push_back(selected->organisationNewsFolderId.value_or(""));
    if (selected->organisationHasBlogs) ids.push_back(selected->organisationBlogsFolderId.value_or(""));
    if (selected->organisationHasBackgrounds) ids.push_back(selected->organisationBackgroundsFolderId.value_or(""));
  }
  if (sideMenuFlag("Tellaro")) {
    auto stories = getFolderIdForFolderWithTypeCode("Stories");
    if (!stories.empty()) ids.push_back(stories);
  }
  return ids;
}

void ZuSideMenu::addBadge(ZuSideMenuTableViewCell& cell, const ZuValue::Array& row) const {
  const std::string segue = ZuSideMenuItems::text(row, 2);
  std::weak_ptr<ZuSideMenuTableViewCell> weakCell =
      std::static_pointer_cast<ZuSideMenuTableViewCell>(cell.shared_from_this());
  auto place = [weakCell](std::int64_t count) {
    auto target = weakCell.lock();
    if (!target || count <= 0 || !target->titleLabel()) return;
    auto badge = std::make_shared<ZuBadge>(static_cast<std::int32_t>(count));
    const auto& title = target->titleLabel()->frame();
    badge->setFrame({title.origin.x + title.size.width + 15, 14, badge->frame().size.width, badge->frame().size.height});
    target->contentView()->addSubview(badge);
  };
  if (segue == "toCustomFolder" && sideMenuFlag("SideMenuShowDocumentReadIndicators") &&
      !ZuSideMenuItems::text(row, 3).empty()) {
    place(unreadCountOfFolderRow(row));
  } else if (segue == "toInbox") {
    place(static_cast<std::int64_t>(ZuDocumentManager::getInboxUnreadCount()));
  } else if (segue == "toChat" || segue == "toFolderChat") {
    auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
    auto threads = root ? root->getThreadManager() : nullptr;
    if (!threads) return;
    auto answer = [place](std::int32_t count) { place(count); };
    if (segue == "toChat") {
      threads->getUnreadThreadItemCountWithOnGetUnreadThreadItemCount(answer);
    } else {
      threads->getUnreadThreadItemCountWithThreadIdOnGetUnreadThreadItemCount(ZuSideMenuItems::text(row, 3), answer);
    }
  }
}

CGFloat ZuSideMenu::headerHeight() {
  auto configured = NSBundle::mainBundle()->objectForInfoDictionaryKey("SideMenuBackgroundImageHeight");
  CGFloat height = configured ? static_cast<CGFloat>(configured->integerValue()) : 0;
  if (height <= 0) height = 180;
  return sideMenuFlag("SideMenuHideOrganisationName") ? height : height + 55;
}

std::optional<CGFloat> ZuSideMenu::tableViewHeightForHeaderInSection(UITableView&, std::int64_t section) {
  return section == 0 ? headerHeight() : kSmallestHeight;
}

std::shared_ptr<UIView> ZuSideMenu::tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) {
  if (section != 0) return std::make_shared<UIView>(CGRect{0, 0, tableView.width(), kSmallestHeight});
  const CGFloat height = headerHeight();
  const bool hideName = sideMenuFlag("SideMenuHideOrganisationName");
  const CGFloat imageHeight = hideName ? height : height - 55;
  auto header = std::make_shared<UIView>(CGRect{0, 0, tableView.width(), height});
  const std::string code = ZuVapraSettings::getOrganisationCode().value_or("");
  if (auto background = UIImage::imageNamed(headerImageName("BackgroundSideMenu", code))) {
    auto view = std::make_shared<UIImageView>(background);
    view->setFrame({0, 0, kHeaderWidth, imageHeight});
    header->addSubview(view);
  }
  if (auto icon = UIImage::imageNamed(headerImageName("SideMenuIcon", code))) {
    auto view = std::make_shared<UIImageView>(icon);
    view->setFrame({15, 40, 64, 64});
    header->addSubview(view);
  }
  std::string fontName = sideMenuText("SideMenuCustomFontName");
  if (fontName.empty()) fontName = "HelveticaNeue";
  const CGFloat lineWidth = tableView.width() - 30;
  auto line = [&](const std::string& text, CGFloat y, CGFloat lineHeight, std::shared_ptr<UIColor> color,
                  const std::string& font) {
    auto label = std::make_shared<UILabel>(CGRect{15, y, lineWidth, lineHeight});
    label->setText(text);
    label->setTextColor(std::move(color));
    label->setFont(UIFont::fontWithNameSize(font, 14));
    header->addSubview(label);
  };
  if (!sideMenuFlag("SideMenuHideLoggedInUser") && libraryState() == 2) {
    // In the edition's own words; a table without them keeps the Dutch the menu always showed.
    std::string signedIn =
        NSBundle::mainBundle()->localizedStringForKeyValueTable("SideMenuSignedInAs", "Ingelogd als %@", std::nullopt);
    if (const auto at = signedIn.find("%@"); at != std::string::npos) {
      signedIn.replace(at, 2, ZuUser::getUsername().value_or(""));
    }
    line(signedIn, 128, 18, KemColor::whiteTextColor(), fontName);
    line(ZuUser::getUserEmail().value_or(""), 146, 18, KemColor::grayTextColor(), fontName);
  }
  if (!hideName) {
    line(organisation_ ? organisation_->organisationName.value_or("") : "", imageHeight + 10, 45,
         KemColor::darkGrayTextColor(), "HelveticaNeue-Medium");
  }
  return header;
}

std::optional<CGFloat> ZuSideMenu::tableViewHeightForFooterInSection(UITableView&, std::int64_t section) {
  if (sideMenuFlag("SideMenuShowDefaultSeparators") || sideMenuFlag("SideMenuHideFooter")) return kSmallestHeight;
  return section < 2 ? 5 : 0;
}

std::shared_ptr<UIView> ZuSideMenu::tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) {
  if (sideMenuFlag("SideMenuShowDefaultSeparators") || sideMenuFlag("SideMenuHideFooter") || section >= 2) {
    return nullptr;
  }
  auto footer = std::make_shared<UIView>(CGRect{0, 0, tableView.width(), 5});
  auto rule = std::make_shared<UIView>(CGRect{0, 4, tableView.width(), 1});
  rule->setBackgroundColor(UIColor::lightGrayColor());
  footer->addSubview(rule);
  return footer;
}

void ZuSideMenu::highlightRow(const NSIndexPath& indexPath) {
  if (!isViewLoaded()) return;
  for (const auto& visible : tableView()->visibleCells()) {
    if (auto cell = std::dynamic_pointer_cast<ZuSideMenuTableViewCell>(visible)) cell->setCellColor(UIColor::clearColor());
  }
  if (auto cell = std::dynamic_pointer_cast<ZuSideMenuTableViewCell>(tableView()->cellForRowAtIndexPath(indexPath))) {
    highlightCell(*cell);
  }
}

void ZuSideMenu::highlightCell(ZuSideMenuTableViewCell& cell) const {
  auto background = ZuVapraSettings::bundleString("SideMenuItemSelectedBackgroundColor");
  auto foreground = ZuVapraSettings::bundleString("SideMenuItemSelectedForegroundColor");
  if (background && foreground) {
    cell.setCellColorFrontColor(UIColor::colorFromHex(*background), UIColor::colorFromHex(*foreground));
  } else if (background) {
    cell.setCellColor(UIColor::colorFromHex(*background));
  } else {
    cell.setCellColor(backgroundColor_);
  }
}

// ---- Opening rows ----------------------------------------------------------------------

bool ZuSideMenu::homeIsOpen() const { return selectedIndexPath_ == NSIndexPath::indexPathForRowInSection(0, 0); }

void ZuSideMenu::openHomeViewController() {
  const auto home = NSIndexPath::indexPathForRowInSection(0, 0);
  const auto* row = rowAt(home);
  if (!row || ZuSideMenuItems::text(*row, 2).empty()) return;
  selectRow(home);
}

void ZuSideMenu::openUnifiedViewController() {
  if (sideMenuFlag("Nebri") || sideMenuFlag("Tellaro") || sideMenuFlag("HasUnifiedFolder")) {
    selectRow(NSIndexPath::indexPathForRowInSection(0, 0));
  }
}

void ZuSideMenu::openSideMenuItemWithSegueIdentifier(const std::string& identifier) {
  if (identifier.empty()) return;
  for (std::size_t section = 0; section < sideMenuItems_.size(); ++section) {
    const auto* rows = sideMenuItems_[section].getIf<ZuValue::Array>();
    for (std::size_t row = 0; rows && row < rows->size(); ++row) {
      const auto* item = (*rows)[row].getIf<ZuValue::Array>();
      if (item && ZuSideMenuItems::text(*item, 2) == identifier) {
        return selectRow(NSIndexPath::indexPathForRowInSection(static_cast<std::int64_t>(row),
                                                               static_cast<std::int64_t>(section)));
      }
    }
  }
}

void ZuSideMenu::openSideMenuItemWithIndex(std::int64_t index) {
  if (index < 0) return;
  for (std::size_t section = 0; section < sideMenuItems_.size(); ++section) {
    const auto* rows = sideMenuItems_[section].getIf<ZuValue::Array>();
    const auto count = rows ? static_cast<std::int64_t>(rows->size()) : 0;
    if (index < count) return selectRow(NSIndexPath::indexPathForRowInSection(index, static_cast<std::int64_t>(section)));
    index -= count;
  }
}

bool ZuSideMenu::mayLeaveTopScreen() {
  auto sliding = UISlidingViewController::slidingViewControllerOf(*this);
  // Only a person's tap in the open drawer; the open operations go on.
  if (!sliding || sliding->currentTopViewPosition() == UISlidingViewController::Position::Centered) return true;
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(sliding->topViewController());
  auto top = navigation ? navigation->topViewController() : nullptr;
  if (!top || top->navigationShouldPopOnBackButton()) return true;
  // The screen asks what back would ask (a half-filled form, whether to keep
  // a draft); the person sees the question over it.
  sliding->resetTopViewAnimated(true);
  return false;
}

void ZuSideMenu::selectRow(const NSIndexPath& indexPath) { tableViewDidSelectRowAtIndexPath(*tableView(), indexPath); }

void ZuSideMenu::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto* found = rowAt(indexPath);
  if (!found) return;
  if (!mayLeaveTopScreen()) return;
  const ZuValue::Array row = *found;
  selectedIndexPath_ = indexPath;
  highlightRow(indexPath);
  hasToHideHeaderDocument_ = false;
  if (auto hidden = NSBundle::mainBundle()->objectForInfoDictionaryKey("SideMenuItemsHideHeaderDocument")) {
    const auto* indexes = hidden->getIf<ZuValue::Array>();
    for (const auto& index : indexes ? *indexes : ZuValue::Array{}) {
      if (index.integerValue() == indexPath.row) hasToHideHeaderDocument_ = true;
    }
  }
  std::string segue = ZuSideMenuItems::text(row, 2);
  if (segue.empty()) return;
  if (segue.rfind("xib.", 0) == 0) return showNibWithIdentifier(segue);
  if (segue == "toCustomRootFolder") segue = "toCustomFolder";
  if (segue == "toLogoff") return ZuLogoffQuestion::ask();
  if (segue == "toTwitter" || segue == "toTweetChat") {
    return ZuSupportFunctions::showAlertWithTitleAndText("", "Twitter is no longer supported.");
  }
  if (segue == "toCustomFolderDocument" && openCustomFolderDocument(row)) return;
  if (segue == "toOtherMenuItem") {
    const auto target = NSIndexPath::indexPathForRowInSection(ZuValue(ZuSideMenuItems::text(row, 3)).integerValue(),
                                                              indexPath.section);
    const auto* targetRow = rowAt(target);
    if (!targetRow) return;
    selectedIndexPath_ = target;
    highlightRow(target);
    return performMenuSegue(ZuSideMenuItems::text(*targetRow, 2));
  }
  if (ZuVapraSettings::shouldAutoRenderSingleDocument() && (segue == "toCustomAppForm" || segue == "toCustomFolder")) {
    std::string folderId;
    if (segue == "toCustomAppForm") folderId = ZuSideMenuItems::text(row, 3);
    if (segue == "toCustomFolder" && organisation_ && !ZuSideMenuItems::text(row, 3).empty()) {
      folderId = organisation_->getCustomFolderIdWithFolderTypeCode(ZuSideMenuItems::text(row, 3));
    }
    auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
    auto folders = root ? root->getFolderDocumentManager() : nullptr;
    auto info = folders && !folderId.empty() ? folders->getFolderInfoForFolderWithId(folderId) : nullptr;
    if (info && info->folderDocumentCount == 1) {
      fullRenderFolderId_ = folderId;
      return performMenuSegue("toFullRenderFolder");
    }
  }
  if (segue == "toOrganisation") ZuVariables::setOrganisationTabIndexToOpen(static_cast<std::int32_t>(indexPath.row));
  performMenuSegue(segue);
}

bool ZuSideMenu::openCustomFolderDocument(const ZuValue::Array& row) {
  if (!organisation_) return false;
  const std::string folderTypeCode = ZuSideMenuItems::text(row, 3);
  if (!ZuSideMenuItems::customFolderIdHoldingDocument(*organisation_, folderTypeCode, ZuSideMenuItems::text(row, 4),
                                                      holdsDocument(sideMenuDocumentStore()))) {
    return false;
  }
  ZuOrganisationProject::chooseProjectFolderTypeCodeOfOrganisation(folderTypeCode, organisation_);
  performMenuSegue("toOrganisationProject");
  return true;
}

void ZuSideMenu::performMenuSegue(const std::string& identifier) {
  if (identifier.empty()) return;
  const auto* row = selectedIndexPath_ ? rowAt(*selectedIndexPath_) : nullptr;
  if (row && (identifier == "toCustomFolder" || identifier == "toCustomAppForm")) {
    return openContentOverview(*row, identifier);
  }
  try {
    performSegueWithIdentifierSender(identifier, shared_from_this());
  } catch (const ZuException& e) {
    if (e.name() != "NSInvalidArgumentException") throw;
    ZuPendingScreens::notYet(identifier);
  }
}

void ZuSideMenu::openContentOverview(const ZuValue::Array& row, const std::string& segue) {
  const std::string parameter = ZuSideMenuItems::text(row, 3);
  std::string title = ZuVapraSettings::localizedString(ZuSideMenuItems::text(row, 0));
  std::vector<std::string> folderIds;
  auto selected = ZuVariables::getSelectedOrganisation();
  const std::string customFolderId = selected ? selected->getCustomFolderIdWithFolderTypeCode(parameter) : "";
  const bool customRoot = ZuSideMenuItems::text(row, 2) == "toCustomRootFolder";
  const bool archive = !customRoot && segue == "toCustomFolder" && customFolderId.empty() && parameter == "Archive";
  if (customRoot) {
    if (organisation_) folderIds.push_back(organisation_->organisationCustomRootFolderId.value_or(""));
  } else if (segue == "toCustomAppForm") {
    if (!parameter.empty()) folderIds.push_back(parameter);
  } else if (!customFolderId.empty()) {
    folderIds.push_back(customFolderId);
  } else if (archive) {
    title = ZuVapraSettings::localizedString("SideMenuRowArchive");
  } else if (parameter == "Unified") {
    const bool edition = sideMenuFlag("Nebri") || sideMenuFlag("Tellaro");
    if (edition) title = sideMenuFlag("Nebri") ? "Nebri" : "Tellaro";
    folderIds = edition ? editionUnifiedFolderIds() : unifiedFolderIdsOfCodes(row);
  } else if (const auto kind = selected ? organisationFolderOfKind(*selected, parameter) : std::nullopt) {
    title = ZuVapraSettings::localizedString(kind->first);
    folderIds.push_back(kind->second);
  } else if (!parameter.empty() && parameter == sideMenuText("CustomRootFolderName") && selected) {
    const std::string displayNameKey = sideMenuText("CustomRootFolderDisplayName");
    title = ZuVapraSettings::localizedString(displayNameKey);
    folderIds.push_back(selected->organisationCustomRootFolderId.value_or(""));
  } else {
    auto id = getFolderIdForFolderWithTypeCode(parameter);
    if (!id.empty()) folderIds.push_back(id);
  }
  std::shared_ptr<ZuOrganisationNews> overview;
  if (archive) {
    // The documents the person keeps on the device, not a folder's.
    auto root = ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr;
    auto documents = root ? root->getDocumentManager() : nullptr;
    overview = std::make_shared<ZuOrganisationNews>(
        documents ? documents->getArchivedDocuments() : ZuOrganisationNews::Documents{}, title);
    overview->setDocumentsOnly(true);
    overview->setIsArchive(true);
    overview->setNoItemsDescription(ZuVapraSettings::localizedString("EmptyArchive"));
  } else if (folderIds.size() == 1) {
    // One folder keeps the store's documents of that folder as its fallback.
    overview = std::make_shared<ZuOrganisationNews>(folderIds.front(), title);
  } else {
    overview = std::make_shared<ZuOrganisationNews>(folderIds, title);
  }
  if (customRoot) overview->setCustomRootFolderSettings();
  if (segue == "toCustomAppForm") overview->setCustomSortFromBundleKeys("CustomAppFormFolder");
  overview->setHasToHideHeaderDocument(hasToHideHeaderDocument_);
  auto sliding = UISlidingViewController::slidingViewControllerOf(*this);
  if (!sliding) return;
  auto navigation = std::make_shared<ZuNavigationController>(overview);
  navigation->navigationBar()->setTranslucent(false);
  giveMenuButton(*navigation);
  sliding->setTopViewController(navigation);
}

void ZuSideMenu::showNibWithIdentifier(const std::string& identifier) {
  auto sliding = UISlidingViewController::slidingViewControllerOf(*this);
  auto navigation = sliding ? std::dynamic_pointer_cast<UINavigationController>(sliding->topViewController()) : nullptr;
  std::shared_ptr<UIViewController> screen;
  try {
    auto main = UIStoryboard::storyboardWithName("Main");
    if (main && navigation) screen = main->instantiateViewControllerWithIdentifier(identifier.substr(4));
  } catch (const ZuException& e) {
    if (e.name() != "NSInvalidArgumentException") throw;
  }
  if (!screen) return ZuPendingScreens::notYet(identifier);
  navigation->pushViewControllerAnimated(screen, true);
  sliding->resetTopViewAnimated(true);
}

void ZuSideMenu::giveMenuButton(UINavigationController& navigation) {
  if (navigation.viewControllers().empty()) return;
  auto button = std::make_shared<UIBarButtonItem>(ZuVapraSettings::localizedString("SideMenuButton"),
                                                  UIBarButtonItemStyle::Plain);
  button->setTargetAction(std::static_pointer_cast<ZuSideMenu>(shared_from_this()), &ZuSideMenu::menuButtonPressed);
  navigation.viewControllers().front()->navigationItem()->setLeftBarButtonItem(button);
}

void ZuSideMenu::menuButtonPressed() {
  if (auto sliding = UISlidingViewController::slidingViewControllerOf(*this)) sliding->toggleUnderLeftAnimated(true);
}

void ZuSideMenu::prepareForSegueSender(UIStoryboardSegue& segue, const std::any&) {
  auto destination = segue.destinationViewController();
  if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(destination)) {
    // As the app's other stacks: the screens sit below the bar.
    navigation->navigationBar()->setTranslucent(false);
    giveMenuButton(*navigation);
    if (!navigation->viewControllers().empty()) destination = navigation->viewControllers().front();
  }
  const auto* found = selectedIndexPath_ ? rowAt(*selectedIndexPath_) : nullptr;
  const ZuValue::Array row = found ? *found : ZuValue::Array{};
  const auto& identifier = segue.identifier();
  if (identifier == "toFullRenderFolder") {
    if (auto screen = std::dynamic_pointer_cast<ZuFolderFullRenderViewController>(destination)) {
      screen->folderId = fullRenderFolderId_;
    }
  } else if (identifier == "toOrganisationProjectFolder") {
    if (auto screen = std::dynamic_pointer_cast<ZuOrganisationProjectFolder>(destination)) {
      screen->setOverviewTitle(ZuVapraSettings::localizedString(ZuSideMenuItems::text(row, 0)));
      screen->setFolderTypeCodes({ZuSideMenuItems::text(row, 3)});
    }
  } else if (identifier == "toOrganisationDocument") {
    if (auto screen = std::dynamic_pointer_cast<ZuOrganisationHome>(destination)) screen->setShouldKeepOpen(true);
  } else if (identifier == "toOrganisationDocumentType") {
    if (auto screen = std::dynamic_pointer_cast<ZuOrganisationDocument>(destination)) {
      screen->documentTypeCode = ZuSideMenuItems::text(row, 3);
      screen->archivingEnabled = false;
    }
  } else if (identifier == "toCustomDocument") {
    if (auto screen = std::dynamic_pointer_cast<ZuOrganisationDocument>(destination)) {
      screen->fullWidthImages = true;
      screen->autoRefresh = true;
      screen->documentCode = ZuSideMenuItems::text(row, 3);
      screen->folderId = ZuSideMenuItems::text(row, 4);
      screen->organisationCode = ZuSideMenuItems::text(row, 5);
      screen->documentVersionNumber = static_cast<std::int32_t>(ZuValue(ZuSideMenuItems::text(row, 6)).integerValue());
    }
  } else if (identifier == "toOrganisationProject") {
    if (auto screen = std::dynamic_pointer_cast<ZuOrganisationProject>(destination)) {
      const bool fromFolderDocument = ZuSideMenuItems::text(row, 2) == "toCustomFolderDocument";
      screen->setDocumentCode(ZuSideMenuItems::text(row, fromFolderDocument ? 4 : 3));
      screen->setUseRootFolder(ZuSideMenuItems::text(row, 4) == "useRootFolder");
    }
  } else if (identifier == "toLogin" || identifier == "toLogin2") {
    if (auto screen = std::dynamic_pointer_cast<ZuLogin>(destination)) screen->setFromSegue(true);
  } else if (identifier == "toQueryByRule") {
    if (auto screen = std::dynamic_pointer_cast<ZuLokariQueryByRuleViewController>(destination)) {
      screen->setTitle(ZuVapraSettings::localizedString(ZuSideMenuItems::text(row, 0)));
      screen->setRuleCode(ZuSideMenuItems::text(row, 3));
    }
  } else if (identifier == "toFolderChat") {
    if (auto screen = std::dynamic_pointer_cast<ZuChat>(destination)) {
      screen->setThreadId(ZuSideMenuItems::text(row, 3));
      screen->setThreadTitle(ZuVapraSettings::localizedString(ZuSideMenuItems::text(row, 0)));
      screen->setThreadItemCellStyle(2);
    }
  }
}

bool ZuSideMenu::shouldAutorotate() const { return ZuVapraSettings::shouldAutorotate(); }

std::uint32_t ZuSideMenu::supportedInterfaceOrientations() const {
  ZuSystemLog::write("[ZuSideMenu] supportedInterfaceOrientations");
  // The device's orientation of now, the landscape masks the other way round
  // from the screens' (ZuBaseScreen).
  switch (UIDevice::orientation()) {
    case 3:
      return UIInterfaceOrientationMaskLandscapeLeft;
    case 4:
      return UIInterfaceOrientationMaskLandscapeRight;
    case 5:
      return UIInterfaceOrientationMaskPortrait;
    case 6:
      return UIInterfaceOrientationMaskPortraitUpsideDown;
    default:
      return UIInterfaceOrientationMaskAll;
  }
}
