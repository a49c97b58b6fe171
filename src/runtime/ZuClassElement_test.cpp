#include "runtime/ZuClassElement.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuMessage.h"
#include "testing/ZuTestHome.h"

namespace {

std::string pack(const ZuClassElement& element) {
  std::string out;
  element.packToString(out);
  return out;
}

template <typename Kind>
std::shared_ptr<Kind> roundTrip(const std::shared_ptr<ZuClassElement>& element) {
  NSCodingValue back =
      NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(element));
  return back.objectOfClass<Kind>();
}

TEST(ZuClassElementTest, ATreeReadsBackWithItsNamesKindsValuesAndOrder) {
  auto request = std::make_shared<ZuClass>("Request");
  request->attribute("Z")->setValue("last letter, first field");
  request->attribute("Empty")->setValue("");
  request->attribute("Null");
  request->class_("Folder")->attribute("FolderId")->setValue("{A}");
  auto documents = request->list("Documents");
  for (const char* code : {"D3", "D1", "D2"}) documents->append()->attribute("Code")->setValue(code);
  request->list("None");

  auto back = roundTrip<ZuClass>(request);
  ASSERT_TRUE(back);
  EXPECT_EQ(pack(*back), pack(*request));
  EXPECT_TRUE(back->attribute("Null")->isNull()) << "null stays null";
  EXPECT_FALSE(back->attribute("Empty")->isNull()) << "the empty text stays a value";
  ASSERT_EQ(back->list("Documents")->count(), 3u);
  EXPECT_EQ(back->list("Documents")->itemAt(2)->name(), "Documents");
  EXPECT_EQ(back->list("Documents")->itemAt(2)->attribute("Code")->value(), "D2");
}

TEST(ZuClassElementTest, EachKindReadsBackAsItself) {
  auto attribute = std::make_shared<ZuClassAttribute>("A");
  attribute->setValue("v");
  auto list = std::make_shared<ZuClassList>("L");
  list->append();
  const std::vector<std::shared_ptr<ZuClassElement>> cases = {
      std::make_shared<ZuClassElement>("E"), attribute, std::make_shared<ZuClassAttribute>("N"), list,
      std::make_shared<ZuClass>("C")};
  for (const auto& element : cases) {
    SCOPED_TRACE(element->name());
    auto back = roundTrip<ZuClassElement>(element);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), element->className());
    EXPECT_EQ(back->name(), element->name());
    EXPECT_EQ(pack(*back), pack(*element));
  }
}

TEST(ZuClassElementTest, AMessageArchivesAsAPlainClass) {
  auto message = std::make_shared<ZuMessage>("LoadDocuments", nullptr);
  message->attribute("DocumentCode")->setValue("D1");
  ZuTestHome home;
  ZuFiles("Messages", 1).archiveObjectToFile(message, "m");

  auto back = ZuFiles("Messages", 1).unarchiveObjectFromFile("m").objectOfClass<ZuClass>();
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->isMessage());
  EXPECT_EQ(back->name(), "LoadDocuments");
  EXPECT_EQ(back->attribute("DocumentCode")->value(), "D1");
}

}  // namespace
