#pragma once
// ZuSideMenuItems: the side menu's model and how it is built. A menu is a
// list of sections, a section a list of rows, a row a short list read by
// position: [title key, icon (image name or data), segue identifier,
// parameters...]. The bundle's "SideMenuItems" (or a variant chosen by a
// stored document configuration value) configures the first section; the
// organisation's folders and the server profile add rows, the sign-in state
// removes some, and the account section follows. Without a configured list
// the edition flags choose a built-in menu.
//
//   ZuSideMenuItems::Inputs inputs{.organisation = organisation, .libraryState = 2};
//   ZuValue::Array menu = ZuSideMenuItems::build(ZuSideMenuItems::getSideMenuItems(documents), inputs);
//
// Reads the bundle's configuration when called. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuValue.h"

class MapProfileModule;
class ZuDocumentManager;
class ZuFolderInfo;
class ZuOrganisation;

class ZuSideMenuItems {
 public:
  ZuSideMenuItems() = delete;

  // What a build reads besides the bundle.
  struct Inputs {
    std::shared_ptr<ZuOrganisation> organisation;
    // The library's logon state: 0 logged off, 1 anonymous, 2 account.
    std::int32_t libraryState = 0;
    // The server profile's "Device" module, or none.
    std::shared_ptr<MapProfileModule> deviceModule;
    std::vector<std::shared_ptr<ZuFolderInfo>> userRootFolders;
    // Whether the store holds the document of that code in that folder.
    std::function<bool(const std::string& documentCode, const std::string& folderId)> hasDocument;
    // The row of one folder (its display name, icon, segue and id); the
    // screen fetches a missing header document meanwhile.
    std::function<ZuValue::Array(const ZuFolderInfo& folder)> folderRow;
  };

  // The configured list: a variant chosen by the stored value of
  // "SideMenuItemsDocumentConfigDependentCode", else "SideMenuItems"; none
  // when neither is configured.
  static std::optional<ZuValue::Array> getSideMenuItems(const ZuDocumentManager* documentManager);
  // The menu to show: the first configured section filtered, then the
  // account section; the built-in menu when the configured list is none or
  // empty.
  static ZuValue::Array build(const std::optional<ZuValue::Array>& configured, const Inputs& inputs);
  // The built-in menu of the edition flags.
  static ZuValue::Array builtInMenu(const Inputs& inputs);
  // [title, icon data, segue, folder id] of a folder: "toFolderChat" for an
  // empty folder whose type allows public conversations, else "toCustomAppForm".
  static ZuValue::Array folderRow(const ZuFolderInfo& folder, const std::string& displayName, Bytes iconData);

  // The id of the first custom folder of the type code (pairs in order)
  // that holds the document of that code; none when no folder does.
  static std::optional<std::string> customFolderIdHoldingDocument(
      const ZuOrganisation& organisation, const std::string& folderTypeCode, const std::string& documentCode,
      const std::function<bool(const std::string& documentCode, const std::string& folderId)>& hasDocument);

  // Element `index` of a row as text; "" when absent or not a text.
  static std::string text(const ZuValue::Array& row, std::size_t index);

 private:
  static ZuValue::Array filterSection(const ZuValue::Array& section, const Inputs& inputs);
  static void appendDynamicRows(const std::string& kind, const Inputs& inputs, ZuValue::Array& rows);
  static std::optional<ZuValue::Array> accountSection(std::int32_t libraryState);
};
