#pragma once
// ZuTableViewCell: a row of a settings-style table (ZuTableView), which
// carries the kind of cell it was built as and, in survey tables, the
// question it belongs to.
//
//   auto cell = std::make_shared<ZuTableViewCell>(UITableViewCellStyle::Default, "CellWithSwitch");
//   cell->setCellType(ZuTableViewCell::kCellWithSwitch);
//   cell->setSurveyRequirementType(1);   // the question must be answered
//
// Archives its cell kind and survey fields, not its views.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"
#include "platform/uikit/UITableViewCell.h"

class NSKeyedUnarchiver;

class ZuTableViewCell : public UITableViewCell, public NSCoding {
 public:
  // The cell kinds.
  static constexpr std::int32_t kCellWithTextField = 0;
  static constexpr std::int32_t kCellWithLabelAndTextField = 1;
  static constexpr std::int32_t kCellWithDisclosureIndicator = 2;
  static constexpr std::int32_t kCellWithDisclosureIndicatorAndDetail = 3;
  static constexpr std::int32_t kCellWithSwitch = 4;
  static constexpr std::int32_t kCellWithCheckmark = 5;
  static constexpr std::int32_t kCellWithSlider = 7;
  static constexpr std::int32_t kCellWithLabel = 8;
  static constexpr std::int32_t kCellWithDetail = 9;

  using UITableViewCell::UITableViewCell;

  std::int32_t cellType() const { return cellType_; }
  void setCellType(std::int32_t cellType) { cellType_ = cellType; }
  const std::optional<std::string>& propertyTypeCode() const { return propertyTypeCode_; }
  void setPropertyTypeCode(std::optional<std::string> code) { propertyTypeCode_ = std::move(code); }
  const std::optional<std::string>& surveyQuestionTypeCode() const { return surveyQuestionTypeCode_; }
  void setSurveyQuestionTypeCode(std::optional<std::string> code) { surveyQuestionTypeCode_ = std::move(code); }
  std::int32_t surveyValueType() const { return surveyValueType_; }
  void setSurveyValueType(std::int32_t valueType) { surveyValueType_ = valueType; }
  // Non-zero: the question must be answered.
  std::int32_t surveyRequirementType() const { return surveyRequirementType_; }
  void setSurveyRequirementType(std::int32_t requirementType) { surveyRequirementType_ = requirementType; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuTableViewCell"; }
  // A plain cell with the archived fields.
  static std::shared_ptr<ZuTableViewCell> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::int32_t cellType_ = 0;
  std::optional<std::string> propertyTypeCode_;
  std::optional<std::string> surveyQuestionTypeCode_;
  std::int32_t surveyValueType_ = 0;
  std::int32_t surveyRequirementType_ = 0;
};
