#pragma once
// ZuOrganisationCategory: the category an organisation belongs to, as the
// server lists it; the organisation store keeps one archive per category,
// named by its code.
//
//   auto category = std::make_shared<ZuOrganisationCategory>("General", "General");
//   categories.archiveObjectToFile(category, category->categoryCode());

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuOrganisationCategory : public NSCoding {
 public:
  ZuOrganisationCategory(std::string categoryCode, std::string categoryName);

  const std::string& categoryCode() const { return categoryCode_; }
  const std::string& categoryName() const { return categoryName_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuOrganisationCategory"; }
  // A missing or mistyped key reads as "".
  static std::shared_ptr<ZuOrganisationCategory> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string categoryCode_;
  std::string categoryName_;
};
