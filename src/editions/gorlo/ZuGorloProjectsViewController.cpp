/*
 * Describes the whole project drill-down as nested configurations: projects, objects, sections,
 * products, and products within products. makeConfig resets the recursion counter and builds the
 * tree in one go, each level's method calling the next and storing the result in its list item's
 * config. Each level below the projects also gets a header view describing the parent record.
 * Small helpers above the methods supply the settings that the list items, forms and headers
 * share.
 */
#include "editions/gorlo/ZuGorloProjectsViewController.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editions/gorlo/ZuGorloProjectObjectSectionProductTableViewCell.h"
#include "records/list/ZuFolderDocumentObjectsHeaderViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "settings/ZuVapraSettings.h"

namespace {

using Config = ZuFolderDocumentObjectsTableViewConfig;
using Item = ZuFolderDocumentObjectsTableViewConfigItem;
using Header = ZuFolderDocumentObjectsHeaderViewConfig;
using Line = ZuFolderDocumentObjectsHeaderViewConfigItem;
using LineType = ZuFolderDocumentObjectsHeaderViewConfigItemType;

// The project list queries with this rule directly; the object and section lists name it as their
// root rule. Products and images have query rules of their own.
constexpr const char* kTreeRuleCode = "AppObtainObjectTree";

// One line of a header, written as a literal in the methods below. The constructor's defaults let
// a plain line leave out the format, icon and date flag.
struct HeaderLine {
  HeaderLine(std::int64_t sequenceNumber, LineType type, std::vector<std::string> codes,
             std::optional<std::string> format = std::nullopt, std::optional<std::string> icon = std::nullopt,
             bool isDateValue = false)
      : sequenceNumber(sequenceNumber),
        type(type),
        codes(std::move(codes)),
        format(std::move(format)),
        icon(std::move(icon)),
        isDateValue(isDateValue) {}

  std::int64_t sequenceNumber;
  LineType type;
  std::vector<std::string> codes;
  std::optional<std::string> format;
  std::optional<std::string> icon;
  // Set for the inspection date lines, whose values are dates and not plain text.
  bool isDateValue;
};

// Turns the literals into config items and adds what the headers here share. The default image
// name is the same one the level's rows use as their placeholder, except for products.
std::shared_ptr<Header> header(const char* defaultImageName, std::initializer_list<HeaderLine> shown) {
  Header::ConfigItems lines;
  for (const auto& wanted : shown) {
    auto line = Line::configItem();
    line->sequenceNumber = wanted.sequenceNumber;
    line->type = wanted.type;
    // A line with a format passes all its codes, and the format text names those same codes where
    // their values belong. A line without one uses only its first code, so its list must not be
    // empty.
    if (wanted.format) {
      line->documentPropertyCodes = wanted.codes;
      line->documentPropertyValueFormat = wanted.format;
    } else {
      line->documentPropertyCode = wanted.codes.front();
    }
    line->iconImageName = wanted.icon;
    line->isDateValue = wanted.isDateValue;
    lines.push_back(std::move(line));
  }
  auto config = Header::configWithConfigItems(std::move(lines));
  config->defaultImageName = defaultImageName;
  config->showCreateDocumentButton = true;
  return config;
}

std::string emptyText() { return ZuVapraSettings::localizedString("GORLOEmptyTableViewText"); }

// A list segment of the tree: no search, the edition's empty text.
std::shared_ptr<Item> listItem(std::int64_t cellType, double height) {
  // The cell type selects the row class registered under that number in ZuGorloEdition. The height
  // has to suit that class: 92 is the 62 picture with 15 above and below.
  auto item = Item::configItem();
  item->tableViewCellType = cellType;
  item->tableViewCellHeight = height;
  item->hasSearch = false;
  item->emptyTableViewText = emptyText();
  return item;
}

// A segment showing the form of the level's parent record.
std::shared_ptr<Item> formItem(const char* name) {
  auto item = Item::configItem();
  item->configItemDisplayName = name;
  // This mode makes the segment show a document instead of a list, so it needs no cell type,
  // height or rule.
  item->displayMode = Item::kDisplayModeDocument;
  item->hasSearch = false;
  return item;
}

// The products of a section or the sub-products of a product, by the parent
// the query names; deleted by a swipe.
std::shared_ptr<Item> productsItem() {
  // Makes a new item on each call, because the callers give each one a config of its own.
  auto products = listItem(4, 105);
  products->configItemDisplayName = "Producten";
  products->ruleCode = "AppQueryProducts";
  products->createDocumentTypeCode = "Product";
  products->createDocumentPopupTitle = "Voeg product toe";
  products->isDeletingAllowed = true;
  return products;
}

}  // namespace

// The reset must come before the build. The counter stays at its maximum afterwards, so without it
// a second call would build only one product level.
std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuGorloProjectsViewController::makeConfig() {
  productsCurrentRecurrenceCount_ = 0;
  productsMaximumRecurrenceCount_ = kProductsMaximumRecurrenceCount;
  return getProjectsConfig();
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuGorloProjectsViewController::getProjectsConfig() {
  auto projects = listItem(1, 92);
  projects->ruleCode = kTreeRuleCode;
  projects->sortedByDocumentPropertyCode = "ProjectName";
  projects->sortDirection = 0;
  // The deeper levels are built here, before this method returns, so one call yields the complete
  // tree.
  projects->config = getProjectObjectsConfig();
  return Config::configWithTitleConfigItems("Projecten", {projects});
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuGorloProjectsViewController::getProjectObjectsConfig() {
  auto objects = listItem(2, 92);
  objects->rootRuleCode = kTreeRuleCode;
  objects->config = getProjectObjectSectionsConfig();
  auto config = Config::configWithTitleConfigItems("Objecten", {objects});
  // The header shows the project that was opened, while the list below it shows that project's
  // objects.
  config->headerViewConfig = getProjectHeaderViewConfig();
  return config;
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuGorloProjectsViewController::getProjectObjectSectionsConfig() {
  auto sections = listItem(3, 92);
  sections->rootRuleCode = kTreeRuleCode;
  // Sections can be created from this list, unlike projects and objects, whose items set no
  // document type to create.
  sections->createDocumentTypeCode = "Section";
  sections->config = getProductsConfig();
  auto config = Config::configWithTitleConfigItems("Secties", {sections});
  config->headerViewConfig = getProjectObjectHeaderViewConfig();
  return config;
}

std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuGorloProjectsViewController::getProductsConfig() {
  auto products = productsItem();
  products->config = getProductConfig();
  // The products come first and the section's own form second. One level down, getProductConfig
  // puts the form first.
  auto config = Config::configWithTitleConfigItems("Producten", {products, formItem("Sectie")});
  config->headerViewConfig = getProjectObjectSectionHeaderViewConfig();
  return config;
}

// Describes an opened product: its form, its pictures and its sub-products. It calls itself for
// the sub-products, so each product level is a separate configuration and the depth is bounded by
// the shared counter.
std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> ZuGorloProjectsViewController::getProductConfig() {
  auto product = formItem("Product");
  product->emptyTableViewText = emptyText();
  auto images = listItem(5, 92);
  images->configItemDisplayName = "Afbeeldingen";
  images->ruleCode = "AppQueryProductImages";
  images->createDocumentTypeCode = "ProductImage";
  images->createDocumentPopupTitle = "Voeg afbeelding toe";
  auto products = productsItem();
  // Down to the sixth product level, whose sub-products open their forms.
  if (productsCurrentRecurrenceCount_ < productsMaximumRecurrenceCount_) {
    // Counting before the call is what ends the recursion. With a maximum of 2 the nested calls
    // see 0, 1 and 2; the third fails the test and leaves its sub-products without a config, which
    // makes three product levels, one more than the maximum.
    ++productsCurrentRecurrenceCount_;
    products->config = getProductConfig();
  }
  auto config = Config::configWithTitleConfigItems("Producten", {product, images, products});
  config->headerViewConfig = getProjectObjectSectionProductHeaderViewConfig();
  return config;
}

// The only header here with an image line; the others rely on the default image or, for products,
// on the category icon.
std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> ZuGorloProjectsViewController::getProjectHeaderViewConfig() {
  return header(
      "app_project",
      {{1, LineType::Image, {"ProjectBuildingImage"}},
       {2, LineType::Title, {"ProjectName"}},
       {3, LineType::Description, {"ProjectDescription"}},
       {4, LineType::Detail,
        {"ProjectAddressStreet", "ProjectAddressHouseNumber", "ProjectAddressPostalCode", "ProjectAddressCity"},
        "ProjectAddressStreet ProjectAddressHouseNumber, ProjectAddressPostalCode ProjectAddressCity",
        "locatie"},
       {5, LineType::Detail, {"ProjectInspectionDateFrom", "ProjectInspectionDateTo"},
        "ProjectInspectionDateFrom - ProjectInspectionDateTo", "datum", true}});
}

// The object's codes differ from the project's only in their prefix, and the address and date
// formats are otherwise the same, so a change of layout belongs in both.
std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig>
ZuGorloProjectsViewController::getProjectObjectHeaderViewConfig() {
  return header("app_object",
                {{1, LineType::Title, {"ProjectObjectName"}},
                 {2, LineType::Detail,
                  {"ProjectObjectAddressStreet", "ProjectObjectAddressHouseNumber", "ProjectObjectAddressPostalCode",
                   "ProjectObjectAddressCity"},
                  "ProjectObjectAddressStreet ProjectObjectAddressHouseNumber, ProjectObjectAddressPostalCode "
                  "ProjectObjectAddressCity",
                  "locatie"},
                 {3, LineType::Detail, {"ProjectObjectInspectionDateFrom", "ProjectObjectInspectionDateTo"},
                  "ProjectObjectInspectionDateFrom - ProjectObjectInspectionDateTo", "datum", true}});
}

// The height and area have a single code each but still use a format, as that is what adds the
// unit.
std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig>
ZuGorloProjectsViewController::getProjectObjectSectionHeaderViewConfig() {
  return header("app_ruimte",
                {{1, LineType::Title, {"ProjectObjectSectionName"}},
                 {2, LineType::Detail, {"ProjectObjectSectionHeight"}, "ProjectObjectSectionHeight meter", "hoogte"},
                 {3, LineType::Detail, {"ProjectObjectSectionTotalSurfaceArea"},
                  "ProjectObjectSectionTotalSurfaceArea m\u00b2", "oppervlakte"}});
}

std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig>
ZuGorloProjectsViewController::getProjectObjectSectionProductHeaderViewConfig() {
  // The type line puts a space between type and group, where the product row puts the group in
  // brackets.
  auto config = header("app_product",
                       {{1, LineType::Title, {"ProductCode"}},
                        {2, LineType::Detail, {"ElementCategoryName"}, std::nullopt, "categorie"},
                        {3, LineType::Detail, {"ElementTypeName", "ElementTypeGroupName"},
                         "ElementTypeName ElementTypeGroupName", "element_type"},
                        {4, LineType::Detail, {"ElementMaterialName"}, std::nullopt, "materiaal"},
                        {5, LineType::Detail, {"ProductCount"}, std::nullopt, "clipboard-list"},
                        {6, LineType::Detail, {"ElementApplicationName"}, std::nullopt, "applicatie"}});
  // The header picture is chosen by the category identifier through the same table as the row's
  // icon. The default differs, though: "app_product" here, kDefaultCategoryImageName in the row.
  config->imagePropertyCode = "ElementCategoryId";
  config->imagePropertyValues = ZuGorloProjectObjectSectionProductTableViewCell::categoryImageNames();
  return config;
}
