// The time-booking rules answer by the week asked for, through the real
// client's QueryByRule (generated, over libcurl, on the main loop). The
// demo's bookings lie on this week's Monday to Wednesday, relative to today.
#include "devserver/internal/ZuDemoRulePeriod.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/requests/ApplicationControlInterface.h"
#include "api/requests/ApplicationControl_ActivateUserMessage.h"
#include "api/requests/FolderDocumentObjectControlInterface.h"
#include "api/requests/FolderDocumentObjectControl_QueryByRuleMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "devserver/internal/ZuDemoRelativeDates.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

using Properties = std::vector<std::pair<std::string, std::string>>;

// The day text of a relative date, "@monday+7" next week's Monday.
std::string bookingDay(const char* relative) {
  // Keeps the ten characters of the day. Text that cannot be resolved gives "?", which matches no
  // booking's day.
  return ZuDemoRelativeDates::resolve(relative, std::chrono::system_clock::now()).value_or("?").substr(0, 10);
}

class ZuDemoRulePeriodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(demo_.start(), 0);
    connection_ = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Demo", "");
    // The bookings and declarations are the booker's alone.
    auto signIn = connection_->ApplicationControlInterface()->createActivateUserMessage();
    signIn->setApplicationCode("Demo");
    // The sign-in holds for this device code. `query` sends the same one and is therefore answered
    // as the booker.
    signIn->setDeviceCode("device-1");
    signIn->setUserCode("booker");
    signIn->setUserPassword("booker-password");
    // When the sign-in fails, the test's body does not run, so a wrong count there is never just a
    // missing user.
    ASSERT_EQ(ZuTestOutcome::of(env_, signIn, "T"), "ok");
  }

  // The count found and the days of the records' TimeBookingDate, or the fault.
  std::string query(const std::string& rule, const Properties& properties) {
    auto message = connection_->FolderDocumentObjectControlInterface()->createQueryByRuleMessage();
    message->setApplicationCode("Demo");
    message->setDeviceCode("device-1");
    message->setRuleCode(rule);
    // An empty list sends no properties at all, which is how a test asks without a period.
    for (const auto& [code, value] : properties) {
      auto property = message->Properties().append();
      property.setPropertyCode(code);
      property.setPropertyValue(value);
    }
    std::string outcome = ZuTestOutcome::of(env_, message, "T");
    if (outcome != "ok") return outcome;
    // The count is the one the reply states, while the days are gathered from its records, so a
    // text such as "3:" with three days checks one against the other. Nothing found gives "0:".
    outcome = std::to_string(message->AvailableRowCount()) + ":";
    for (auto record : message->FolderDocumentObjects()) {
      for (auto value : record.DocumentPropertyValues()) {
        // A record without this value adds no day. The relations therefore show as "2:", two rows
        // and no dates.
        if (value.DocumentPropertyCode() == "TimeBookingDate") outcome += " " + value.DocumentPropertyValue().substr(0, 10);
      }
    }
    return outcome;
  }

  // Gives the ends a time, from the start of the first day to the last second of the last one. The
  // case with bare days shows that the time may also be left out.
  static Properties week(const char* monday, const char* sunday) {
    return {{"TimeBookingDateFrom", bookingDay(monday) + " 00:00:00:000"}, {"TimeBookingDateTo", bookingDay(sunday) + " 23:59:59:000"}};
  }

  // Destroyed in reverse order, so the fixture's connection goes before the server, and the server
  // before the test home and task environment.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<QuorvelConnection> connection_;
};

TEST_F(ZuDemoRulePeriodTest, TheBookingsAndDeclarationsAreThoseOfTheWeekAskedFor) {
  // The expected text lists the days from Monday to Wednesday, so the order of the records is
  // checked as well as their number.
  const std::string thisWeek = " " + bookingDay("@monday") + " " + bookingDay("@monday+1") + " " + bookingDay("@monday+2");
  // The table holds only the questions; they are sent in the loop. With "@monday+1" as both ends
  // one booking is left, Tuesday's, so both ends count. From "@monday+2" without an end it is
  // Wednesday's, the last. The relations get last week's period, which would empty the other two
  // rules, and still answer both rows.
  struct Case {
    const char* name;
    std::string rule;
    Properties properties;
    std::string expected;
  } cases[] = {
      {"this week's bookings", "AppQueryTimeBookings", week("@monday", "@monday+6"), "3:" + thisWeek},
      {"last week has none", "AppQueryTimeBookings", week("@monday-7", "@monday-1"), "0:"},
      {"next week has none", "AppQueryTimeBookings", week("@monday+7", "@monday+13"), "0:"},
      {"the ends are days, both included", "AppQueryTimeBookings",
       {{"TimeBookingDateFrom", bookingDay("@monday+1")}, {"TimeBookingDateTo", bookingDay("@monday+1")}},
       "1: " + bookingDay("@monday+1")},
      {"from a day on, without an end", "AppQueryTimeBookings", {{"TimeBookingDateFrom", bookingDay("@monday+2")}},
       "1: " + bookingDay("@monday+2")},
      {"no period: every booking", "AppQueryTimeBookings", {}, "3:" + thisWeek},
      {"this week's declarations", "AppQueryDeclarations", week("@monday", "@monday+6"),
       "2: " + bookingDay("@monday") + " " + bookingDay("@monday+2")},
      {"last week's declarations", "AppQueryDeclarations", week("@monday-7", "@monday-1"), "0:"},
      {"a rule without a period is not narrowed", "AppQueryRelations", week("@monday-7", "@monday-1"), "2:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(query(c.rule, c.properties), c.expected);
  }
}

}  // namespace
