/*
 * Builds the configuration of a three-level record list. Each level's builder makes one list item
 * and hangs the next level's configuration on it, so asking for the objects level yields the whole
 * chain down to the tasks. Title key, tree rule and optional file property come from member_,
 * while the task rule and section labels are fixed here. The lower two levels also get a header
 * built from record properties. Choosing an object is the one step that reaches outside the
 * configuration: it sets the history title.
 */
#include "editions/inspections/ZuInspectionListsViewController.h"

#include <utility>
#include <vector>

#include "documents/ZuHistoricDocument.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectsHeaderViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "settings/ZuVapraSettings.h"

namespace {

using Config = ZuFolderDocumentObjectsTableViewConfig;
using Item = ZuFolderDocumentObjectsTableViewConfigItem;
using Sections = ZuFolderDocumentObjectsTableViewSectionsConfig;
using Section = ZuFolderDocumentObjectsTableViewSectionsConfigItem;
using Header = ZuFolderDocumentObjectsHeaderViewConfig;
using Line = ZuFolderDocumentObjectsHeaderViewConfigItem;
using LineType = ZuFolderDocumentObjectsHeaderViewConfigItemType;

// A single code without a format fills documentPropertyCode; otherwise the code list and the
// format are filled instead. "InspectionItemTypeName" alone takes the first path, the four address
// codes with their format the second.
std::shared_ptr<Line> line(std::int64_t sequenceNumber, LineType type, std::vector<std::string> codes,
                           std::optional<std::string> format = std::nullopt) {
  auto item = Line::configItem();
  item->sequenceNumber = sequenceNumber;
  item->type = type;
  if (codes.size() == 1 && !format) {
    item->documentPropertyCode = codes.front();
  } else {
    item->documentPropertyCodes = std::move(codes);
    item->documentPropertyValueFormat = std::move(format);
  }
  return item;
}

std::shared_ptr<Header> header(const char* defaultImageName, Header::ConfigItems lines) {
  auto config = Header::configWithConfigItems(std::move(lines));
  config->defaultImageName = defaultImageName;
  config->imageViewFormat = ZuFolderDocumentObjectsHeaderViewImageFormat::Plain;
  config->showBottomDividerView = false;
  return config;
}

// A list item of the level: searched among its loaded rows only.
std::shared_ptr<Item> levelItem(std::int64_t cellType, double height) {
  auto item = Item::configItem();
  item->tableViewCellType = cellType;
  item->tableViewCellHeight = height;
  item->setHasLocalSearch(true);
  return item;
}

// One section that only labels the list.
std::shared_ptr<Sections> labelSection(const char* title) {
  auto sections = Sections::config();
  sections->addConfigItem(Section::configItemWithSectionTitle(title));
  return sections;
}

}  // namespace

std::string ZuInspectionListsViewController::historicTitleOfObject(const ZuFolderDocumentObject& object) {
  const std::string code = object.getDocumentPropertyValueWithPropertyCode("InspectionObjectCode");
  const std::string name = object.getDocumentPropertyValueWithPropertyCode("RelationAddressName");
  // The separator goes in only between two non-empty parts, so "OBJ-7" without a name stays
  // "OBJ-7" and two empty parts give an empty title.
  return code + (!code.empty() && !name.empty() ? " - " : "") + name;
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuInspectionListsViewController::getInspectionObjectsConfig()
    const {
  auto item = levelItem(40, 102);
  item->ruleCode = member_.treeRuleCode;
  item->config = getInspectionTypesConfig();
  // The callback captures nothing and calls a static method, so it does not depend on this screen
  // still existing. A null object leaves the title as it was.
  item->onDidSelectFolderDocumentObject = [](const std::shared_ptr<ZuFolderDocumentObject>& object) {
    if (object) ZuHistoricDocument::setHistoricDocumentCustomTitleForAll(historicTitleOfObject(*object));
  };
  item->sectionsConfig = labelSection("Gebouwen");
  return Config::configWithTitleConfigItems(ZuVapraSettings::localizedString(member_.titleKey), {item});
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuInspectionListsViewController::getInspectionTypesConfig()
    const {
  auto item = levelItem(41, 92);
  // Sets rootRuleCode and leaves ruleCode unset: these rows are the item types nested in the
  // chosen object, not the result of a query of their own.
  item->rootRuleCode = member_.treeRuleCode;
  item->config = getInspectionTasksConfig();
  item->sectionsConfig = labelSection("Installatie types");
  auto config = Config::configWithTitleConfigItems(ZuVapraSettings::localizedString(member_.titleKey), {item});
  config->headerViewConfig = getInspectionObjectHeaderViewConfig();
  return config;
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuInspectionListsViewController::getInspectionTasksConfig()
    const {
  auto item = levelItem(42, 92);
  item->ruleCode = kTaskRuleCode;
  item->emptyTableViewText = kEmptyTasksText;
  // The maintenance set holds null here. Skipping the assignment leaves the field unset, which is
  // how the task level says it has no shared files.
  if (member_.fileSharingDocumentPropertyCode) {
    item->fileSharingDocumentPropertyCode = member_.fileSharingDocumentPropertyCode;
  }
  // A template type of no section (such as "4") is not listed.
  item->sectionsConfig = Sections::configWithDocumentPropertyCode("InspectionTemplateType");
  // Sections appear in the order they are added. Tasks of types 0, 1, 3, 5 and 2 land in the
  // second, first, second, third and first section.
  item->sectionsConfig->addConfigItem(
      Section::configItemWithSectionTitleDocumentPropertyValues("Inventarisatie & steekproeven", {"1", "2"}));
  auto inspections = Section::configItemWithSectionTitleDocumentPropertyValues("Inspecties", {"0", "3"});
  inspections->showSectionItemCount = true;
  item->sectionsConfig->addConfigItem(inspections);
  item->sectionsConfig->addConfigItem(Section::configItemWithSectionTitleDocumentPropertyValues("Taken", {"5"}));
  auto config = Config::configWithTitleConfigItems(ZuVapraSettings::localizedString(member_.titleKey), {item});
  config->headerViewConfig = getProjectObjectTaskHeaderViewConfig();
  return config;
}

std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig>
ZuInspectionListsViewController::getInspectionObjectHeaderViewConfig() {
  // Each format repeats the property codes of its own list, so a renamed code must change in both
  // places.
  return header("icon-building",
                {line(1, LineType::Title, {"RelationAddressName"}),
                 line(2, LineType::Detail, {"InspectionObjectDescription"}),
                 line(3, LineType::Detail,
                      {"RelationAddressStreet", "RelationAddressHouseNumber", "RelationAddressPostalCode",
                       "RelationAddressCity"},
                      "RelationAddressStreet RelationAddressHouseNumber, RelationAddressPostalCode RelationAddressCity"),
                 line(3, LineType::Detail, {"InspectionObjectCode", "RelationName"},
                      "InspectionObjectCode - RelationName")});
}

std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig>
ZuInspectionListsViewController::getProjectObjectTaskHeaderViewConfig() {
  return header("icon-wrench", {line(1, LineType::Title, {"InspectionItemTypeName"})});
}
