// The demo's list rules through the real client's messages (generated, over
// libcurl, on the main loop): the workforce edition's reads by week,
// employee and company, and its writes, which later reads show or which
// the demo refuses as a server would. Dates are relative to today.
#include "devserver/internal/ZuDemoRuleLists.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "api/requests/ApplicationControlInterface.h"
#include "api/requests/ApplicationControl_ActivateUserMessage.h"
#include "api/requests/ApplicationControl_RegisterAnonymousUserMessage.h"
#include "api/requests/FolderDocumentObjectControlInterface.h"
#include "api/requests/FolderDocumentObjectControl_GetMessage.h"
#include "api/requests/FolderDocumentObjectControl_SetMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "devserver/ZuDemoOrganisation.h"
#include "devserver/internal/ZuDemoRelativeDates.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSDate.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/testing/ZuTestOutcome.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestLocale.h"
#include "testing/ZuTestHome.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Pads the number with zeros to the twelve digits of an id's last group: id(501) gives
// "{00000000-0000-0000-0077-000000000501}". An int never has more than twelve characters, so the
// count of zeros cannot go below zero.
std::string id(int n) {
  std::string digits = std::to_string(n);
  return "{00000000-0000-0000-0077-" + std::string(12 - digits.size(), '0') + digits + "}";
}

// These ids name records of the demo's own data, so the tests hold only as long as that data keeps
// the same numbers.
const std::string kAda = id(501);
const std::string kBram = id(502);
const std::string kDune = id(601);
const std::string kHarbour = id(602);
const std::string kEvening = id(622);
const std::string kAdasMonday = id(701);
const std::string kBramsMonday = id(711);
// A shift of the employee id(503). The trade test relies on it being on offer from the start.
const std::string kCassTuesday = id(714);

// The day text of a relative date, "@monday+7" next week's Monday.
std::string day(const char* relative) {
  // The resolved text reads "2026/12/16 00:00:00:000", so its first ten characters are the day.
  // Text that is no relative date gives "?", which equals no day and makes the comparison fail
  // instead of throwing.
  return ZuDemoRelativeDates::resolve(relative, std::chrono::system_clock::now()).value_or("?").substr(0, 10);
}

// GoogleTest builds the fixture anew for each test, so each one starts its own organisation and
// does not build on another test's writes.
class ZuDemoRuleListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to be started before its address is asked for. When this assertion fails,
    // GoogleTest does not run the test's body.
    ASSERT_NE(demo_.start(), 0);
    connection_ = QuorvelConnection::initWithAddressApplicationCodeEncryptionKey(demo_.server().address(), "Demo", "");
  }

  // The values of that code the reply holds, at any depth, joined by
  // spaces (empty ones left out).
  template <typename List>
  static void collect(List values, const std::string& code, std::string& out) {
    // The walk goes depth first, a value before those nested in it, so the joined text keeps the
    // reply's order; expected texts such as "Holiday Doctor" depend on that. A null value adds
    // nothing itself, but its nested values are still visited.
    for (auto value : values) {
      if (value.DocumentPropertyCode() == code && !value.isNullDocumentPropertyValue()) out += (out.empty() ? "" : " ") + value.DocumentPropertyValue();
      collect(value.DocumentPropertyValues(), code, out);
    }
  }

  // What `collect` finds in the Get's reply, or the fault.
  std::string read(const std::string& rule, const std::string& recordId, const Pairs& properties,
                   const std::string& code) {
    auto get = connection_->FolderDocumentObjectControlInterface()->createGetMessage();
    get->setApplicationCode("Demo");
    get->setDeviceCode("device-1");
    get->setFolderDocumentObjectId(recordId);
    get->setRuleCode(rule);
    // The properties narrow what the rule answers. They are sent in the order given, and an empty
    // list sends none, as the "UserCustomers" read does.
    for (const auto& [propertyCode, value] : properties) {
      auto property = get->Properties().append();
      property.setPropertyCode(propertyCode);
      property.setPropertyValue(value);
    }
    const std::string outcome = ZuTestOutcome::of(env_, get, "T");
    // The fault is returned in place of the values, so a failed comparison shows what the server
    // answered. A reply without the code gives an empty text, which is how a test sees that there
    // are no records.
    if (outcome != "ok") return outcome;
    std::string out;
    collect(get->DocumentPropertyValues(), code, out);
    return out;
  }

  std::string week(const std::string& rule, const std::string& idCode, const std::string& key, const char* monday,
                   const char* sunday, const std::string& code) {
    // The key goes out twice, as the record id and as the value of the idCode property. The last
    // day counts too, and neither end has to be the weekday its parameter is named after:
    // "@monday" to "@monday+1" answers two days, and the same day twice answers that day alone.
    return read(rule, key, {{idCode, key}, {"ScheduleBeginDate", day(monday)}, {"ScheduleEndDate", day(sunday)}},
                code);
  }

  // "ok" or the fault's name and reason.
  std::string write(const std::string& rule, const std::string& recordId, const Pairs& values) {
    auto set = connection_->FolderDocumentObjectControlInterface()->createSetMessage();
    set->setApplicationCode("Demo");
    set->setDeviceCode("device-1");
    set->setFolderDocumentObjectId(recordId);
    set->setRuleCode(rule);
    // A write's input travels as DocumentPropertyValues, where `read` sends its input as
    // Properties.
    for (const auto& [code, value] : values) {
      auto entry = set->DocumentPropertyValues().append();
      entry.setDocumentPropertyCode(code);
      entry.setDocumentPropertyValue(value);
    }
    // The device code is the one `read` sends, and the account rules depend on it: they act on the
    // user signed in on "device-1".
    return ZuTestOutcome::of(env_, set, "T");
  }

  // Keeps the name before the first colon, so a test does not depend on the wording of the reason.
  // "ok" has no colon; find then gives npos and substr returns the whole text.
  static std::string faultOf(const std::string& outcome) { return outcome.substr(0, outcome.find(':')); }

  // Members are destroyed in reverse order: the fixture lets go of the connection before the
  // server it talks to, and the test home and task environment outlast both.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDemoOrganisation demo_{ZU_DEVSERVER_DEMO};
  std::shared_ptr<QuorvelConnection> connection_;
};

TEST_F(ZuDemoRuleListsTest, EachReadAnswersTheEmployeesRecordsOfTheWeekAskedFor) {
  // The reads are sent while this table is being built, one after another, so the loop below only
  // compares texts. The "next week's" case cuts its result to ten characters, the day of the first
  // shift in the reply, and so also checks that the week starts with Monday's.
  struct Case {
    const char* name;
    std::string result;
    std::string expected;
  } cases[] = {
      {"this week's shifts, Monday to Saturday",
       week("Schedule", "EmployeeId", kAda, "@monday", "@monday+6", "ShiftName"),
       "Morning Morning Morning Morning Morning"},
      {"next week's", week("Schedule", "EmployeeId", kAda, "@monday+7", "@monday+13", "ScheduleDate").substr(0, 10),
       day("@monday+7")},
      {"a week away has none", week("Schedule", "EmployeeId", kAda, "@monday+14", "@monday+20", "ShiftName"), ""},
      {"a colleague's", week("Schedule", "EmployeeId", kBram, "@monday", "@monday+6", "EmployeeName"),
       "Bram Kok Bram Kok"},
      {"the company's", week("CustomerSchedule", "CustomerId", kHarbour, "@monday", "@monday+6", "ScheduleSlotText"),
       "Live music night"},
      {"availability per day", week("WorkingDayPreferences", "EmployeeId", kAda, "@monday", "@monday+1", "ShiftName"),
       "Morning Evening Morning Evening"},
      {"payroll", week("PayrollHoursWorked", "EmployeeId", kAda, "@monday", "@monday+6", "PayrollHoursWorked"),
       "8,00 8,00 8,00 8,00 8,00"},
      {"yesterday's clockings",
       read("Attendances", kAda, {{"EmployeeId", kAda}, {"ScheduleDate", day("@today-1") + " 00:00:00:000"}},
            "AttendanceBreakDuration"),
       "30"},
      {"absences", read("Absences", kAda, {{"EmployeeId", kAda}}, "AbsenceReasonName"), "Holiday Doctor"},
      {"employees", read("Employees", kDune, {{"CustomerId", kDune}}, "EmployeeFirstName"), "Ada Bram Cas"},
      {"departments", read("Departments", kHarbour, {{"CustomerId", kHarbour}}, "DepartmentName"), "Bar"},
      {"customers", read("UserCustomers", "", {}, "CustomerShortName"), "Dune Harbour"},
      {"images", read("Images", "", {}, "ImageName"), "Kitchen Front desk"},
      {"employee info, the same rule read by the id alone", read("Attendances", kAda, {}, "CustomerName"), "Dune Hotel"},
  };
  // The trace names the case, since many results are bare words that would not tell which read
  // went wrong.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, c.expected);
  }
  // Sixteen characters are the day, a space and "08:00" of the first shift; its seconds and the
  // later shifts are cut off. No week is sent here, and the first record is still this Monday's.
  EXPECT_EQ(read("Schedule", kAda, {{"EmployeeId", kAda}}, "ScheduleSlotBeginTime").substr(0, 16),
            day("@monday") + " 08:00")
      << "a time of day stays";
}

TEST_F(ZuDemoRuleListsTest, AbsencesAreAskedOnceCancelledWhileUndecidedAndRefusedWhenUnsound) {
  const Pairs request = {{"EmployeeId", kAda},
                         {"AbsenceId", "{A-NEW}"},
                         {"AbsenceBeginTime", day("@today+9") + " 09:00:00:000"},
                         {"AbsenceEndTime", day("@today+9") + " 17:00:00:000"},
                         {"AbsenceReasonId", id(962)},
                         {"AbsenceText", "Dentist"}};
  // Asks the server again at each call, so comparing with `before` shows whether a write left
  // anything behind.
  const auto absences = [&] { return read("Absences", kAda, {{"EmployeeId", kAda}}, "AbsenceId"); };
  const std::string before = absences();
  ASSERT_EQ(write("AbsenceAdd", kAda, request), "ok");
  ASSERT_EQ(write("AbsenceAdd", kAda, request), "ok") << "sent again";
  EXPECT_EQ(absences(), before + " {A-NEW}") << "one request, however often sent";
  // The demo's own two absences come first and the new one last, with the 0 of a request that is
  // not decided yet. That is why it can still be cancelled at the end of the test.
  EXPECT_EQ(read("Absences", kAda, {{"EmployeeId", kAda}}, "AbsenceStatus"), "1 0 0");

  // Each entry has a single thing wrong. The two new requests carry ids of their own, so one that
  // was accepted by mistake would show up in the list of ids read after the loop.
  struct Refusal {
    const char* name;
    std::string rule;
    Pairs values;
    const char* fault;
  } refusals[] = {
      {"ends before it begins", "AbsenceAdd",
       {{"EmployeeId", kAda}, {"AbsenceId", "{A-2}"}, {"AbsenceBeginTime", day("@today+9") + " 09:00:00:000"},
        {"AbsenceEndTime", day("@today+8") + " 09:00:00:000"}, {"AbsenceReasonId", id(962)}},
       "InvalidField"},
      {"without a reason", "AbsenceAdd",
       {{"EmployeeId", kAda}, {"AbsenceId", "{A-3}"}, {"AbsenceBeginTime", day("@today+9")},
        {"AbsenceEndTime", day("@today+9")}},
       "MissingRequiredField"},
      {"replacing an approved one", "AbsenceAdd",
       {{"EmployeeId", kAda}, {"AbsenceId", id(951)}, {"AbsenceBeginTime", day("@today+9")},
        {"AbsenceEndTime", day("@today+9")}, {"AbsenceReasonId", id(962)}},
       "InvalidField"},
      {"cancelling an approved one", "AbsenceCancel", {{"AbsenceId", id(951)}}, "InvalidField"},
      {"cancelling an unknown one", "AbsenceCancel", {{"AbsenceId", "{A-UNKNOWN}"}}, "UnknownFolderDocumentObject"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    // Each write is sent with the employee's record id, also the cancels. The two cancels differ
    // only in their AbsenceId yet get different faults, so it is that value which picks the
    // absence.
    EXPECT_EQ(faultOf(write(r.rule, kAda, r.values)), r.fault);
  }
  EXPECT_EQ(absences(), before + " {A-NEW}") << "a refusal changes nothing";
  // Runs after the refusals, which expect "{A-NEW}" to be in the list still.
  ASSERT_EQ(write("AbsenceCancel", "{A-NEW}", {{"AbsenceId", "{A-NEW}"}}), "ok");
  EXPECT_EQ(absences(), before);
}

// The issue's storm: a hundred absences each carrying a large value, and a
// change that would grow a record; each is refused and leaves nothing.
TEST_F(ZuDemoRuleListsTest, WritesPastTheirBoundsAreRefusedAndKeepNothing) {
  const auto absences = [&] { return read("Absences", kAda, {{"EmployeeId", kAda}}, "AbsenceId"); };
  const std::string before = absences();
  // 64 KiB in one value is enough for a refusal by itself; the other values of the request are in
  // order.
  const std::string large(64 * 1024, 'x');
  int refusals = 0;
  for (int i = 0; i < 100; ++i) {
    // Each request has its own AbsenceId, so one that was kept would add a record to the list
    // instead of replacing an earlier one.
    const Pairs request = {{"EmployeeId", kAda},
                           {"AbsenceId", "{A-LARGE-" + std::to_string(i) + "}"},
                           {"AbsenceBeginTime", day("@today+9")},
                           {"AbsenceEndTime", day("@today+9")},
                           {"AbsenceReasonId", id(962)},
                           {"AbsenceText", large}};
    // The comparison counts as 1 or 0. An "ok" or a fault of another name leaves the sum below the
    // hundred expected after the loop.
    refusals += faultOf(write("AbsenceAdd", kAda, request)) == "InvalidField";
  }
  EXPECT_EQ(refusals, 100);
  EXPECT_EQ(absences(), before);

  // Each value within its bound, together past the record's.
  Pairs offer = {{"EmployeeId", kAda}, {"ScheduledEmployeeId", kAdasMonday}};
  // Five values of exactly kMaxValueBytes. The bound test below has one value of that size
  // accepted, so the limit itself is allowed and it is their sum that is refused here.
  for (int i = 0; i < 5; ++i) offer.emplace_back("Note" + std::to_string(i), std::string(ZuDemoRuleLists::kMaxValueBytes, 'n'));
  EXPECT_EQ(faultOf(write("ShiftOfferForTradingRequest", kAda, offer)), "InvalidField");
  // An accepted offer turns this value to "1", as the trade test shows, so "0" means that no part
  // of the refused write was applied.
  EXPECT_EQ(week("Schedule", "EmployeeId", kAda, "@monday", "@monday", "ScheduleSlotIsTradable"), "0")
      << "the record as it was";
}

// A rule holds at most kMaxRecords records of at most kMaxRecordBytes each,
// however many writes arrive.
TEST(ZuDemoRuleListsBoundTest, ARulesRecordsStayWithinTheirBound) {
  // This test hands the rule to ZuDemoRuleLists directly, without server or client. The rule
  // starts without records and knows one write, "NoteAdd", which adds a record keyed by its
  // NoteId.
  auto rule = ZuClass::initFromXmlString(
      R"(<Class Name="Rules"><Attribute Name="ReplyPath">Notes/Note/Note</Attribute>)"
      R"(<ClassList Name="RuleWrites"><Class Name="RuleWrites"><Attribute Name="RuleCode">NoteAdd</Attribute>)"
      R"(<Attribute Name="WriteAction">Add</Attribute><Attribute Name="KeyValueCodes">NoteId</Attribute>)"
      R"(</Class></ClassList></Class>)");
  // Builds a message of the shape the rule reads, a RuleCode and a list of code and value entries,
  // and turns the outcome into a text: "ok" or the exception's name.
  const auto add = [&](const std::string& noteId) {
    ZuClass message("Message");
    message.attribute("RuleCode")->setValue("NoteAdd");
    auto values = message.list("DocumentPropertyValues");
    // The text is as long as one value may be, so the records are large when the total size is
    // checked. The temporary list lives until the loop ends, which keeps the references into it
    // valid.
    for (const auto& [code, value] :
         Pairs{{"NoteId", noteId}, {"NoteText", std::string(ZuDemoRuleLists::kMaxValueBytes, 't')}}) {
      auto entry = values->append();
      entry->attribute("DocumentPropertyCode")->setValue(code);
      entry->attribute("DocumentPropertyValue")->setValue(value);
    }
    try {
      ZuDemoRuleLists::write(*rule, message, "2026/12/16");
      return std::string("ok");
    } catch (const ZuException& failure) {
      // Only a ZuException counts as a refusal. An exception of another type leaves the lambda and
      // fails the test.
      return failure.name();
    }
  };
  // Fills the rule to its limit with the ids "0" to kMaxRecords - 1, each of which has to be
  // accepted. The next new id is then the first one too many.
  for (std::size_t i = 0; i < ZuDemoRuleLists::kMaxRecords; ++i) ASSERT_EQ(add(std::to_string(i)), "ok") << i;
  EXPECT_EQ(add("one more"), "InvalidField");
  // "7" is one of the ids the loop wrote, provided kMaxRecords is above 7. The write replaces that
  // record and so passes although the rule is full.
  EXPECT_EQ(add("7"), "ok") << "a record replaced adds nothing";
  std::string held;
  rule->packToString(held);
  // The packed text holds the whole rule, its definition as well as its records, and still has to
  // fit in the product of the two limits.
  EXPECT_LE(held.size(), ZuDemoRuleLists::kMaxRecords * ZuDemoRuleLists::kMaxRecordBytes);
  // The exact count also shows that no older record was dropped to make room for the refused one.
  EXPECT_EQ(rule->list("FolderDocumentObjects")->count(), ZuDemoRuleLists::kMaxRecords);
}

TEST_F(ZuDemoRuleListsTest, AvailabilityChangesOneShiftOfADayAfterToday) {
  // Reads a single day, given as both ends. A day has a morning and an evening shift in that
  // order, so "1 3" means that only the evening has changed.
  const auto types = [&](const char* monday) {
    return week("WorkingDayPreferences", "EmployeeId", kAda, monday, monday, "WorkingDayPreferenceType");
  };
  // "@monday+8" is next week's Tuesday. Today is at most "@monday+6", so the date lies ahead on
  // whichever weekday the test runs. The variants below change this list by position, 1 the date,
  // 2 the type and 3 the shift, so the order of the entries matters.
  const Pairs update = {{"EmployeeId", kAda},
                        {"WorkingDayPreferenceDate", day("@monday+8") + " 00:00:00:000"},
                        {"WorkingDayPreferenceType", "3"},
                        {"ShiftId", kEvening},
                        {"WorkingDayPreferenceText", "Only after six"}};
  ASSERT_EQ(write("WorkingDayPreferenceUpdate", kAda, update), "ok");
  EXPECT_EQ(types("@monday+8"), "1 3") << "the evening only";
  EXPECT_EQ(week("WorkingDayPreferences", "EmployeeId", kAda, "@monday+8", "@monday+8", "WorkingDayPreferenceText"),
            "Only after six");
  EXPECT_EQ(types("@monday+7"), "1 1") << "other days stay";

  Pairs today = update;
  // Only the date differs from the update that was accepted above, so the refusal can only come
  // from the day.
  today[1].second = day("@today");
  EXPECT_EQ(faultOf(write("WorkingDayPreferenceUpdate", kAda, today)), "InvalidField") << "today cannot change";
  Pairs unknownShift = update;
  unknownShift[3].second = "{S-UNKNOWN}";
  EXPECT_EQ(faultOf(write("WorkingDayPreferenceUpdate", kAda, unknownShift)), "UnknownFolderDocumentObject");
  Pairs noType = update;
  noType.erase(noType.begin() + 2);
  EXPECT_EQ(faultOf(write("WorkingDayPreferenceUpdate", kAda, noType)), "MissingRequiredField");
}

TEST_F(ZuDemoRuleListsTest, ShiftsAreOfferedAskedForByOneColleagueAndNotedWithADayPreference) {
  // Reads one value of the employee's record for this Monday. The reads after each write go
  // through here, so they show what the Schedule rule answers and not what the write returned.
  const auto slot = [&](const std::string& employee, const std::string& code) {
    return week("Schedule", "EmployeeId", employee, "@monday", "@monday", code);
  };
  // The employee offers Monday's shift, and takes the offer back.
  ASSERT_EQ(write("ShiftOfferForTradingRequest", kAda,
                  {{"EmployeeId", kAda}, {"ScheduledEmployeeId", kAdasMonday}, {"ShiftTradeText", "Swap?"}}),
            "ok");
  // The bar keeps the two values apart, so that an empty trade text stays visible, as in "0|" once
  // the offer is withdrawn.
  EXPECT_EQ(slot(kAda, "ScheduleSlotIsTradable") + "|" + slot(kAda, "ScheduleSlotTradeText"), "1|Swap?");
  EXPECT_EQ(faultOf(write("ShiftOfferForTradingRequest", kAda, {{"EmployeeId", kAda}, {"ScheduledEmployeeId", kBramsMonday}})),
            "UnknownFolderDocumentObject")
      << "a colleague's shift is not the employee's to offer";
  // Taking the offer back has to undo both changes, the mark and the text that came with it.
  ASSERT_EQ(write("ShiftOfferForTradingCancel", kAda, {{"EmployeeId", kAda}, {"ScheduledEmployeeId", kAdasMonday}}),
            "ok");
  EXPECT_EQ(slot(kAda, "ScheduleSlotIsTradable") + "|" + slot(kAda, "ScheduleSlotTradeText"), "0|");

  // Cas's Tuesday is offered: one colleague at a time asks for it.
  const auto cas = [&] {
    // Answers the id of the colleague who asked for the shift, or an empty text while nobody has.
    return week("Schedule", "EmployeeId", id(503), "@monday+1", "@monday+1", "ScheduleSlotTradeWithEmployeeId");
  };
  ASSERT_EQ(write("ShiftTradeRequest", kAda, {{"EmployeeId", kAda}, {"ScheduledEmployeeId", kCassTuesday}}), "ok");
  EXPECT_EQ(cas(), kAda);
  // This refusal and Bram's cancel further down both need Ada's request to be standing, so her own
  // cancel has to come after them.
  EXPECT_EQ(faultOf(write("ShiftTradeRequest", kBram, {{"EmployeeId", kBram}, {"ScheduledEmployeeId", kCassTuesday}})),
            "InvalidField");
  EXPECT_EQ(faultOf(write("ShiftTradeRequest", kAda, {{"EmployeeId", kAda}, {"ScheduledEmployeeId", kBramsMonday}})),
            "InvalidField")
      << "a shift not offered";
  EXPECT_EQ(faultOf(write("ShiftTradeCancel", kBram, {{"EmployeeId", kBram}, {"ScheduledEmployeeId", kCassTuesday}})),
            "UnknownFolderDocumentObject")
      << "only the one who asked takes it back";
  ASSERT_EQ(write("ShiftTradeCancel", kAda, {{"EmployeeId", kAda}, {"ScheduledEmployeeId", kCassTuesday}}), "ok");
  EXPECT_EQ(cas(), "");

  // The preference is written for a day and a shift, not for a scheduled record, yet it is read
  // back through the Schedule rule with that Monday's shift.
  ASSERT_EQ(write("SetScheduleDayPreference", kAda,
                  {{"EmployeeId", kAda},
                   {"ShiftId", id(621)},
                   {"ScheduleDayPreferenceDate", day("@monday") + " 00:00:00:000"},
                   {"ScheduleDayPreferenceText", "Rather the front desk"}}),
            "ok");
  EXPECT_EQ(slot(kAda, "ScheduleDayPreferenceText"), "Rather the front desk");
}

TEST_F(ZuDemoRuleListsTest, AccountRulesChangeTheDevicesUserAfterItsPassword) {
  // The device is a parameter so that a password can be tried on "device-2" while "device-1" keeps
  // its signed-in user for the writes that follow.
  const auto signIn = [&](const char* device, const char* password) {
    auto activate = connection_->ApplicationControlInterface()->createActivateUserMessage();
    activate->setApplicationCode("Demo");
    activate->setDeviceCode(device);
    activate->setUserCode("employee");
    activate->setUserPassword(password);
    return faultOf(ZuTestOutcome::of(env_, activate, "T"));
  };
  // Has to run before the first sign-in. Even the right current password is refused while the
  // device has no user.
  EXPECT_EQ(faultOf(write("UserChangePassword", "", {{"UserPassword", "employee-password"}, {"UserNewPassword", "x"}})),
            "UnknownDevice")
      << "no user signed in on the device";
  ASSERT_EQ(signIn("device-1", "employee-password"), "ok");
  EXPECT_EQ(faultOf(write("UserChangePassword", "", {{"UserPassword", "wrong"}, {"UserNewPassword", "fresh-one"}})),
            "InvalidPassword");
  ASSERT_EQ(write("UserChangePassword", "", {{"UserPassword", "employee-password"}, {"UserNewPassword", "fresh-one"}}),
            "ok");
  // Checks the change from another device: the old password no longer signs in and the new one
  // does. From here on "fresh-one" is the password the rules ask for.
  EXPECT_NE(signIn("device-2", "employee-password"), "ok");
  EXPECT_EQ(signIn("device-2", "fresh-one"), "ok");

  EXPECT_EQ(faultOf(write("UserChangeLogin", "", {{"UserEMailAddress", "ada@example.org"}, {"UserPassword", "wrong"}})),
            "InvalidPassword");
  // The password is the right one here, so the refusal is about the address alone.
  EXPECT_EQ(faultOf(write("UserChangeLogin", "",
                          {{"UserEMailAddress", "ovu-customer@example.org"}, {"UserPassword", "fresh-one"}})),
            "UserEMailAddressInUse");
  // The link further down finds the user by this new address, so the change has to succeed first.
  ASSERT_EQ(write("UserChangeLogin", "", {{"UserEMailAddress", "ada@example.org"}, {"UserPassword", "fresh-one"}}),
            "ok");

  // The activation code links a device once, to the user of that address;
  // the device keeps the push token it signed in with anonymously.
  auto anonymous = connection_->ApplicationControlInterface()->createRegisterAnonymousUserMessage();
  anonymous->setApplicationCode("Demo");
  anonymous->setDeviceCode("device-1");
  anonymous->setDevicePushNotificationToken("zuw:device-1");
  ASSERT_EQ(ZuTestOutcome::of(env_, anonymous, "T"), "ok");
  // The address is in other capitals than the one stored above and still has to match. The
  // refusals below take the entries by position: 0 is the code, 1 the address.
  const Pairs link = {{"UserActivationCode", "LUMO-4821"}, {"UserEMailAddress", "ADA@example.org"}};
  // Neither this refusal nor the next may use the code up, because the full link after them still
  // has to succeed with it.
  EXPECT_EQ(faultOf(write("UserLink", "", {{"UserActivationCode", "LUMO-0000"}, link[1]})), "InvalidField");
  EXPECT_EQ(faultOf(write("UserLink", "", {link[0]})), "MissingRequiredField");
  ASSERT_EQ(write("UserLink", "", link), "ok");
  // The link names only an address, so "employee" here shows that it led to the user whose login
  // was changed above.
  EXPECT_EQ(demo_.device("device-1")->userCode, "employee");
  EXPECT_EQ(demo_.device("device-1")->pushToken, "zuw:device-1");
  EXPECT_EQ(faultOf(write("UserLink", "", link)), "InvalidField") << "the code works once";
}

TEST(ZuDemoRelativeDatesTest, DaysCountFromTodayOrThisWeeksMonday) {
  auto wednesday = NSDate::dateFromStringDateFormat("2026/12/16 10:15", "yyyy/MM/dd HH:mm");
  auto sunday = NSDate::dateFromStringDateFormat("2026/12/20 23:59", "yyyy/MM/dd HH:mm");
  // The table dereferences both moments, so they have to be checked before it is built.
  ASSERT_TRUE(wednesday && sunday);
  // The week starts on Monday and Sunday is its last day, so "@monday" is the 14th from Wednesday
  // the 16th and from Sunday the 20th alike. Counts cross months and years: the 16th less 16 days
  // is 30 November, and 20 December plus 20 days is 9 January. Refused are a sign without digits,
  // text after the count, an hour of 24 or of one digit, another word and a count of eleven
  // digits.
  struct Case {
    const char* value;
    std::chrono::system_clock::time_point now;
    const char* expected;  // nullptr: not a relative date
  } cases[] = {
      {"@today", *wednesday, "2026/12/16 00:00:00:000"},
      {"@today+1 09:30", *wednesday, "2026/12/17 09:30:00:000"},
      {"@today-16", *wednesday, "2026/11/30 00:00:00:000"},
      {"@monday", *wednesday, "2026/12/14 00:00:00:000"},
      {"@monday+7 23:59", *wednesday, "2026/12/21 23:59:00:000"},
      {"@monday", *sunday, "2026/12/14 00:00:00:000"},
      {"@today+20", *sunday, "2027/01/09 00:00:00:000"},
      {"2026/12/16 08:00:00:000", *wednesday, nullptr},
      {"@today+", *wednesday, nullptr},
      {"@today+1x", *wednesday, nullptr},
      {"@today 24:00", *wednesday, nullptr},
      {"@today 9:00", *wednesday, nullptr},
      {"@todays", *wednesday, nullptr},
      {"@today+99999999999", *wednesday, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto resolved = ZuDemoRelativeDates::resolve(c.value, c.now);
    if (c.expected) {
      EXPECT_EQ(resolved.value_or("none"), c.expected);
    } else {
      // The message is only evaluated when the expectation fails, that is when there is a value to
      // dereference.
      EXPECT_FALSE(resolved) << *resolved;
    }
  }
}

// The day is the device zone's: a moment just before or at midnight, and the
// night summer time begins, name the days around them.
TEST(ZuDemoRelativeDatesTest, TheDayTurnsAtLocalMidnightAlsoWhenSummerTimeBegins) {
  // Comes before any text is turned into a moment, because both `at` and the resolving use the
  // zone that is set at that time.
  ZuTestLocale locale("Europe/Amsterdam", "en_US");
  // The milliseconds allow a moment right before midnight, 23:59:59:999. The text has to be a
  // valid one, as the result is dereferenced at once.
  const auto at = [](const char* text) {
    return *NSDate::dateFromStringDateFormat(text, "yyyy/MM/dd HH:mm:ss:SSS");
  };
  // On 28 March 2027 the clocks in Amsterdam go from 02:00 to 03:00, so that day has 23 hours.
  // Adding 24 hours to 27 March 23:30 would give 29 March 00:30 and skip a day, so "@today+1" has
  // to count calendar days. The time is taken as written, even 02:30, which the clock does not
  // show that night.
  const struct {
    const char* now;
    const char* value;
    const char* expected;
  } cases[] = {
      {"2026/12/20 23:59:59:999", "@today", "2026/12/20 00:00:00:000"},
      {"2026/12/20 23:59:59:999", "@monday", "2026/12/14 00:00:00:000"},
      {"2026/12/20 23:59:59:999", "@today+1 08:00", "2026/12/21 08:00:00:000"},
      {"2026/12/21 00:00:00:000", "@today", "2026/12/21 00:00:00:000"},
      {"2026/12/21 00:00:00:000", "@monday", "2026/12/21 00:00:00:000"},
      {"2026/12/21 00:00:00:000", "@today-1 23:59", "2026/12/20 23:59:00:000"},
      {"2026/12/31 23:59:59:999", "@today+1", "2027/01/01 00:00:00:000"},
      {"2027/03/27 23:30:00:000", "@today+1 02:30", "2027/03/28 02:30:00:000"},
      {"2027/03/28 00:00:00:000", "@today", "2027/03/28 00:00:00:000"},
      {"2027/03/28 23:59:59:999", "@today+1", "2027/03/29 00:00:00:000"},
      {"2027/03/28 23:59:59:999", "@monday+7", "2027/03/29 00:00:00:000"},
  };
  for (const auto& c : cases) {
    // Names both the moment and the value, since the same value returns with several moments.
    SCOPED_TRACE(std::string(c.now) + " " + c.value);
    EXPECT_EQ(ZuDemoRelativeDates::resolve(c.value, at(c.now)).value_or("none"), c.expected);
  }
}

}  // namespace
