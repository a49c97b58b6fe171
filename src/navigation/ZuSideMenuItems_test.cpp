/*
 * Feeds menu configurations, as nested arrays of sections, rows and elements, through
 * ZuSideMenuItems::build and compares the resulting sections with short text summaries. The result
 * depends on three sources: the configured list, the bundle's keys and the Inputs value, which
 * carries the organisation, the library state and callbacks for folders and documents. Bundle keys
 * and organisation fields are therefore set before build is called. The last test instead reads
 * the list from the bundle through getSideMenuItems.
 */
#include "navigation/ZuSideMenuItems.h"

#include <gtest/gtest.h>

#include "content/ZuFolderInfo.h"
#include "library/MapProfileFunction.h"
#include "library/MapProfileModule.h"
#include "library/MapProfileProperty.h"
#include "organisations/model/ZuOrganisation.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"

namespace {

// Turns each string into one ZuValue element. The position gives the meaning: 0 is the title, 2
// the segue identifier and 3 onwards its arguments. A row with a nested list, such as the
// "Unified" ones, cannot be made here and is written out as a ZuValue::Array.
ZuValue::Array menuRowOf(std::initializer_list<std::string> elements) {
  return ZuValue::Array(elements.begin(), elements.end());
}

// The titles of each section, "|" between sections: "Home,News|Info".
std::string titles(const ZuValue::Array& menu) {
  std::string out;
  for (std::size_t section = 0; section < menu.size(); ++section) {
    if (section > 0) out += "|";
    const auto* rows = menu[section].getIf<ZuValue::Array>();
    // A section that is not an array adds nothing but its separator, as an empty one does, so
    // "A||B" shows an empty section in the middle. A row that is not an array shows as "?".
    for (std::size_t row = 0; rows && row < rows->size(); ++row) {
      const auto* item = (*rows)[row].getIf<ZuValue::Array>();
      out += (row > 0 ? "," : "") + (item ? ZuSideMenuItems::text(*item, 0) : "?");
    }
  }
  return out;
}

class ZuSideMenuItemsTest : public ::testing::Test {
 protected:
  // The tests use state 1 for a user without an account and state 2 for one with it: state 1
  // brings the log-in row, state 2 the account row. Folder rows take the folder's own name as
  // their title, so the expected texts can be read off the test data.
  ZuSideMenuItems::Inputs inputs(std::int32_t state) {
    ZuSideMenuItems::Inputs in;
    in.organisation = organisation_;
    in.libraryState = state;
    in.folderRow = [](const ZuFolderInfo& folder) { return ZuSideMenuItems::folderRow(folder, folder.folderName, {}); };
    return in;
  }

  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  std::shared_ptr<ZuOrganisation> organisation_ = std::make_shared<ZuOrganisation>();
};

TEST_F(ZuSideMenuItemsTest, TheFirstConfiguredSectionIsFollowedByTheAccountSection) {
  bundle_.setObjectForInfoDictionaryKey("LoginEnabled", true);
  // The second section must leave no trace: "Ignored" is missing from each expected text. The
  // section after the bar comes from the state and the bundle, and it disappears in state 2 once
  // "AccountSettingsEnabled" is false.
  const ZuValue::Array configured{ZuValue::Array{menuRowOf({"A", "", "toInbox"}), menuRowOf({"B", "", "toOutbox"})},
                                  ZuValue::Array(1, menuRowOf({"Ignored", "", "toDrafts"}))};
  EXPECT_EQ(titles(ZuSideMenuItems::build(configured, inputs(2))), "A,B|SideMenuRowAccount");
  EXPECT_EQ(titles(ZuSideMenuItems::build(configured, inputs(1))), "A,B|SideMenuRowLogin");
  bundle_.setObjectForInfoDictionaryKey("AccountSettingsEnabled", false);
  EXPECT_EQ(titles(ZuSideMenuItems::build(configured, inputs(2))), "A,B");
}

TEST_F(ZuSideMenuItemsTest, RowsThatNeedAnAccountGoWithoutOneAndKeepTheOthersInOrder) {
  // The indexes count positions in the configured list, before anything is removed. With 0 and 2,
  // R0 and R2 go and "R1,R3" is left; counting again after removing R0 would take R3 and leave
  // "R1,R2".
  bundle_.setVapraSetting({"MenuSettings", "LoginRequiredMenuItemIndexes"}, ZuValue::Array{0, 2});
  const ZuValue::Array configured(1, ZuValue::Array{menuRowOf({"R0", "", "toInbox"}), menuRowOf({"R1", "", "toInbox"}),
                                                    menuRowOf({"R2", "", "toInbox"}), menuRowOf({"R3", "", "toInbox"})});
  EXPECT_EQ(titles(ZuSideMenuItems::build(configured, inputs(1))), "R1,R3");
  EXPECT_EQ(titles(ZuSideMenuItems::build(configured, inputs(2))), "R0,R1,R2,R3");
}

TEST_F(ZuSideMenuItemsTest, FolderRowsStayOnlyForTheOrganisationsCustomFolders) {
  organisation_->organisationCustomFolders = ZuOrganisation::CustomFolders{{"Forms", "{F1}"}, {"Empty", ""}};
  // "EmptyId" goes because its folder has an empty id, and "NoCode" because it has no element 3.
  // "Archive" stays without a custom folder. A "Unified" row needs at least one known folder in
  // its list, so {"Nothing", "Forms"} is enough and {"Nothing"} is not. The document rows also
  // need hasDocument to agree.
  const ZuValue::Array configured(1, ZuValue::Array{
      menuRowOf({"Forms", "", "toCustomFolder", "Forms"}), menuRowOf({"Unknown", "", "toCustomFolder", "Nothing"}),
      menuRowOf({"EmptyId", "", "toCustomFolder", "Empty"}), menuRowOf({"Archive", "", "toCustomFolder", "Archive"}),
      menuRowOf({"NoCode", "", "toCustomFolder"}),
      ZuValue::Array{"Unified", "", "toCustomFolder", "Unified", ZuValue::Array{"Nothing", "Forms"}},
      ZuValue::Array{"UnifiedNone", "", "toCustomFolder", "Unified", ZuValue::Array{"Nothing"}},
      menuRowOf({"Doc", "", "toCustomFolderDocument", "Forms", "INCIDENT"}),
      menuRowOf({"NoDoc", "", "toCustomFolderDocument", "Forms", "GONE"})});
  auto in = inputs(2);
  // Receives the folder's id, not its word: "Forms" in the row has been resolved to "{F1}" by the
  // time this is asked.
  in.hasDocument = [](const std::string& code, const std::string& folderId) {
    return code == "INCIDENT" && folderId == "{F1}";
  };
  EXPECT_EQ(titles(ZuSideMenuItems::build(configured, in)), "Forms,Archive,Unified,Doc");
}

TEST_F(ZuSideMenuItemsTest, DynamicRowsTakeThePlaceOfTheirOneElementRow) {
  auto chat = std::make_shared<ZuFolderInfo>();
  chat->folderId = "{C1}";
  chat->folderName = "Chat";
  chat->folderTypePublicThreadsAllowed = true;
  // A copy of chat, so public threads stay allowed here too. With a document count of 1 the row
  // opens "toCustomAppForm" instead of "toFolderChat", which shows that the count outweighs the
  // threads.
  auto forms = std::make_shared<ZuFolderInfo>(*chat);
  forms->folderId = "{C2}";
  forms->folderName = "Forms";
  forms->folderDocumentCount = 1;
  // Copied from forms and thus also has the id "{C2}". Both rows are expected, so folders of the
  // two lists are not merged by id.
  auto anonymous = std::make_shared<ZuFolderInfo>(*forms);
  anonymous->folderName = "Guests";
  organisation_->organisationAppFolders = ZuOrganisation::FolderInfos{chat, forms};
  organisation_->organisationAppAnonymousFolders = ZuOrganisation::FolderInfos{anonymous};
  // "AppForms" and "InboxOutboxDrafts" are placeholders that give way to zero or more rows at
  // their position. The empty row at the end yields nothing.
  const ZuValue::Array configured(1, ZuValue::Array{menuRowOf({"First", "", "toInbox"}), menuRowOf({"AppForms"}),
                                                    menuRowOf({"InboxOutboxDrafts"}), ZuValue::Array{}});
  auto in = inputs(1);
  using Properties = std::vector<std::shared_ptr<MapProfileProperty>>;
  // Of the three functions just the outbox gets through in state 1: the inbox has the property
  // "LoginRequired" and the drafts function has 1 where the others have 0. The later build in
  // state 2 has no device module, and then the placeholder yields no rows.
  in.deviceModule = std::make_shared<MapProfileModule>(
      "Device", 0,
      std::vector<std::shared_ptr<MapProfileFunction>>{
          std::make_shared<MapProfileFunction>(
              "InboxFolderVisible", 0, Properties{std::make_shared<MapProfileProperty>("LoginRequired", "true")}),
          std::make_shared<MapProfileFunction>("OutboxFolderVisible", 0, Properties{}),
          std::make_shared<MapProfileFunction>("DraftFolderVisible", 1, Properties{})});
  auto menu = ZuSideMenuItems::build(configured, in);
  EXPECT_EQ(titles(menu), "First,Chat,Forms,Guests,SideMenuRowOutbox") << "anonymous: no inbox, drafts disabled";
  const auto& rows = *menu[0].getIf<ZuValue::Array>();
  EXPECT_EQ(ZuSideMenuItems::text(*rows[1].getIf<ZuValue::Array>(), 2), "toFolderChat");
  EXPECT_EQ(ZuSideMenuItems::text(*rows[2].getIf<ZuValue::Array>(), 2), "toCustomAppForm");
  EXPECT_EQ(ZuSideMenuItems::text(*rows[2].getIf<ZuValue::Array>(), 3), "{C2}");
  EXPECT_EQ(titles(ZuSideMenuItems::build(configured, inputs(2))), "First,Chat,Forms") << "no anonymous folders";
}

TEST_F(ZuSideMenuItemsTest, WithoutAConfiguredListTheEditionFlagsChooseTheBuiltInMenu) {
  organisation_->organisationHasNews = true;
  organisation_->organisationHasShared = true;
  organisation_->organisationHasYouTube = true;
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, ZuValue>> keys;
    std::string menu;
  };
  // An empty section is kept, hence the "||" in the Nebri menus. The log-in row has a section of
  // its own in the plain menu but joins the settings row in the Nebri one.
  const Case cases[] = {
      {"plain with a map", {{"MapEnabled", true}}, "SideMenuRowHome,SideMenuRowNews,SideMenuRowFiles,SideMenuRowMap|SideMenuRowInfo"},
      {"Nebri", {{"Nebri", true}}, "SideMenuRowHighlights,SideMenuRowNews||SideMenuRowSettings"},
      {"YouTube and log-in",
       {{"YouTubeEnabled", true}, {"LoginEnabled", true}},
       "SideMenuRowHome,SideMenuRowNews,SideMenuRowFiles|SideMenuRowInfo|SideMenuRowYouTube|SideMenuRowLogin"},
      {"Nebri with the archive",
       {{"Nebri", true}, {"ArchiveEnabled", true}, {"LoginEnabled", true}},
       "SideMenuRowHighlights,SideMenuRowNews||SideMenuRowArchive|SideMenuRowSettings,SideMenuRowLogin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A bundle for each case keeps the keys apart: the YouTube case expects no Nebri rows although
    // the case before it sets that key.
    ZuTestBundle bundle;
    for (const auto& [key, value] : c.keys) bundle.setObjectForInfoDictionaryKey(key, value);
    EXPECT_EQ(titles(ZuSideMenuItems::build(std::nullopt, inputs(1))), c.menu);
    EXPECT_EQ(titles(ZuSideMenuItems::build(ZuValue::Array{}, inputs(1))), c.menu) << "an empty list counts as none";
  }
}

TEST_F(ZuSideMenuItemsTest, AStoredConfigurationValueChoosesAVariantOfTheList) {
  bundle_.setObjectForInfoDictionaryKey("SideMenuItems", ZuValue::Array(1, ZuValue::Array(1, menuRowOf({"Plain", "", ""}))));
  EXPECT_EQ(titles(*ZuSideMenuItems::getSideMenuItems(nullptr)), "Plain");
  // The value of this key names another key, "Role", whose pairs map a stored value to a suffix.
  // With nothing stored the second pair applies, and its suffix "Nobody" leads to the list under
  // "SideMenuItemsNobody".
  bundle_.setObjectForInfoDictionaryKey("SideMenuItemsDocumentConfigDependentCode", "Role");
  bundle_.setObjectForInfoDictionaryKey("Role", ZuValue::Array{ZuValue::Array{"Manager", "Managers"},
                                                                ZuValue::Array{"", "Nobody"}});
  bundle_.setObjectForInfoDictionaryKey("SideMenuItemsNobody", ZuValue::Array(1, ZuValue::Array(1, menuRowOf({"Nobody", "", ""}))));
  EXPECT_EQ(titles(*ZuSideMenuItems::getSideMenuItems(nullptr)), "Nobody") << "nothing stored reads as \"\"";
}

}  // namespace
