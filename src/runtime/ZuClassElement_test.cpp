/*
 * Checks that trees come through packing, parsing and archiving unchanged, and that all three stop
 * at the same depth. The packed text is the measure of equality: it shows names, kinds, values and
 * order, so the tests send a tree through an archive or the parser and compare texts. The depth
 * tests build chains that end at kMaxDepth, just past it and very far past it, the last to show
 * that refusing and freeing a tree do not depend on its height.
 */
#include "runtime/ZuClassElement.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuMessage.h"
#include "runtime/ZuParser.h"
#include "testing/ZuTestFailure.h"
#include "testing/ZuTestHome.h"

namespace {

std::string pack(const ZuClassElement& element) {
  std::string out;
  element.packToString(out);
  return out;
}

// Goes through archived bytes and back, so only what the archive holds can reach the copy.
template <typename Kind>
std::shared_ptr<Kind> roundTrip(const std::shared_ptr<ZuClassElement>& element) {
  ZuValue back =
      NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(element));
  return back.objectOfClass<Kind>();
}

TEST(ZuClassElementTest, ATreeReadsBackWithItsNamesKindsValuesAndOrder) {
  auto request = std::make_shared<ZuClass>("Request");
  request->attribute("Z")->setValue("last letter, first field");
  request->attribute("Empty")->setValue("");
  // Asking for the attribute is enough to append it, and it stays null until a value is set.
  request->attribute("Null");
  request->class_("Folder")->attribute("FolderId")->setValue("{A}");
  auto documents = request->list("Documents");
  // The codes are out of order on purpose: a copy that came back sorted would end with D3, not D2.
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
  // N never gets a value, so both states of an attribute are covered.
  const std::vector<std::shared_ptr<ZuClassElement>> cases = {
      std::make_shared<ZuClassElement>("E"), attribute, std::make_shared<ZuClassAttribute>("N"), list,
      std::make_shared<ZuClass>("C")};
  for (const auto& element : cases) {
    SCOPED_TRACE(element->name());
    // Read back as the base type, so className() has to tell which kind really came back.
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
  // The archive names the kind a message derives from, so its name and fields return but not its
  // being a message.
  EXPECT_FALSE(back->isMessage());
  EXPECT_EQ(back->name(), "LoadDocuments");
  EXPECT_EQ(back->attribute("DocumentCode")->value(), "D1");
}

// A chain of classes `depth` deep, the root counting as one, ending in an
// attribute at the bottom when `withAttribute`.
std::shared_ptr<ZuClass> chain(int depth, bool withAttribute) {
  auto root = std::make_shared<ZuClass>("Root");
  auto bottom = root;
  // The root is level 1, so a depth of 200 adds 199 classes; with an attribute it adds 198 and the
  // attribute takes level 200.
  for (int level = 1; level < depth - (withAttribute ? 1 : 0); ++level) bottom = bottom->class_("C");
  if (withAttribute) bottom->attribute("A")->setValue("v");
  return root;
}

TEST(ZuClassElementTest, OneDepthLimitForPackingParsingAndArchives) {
  const int limit = ZuClassElement::kMaxDepth;
  for (bool withAttribute : {false, true}) {
    SCOPED_TRACE(withAttribute ? "attribute at the bottom" : "class at the bottom");
    auto atLimit = chain(limit, withAttribute);
    std::string packed = pack(*atLimit);
    EXPECT_EQ(pack(*ZuClass::initFromXmlString(packed)), packed);
    EXPECT_EQ(pack(*roundTrip<ZuClass>(atLimit)), packed);

    // At 201 levels both writers refuse, so no archive is made that could not be read back.
    auto beyond = chain(limit + 1, withAttribute);
    EXPECT_EQ(ZuTestFailure::nameOf([&] { pack(*beyond); }), "ElementTreeTooDeep");
    EXPECT_EQ(ZuTestFailure::nameOf([&] { NSKeyedArchiver::archivedDataWithRootObject(beyond); }),
              "ElementTreeTooDeep");
    // The packer refuses a tree this deep, so the text is built by hand: 200 levels inside one
    // more class make 201, which only the parser's own check can catch.
    std::string deeper = "<Class Name=\"Root\">" + packed + "</Class>";
    EXPECT_EQ(ZuTestFailure::nameOf([&] { ZuClass::initFromXmlString(deeper); }), "ElementTreeTooDeep");
  }
}

TEST(ZuClassElementTest, ListsCountTowardsTheDepth) {
  auto root = std::make_shared<ZuClass>("Root");
  auto bottom = root;
  // Each list level adds the list and its item.
  for (int level = 1; level + 2 <= ZuClassElement::kMaxDepth; level += 2) bottom = bottom->list("L")->append();
  // The root and 99 rounds of two levels make 199, within the limit.
  std::string packed = pack(*root);
  EXPECT_EQ(pack(*roundTrip<ZuClass>(root)), packed);
  // This list sits at level 200 and its item at 201.
  bottom->list("L")->append();
  EXPECT_EQ(ZuTestFailure::nameOf([&] { pack(*root); }), "ElementTreeTooDeep");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { NSKeyedArchiver::archivedDataWithRootObject(root); }), "ElementTreeTooDeep");
}

TEST(ZuClassElementTest, VeryDeepTreesFailByNameAndFreeWithoutRecursion) {
  // Deep enough that one call per level could overflow the stack, in measuring as well as in
  // freeing. The chain of lists below reaches 100,002 levels.
  auto root = chain(100000, true);
  auto list = std::make_shared<ZuClassList>("L");
  auto item = list->append();
  for (int level = 0; level < 50000; ++level) item = item->list("L")->append();
  EXPECT_EQ(ZuTestFailure::nameOf([&] { pack(*root); }), "ElementTreeTooDeep");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { NSKeyedArchiver::archivedDataWithRootObject(root); }), "ElementTreeTooDeep");
  EXPECT_EQ(ZuTestFailure::nameOf([&] { pack(*list); }), "ElementTreeTooDeep");
  // A subtree someone still holds outlives the tree it sat in.
  auto kept = root->class_("C")->class_("C");
  root.reset();
  list.reset();
  item.reset();
  EXPECT_EQ(kept->class_("C")->name(), "C");
  // Frees the rest of the chain from the middle, again nearly 100,000 levels at once.
  kept->reset();
}

}  // namespace
