// Elements: their id, image address and property look-ups.

#include "documents/ZuDocumentElement.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentProperty.h"
#include "platform/foundation/NSUserDefaults.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

std::shared_ptr<ZuDocumentProperty> property(std::string code, std::string value) {
  return std::make_shared<ZuDocumentProperty>(
      ZuDocumentProperty::Fields{.documentPropertyCode = std::move(code), .documentPropertyValue = std::move(value)});
}

std::shared_ptr<ZuDocumentElement> documentElementElement(std::int32_t type, ZuDocumentElement::Properties properties) {
  return std::make_shared<ZuDocumentElement>(type, 1, std::move(properties), std::nullopt,
                                             ZuDocumentElement::Expressions{});
}

class ZuDocumentElementTest : public ::testing::Test {
 protected:
  // The addresses below are built on this server name, so it has to be in the bundle before a test
  // asks for one.
  ZuDocumentElementTest() { bundle_.setObjectForInfoDictionaryKey("DefaultServer", "docs.example:8080"); }

  ZuTaskEnvironment env_;
  ZuTestHome home_;  // the user defaults' file
  ZuTestBundle bundle_;
};

TEST_F(ZuDocumentElementTest, TheFirstElementIdPropertyNamesTheElement) {
  EXPECT_EQ(documentElementElement(2, {property("Title", "x"), property("ElementId", "{E1}"), property("ElementId", "{E2}")})
                ->documentElementId(),
            "{E1}");
  // Property codes are compared by case, so elementid does not count and both elements make up an
  // id of their own: 36 characters, the length of a UUID text, and different for the two.
  auto a = documentElementElement(2, {property("elementid", "{E1}")});
  auto b = documentElementElement(2, {});
  EXPECT_EQ(a->documentElementId().size(), 36u);
  EXPECT_NE(a->documentElementId(), b->documentElementId());
}

// Sizes are doubled and rounded: 10.3 gives 20.6 and so 21, 0.25 gives 0.5 and here 0. Both
// parameters are left out unless width and height are both above zero. The braces of the id are
// dropped and the rest is escaped, so an & stays part of the id; without an ElementId property the
// address ends at the equals sign. Type 1 has no image and gives an empty text.
TEST_F(ZuDocumentElementTest, ImageAddresses) {
  const std::string base = "http://docs.example:8080/scripts/kawebconnector.dll/~services/Documents?DocumentElementImageId=";
  struct Case {
    const char* name;
    std::int32_t type;
    ZuDocumentElement::Properties properties;
    double width;
    double height;
    std::string url;
  } cases[] = {
      {"sized", 2, {property("ElementId", "{AB-12}")}, 100, 50, base + "AB-12&ImageWidth=200&ImageHeight=100"},
      {"rounded", 2, {property("ElementId", "{AB}")}, 10.3, 0.25, base + "AB&ImageWidth=21&ImageHeight=0"},
      {"no height", 2, {property("ElementId", "{AB}")}, 100, 0, base + "AB"},
      {"negative width", 2, {property("ElementId", "{AB}")}, -1, 50, base + "AB"},
      {"no id", 2, {property("Title", "x")}, 100, 50, base},
      {"id that would add a parameter", 2, {property("ElementId", "{A&ImageWidth=1}")}, 0, 0,
       base + "A%26ImageWidth%3D1"},
      {"no image", 1, {property("ElementId", "{AB}")}, 100, 50, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(documentElementElement(c.type, c.properties)->getImageUrlWithWidthHeight(c.width, c.height), c.url);
  }
  // The connection's scheme: never plain HTTP beside an HTTPS connection.
  NSUserDefaults::standardUserDefaults()->setBoolForKey(true, "ZuUseHTTPS");
  // substr(4) cuts the four letters of http, which leaves the rest of the address to follow https.
  EXPECT_EQ(documentElementElement(2, {property("ElementId", "{AB}")})->getImageUrlWithWidthHeight(0, 0),
            "https" + base.substr(4) + "AB");
}

TEST_F(ZuDocumentElementTest, PropertyLookUps) {
  auto input = documentElementElement(10, {property("Age", "<Class/>"), property("Other", "o"), property("Other", "p")});
  // An input of type 10 takes its type code from its first property, whatever value that holds.
  // Type 1, or an input without properties, gives an empty text, and so does looking up a code
  // that is missing.
  EXPECT_EQ(input->getPropertyTypeCode(), "Age");
  EXPECT_EQ(input->getDocumentPropertyValueWithDocumentPropertyCode("Other"), "o");
  EXPECT_EQ(input->getDocumentPropertyValueWithDocumentPropertyCode("Missing"), "");
  EXPECT_EQ(documentElementElement(10, {})->getPropertyTypeCode(), "");
  EXPECT_EQ(documentElementElement(1, {property("Age", "")})->getPropertyTypeCode(), "");
}

}  // namespace
