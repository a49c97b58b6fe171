// The demo organisation's notifications through the real client: every
// update without a time stamp, those since the time stamp with one.
#include "devserver/internal/ZuDemoNotificationsArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/requests/NotificationControlInterface.h"
#include "api/requests/NotificationControl_ObtainNotificationUpdatesMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "runtime/NSString.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// The members are destroyed in reverse order, so the connection goes before the organisation it
// talks to, and the task environment goes last.
class ZuDemoNotificationsAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    // The server has to be started first, because the connection is made with the address it then
    // has.
    connection_ = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Demo", "");
  }

  // The names of the updates answered, joined by "|", or the failure.
  std::string updates(const std::optional<std::string>& applicationCode, const std::optional<std::string>& since) {
    auto message = connection_->NotificationControlInterface()->createObtainNotificationUpdatesMessage();
    message->setApplicationCode(applicationCode);
    // Without `since` the field stays unset, which is how the client asks for everything.
    if (since) message->setLastUpdateTimestamp(NSString::toDateTime(*since));
    const std::string outcome = ZuTestOutcome::of(env_, message, "T");
    // A failed outcome is returned in place of the names, so one string comparison in the test
    // covers both results.
    if (outcome != "ok") return outcome;
    std::string names;
    for (auto item : message->NotificationUpdates()) names += (names.empty() ? "" : "|") + item.NotificationName();
    return names;
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<QuorvelConnection> connection_;
};

TEST_F(ZuDemoNotificationsAreaTest, AnswersTheUpdatesSinceTheTimeStampOrAll) {
  struct Case {
    const char* name;
    std::optional<std::string> applicationCode;
    std::optional<std::string> since;
    std::string answer;
  };
  // The cases narrow the same two updates step by step: both, the later one, then none, which
  // updates() returns as an empty string.
  const Case cases[] = {
      {"everything", "Demo", std::nullopt, "Road works on the canal|Office closed on Monday"},
      {"since between the two", "Demo", "2026/01/06 08:00:00:000", "Office closed on Monday"},
      {"since the last", "Demo", "2026/01/07 09:30:00:000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(updates(c.applicationCode, c.since), c.answer);
  }
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the reason open.
  EXPECT_EQ(updates(std::nullopt, std::nullopt).rfind("MissingRequiredField: ", 0), 0u);
  // Three cases and the request without an application code make four, which shows that the last
  // one reached the server and was refused there.
  EXPECT_EQ(demo_.receivedCount("ObtainNotificationUpdates"), 4u);
}

}  // namespace
