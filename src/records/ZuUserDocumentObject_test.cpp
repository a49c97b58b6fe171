// The user record's archive.

#include "records/ZuUserDocumentObject.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "testing/ZuArchiveKeys.h"

namespace {

// Checks the stored keys apart from the values: a key renamed in both encodeWithCoder and
// initWithCoder would still survive the round trip, but not the key check.
TEST(ZuUserDocumentObjectTest, ARoundTripKeepsBothIdsUnderTheirKeys) {
  // The empty id must still be written, so both keys are expected below.
  auto mine = ZuUserDocumentObject::userDocumentObjectWithFolderDocumentIdFolderDocumentObjectId("{FD1}", "");
  const Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(mine);
  EXPECT_EQ(ZuArchiveKeys::keysByClass(archive)["ZuUserDocumentObject"],
            (std::set<std::string>{"_folderDocumentId:object", "_folderDocumentObjectId:object"}));
  auto back = NSKeyedUnarchiver::unarchiveObjectWithData(archive).objectOfClass<ZuUserDocumentObject>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->folderDocumentId(), "{FD1}");
  EXPECT_EQ(back->folderDocumentObjectId(), "");
}

}  // namespace
