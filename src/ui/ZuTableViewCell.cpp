/*
 * Saves a table cell's kind and survey data to a keyed archive and restores them into a new cell.
 * Writing and reading meet only through the key strings, so a key has to be changed in both
 * methods at once, and archives written earlier keep the old one.
 */
#include "ui/ZuTableViewCell.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The name matches what className() returns; registration happens during static initialisation.
const NSKeyedUnarchiver::Registration kZuTableViewCell("ZuTableViewCell", &ZuTableViewCell::initWithCoder);

}  // namespace

void ZuTableViewCell::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeInt32ForKey(cellType_, "CellType");
  // An absent code writes no key at all, which keeps it distinct from an empty string.
  if (propertyTypeCode_) coder.encodeObjectForKey(*propertyTypeCode_, "PropertyTypeCode");
  if (surveyQuestionTypeCode_) coder.encodeObjectForKey(*surveyQuestionTypeCode_, "SurveyQuestionTypeCode");
  coder.encodeInt32ForKey(surveyValueType_, "SurveyValueType");
  coder.encodeInt32ForKey(surveyRequirementType_, "SurveyRequirementType");
}

std::shared_ptr<ZuTableViewCell> ZuTableViewCell::initWithCoder(NSKeyedUnarchiver& coder) {
  auto cell = std::make_shared<ZuTableViewCell>();
  cell->cellType_ = coder.decodeInt32ForKey("CellType");
  cell->propertyTypeCode_ = coder.decodeObjectOfClassForKey<std::string>("PropertyTypeCode");
  cell->surveyQuestionTypeCode_ = coder.decodeObjectOfClassForKey<std::string>("SurveyQuestionTypeCode");
  cell->surveyValueType_ = coder.decodeInt32ForKey("SurveyValueType");
  cell->surveyRequirementType_ = coder.decodeInt32ForKey("SurveyRequirementType");
  return cell;
}
