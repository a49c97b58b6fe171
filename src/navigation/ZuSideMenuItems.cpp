/*
 * Turns the bundle's menu configuration into the nested lists that the side menu shows: sections,
 * rows and the elements of a row. The caller first fetches the configured list and then passes it
 * to the build together with the organisation, sign-in state and callbacks. A configured list is
 * filtered row by row, with one-element rows replaced by generated ones; without one, the edition
 * flags assemble a fixed menu. Nothing is kept between calls, so a change of sign-in state,
 * folders or documents shows only after another build. Rows are read by position, so the order of
 * their elements is a contract with the screen.
 */
#include "navigation/ZuSideMenuItems.h"

#include <algorithm>

#include "content/ZuFolderInfo.h"
#include "documents/ZuDocumentManager.h"
#include "library/MapProfileFunction.h"
#include "library/MapProfileModule.h"
#include "library/MapProfileProperty.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSBundle.h"
#include "settings/ZuVapraSettings.h"

namespace {

std::optional<ZuValue> menuKey(std::string_view key) { return NSBundle::mainBundle()->objectForInfoDictionaryKey(key); }

bool menuFlag(std::string_view key) { return ZuVapraSettings::bundleBool(key); }

std::string menuText(std::string_view key, const std::string& fallback = "") {
  return ZuVapraSettings::bundleString(key).value_or(fallback);
}

// Whether a custom folder of the type has a folder id.
bool hasCustomFolder(const ZuOrganisation& organisation, const std::string& code) {
  return !organisation.getCustomFolderIdWithFolderTypeCode(code).empty();
}

// A list of one value: braces around a single list would copy that list.
ZuValue::Array listOf(ZuValue value) {
  ZuValue::Array list;
  list.push_back(std::move(value));
  return list;
}

ZuValue::Array menuRow(std::initializer_list<std::string> elements) {
  return ZuValue::Array(elements.begin(), elements.end());
}

}  // namespace

// A short row or an element of another type, such as icon data, reads as empty text, so callers
// can test optional elements without checking the row's size first.
std::string ZuSideMenuItems::text(const ZuValue::Array& row, std::size_t index) {
  if (index >= row.size()) return "";
  const auto* value = row[index].getIf<std::string>();
  return value ? *value : "";
}

std::optional<ZuValue::Array> ZuSideMenuItems::getSideMenuItems(const ZuDocumentManager* documentManager) {
  // Each variant is a pair of a stored value and a name suffix. With the pair ["2", "Staff"] and a
  // stored "2", the list is read from the key "SideMenuItemsStaff".
  if (auto code = ZuVapraSettings::bundleString("SideMenuItemsDocumentConfigDependentCode")) {
    const std::string stored = documentManager ? documentManager->getPersistedDocumentConfigValueWithCode(*code) : "";
    auto table = menuKey(*code);
    const auto* variants = table ? table->getIf<ZuValue::Array>() : nullptr;
    for (const auto& variant : variants ? *variants : ZuValue::Array{}) {
      const auto* entry = variant.getIf<ZuValue::Array>();
      if (!entry || entry->size() < 2 || text(*entry, 0) != stored) continue;
      auto list = menuKey("SideMenuItems" + text(*entry, 1));
      // A matching variant whose list is absent does not end the search: later variants are still
      // tried, and after them the plain "SideMenuItems" list.
      if (const auto* sections = list ? list->getIf<ZuValue::Array>() : nullptr) return *sections;
    }
  }
  auto list = menuKey("SideMenuItems");
  if (const auto* sections = list ? list->getIf<ZuValue::Array>() : nullptr) return *sections;
  return std::nullopt;
}

ZuValue::Array ZuSideMenuItems::build(const std::optional<ZuValue::Array>& configured, const Inputs& inputs) {
  if (!configured || configured->empty()) return builtInMenu(inputs);
  // Configured sections after the first are not read. A first element that is not a list gives an
  // empty section rather than none, so the account section is at index 1 whenever it is present.
  const auto* first = configured->front().getIf<ZuValue::Array>();
  ZuValue::Array menu = listOf(filterSection(first ? *first : ZuValue::Array{}, inputs));
  if (auto account = accountSection(inputs.libraryState)) menu.emplace_back(std::move(*account));
  return menu;
}

ZuValue::Array ZuSideMenuItems::filterSection(const ZuValue::Array& section, const Inputs& inputs) {
  const auto loginRequired = ZuVapraSettings::getLoginRequiredMenuItemIndexes();
  ZuValue::Array rows;
  // The position counts configured rows, including those dropped or expanded, because the
  // login-required indexes refer to the configured order. With index 2 listed, the third
  // configured row is the one tested, even if the first was left out.
  for (std::size_t position = 0; position < section.size(); ++position) {
    const auto* row = section[position].getIf<ZuValue::Array>();
    if (!row || row->empty()) continue;
    const bool needsAccount = std::find(loginRequired.begin(), loginRequired.end(),
                                        static_cast<std::int64_t>(position)) != loginRequired.end();
    // Anonymous use (1) does not count as an account here. The test comes before the expansion
    // below, so a listed one-element row loses its whole group of generated rows.
    if (inputs.libraryState != 2 && needsAccount) continue;
    if (row->size() == 1) {
      appendDynamicRows(text(*row, 0), inputs, rows);
      continue;
    }
    // Rows of two elements, and every longer row while there is no organisation, skip the folder
    // checks and are kept as configured.
    if (row->size() >= 3 && inputs.organisation) {
      const auto& organisation = *inputs.organisation;
      const std::string segue = text(*row, 2);
      const std::string code = text(*row, 3);
      if (segue == "toCustomFolder") {
        if (row->size() < 4) continue;
        const auto* codes = row->size() > 4 ? (*row)[4].getIf<ZuValue::Array>() : nullptr;
        // "Archive" needs no custom folder. "Unified" with a fifth element needs at least one
        // folder among the codes listed there: for ["News", "Blogs"] with only a "Blogs" folder,
        // keep is false after the first code and true after the second. If that element is not a
        // list, the row is dropped. Any other code, and "Unified" with just four elements, needs a
        // folder of its own type.
        bool keep = code == "Archive";
        if (!keep && code == "Unified" && row->size() > 4) {
          for (const auto& each : codes ? *codes : ZuValue::Array{}) {
            const auto* unified = each.getIf<std::string>();
            keep = keep || (unified && hasCustomFolder(organisation, *unified));
          }
        } else if (!keep) {
          keep = hasCustomFolder(organisation, code);
        }
        if (!keep) continue;
      } else if (segue == "toCustomFolderDocument") {
        // Element 3 is the folder's type code and element 4 the document's code. The row goes when
        // no folder of that type holds the document, and also when no lookup callback was given.
        if (!customFolderIdHoldingDocument(organisation, code, text(*row, 4), inputs.hasDocument)) continue;
      }
    }
    rows.emplace_back(*row);
  }
  return rows;
}

std::optional<std::string> ZuSideMenuItems::customFolderIdHoldingDocument(
    const ZuOrganisation& organisation, const std::string& folderTypeCode, const std::string& documentCode,
    const std::function<bool(const std::string& documentCode, const std::string& folderId)>& hasDocument) {
  if (!hasDocument) return std::nullopt;
  // Several pairs may carry the same type code, so the walk goes on past a folder that lacks the
  // document. Pairs that are too short or have an empty folder id are skipped before the store is
  // asked.
  for (const auto& pair : organisation.organisationCustomFolders.value_or(ZuOrganisation::CustomFolders{})) {
    if (pair.size() >= 2 && pair[0] == folderTypeCode && !pair[1].empty() && hasDocument(documentCode, pair[1])) {
      return pair[1];
    }
  }
  return std::nullopt;
}

// An unknown kind adds nothing, and neither does a kind that needs the organisation when there is
// none. Folder rows also need the folderRow callback; without it they are left out.
void ZuSideMenuItems::appendDynamicRows(const std::string& kind, const Inputs& inputs, ZuValue::Array& rows) {
  const auto& organisation = inputs.organisation;
  auto addFolders = [&](const std::vector<std::shared_ptr<ZuFolderInfo>>& folders) {
    for (const auto& folder : folders) {
      if (folder && inputs.folderRow) rows.emplace_back(inputs.folderRow(*folder));
    }
  };
  if (kind == "AppForms" && organisation) {
    addFolders(organisation->organisationAppFolders.value_or(ZuOrganisation::FolderInfos{}));
    // The anonymous folders follow the ordinary ones only in state 1; logged off (0) and account
    // (2) get the ordinary ones alone.
    if (inputs.libraryState == 1) {
      addFolders(organisation->organisationAppAnonymousFolders.value_or(ZuOrganisation::FolderInfos{}));
    }
  } else if (kind == "UserRootFolders") {
    addFolders(inputs.userRootFolders);
  } else if (kind == "CustomAppFolders" && organisation) {
    auto table = menuKey("CustomAppFolders");
    const auto* entries = table ? table->getIf<ZuValue::Array>() : nullptr;
    for (const auto& folder : organisation->organisationCustomAppFolders.value_or(ZuOrganisation::FolderInfos{})) {
      if (!folder || !inputs.folderRow) continue;
      auto row = inputs.folderRow(*folder);
      // Only title and icon are kept from the folder's row; its segue and folder id make way for
      // those of the "CustomAppFolders" table. A row ["Tips", icon, "toCustomAppForm", "17"] with
      // the entry ["T1", "toInbox", "x"] for its type code becomes ["Tips", icon, "toInbox", "x"].
      row.resize(2);
      std::string segue;
      std::string parameter;
      for (const auto& each : entries ? *entries : ZuValue::Array{}) {
        const auto* entry = each.getIf<ZuValue::Array>();
        // The first entry for the type code wins. With no entry the row is still added, with an
        // empty segue and parameter.
        if (!entry || text(*entry, 0) != folder->folderTypeCode) continue;
        segue = text(*entry, 1);
        parameter = text(*entry, 2);
        break;
      }
      row.emplace_back(segue);
      row.emplace_back(parameter);
      rows.emplace_back(std::move(row));
    }
  } else if (kind == "InboxOutboxDrafts") {
    bool inbox = false;
    bool outbox = false;
    bool drafts = false;
    const auto& functions =
        inputs.deviceModule ? inputs.deviceModule->moduleFunctions() : std::vector<std::shared_ptr<MapProfileFunction>>{};
    for (const auto& function : functions) {
      // Only functions in state 0 count, so without a device module, or with the function in
      // another state, its row does not appear.
      if (!function || function->functionState() != 0) continue;
      bool* flag = function->functionCode() == "InboxFolderVisible"    ? &inbox
                   : function->functionCode() == "OutboxFolderVisible" ? &outbox
                   : function->functionCode() == "DraftFolderVisible"  ? &drafts
                                                                        : nullptr;
      if (!flag) continue;
      const auto& properties = function->functionProperties();
      const bool needsAccount = std::any_of(properties.begin(), properties.end(), [](const auto& property) {
        return property && property->propertyCode() == "LoginRequired" && property->propertyValue() == "true";
      });
      *flag = !(needsAccount && inputs.libraryState != 2);
    }
    // The rows are added after the loop so that their order stays inbox, outbox, drafts, whatever
    // order the profile lists its functions in.
    if (inbox) rows.emplace_back(menuRow({"SideMenuRowInbox", menuText("SideMenuItemInboxIconName", "IconMenuInbox"), "toInbox"}));
    if (outbox) {
      rows.emplace_back(menuRow({"SideMenuRowOutbox", menuText("SideMenuItemOutboxIconName", "IconMenuOutbox"), "toOutbox"}));
    }
    if (drafts) {
      rows.emplace_back(menuRow({"SideMenuRowDrafts", menuText("SideMenuItemDraftsIconName", "IconMenuDrafts"), "toDrafts"}));
    }
  }
}

std::optional<ZuValue::Array> ZuSideMenuItems::accountSection(std::int32_t libraryState) {
  auto enabled = menuKey("AccountSettingsEnabled");
  // An absent key counts as enabled; only a value that reads as false removes the section.
  if (enabled && !enabled->boolValue()) return std::nullopt;
  if (!menuFlag("LoginEnabled") && !menuFlag("LoginRequired")) return std::nullopt;
  // An anonymous user has no account to show, so state 1 gets the login row just as state 0 does.
  if (libraryState == 0 || libraryState == 1) {
    return listOf(menuRow({"SideMenuRowLogin", "IconMenuLogin", "toLogin2"}));
  }
  return listOf(menuRow({"SideMenuRowAccount", menuText("SideMenuAccountIconName", "IconMenuAccount"), "toSettings"}));
}

ZuValue::Array ZuSideMenuItems::builtInMenu(const Inputs& inputs) {
  const ZuOrganisation none;
  // Without an organisation a default-constructed one is read, which spares each check below a
  // null test. It is bound by reference, so it has to live as long as this function runs.
  const ZuOrganisation& organisation = inputs.organisation ? *inputs.organisation : none;
  const bool nebri = menuFlag("Nebri");
  const bool tellaro = menuFlag("Tellaro");
  const std::string customRoot = menuText("CustomRootFolderName");
  const bool locationMessages = menuKey("NSLocationAlwaysUsageDescription").has_value();
  const ZuValue::Array logRow = inputs.libraryState == 0 || inputs.libraryState == 1
                                    ? menuRow({"SideMenuRowLogin", "IconMenuLogin", "toLogin"})
                                    : menuRow({"SideMenuRowLogoff", "IconMenuLogoff", "toLogoff"});
  const ZuValue::Array settingsRow = menuRow({"SideMenuRowSettings", "IconMenuSettingsAlternative1", "toSettingsNBX"});
  const ZuValue::Array newsRow = menuRow({"SideMenuRowNews", "IconMenuNews", "toCustomFolder", "News"});

  ZuValue::Array first;
  // The edition flags are tested in order and the first match fixes the opening rows; the rows
  // after this chain are added by their own conditions.
  if (nebri || tellaro) {
    first.emplace_back(menuRow({"SideMenuRowHighlights", "IconMenuHomeAlternative1", "toCustomFolder", "Unified"}));
    first.emplace_back(menuRow({"SideMenuRowNews", "", "toCustomFolder", "News"}));
  } else if (menuFlag("Pelmar")) {
    first.emplace_back(menuRow({"SideMenuRowExercises", "IconMenuCyclist", "toCustomFolder", customRoot}));
    if (organisation.organisationHasNews) first.emplace_back(newsRow);
  } else if (menuFlag("Brunnedal")) {
    first.emplace_back(menuRow({"SideMenuRowCribs", "IconMenuHome", "toCustomFolder", customRoot}));
    if (organisation.organisationHasNews) first.emplace_back(newsRow);
  } else {
    // Home, news, files and ads share one segue, so opening a row by that identifier selects the
    // first of them, home.
    first.emplace_back(menuRow({"SideMenuRowHome", "IconMenuHome", "toOrganisation"}));
    if (organisation.organisationHasNews) first.emplace_back(menuRow({"SideMenuRowNews", "IconMenuNews", "toOrganisation"}));
    if (organisation.organisationHasShared) {
      first.emplace_back(menuRow({"SideMenuRowFiles", "IconMenuFiles", "toOrganisation"}));
    }
    if (organisation.organisationHasAds) first.emplace_back(menuRow({"SideMenuRowAds", "IconTabBarAds", "toOrganisation"}));
    if (menuFlag("Tirolan") && organisation.organisationHasCustomRootFolderId) {
      first.emplace_back(menuRow({"SideMenuRowInstructions", "IconMenuInstructions", "toCustomFolder", customRoot}));
    }
  }
  if (menuFlag("MapEnabled")) {
    first.emplace_back(menuRow({menuText("MapCustomName", "SideMenuRowMap"), "IconMenuSurroundings", "toMapOverview"}));
  }
  if (!nebri && !tellaro && locationMessages) first.emplace_back(menuRow({"SideMenuRowInbox", "IconMenuMessages", "toInbox"}));
  if (organisation.organisationHasBlogs && menuFlag("BlogsEnabled")) {
    first.emplace_back(menuRow({"SideMenuRowBlogs", "", "toCustomFolder", "Blogs"}));
  }
  if (organisation.organisationHasBackgrounds && menuFlag("BackgroundsEnabled")) {
    first.emplace_back(menuRow({"SideMenuRowBackgrounds", "", "toCustomFolder", "Backgrounds"}));
  }
  if (tellaro) first.emplace_back(menuRow({"SideMenuRowStorytelling", "", "toCustomFolder", "Stories"}));

  // The list takes a copy, so rows added to the first section after this point would not reach the
  // menu.
  ZuValue::Array menu = listOf(first);
  ZuValue::Array second;
  if (!nebri && !tellaro) second.emplace_back(menuRow({"SideMenuRowInfo", "IconMenuInfo", "toInfo"}));
  // The second section is added even when it has no rows, so the sections that follow start at
  // index 2 in every edition.
  menu.emplace_back(std::move(second));
  if (organisation.organisationHasYouTube && menuFlag("YouTubeEnabled")) {
    ZuValue::Array videos = listOf(menuRow({"SideMenuRowYouTube", tellaro ? "IconMenuVideo" : "IconMenuYouTube", "toCustomFolder", "YouTube"}));
    if (tellaro) videos.emplace_back(menuRow({"SideMenuRowStorytellingPeople", "", "toCustomFolder", "YoutubeStorytelling"}));
    menu.emplace_back(std::move(videos));
  }
  // The closing sections depend on the edition and the archive flag. With login enabled, neither
  // of the two special editions and no videos, the menu ends up with three sections: first rows,
  // info, and login or logoff.
  if ((nebri || tellaro) && menuFlag("ArchiveEnabled")) {
    menu.emplace_back(listOf(menuRow({"SideMenuRowArchive", "IconMenuArchive", "toCustomFolder", "Archive"})));
    if (nebri) {
      ZuValue::Array closing = listOf(settingsRow);
      if (locationMessages) closing.emplace_back(menuRow({"SideMenuRowInbox", "IconMenuMessages", "toInbox"}));
      if (menuFlag("LoginEnabled")) closing.emplace_back(logRow);
      menu.emplace_back(std::move(closing));
    } else {
      menu.emplace_back(listOf(
          menuRow({"SideMenuRowAboutStorytellingPeople", "IconMenuTellaro", "toOrganisationDocumentType", "AboutTellaro"})));
      menu.emplace_back(listOf(settingsRow));
    }
  } else if (nebri || tellaro) {
    menu.emplace_back(listOf(settingsRow));
  } else if (menuFlag("LoginEnabled")) {
    menu.emplace_back(listOf(logRow));
  }
  return menu;
}

ZuValue::Array ZuSideMenuItems::folderRow(const ZuFolderInfo& folder, const std::string& displayName, Bytes iconData) {
  // Subfolders, documents and files must all be absent for the chat segue. A single file is enough
  // to open the folder as a form, even when its type allows public threads.
  const bool empty = folder.folders.empty() && folder.folderDocumentCount == 0 && folder.folderFileCount == 0;
  const std::string segue = empty && folder.folderTypePublicThreadsAllowed ? "toFolderChat" : "toCustomAppForm";
  return ZuValue::Array{displayName, std::move(iconData), segue, folder.folderId};
}
