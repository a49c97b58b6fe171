/*
 * Checks what a display format makes of a record that lacks some of the values the format names:
 * no separator may be left hanging where such a value would have begun or ended the line. The
 * cases share one format and one code list and differ only in the record, and the whole resulting
 * string is compared.
 */
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"

#include <gtest/gtest.h>

#include "records/ZuFolderDocumentObject.h"

namespace {

// A code left out of the pairs is absent from the record altogether, rather than present with an
// empty value.
std::shared_ptr<ZuFolderDocumentObject> address(std::vector<std::pair<std::string, std::string>> values) {
  ZuFolderDocumentObject::Values properties;
  for (auto& [code, value] : values) {
    properties.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  }
  return std::make_shared<ZuFolderDocumentObject>("{D}", "{R}", std::chrono::system_clock::time_point{}, properties);
}

// An empty value leaves no space or comma at either end of the line.
TEST(ZuFolderDocumentObjectDisplayFormatTest, EmptyValuesLeaveNoSeparatorAtTheEnds) {
  const std::vector<std::string> codes{"Street", "HouseNumber", "PostalCode", "City"};
  const std::string format = "Street HouseNumber, PostalCode City";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> values;
    const char* shown;
  };
  const Case cases[] = {
      {"every value", {{"Street", "Markt"}, {"HouseNumber", "87"}, {"PostalCode", "2611 GS"}, {"City", "Delft"}},
       "Markt 87, 2611 GS Delft"},
      {"the city alone", {{"City", "Delft"}}, "Delft"},
      {"no city", {{"Street", "Markt"}, {"HouseNumber", "87"}, {"PostalCode", "2611 GS"}}, "Markt 87, 2611 GS"},
      {"the street alone", {{"Street", "Markt"}}, "Markt"},
      {"a value that is a space", {{"City", " "}}, ""},
      {"none", {}, ""},
  };
  for (const auto& c : cases) {
    // Puts the case's name into a failure message, since the cases share one assertion.
    SCOPED_TRACE(c.name);
    auto record = address(c.values);
    EXPECT_EQ(ZuFolderDocumentObjectDisplayFormat::stringWithFormatCodesRecordConvert(format, codes, record.get(),
                                                                                      nullptr),
              c.shown);
  }
  // The codes are listed in another order than the format uses, and the missing one comes first in
  // the format, so here a leading space must go.
  auto depot = address({{"RelationAddressCity", "Delft"}});
  EXPECT_EQ(ZuFolderDocumentObjectDisplayFormat::stringWithFormatCodesRecordConvert(
                "RelationAddressPostalCode RelationAddressCity", {"RelationAddressCity", "RelationAddressPostalCode"},
                depot.get(), nullptr),
            "Delft");
}

}  // namespace
