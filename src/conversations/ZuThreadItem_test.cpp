/*
 * Checks what the conversation models keep when they are archived and read back. Each test builds
 * a model through its factory, sends it through the keyed archiver and unarchiver, and compares
 * the copy with the values put in. A settable test clock tells a stored time from one taken again
 * while decoding.
 */
#include "conversations/ZuThreadItem.h"

#include <gtest/gtest.h>

#include <chrono>

#include "conversations/ZuThread.h"
#include "conversations/ZuThreadInfo.h"
#include "conversations/ZuThreadTime.h"
#include "conversations/ZuThreadUserInfo.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// Encodes the object and decodes it as the same class. Callers assert the result before they read
// it, so a failed decode ends the test there.
template <typename T>
std::shared_ptr<T> roundTrip(const std::shared_ptr<T>& object) {
  return NSKeyedUnarchiver::unarchiveObjectWithData(NSKeyedArchiver::archivedDataWithRootObject(object))
      .template objectOfClass<T>();
}

TEST(ZuThreadModelsTest, AnArchivedItemKeepsItsUserInfoAndTimeMarkButNotItsDisplayFlag) {
  ZuTaskEnvironment env;
  auto user = ZuThreadUserInfo::threadUserInfoWithUserIdUserCodeUserDisplayNameUserHasPicture("{U1}", "sam",
                                                                                               "Sam Support", true);
  // The factory stamps the user info with the current time, although no time is passed in.
  EXPECT_EQ(user->objectCreateTime(), env.wallNow());
  auto text = std::make_shared<ZuDocumentProperty>(
      ZuDocumentProperty::Fields{.documentPropertyCode = "Text", .documentPropertyType = 6, .documentPropertyValue = "Hi"});
  auto element = std::make_shared<ZuDocumentElement>(1, 1, ZuDocumentElement::Properties{text}, std::nullopt,
                                                     ZuDocumentElement::Expressions{});
  auto item = ZuThreadItem::threadItemWithElementsThreadItemCreateTimeThreadItemCreateUserIdThreadItemNumberThreadItemUserInfo(
      {element}, env.wallNow(), "{U1}", 7, user);
  item->setThreadItemTime(ZuThreadTime::threadTimeWithDateThreadItemNumber(env.wallNow(), 7));
  // Set to true so that the false read from the copy proves the flag was not archived.
  item->setThreadItemShowCreateTime(true);

  // Moves the clock between creation and decoding. Without this, a user info stamped again on
  // decoding would carry the same time and the last check could not notice it.
  env.advanceClock(std::chrono::hours(30));
  auto back = roundTrip(item);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->threadItemShowCreateTime());
  EXPECT_EQ(back->text(), "Hi");
  EXPECT_EQ(back->threadItemNumber(), 7);
  EXPECT_EQ(back->threadItemCreateUserId(), "{U1}");
  ASSERT_TRUE(back->threadItemTime());
  EXPECT_EQ(back->threadItemTime()->threadItemNumber(), 7);
  ASSERT_TRUE(back->threadItemUserInfo());
  EXPECT_EQ(back->threadItemUserInfo()->userDisplayName(), "Sam Support");
  EXPECT_EQ(back->threadItemUserInfo()->objectCreateTime(), user->objectCreateTime()) << "not stamped again";
}

TEST(ZuThreadModelsTest, AStateShapedInfoHasNoNameCreateTimeOrUser) {
  ZuTaskEnvironment env;
  // Has the shape the thread states reply produces: an id, a last item time and a count, with the
  // other values absent.
  auto state = ZuThreadInfo::threadInfoWithThreadIdThreadNameThreadCreateTimeThreadItemLastCreateTimeThreadItemCountThreadUserId(
      "{T1}", std::nullopt, std::nullopt, env.wallNow(), 12, std::nullopt);
  auto back = roundTrip(state);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->threadId(), "{T1}");
  // An absent name must come back absent, not as an empty string.
  EXPECT_FALSE(back->threadName());
  EXPECT_FALSE(back->threadCreateTime());
  EXPECT_FALSE(back->threadUserId());
  EXPECT_EQ(back->threadItemLastCreateTime(), env.wallNow());
  EXPECT_EQ(back->threadItemCount(), 12);

  auto thread = roundTrip(ZuThread::threadWithThreadIdThreadCodeThreadNameThreadParentIdThreadHasChildNodes(
      "{T1}", "C", "Name", "", true));
  ASSERT_TRUE(thread);
  EXPECT_EQ(thread->threadName(), "Name");
  EXPECT_TRUE(thread->threadHasChildNodes());
}

}  // namespace
