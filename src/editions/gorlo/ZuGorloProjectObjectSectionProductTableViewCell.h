#pragma once
// ZuGorloProjectObjectSectionProductTableViewCell: a product (building
// element) of a Gorlo section or product (cell type 4): its code, category,
// "type (group)", material, count and application, with the icon of its
// product group; the count, application and material views hide when their
// value is empty.
//
//   row->setFolderDocumentObject(product);
//   ZuGorloProjectObjectSectionProductTableViewCell::getCategoryImageName(id);   // "productgroep-glas"
//
// Main loop only.

#include <map>
#include <optional>
#include <string>

#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;

class ZuGorloProjectObjectSectionProductTableViewCell : public ZuRecordTableViewCell {
 public:
  // The icon of a product without a known group.
  static constexpr const char* kDefaultCategoryImageName = "productgroep-dakbedekking";

  ZuGorloProjectObjectSectionProductTableViewCell();

  // The icon of the product group of that identifier; none when it is no key.
  static std::optional<std::string> getCategoryImageName(const std::string& categoryId);
  // Every product group identifier to its icon.
  static std::map<std::string, std::string> categoryImageNames();

  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  void layoutSubviews() override;

  const std::shared_ptr<UIImageView>& productCategoryImageView() const { return productCategoryImageView_; }
  const std::shared_ptr<UILabel>& productCodeLabel() const { return productCodeLabel_; }
  const std::shared_ptr<UILabel>& elementCategoryLabel() const { return elementCategoryLabel_; }
  const std::shared_ptr<UILabel>& elementTypeLabel() const { return elementTypeLabel_; }
  const std::shared_ptr<UILabel>& elementMaterialLabel() const { return elementMaterialLabel_; }
  const std::shared_ptr<UILabel>& productCountLabel() const { return productCountLabel_; }
  const std::shared_ptr<UILabel>& elementApplicationLabel() const { return elementApplicationLabel_; }
  const std::shared_ptr<UIView>& productCountView() const { return productCountView_; }
  const std::shared_ptr<UIView>& elementApplicationView() const { return elementApplicationView_; }
  const std::shared_ptr<UIView>& elementMaterialView() const { return elementMaterialView_; }

 private:
  std::shared_ptr<UIImageView> productCategoryImageView_;
  std::shared_ptr<UILabel> productCodeLabel_;
  std::shared_ptr<UILabel> elementCategoryLabel_;
  std::shared_ptr<UILabel> elementTypeLabel_;
  std::shared_ptr<UILabel> elementMaterialLabel_;
  std::shared_ptr<UILabel> productCountLabel_;
  std::shared_ptr<UILabel> elementApplicationLabel_;
  std::shared_ptr<UIView> productCountView_;
  std::shared_ptr<UIView> elementApplicationView_;
  std::shared_ptr<UIView> elementMaterialView_;
};
