/*
 * Checks the factory from both sides: which class, spacing and base values a drawn kind gets, and
 * which type numbers give no unit. Each case builds a unit 320 wide from an element of the test
 * context, so the real builders run as well as the switch.
 */
#include "documents/screen/ZuDocumentElementUnit.h"
#include "documents/screen/ZuDocumentVideoUnit.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "documents/screen/ZuDocumentHeaderUnit.h"
#include "documents/screen/ZuDocumentImageUnit.h"
#include "documents/screen/ZuDocumentLineUnit.h"
#include "documents/screen/ZuDocumentSpacerUnit.h"
#include "documents/screen/ZuDocumentTextUnit.h"
#include "documents/screen/ZuDocumentUrlUnit.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

class ZuDocumentElementUnitTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuDocumentTestUnitContext context_;
};

TEST_F(ZuDocumentElementUnitTest, EachDisplayKindHasItsUnitAndSpacing) {
  context_.storeImageWithDocumentElementId("{img}");
  struct Case {
    std::int32_t kind;
    std::type_index unit;
    CGFloat minimumOriginY;
    // Alone at the end of its area, and before a unit of its own kind.
    CGFloat spaceAfterFirst;
    // A negative space pulls the next unit up: after a unit 50 high, -10 moves the stacking
    // position on by only 40. The text unit's -17 puts a following text 10 closer than -7 would.
    CGFloat spaceAfterOther;
  };
  for (const Case& c :
       {Case{0, typeid(ZuDocumentHeaderUnit), 0, -10, -10}, Case{1, typeid(ZuDocumentTextUnit), 0, -7, -17},
        Case{2, typeid(ZuDocumentImageUnit), 0, 8, 16}, Case{3, typeid(ZuDocumentSpacerUnit), 8, 0, 0},
        Case{4, typeid(ZuDocumentLineUnit), 0, 8, 8}, Case{5, typeid(ZuDocumentUrlUnit), 0, 8, 8}}) {
    SCOPED_TRACE(c.kind);
    // All kinds get the same id, so the image element finds the picture stored above; without it
    // there might be no unit to compare.
    auto element = ZuDocumentTestUnitContext::element(c.kind, {{"ElementId", "{img}"}});
    auto unit = ZuDocumentElementUnit::unitWithElementContextWidth(*element, context_, 320);
    ASSERT_TRUE(unit);
    // typeid on a reference to a polymorphic class gives the class of the object itself, which is
    // what the table lists.
    const ZuDocumentElementUnit& built = *unit;
    EXPECT_EQ(std::type_index(typeid(built)), c.unit);
    EXPECT_EQ(unit->elementType(), c.kind);
    EXPECT_EQ(unit->propertyType(), ZuDocumentTopicSubview::kNoInput);
    EXPECT_EQ(unit->documentElementLocation(), 1);
    EXPECT_EQ(unit->minimumOriginY(), c.minimumOriginY);
    EXPECT_EQ(unit->spaceAfter(true, nullptr), c.spaceAfterFirst);
    // The unit is passed as its own successor, which is the simplest neighbour of the same kind.
    EXPECT_EQ(unit->spaceAfter(false, unit.get()), c.spaceAfterOther);
  }
}

TEST_F(ZuDocumentElementUnitTest, OtherKindsBuildNothing) {
  // The elements carry no properties, so null is right both for a number without a case and for a
  // builder that finds nothing to show. The test does not tell these apart.
  for (std::int32_t kind : {-1, 6, 7, 8, 9, 10, 11, 13, 20, 22, 23, 29, 30, 99999}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(ZuDocumentElementUnit::unitWithElementContextWidth(*ZuDocumentTestUnitContext::element(kind, {}),
                                                                 context_, 320),
              nullptr);
  }
  // A video element shows its player, black without a usable id.
  EXPECT_TRUE(std::dynamic_pointer_cast<ZuDocumentVideoUnit>(
      ZuDocumentElementUnit::unitWithElementContextWidth(*ZuDocumentTestUnitContext::element(12, {}), context_, 320)));
}

}  // namespace
