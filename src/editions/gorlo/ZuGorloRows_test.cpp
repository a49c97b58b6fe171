// The Gorlo project tree's rows: addresses, dates, product groups, sizes,
// and the pictures they ask the Documents service for.

#include <gtest/gtest.h>

#include "editions/gorlo/ZuGorloProjectObjectSectionProductImageTableViewCell.h"
#include "editions/gorlo/ZuGorloProjectObjectSectionProductTableViewCell.h"
#include "editions/gorlo/ZuGorloProjectObjectSectionTableViewCell.h"
#include "editions/gorlo/ZuGorloProjectObjectTableViewCell.h"
#include "editions/gorlo/ZuGorloProjectTableViewCell.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/testing/ZuTestRecord.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestLocale.h"

namespace {

using Pairs = ZuTestRecord::Pairs;

// The id matters only to tests that look at the address, where it becomes FolderDocumentObjectId.
std::shared_ptr<ZuFolderDocumentObject> record(const Pairs& pairs, const std::string& id = "{R1}") {
  return ZuTestRecord::recordWithValues(pairs, id);
}
using ProductRow = ZuGorloProjectObjectSectionProductTableViewCell;
using ImageRow = ZuGorloProjectObjectSectionProductImageTableViewCell;


// Rows are given records directly, without a list or a server. The fake client keeps each request,
// and the tests judge a row by its labels, its views and the addresses it asked for.
class ZuGorloRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These two values come back in the expected addresses, as the host and as ApplicationCode.
    bundle_.setObjectForInfoDictionaryKey("DefaultServer", "demo.example");
    bundle_.setObjectForInfoDictionaryKey("ApplicationCode", "Gorlo");
  }

  // The addresses asked for since the last call.
  std::vector<std::string> asked() {
    // Requests may still be waiting as tasks, so the loop runs dry before they are counted.
    env_.runUntilIdle();
    std::vector<std::string> urls;
    for (std::size_t i = seen_; i < http_.requests().size(); ++i) urls.push_back(http_.requests()[i].URL());
    // Moves the mark past everything returned, so the next call reports only newer requests. A
    // test that skips a call finds the older requests mixed into its next answer.
    seen_ = http_.requests().size();
    return urls;
  }

  // Declared first, so it is made before the other members and destroyed after them.
  ZuTaskEnvironment env_;
  ZuTestBundle bundle_;
  // The British locale gives the day-first dates the tests expect, such as 05/01/2026 for January
  // 5.
  ZuTestLocale locale_{"Europe/London", "en_GB"};
  ZuFakeHttpClient http_;
  // How many of the client's requests asked() has already handed out.
  std::size_t seen_ = 0;
};

TEST_F(ZuGorloRowsTest, AProjectAsksForItsPictureOnlyWhenItSaysSoWithEveryValueEncoded) {
  auto row = std::make_shared<ZuGorloProjectTableViewCell>();
  struct Case {
    const char* flag;
    bool loads;
  };
  // The flag is read loosely: case and a leading space don't count, and 1 means yes. The three
  // that load carry the same id and name, so the row also has to ask again for a record equal to
  // the one before.
  for (const auto& c : {Case{"False", false}, Case{"", false}, Case{"0", false}, Case{"true", true}, Case{"1", true},
                        Case{" YES", true}}) {
    SCOPED_TRACE(c.flag);
    row->setFolderDocumentObject(record({{"ProjectName", "Tower"}, {"ProjectHasBuildingImage", c.flag}}));
    EXPECT_EQ(asked().size(), c.loads ? 1u : 0u);
  }
  // A name that would end the address or add a parameter stays one value.
  row->setFolderDocumentObject(
      record({{"ProjectName", "A&B=C #1"}, {"ProjectHasBuildingImage", "true"}}, "{9&Name=x}"));
  const auto urls = asked();
  ASSERT_EQ(urls.size(), 1u);
  // Within the values, & becomes %26, = becomes %3D, # becomes %23 and a space %20. The id
  // therefore keeps its "&Name=x" inside FolderDocumentObjectId, and the only Name parameter is
  // the project's. DeviceCode stays in the address with an empty value.
  EXPECT_EQ(urls[0],
            "http://demo.example/scripts/kawebconnector.dll/~services/Documents?FolderDocumentObjectId=%7B9%26Name%3Dx%7D"
            "&ApplicationCode=Gorlo&DeviceCode=&DocumentPropertyCode=ProjectBuildingImage&Name=A%26B%3DC%20%231");
}

TEST_F(ZuGorloRowsTest, AProjectAndAnObjectShowTheAddressAndDatesTheyHave) {
  struct Case {
    const char* name;
    Pairs values;
    const char* location;  // nullptr: the location view hides
    const char* dates;     // nullptr: the date view hides
  };
  // The separators belong to the part that follows them: ", " comes with the postal code and a
  // space with the city, so a lone city reads " Delft". Dates are read as year/month/day, with or
  // without a time. One that can't be read counts as absent, which leaves the other date alone and
  // without a dash.
  const Case cases[] = {
      {"nothing", {}, nullptr, nullptr},
      {"a whole address",
       {{"AddressStreet", "Market"}, {"AddressHouseNumber", "1"}, {"AddressPostalCode", "1011 AB"},
        {"AddressCity", "Amsterdam"}},
       "Market 1, 1011 AB Amsterdam", nullptr},
      {"only a postal code", {{"AddressPostalCode", "1011 AB"}}, ", 1011 AB", nullptr},
      {"only a city", {{"AddressCity", "Delft"}}, " Delft", nullptr},
      {"both dates", {{"InspectionDateFrom", "2026/01/05"}, {"InspectionDateTo", "2026/02/01 10:00:00:000"}}, nullptr,
       "05/01/2026 - 01/02/2026"},
      {"only the end", {{"InspectionDateTo", "2026/02/01"}}, nullptr, "01/02/2026"},
      {"only the start", {{"InspectionDateFrom", "2026/01/05"}}, nullptr, "05/01/2026"},
      {"an unreadable start", {{"InspectionDateFrom", "05-01-2026"}, {"InspectionDateTo", "2026/02/01"}}, nullptr,
       "01/02/2026"},
      {"no readable date", {{"InspectionDateFrom", "soon"}}, nullptr, nullptr},
  };
  // Both rows are kept through all the cases, so each record must also clear what the last one
  // showed: "both dates" has to hide the location that "only a city" brought up.
  auto project = std::make_shared<ZuGorloProjectTableViewCell>();
  auto object = std::make_shared<ZuGorloProjectObjectTableViewCell>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pairs projectValues{{"ProjectName", "Tower"}};
    Pairs objectValues{{"ProjectObjectName", "Wing"}};
    // The two records differ only in the prefix of their codes: AddressCity becomes
    // ProjectAddressCity for one and ProjectObjectAddressCity for the other. One table thus holds
    // both rows to the same rules.
    for (const auto& [code, value] : c.values) {
      projectValues.emplace_back("Project" + code, value);
      objectValues.emplace_back("ProjectObject" + code, value);
    }
    project->setFolderDocumentObject(record(projectValues));
    object->setFolderDocumentObject(record(objectValues));
    EXPECT_EQ(project->projectNameLabel()->text(), "Tower");
    EXPECT_EQ(object->projectObjectNameLabel()->text(), "Wing");
    EXPECT_EQ(project->projectLocationView()->isHidden(), c.location == nullptr);
    EXPECT_EQ(object->projectObjectLocationView()->isHidden(), c.location == nullptr);
    // The text is compared only while its view shows; what a hidden label holds is left open.
    if (c.location) {
      EXPECT_EQ(project->projectLocationLabel()->text(), c.location);
      EXPECT_EQ(object->projectObjectLocationLabel()->text(), c.location);
    }
    EXPECT_EQ(project->projectDateView()->isHidden(), c.dates == nullptr);
    EXPECT_EQ(object->projectObjectDateView()->isHidden(), c.dates == nullptr);
    if (c.dates) {
      EXPECT_EQ(project->projectDateLabel()->text(), c.dates);
      EXPECT_EQ(object->projectObjectDateLabel()->text(), c.dates);
    }
  }
}

TEST_F(ZuGorloRowsTest, ASectionShowsItsHeightAndAreaAsStored) {
  auto row = std::make_shared<ZuGorloProjectObjectSectionTableViewCell>();
  row->setFolderDocumentObject(record({{"ProjectObjectSectionName", "Hall"},
                                       {"ProjectObjectSectionHeight", "2.6"},
                                       {"ProjectObjectSectionTotalSurfaceArea", "14"}}));
  EXPECT_EQ(row->projectObjectSectionNameLabel()->text(), "Hall");
  // The stored text is taken over as it is, with no rounding or conversion, and the unit is put
  // behind it.
  EXPECT_EQ(row->projectObjectSectionHeightLabel()->text(), "2.6 meter");
  EXPECT_EQ(row->projectObjectSectionTotalSurfaceAreaLabel()->text(), "14 m\u00b2");
  // The same row gets an empty record: the old 2.6 must go, while the unit stays.
  row->setFolderDocumentObject(record({}));
  EXPECT_EQ(row->projectObjectSectionHeightLabel()->text(), " meter");
}

TEST_F(ZuGorloRowsTest, AProductShowsItsTypeWithItsGroupAndTheIconOfItsProductGroup) {
  struct Case {
    const char* name;
    Pairs values;
    const char* type;
    const char* icon;
  };
  // The group is set in brackets after the type, and without a group the brackets go too. Ids are
  // compared as written: the stairs id in lower case finds its icon, but in capitals it gets the
  // same icon as an id of no group. Two ids lead to the frames icon.
  const Case cases[] = {
      {"a type and a group", {{"ElementTypeName", "A"}, {"ElementTypeGroupName", "B"}}, "A (B)",
       ProductRow::kDefaultCategoryImageName},
      {"a type alone", {{"ElementTypeName", "A"}}, "A", ProductRow::kDefaultCategoryImageName},
      {"stairs", {{"ElementCategoryId", "{e1296407-7c72-4cc1-932c-149f2b3a5388}"}}, "",
       "productgroep-trappen_en_hellingen"},
      {"frames, one id", {{"ElementCategoryId", "{2ee17c1d-8f50-4778-95eb-d167c0b09564}"}}, "", "productgroep-kozijnen"},
      {"frames, the other", {{"ElementCategoryId", "{d00f90e8-b7dc-42c2-b4a5-36b152723b09}"}}, "",
       "productgroep-kozijnen"},
      {"an id of no group", {{"ElementCategoryId", "{00000000-0000-0000-0000-000000000000}"}}, "",
       "productgroep-dakbedekking"},
      {"an id in capitals", {{"ElementCategoryId", "{E1296407-7C72-4CC1-932C-149F2B3A5388}"}}, "",
       "productgroep-dakbedekking"},
  };
  auto row = std::make_shared<ProductRow>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    row->setFolderDocumentObject(record(c.values));
    EXPECT_EQ(row->elementTypeLabel()->text(), c.type);
    EXPECT_EQ(row->productCategoryImageView()->imageName(), c.icon);
  }
  // Pins the size of the table, so a group added or dropped has to change this number too.
  EXPECT_EQ(ProductRow::categoryImageNames().size(), 37u);
  // The lookup gives no name for an empty id, so the default icon seen above for records without a
  // category is not its answer.
  EXPECT_FALSE(ProductRow::getCategoryImageName(""));

  // Count, material and application each have a view that shows only with a value. The second
  // record turns all three round on the same row, which proves that views are hidden again as well
  // as shown.
  row->setFolderDocumentObject(record({{"ProductCode", "P-1"}, {"ProductCount", "4"}, {"ElementMaterialName", "Oak"}}));
  EXPECT_EQ(row->productCodeLabel()->text(), "P-1");
  EXPECT_FALSE(row->productCountView()->isHidden());
  EXPECT_FALSE(row->elementMaterialView()->isHidden());
  EXPECT_TRUE(row->elementApplicationView()->isHidden());
  row->setFolderDocumentObject(record({{"ElementApplicationName", "Roof"}}));
  EXPECT_TRUE(row->productCountView()->isHidden());
  EXPECT_TRUE(row->elementMaterialView()->isHidden());
  EXPECT_FALSE(row->elementApplicationView()->isHidden());
}

TEST_F(ZuGorloRowsTest, PictureSizesReadInKilobytesBelowAMegabyteAndInMegabytesFromOne) {
  struct Case {
    std::int64_t bytes;
    const char* text;
  };
  // The unit is chosen by the bytes, before rounding: 1048575 / 1024 is 1023.999, which rounds to
  // 1024 KB, and one byte more reads 1.00 MB. Kilobytes have no decimals and megabytes two:
  // 2621440 / 1048576 gives 2.50. A negative size stays in kilobytes.
  for (const auto& c : {Case{0, "0 KB"}, Case{524288, "512 KB"}, Case{1048575, "1024 KB"}, Case{1048576, "1.00 MB"},
                        Case{2621440, "2.50 MB"}, Case{-2048, "-2 KB"}}) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ImageRow::getFormattedFileSize(c.bytes), c.text);
  }
  auto row = std::make_shared<ImageRow>();
  row->setFolderDocumentObject(record({{"ProductImageName", "Front"}, {"ProductImageVersion", "2"}}));
  EXPECT_EQ(row->productImageSizeLabel()->text(), "0 KB") << "no size reads as 0";
  EXPECT_EQ(row->productImageNameLabel()->text(), "Front");
  EXPECT_EQ(row->productImageVersionLabel()->text(), "2");
}

TEST_F(ZuGorloRowsTest, APictureReferenceAsksForItsBinaryIdAndAReferenceWithoutOneAsksNothing) {
  auto row = std::make_shared<ImageRow>();
  row->setFolderDocumentObject(
      record({{"ProductImageName", "Front door"}, {"ProductImageData", "binaryid:4711,binarysize:1024"}}));
  auto urls = asked();
  ASSERT_EQ(urls.size(), 1u);
  // The number after binaryid: takes the place of the record's own id, {R1}, in the address; the
  // size is not sent.
  EXPECT_EQ(urls[0],
            "http://demo.example/scripts/kawebconnector.dll/~services/Documents?FolderDocumentObjectId=4711"
            "&ApplicationCode=Gorlo&DeviceCode=&DocumentPropertyCode=ProductImageData&Name=Front%20door");
  // The word alone is not enough. In turn these have no colon after it, nothing at all after it,
  // and a colon with an empty value.
  for (const char* data : {"the binaryid is missing", "binarysize:1024,binaryid", "binaryid:,binarysize:3"}) {
    SCOPED_TRACE(data);
    row->setFolderDocumentObject(record({{"ProductImageData", data}}));
    EXPECT_TRUE(asked().empty());
    // The row asked for a picture before these records, so the placeholder has to be put back and
    // not merely be there from the start.
    EXPECT_EQ(row->productImageView()->imageName(), ImageRow::kPlaceholderImageName);
  }
}

}  // namespace
