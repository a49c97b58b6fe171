/*
 * Shows one building product with the icon of its product group. setFolderDocumentObject writes
 * the texts, looks the icon up by category identifier in a fixed table and hides the views of
 * empty details, then asks for a layout. layoutSubviews places what is left in four lines beside
 * the icon. The same table also goes out as a map through categoryImageNames, which the product
 * header in ZuGorloProjectsViewController uses, so a new group added to it reaches both the rows
 * and the header.
 */
#include "editions/gorlo/ZuGorloProjectObjectSectionProductTableViewCell.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

namespace {

// Product group identifier to the icon of the group; two pairs share one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 37> kCategoryImageNames{{
    {"{19c4a01b-cab1-4f8d-9a9e-984f2ec6077d}", "productgroep-ballustrades_en_leuningen"},
    {"{9b03d1b5-74ff-41d1-8f2b-d8a21e47bda3}", "productgroep-dak"},
    {"{29bb8759-1b6a-4727-8c87-b786f9254696}", "productgroep-dakbedekking"},
    {"{e57c62a9-9ee3-4e6d-bf71-cb65bb646adb}", "productgroep-deuren"},
    {"{df09dbc2-1bf2-42df-85e2-f472335985ca}", "productgroep-deuren_ramen_en_overige_elementen"},
    {"{0919b44e-e400-48e1-9573-d1b5964aea00}", "productgroep-fundering"},
    {"{3a6862b4-1459-4933-8645-76e0b7e91a4d}", "productgroep-gipshoudende_mat"},
    {"{7cbd39c4-6f3d-4ae7-9524-95ea37b48cc7}", "productgroep-glas"},
    {"{682f34fe-2136-4381-affd-e963e0a4b825}", "productgroep-grond"},
    {"{dab13776-341f-4ae9-8cb2-f89329bcaa1a}", "productgroep-hoofddraagconstructies"},
    {"{240dfe85-6ab9-463f-9f61-190ac18b096b}", "productgroep-horeca_app"},
    {"{ec11d392-b557-4d62-ad01-6e59dad31e3f}", "productgroep-hout"},
    {"{5e7d6f9f-da64-4bd7-9284-e004b702698c}", "productgroep-inrichting"},
    {"{d6868260-87fa-4382-950b-02f839c1ca9d}", "productgroep-inventaris"},
    {"{26655851-1b24-46b9-87b2-5a42b0ac1d7e}", "productgroep-isolatie"},
    {"{94415959-b187-4f62-90b7-d5972c388523}", "productgroep-keramische_mat"},
    {"{cdb1dd65-9e61-4b88-9e6e-80d957da2bdc}", "productgroep-keuken"},
    {"{d00f90e8-b7dc-42c2-b4a5-36b152723b09}", "productgroep-kozijnen"},
    {"{2ee17c1d-8f50-4778-95eb-d167c0b09564}", "productgroep-kozijnen"},
    {"{50fd505d-f0cd-4f33-a6dc-2edb7c58d0d4}", "productgroep-kunststof"},
    {"{6bc8da77-6d64-4dfc-a9ea-9bb9d1666c9a}", "productgroep-leidingen"},
    {"{2afc7963-2a9e-42d9-b7c8-5227c75d090b}", "productgroep-metalen"},
    {"{3030f9b2-7169-42ce-b201-6bb011bf5b58}", "productgroep-multimedia"},
    {"{667680e5-fd97-4176-b526-bf57beebc67f}", "productgroep-overig"},
    {"{29d88913-259e-4993-a199-4977f9782130}", "productgroep-plafondafwerking"},
    {"{48ae75e5-acf2-4c30-81f3-8824ad2b0a24}", "productgroep-sanitair"},
    {"{123ac231-3e86-4ef1-9021-db5987aef75b}", "productgroep-steenachtige_materialen"},
    {"{395e2d9d-c683-4504-9026-b23c2b24cf13}", "productgroep-technische-voorzieningen"},
    {"{e2df1d44-1000-45f8-b714-39329bb1b3eb}", "productgroep-terrein"},
    {"{9b1d8553-c282-48b8-9eb7-20277ae31489}", "productgroep-transport"},
    {"{e1296407-7c72-4cc1-932c-149f2b3a5388}", "productgroep-trappen_en_hellingen"},
    {"{0534d3a1-dd99-476a-88e0-51e9490e7de5}", "productgroep-verkeersvoorzieningen"},
    {"{c2c4118c-0151-4058-8856-fdf277a175ab}", "productgroep-verlichting"},
    {"{09f411fc-14a8-4910-a20b-8c1630aebcd0}", "productgroep-vloer"},
    {"{9e8bf3bf-9bce-42f2-9f28-2676f8216a8b}", "productgroep-vloeren"},
    {"{9b4ea514-50c9-47e5-affe-fce18fa838bb}", "productgroep-wanden"},
    {"{253f73e6-d898-428f-b5b4-ee9eb70b0591}", "productgroep-overig"}
}};

// A view holding one label, hidden with it.
std::shared_ptr<UIView> holding(const std::shared_ptr<UILabel>& label) {
  auto view = std::make_shared<UIView>();
  // The label leaves the parent addLabel gave it, so that hiding the new view hides the label as
  // well.
  label->removeFromSuperview();
  view->addSubview(label);
  return view;
}

}  // namespace

ZuGorloProjectObjectSectionProductTableViewCell::ZuGorloProjectObjectSectionProductTableViewCell()
    : productCategoryImageView_(std::make_shared<UIImageView>()),
      productCodeLabel_(addLabel(17, KemColor::blackTextColor(), true)),
      elementCategoryLabel_(addLabel(14, KemColor::grayTextColor())),
      elementTypeLabel_(addLabel(14, KemColor::grayTextColor())),
      elementMaterialLabel_(addLabel(14, KemColor::grayTextColor())),
      productCountLabel_(addLabel(14, KemColor::grayTextColor())),
      elementApplicationLabel_(addLabel(14, KemColor::grayTextColor())) {
  // Fit keeps the whole icon in sight, where the picture rows fill their frame and clip the rest.
  productCategoryImageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  contentView()->addSubview(productCategoryImageView_);
  // Only the count, application and material get a view of their own, as these are the details
  // that setFolderDocumentObject can hide. The code, category and type labels are laid out
  // directly.
  productCountView_ = holding(productCountLabel_);
  elementApplicationView_ = holding(elementApplicationLabel_);
  elementMaterialView_ = holding(elementMaterialLabel_);
  for (const auto& view : {elementMaterialView_, productCountView_, elementApplicationView_}) {
    contentView()->addSubview(view);
  }
}

// Compares the identifier as text, so it must have the braces and lower-case letters of the
// table's keys. The same identifier without braces gives nullopt, and the caller chooses the
// fallback.
std::optional<std::string> ZuGorloProjectObjectSectionProductTableViewCell::getCategoryImageName(
    const std::string& categoryId) {
  // The array's declared size must equal its number of rows. With a larger size the spare pairs
  // would be empty strings, and a record with an empty category identifier would match one and get
  // an empty image name instead of the default icon.
  for (const auto& [id, image] : kCategoryImageNames) {
    if (id == categoryId) return std::string(image);
  }
  return std::nullopt;
}

// Builds a new map on each call, so the caller may keep or change it. Should a key ever be listed
// twice, emplace keeps the first, the same one that getCategoryImageName finds.
std::map<std::string, std::string> ZuGorloProjectObjectSectionProductTableViewCell::categoryImageNames() {
  std::map<std::string, std::string> names;
  for (const auto& [id, image] : kCategoryImageNames) names.emplace(id, image);
  return names;
}

void ZuGorloProjectObjectSectionProductTableViewCell::setFolderDocumentObject(
    const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  productCodeLabel_->setText(values["ProductCode"]);
  elementCategoryLabel_->setText(values["ElementCategoryName"]);
  const std::string group = values["ElementTypeGroupName"];
  // Type "Raam" in group "Hout" reads "Raam (Hout)"; without a group it is just "Raam", with no
  // empty brackets.
  elementTypeLabel_->setText(group.empty() ? values["ElementTypeName"] : values["ElementTypeName"] + " (" + group + ")");
  elementMaterialLabel_->setText(values["ElementMaterialName"]);
  productCountLabel_->setText(values["ProductCount"]);
  elementApplicationLabel_->setText(values["ElementApplicationName"]);
  // An identifier that is not in the table, an empty one included, gets the default icon, so a
  // reused row never keeps the icon of its former record.
  productCategoryImageView_->setImageNamed(
      getCategoryImageName(values["ElementCategoryId"]).value_or(kDefaultCategoryImageName));
  // Each view is set both ways on every fill, because a row that hid a detail for one record may
  // have to show it for the next.
  productCountView_->setHidden(values["ProductCount"].empty());
  elementApplicationView_->setHidden(values["ElementApplicationName"].empty());
  elementMaterialView_->setHidden(values["ElementMaterialName"].empty());
  // The placing of the lines depends on which views are hidden, so it has to be done again after
  // the changes above.
  setNeedsLayout();
}

void ZuGorloProjectObjectSectionProductTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  productCategoryImageView_->setFrame({15, 15, 48, 48});
  // The icon ends at 15 + 48 = 63, and 12 of space brings the texts to 75.
  const CGFloat left = 75;
  lineUpShownViews({productCodeLabel_}, left, 10, 22);
  // Two details a line, so that six fit the row.
  lineUpShownViews({elementCategoryLabel_, elementTypeLabel_}, left, 36, 18);
  lineUpShownViews({elementMaterialView_, productCountView_}, left, 58, 18);
  // The last line runs from 80 to 98, which fits the height of 105 that productsItem gives these
  // rows. A further line needs a larger height there.
  lineUpShownViews({elementApplicationView_}, left, 80, 18);
}
