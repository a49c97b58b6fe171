/*
 * Drives the workforce data layer against an in-memory server and checks both what it asks and
 * what it keeps. A test fills the fake with replies, folders or a failure, calls an obtain, write
 * or load method on the manager, then compares the recorded questions, the completion's arguments,
 * or what the get methods read back from the stores. The fake answers before the call returns, so
 * the checks can follow directly without waiting for a main loop. The fake stays reachable after
 * the manager is made, which lets a test change replies between two calls.
 */
#include "editions/workforce/KemLumoLibraryManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/ZuVariables.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderInfo.h"
#include "editions/workforce/KemLumoAbsence.h"
#include "editions/workforce/KemLumoAttendance.h"
#include "editions/workforce/KemLumoDepartment.h"
#include "editions/workforce/KemLumoEmployee.h"
#include "editions/workforce/KemLumoEmployeeInfo.h"
#include "editions/workforce/KemLumoImage.h"
#include "editions/workforce/KemLumoPayrollHoursWorked.h"
#include "editions/workforce/KemLumoScheduleSlot.h"
#include "editions/workforce/KemLumoUserCustomer.h"
#include "editions/workforce/KemLumoWorkingDayPreference.h"
#include "organisations/model/ZuOrganisation.h"
#include "runtime/NSString.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

using Value = ZuFolderDocumentObjectPropertyValue;
using Values = Value::Values;
using time_point = std::chrono::system_clock::time_point;

// Text and nested values are separate: a reply's list nodes pass std::nullopt with children, its
// fields pass text without children.
std::shared_ptr<Value> v(std::string code, std::optional<std::string> text, Values nested = {}) {
  return std::make_shared<Value>(std::move(code), std::move(text), std::move(nested));
}

// "Code=text" for each value.
std::string show(const Values& values) {
  std::string out;
  for (const auto& value : values) {
    // A value without text prints as "Code=", just like one with an empty text, so an expected
    // string cannot tell the two apart. Nested values are not printed.
    out += (out.empty() ? "" : " ") + value->documentPropertyCode() + "=" + value->documentPropertyValue().value_or("");
  }
  return out;
}

// A server that answers each rule as the test says, at once, and keeps
// what it was asked.
class FakeServer : public KemLumoLibraryServer {
 public:
  // Notes the question before looking at the failure, so a refused read still shows up in `asked`.
  void readRecord(const std::string& recordId, const std::string& ruleCode, const Values& properties,
                  OnRead onRead) override {
    asked.push_back(ruleCode + "(" + recordId + ") " + show(properties));
    if (failure) return onRead(std::nullopt, ZuException("CommunicationError", *failure));
    // The reply is found by rule code alone; the record id plays no part. Reads for {E1} and {E2}
    // get the same answer unless the test changes the reply in between.
    auto reply = replies.find(ruleCode);
    // A rule without a reply counts as a success with no values, not as a failure. Tests that only
    // look at the questions can therefore leave the replies empty.
    onRead(reply == replies.end() ? Values{} : reply->second, std::nullopt);
  }
  // Writes are noted in the same "Rule(recordId) Code=text" form as reads, so one expected list
  // can hold them in call order.
  void writeRecord(const std::string& recordId, const std::string& ruleCode, const Values& values,
                   OnWrite onWrite) override {
    asked.push_back(ruleCode + "(" + recordId + ") " + show(values));
    // The explicit Error gives both branches of the conditional one type; std::nullopt alone could
    // not be paired with an exception.
    onWrite(failure ? Error(ZuException("CommunicationError", *failure)) : std::nullopt);
  }
  // The depth is part of the noted text, so a change in how deep the data layer looks makes the
  // discovery tests fail.
  void queryFolders(const std::string& folderId, std::int64_t depth, OnQueryFolders onQueryFolders) override {
    asked.push_back("folders(" + folderId + ") " + std::to_string(depth));
    if (failure) return onQueryFolders({}, ZuException("CommunicationError", *failure));
    onQueryFolders(folders, std::nullopt);
  }
  void queryDocuments(const std::string& folderId, OnQueryDocuments onQueryDocuments) override {
    asked.push_back("documents(" + folderId + ")");
    // operator[] adds an empty list for a folder the test did not fill, which the data layer sees
    // as a folder without documents.
    onQueryDocuments(documents[folderId], std::nullopt);
  }

  // By rule code. Assigning again replaces the whole reply for later reads.
  std::map<std::string, Values> replies;
  // Stays in force for following reads, writes and folder queries until the test resets it. Its
  // text becomes the exception's reason.
  std::optional<std::string> failure;
  FolderInfos folders;
  // By folder id.
  std::map<std::string, FolderDocuments> documents;
  // In call order and not cleared between calls, so a test compares against everything asked since
  // its fixture was made.
  std::vector<std::string> asked;
};

// A reply of `count` schedule slots named "Slot <n>".
Values slots(int count) {
  Values items;
  for (int n = 1; n <= count; ++n) {
    // slots(2) gives one ScheduleSlots value holding two ScheduleSlot values, with the ShiftName
    // texts "Slot 1" and "Slot 2". The number shows a changed order or a lost slot in the result
    // of names().
    items.push_back(v("ScheduleSlot", std::nullopt, {v("ShiftName", "Slot " + std::to_string(n))}));
  }
  return {v("ScheduleSlots", std::nullopt, items)};
}

// Joins the shift names in the order of the list, with "?" for a record that has none, so a
// missing name is visible instead of silently shortening the text. An empty list gives "".
template <class T>
std::string names(const std::vector<std::shared_ptr<T>>& records) {
  std::string out;
  for (const auto& record : records) out += (out.empty() ? "" : ",") + record->shiftName.value_or("?");
  return out;
}

class KemLumoLibraryManagerTest : public ::testing::Test {
 protected:
  // Dereferences the parsed date without a check, so the text must be a valid "yyyy/mm/dd" date.
  time_point day(const char* text) { return *NSString::toDate(text); }

  // Members are built from top to bottom: the environment, home and locale must be in place before
  // the manager is made, so keep them above it.
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuTestLocale locale_{"Europe/Amsterdam", "en_US"};
  // Shared with the manager, so what a test sets here after construction affects the manager's
  // next call.
  std::shared_ptr<FakeServer> server_ = std::make_shared<FakeServer>();
  std::shared_ptr<KemLumoLibraryManager> data_ = std::make_shared<KemLumoLibraryManager>(server_);
};

// The completions are null throughout, which also fixes that a caller may leave them out and the
// question still goes out.
TEST_F(KemLumoLibraryManagerTest, EachReadAsksItsRuleWithItsRecordIdAndFiltersInOrder) {
  const time_point monday = day("2019/03/04");
  const time_point sunday = day("2019/03/10");
  data_->obtainAttendancesWithEmployeeIdScheduleDateOnDidObtainAttendances("{E1}", monday, nullptr);
  // Employee info travels under the Attendances rule as well, but without filter values. The
  // expected list below tells the two reads apart only by what follows the record id.
  data_->obtainEmployeeInfoWithEmployeeIdOnDidObtainEmployeeInfo("{E1}", nullptr);
  data_->obtainEmployeesWithCustomerIdOnDidObtainEmployees("{C1}", nullptr);
  data_->obtainPayrollHoursWorkedWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainPayrollHoursWorked(
      "{E1}", monday, sunday, nullptr);
  data_->obtainScheduleWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainSchedule("{E1}", monday, sunday,
                                                                                         nullptr);
  data_->obtainWorkingDayPreferencesWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainWorkingDayPreferences(
      "{E1}", monday, sunday, nullptr);
  // User customers and images take no id, so their record id is empty and they send no filters.
  data_->obtainUserCustomersWithOnDidObtainUserCustomers(nullptr);
  data_->obtainImagesWithOnDidObtainImages(nullptr);
  data_->obtainDepartmentsWithCustomerIdOnDidObtainDepartments("{C1}", nullptr);
  data_->obtainAbsencesWithEmployeeIdOnDidObtainAbsences("{E1}", nullptr);
  data_->obtainCustomerScheduleWithCustomerIdScheduleBeginDateScheduleEndDateOnDidObtainCustomerSchedule(
      "{C1}", monday, sunday, nullptr);
  // Filter order counts, since the texts are compared as a whole. The attendance date carries a
  // time down to milliseconds, while the begin and end dates of a period are sent as days only.
  const std::vector<std::string> expected = {
      "Attendances({E1}) EmployeeId={E1} ScheduleDate=2019/03/04 00:00:00:000",
      "Attendances({E1}) ",
      "Employees({C1}) CustomerId={C1}",
      "PayrollHoursWorked({E1}) EmployeeId={E1} ScheduleBeginDate=2019/03/04 ScheduleEndDate=2019/03/10",
      "Schedule({E1}) EmployeeId={E1} ScheduleBeginDate=2019/03/04 ScheduleEndDate=2019/03/10",
      "WorkingDayPreferences({E1}) EmployeeId={E1} ScheduleBeginDate=2019/03/04 ScheduleEndDate=2019/03/10",
      "UserCustomers() ",
      "Images() ",
      "Departments({C1}) CustomerId={C1}",
      "Absences({E1}) EmployeeId={E1}",
      "CustomerSchedule({C1}) CustomerId={C1} ScheduleBeginDate=2019/03/04 ScheduleEndDate=2019/03/10"};
  EXPECT_EQ(server_->asked, expected);
}

// Three reads of one employee in a row: two absences arrive, then a failure, then a success
// without absences. Only the last may empty the store.
TEST_F(KemLumoLibraryManagerTest, AnEmptySuccessfulObtainEmptiesItsStoreAndAFailedOneKeepsIt) {
  // The records sit one level below Absence. Their own codes differ, A and B, yet both must count,
  // which gives the size of 2.
  server_->replies["Absences"] = {
      v("Absences", std::nullopt,
        {v("Absence", std::nullopt,
           {v("A", std::nullopt, {v("AbsenceId", "{A1}")}), v("B", std::nullopt, {v("AbsenceId", "{A2}")})})})};
  // Counts the completions, because expectations inside a lambda that is never called would pass
  // unnoticed.
  int calls = 0;
  data_->obtainAbsencesWithEmployeeIdOnDidObtainAbsences("{E1}", [&](const auto& absences, const auto& error) {
    ++calls;
    EXPECT_EQ(absences.size(), 2u);
    EXPECT_FALSE(error);
  });
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(data_->getAbsencesWithEmployeeId("{E1}").size(), 2u);

  server_->failure = "The line is down";
  data_->obtainAbsencesWithEmployeeIdOnDidObtainAbsences("{E1}", [&](const auto& absences, const auto& error) {
    ++calls;
    EXPECT_TRUE(absences.empty());
    // The completion hears just the reason, not the "CommunicationError" code that the fake puts
    // in the exception.
    EXPECT_EQ(error.value_or("none"), "The line is down");
  });
  EXPECT_EQ(calls, 2);
  // The completion was given an empty list, yet the store still holds both absences. Callers must
  // look at the error before taking an empty list to mean that there are none.
  EXPECT_EQ(data_->getAbsencesWithEmployeeId("{E1}").size(), 2u);

  server_->failure.reset();
  // The rule now answers with no values at all, not even an empty Absences node, and that still
  // counts as a successful empty list.
  server_->replies["Absences"] = {};
  data_->obtainAbsencesWithEmployeeIdOnDidObtainAbsences("{E1}", [&](const auto& absences, const auto& error) {
    ++calls;
    EXPECT_TRUE(absences.empty());
    EXPECT_FALSE(error);
  });
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(data_->getAbsencesWithEmployeeId("{E1}").empty());
}

// The longer week is read first and the shorter one second. If both used one store, the first week
// would read back as two slots instead of five.
TEST_F(KemLumoLibraryManagerTest, TwoWeeksOfOneEmployeeStayApartAndAWeekKeepsEverySlotInReplyOrder) {
  server_->replies["Schedule"] = slots(5);
  data_->obtainScheduleWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainSchedule("{E1}", day("2019/03/04"),
                                                                                         day("2019/03/10"), nullptr);
  server_->replies["Schedule"] = slots(2);
  data_->obtainScheduleWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainSchedule("{E1}", day("2019/03/11"),
                                                                                         day("2019/03/17"), nullptr);

  EXPECT_EQ(names(data_->getScheduleWithEmployeeIdScheduleBeginDateScheduleEndDate("{E1}", day("2019/03/04"),
                                                                                   day("2019/03/10"))),
            "Slot 1,Slot 2,Slot 3,Slot 4,Slot 5");
  EXPECT_EQ(names(data_->getScheduleWithEmployeeIdScheduleBeginDateScheduleEndDate("{E1}", day("2019/03/11"),
                                                                                   day("2019/03/17"))),
            "Slot 1,Slot 2");
  // The date texts make nested folders below the caches directory.
  auto store = KemLumoLibraryManager::getScheduleStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(
      "{E1}", day("2019/03/04"), day("2019/03/10"));
  // The store's name holds the employee id and both dates, which is what keeps the weeks apart.
  // Changing its form makes schedules that are already stored unreachable.
  EXPECT_NE(store.rootFolderPath().find("KemLumoScheduleStore_{E1}_2019/03/04_2019/03/10"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(store.rootFolderPath()));
}

// The attendances here carry no id, and getAttendances() takes no argument: there is one list,
// ordered as in the reply, that belongs to whichever read came last.
TEST_F(KemLumoLibraryManagerTest, AttendancesAreKeptByTheirPlaceAndTheNextReadReplacesThemWhateverItsEmployee) {
  auto attendance = [](const std::string& work) {
    return v("X", std::nullopt, {v("WorkName", work), v("AttendanceBeginTime", "2019/03/04 08:00:00")});
  };
  server_->replies["Attendances"] = {
      v("Attendances", std::nullopt, {v("Attendance", std::nullopt, {attendance("Bar"), attendance("Kitchen")})})};
  data_->obtainAttendancesWithEmployeeIdScheduleDateOnDidObtainAttendances("{E1}", day("2019/03/04"), nullptr);
  auto kept = data_->getAttendances();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]->workName.value_or("none"), "Bar");
  EXPECT_EQ(kept[1]->workName.value_or("none"), "Kitchen");

  // One attendance after two, for another employee and another day. "Terrace" takes the first
  // place, and "Kitchen" must not linger in the second.
  server_->replies["Attendances"] = {
      v("Attendances", std::nullopt, {v("Attendance", std::nullopt, {attendance("Terrace")})})};
  data_->obtainAttendancesWithEmployeeIdScheduleDateOnDidObtainAttendances("{E2}", day("2019/03/05"), nullptr);
  kept = data_->getAttendances();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->workName.value_or("none"), "Terrace");
}

// Each list is reached by a fixed path of codes, such as UserCustomers, then UserCustomer, then
// one node per record.
TEST_F(KemLumoLibraryManagerTest, ListsFollowTheirReplyPathsAndPassOverOtherCodes) {
  // Two decoys lie beside the path: "Other" under the right root, with a record for {E9}, and
  // "Unrelated" next to the root. Following either would give more than the two expected
  // customers.
  server_->replies["UserCustomers"] = {
      v("UserCustomers", std::nullopt,
        {v("UserCustomer", std::nullopt,
           {v("C", std::nullopt, {v("CustomerName", "Harbour Cafe"), v("EmployeeId", "{E1}")}),
            v("C", std::nullopt, {v("CustomerName", "Dune Hotel"), v("EmployeeId", "{E7}")})}),
         v("Other", std::nullopt, {v("C", std::nullopt, {v("EmployeeId", "{E9}")})})}),
      v("Unrelated", "x")};
  server_->replies["Images"] = {
      v("Images", std::nullopt, {v("Image", std::nullopt, {v("I", std::nullopt, {v("ImageId", "{I1}")})})})};
  server_->replies["Employees"] = {v("Employees", std::nullopt,
                                     {v("Employee", std::nullopt,
                                        {v("E", std::nullopt, {v("EmployeeId", "{E1}"), v("EmployeeSharePhoto", "t")}),
                                         v("E", std::nullopt, {v("EmployeeId", "{E2}")})})})};
  // Collecting the sizes checks two things at once: the completion ran exactly once, and it heard
  // two customers.
  std::vector<std::string> heard;
  data_->obtainUserCustomersWithOnDidObtainUserCustomers(
      [&](const auto& customers, const auto&) { heard.push_back(std::to_string(customers.size())); });
  data_->obtainImagesWithOnDidObtainImages(nullptr);
  data_->obtainEmployeesWithCustomerIdOnDidObtainEmployees("{C1}", nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"2"});

  auto customers = data_->getUserCustomers();
  ASSERT_EQ(customers.size(), 2u);
  EXPECT_EQ(customers[0]->customerName.value_or("none"), "Harbour Cafe");
  ASSERT_EQ(data_->getImages().size(), 1u);
  EXPECT_EQ(data_->getImages()[0]->imageId.value_or("none"), "{I1}");
  auto employees = data_->getEmployeesWithCustomerId("{C1}");
  ASSERT_EQ(employees.size(), 2u);
  // The text "t" must read as true.
  EXPECT_TRUE(employees[0]->employeeSharePhoto);
  // Employees are kept per customer, so a customer that was not read gives an empty list rather
  // than those of {C1}.
  EXPECT_TRUE(data_->getEmployeesWithCustomerId("{C2}").empty());
}

// Unlike the lists, employee info is a single record, so its absence shows as a null pointer and
// not as an empty list.
TEST_F(KemLumoLibraryManagerTest, EmployeeInfoIsKeptPerEmployeeAndNoneBeforeItsFirstRead) {
  EXPECT_FALSE(data_->getEmployeeInfoWithEmployeeId("{E1}"));
  // The fields lie at the top of the reply, without list nodes around them. Here the flag is the
  // text "1", which must also read as true.
  server_->replies["Attendances"] = {v("EmployeeName", "Ada"), v("EmployeeMuteNotifications", "1")};
  std::shared_ptr<KemLumoEmployeeInfo> heard;
  data_->obtainEmployeeInfoWithEmployeeIdOnDidObtainEmployeeInfo("{E1}", [&](const auto& info, const auto& error) {
    heard = info;
    EXPECT_FALSE(error);
  });
  ASSERT_TRUE(heard);
  server_->replies["Attendances"] = {v("EmployeeName", "Bea")};
  data_->obtainEmployeeInfoWithEmployeeIdOnDidObtainEmployeeInfo("{E2}", nullptr);
  // Read back after {E2} has been stored, to prove that the second read left the first employee's
  // info alone.
  ASSERT_TRUE(data_->getEmployeeInfoWithEmployeeId("{E1}"));
  EXPECT_EQ(data_->getEmployeeInfoWithEmployeeId("{E1}")->employeeName.value_or("none"), "Ada");
  EXPECT_TRUE(data_->getEmployeeInfoWithEmployeeId("{E1}")->employeeMuteNotifications);
  EXPECT_EQ(data_->getEmployeeInfoWithEmployeeId("{E2}")->employeeName.value_or("none"), "Bea");

  server_->failure = "Refused";
  std::optional<std::string> reason;
  // On failure the completion gets no info, even though a stored one for {E1} exists. A caller
  // that wants the older info has to ask the get method for it.
  data_->obtainEmployeeInfoWithEmployeeIdOnDidObtainEmployeeInfo("{E1}", [&](const auto& info, const auto& error) {
    EXPECT_FALSE(info);
    reason = error;
  });
  EXPECT_EQ(reason.value_or("none"), "Refused");
}

TEST_F(KemLumoLibraryManagerTest, IdsThatCannotNameAFolderStayInsideTheCaches) {
  // In turn: an id that climbs out of its folder, one with a separator, an empty one, and one of
  // 300 characters, longer than the 255 that common file systems allow for a name.
  for (const std::string& id : std::vector<std::string>{"../../x", "a/b", "", std::string(300, 'e')}) {
    // Cut to 20 characters so that the long id does not flood a failure message.
    SCOPED_TRACE(id.substr(0, 20));
    auto store = KemLumoLibraryManager::getAbsenceStoreWithEmployeeId(id);
    // Resolves ".." and links, and also accepts a path whose last parts do not exist yet. The home
    // path gets the same treatment, so a linked temporary directory does not spoil the comparison.
    const std::string path = std::filesystem::weakly_canonical(store.rootFolderPath()).string();
    // rfind with position 0 looks only at the start, so this asks whether the path begins with the
    // home path.
    EXPECT_EQ(path.rfind(std::filesystem::weakly_canonical(home_.path()).string(), 0), 0u) << path;
    // The store must be a direct child of Caches. An id like "a/b" may not add a level, whereas
    // the dates in a schedule store's name do.
    EXPECT_EQ(std::filesystem::path(path).parent_path().filename(), "Caches");
  }
}

// Goes through eleven writes with one shared completion. The expected list shows which id serves
// as record id, how moments are written, and which missing values are left out.
TEST_F(KemLumoLibraryManagerTest, WritesSendTheirRuleRecordIdAndTheGivenValuesInOrder) {
  const time_point moment = *NSString::toDateTime("2019/03/04 08:30:00");
  std::vector<std::string> results;
  // Turns each outcome into one word, "ok" or the failure's reason, so the results can be compared
  // as a list in call order.
  auto heard = [&](const auto& error) { results.push_back(error.value_or("ok")); };
  data_
      ->setScheduleDayPreferenceWithEmployeeIdShiftIdScheduleDayPreferenceDateScheduleDayPreferenceTextScheduleDayWorkPreferenceTextOnDidSetFolderDocumentObject(
          "{E1}", "{S1}", moment, "Late", "Bar", heard);
  // No shift id is given, and the ShiftId value is then missing from the request altogether. The
  // type is sent before the text, although the arguments come the other way round.
  data_
      ->workingDayPreferenceUpdateWithEmployeeIdShiftIdWorkingDayPreferenceDateWorkingDayPreferenceTextWorkingDayPreferenceTypeOnDidSetFolderDocumentObject(
          "{E1}", std::nullopt, moment, "Rather not", "2", heard);
  // The missing absence text is left out too, so the request ends with the reason id.
  data_
      ->absenceAddWithEmployeeIdAbsenceIdAbsenceBeginTimeAbsenceEndTimeAbsenceReasonIdAbsenceTextOnDidSetFolderDocumentObject(
          "{E1}", "{A1}", moment, moment, "{R1}", std::nullopt, heard);
  // The absence itself is the record here, so its id serves both as record id and as value.
  data_->absenceCancelWithAbsenceIdOnDidSetFolderDocumentObject("{A1}", heard);
  data_->shiftOfferForTradingCancelWithEmployeeIdScheduledEmployeeIdOnDidSetFolderDocumentObject("{E1}", "{SE1}",
                                                                                                 heard);
  data_->shiftOfferForTradingRequestWithEmployeeIdScheduledEmployeeIdShiftTradeTextOnDidSetFolderDocumentObject(
      "{E1}", "{SE1}", "Swap?", heard);
  data_->shiftTradeCancelWithEmployeeIdScheduledEmployeeIdOnDidSetFolderDocumentObject("{E1}", "{SE1}", heard);
  // In contrast to the absence text, a missing trade text keeps its place in the values and shows
  // as "ShiftTradeText=".
  data_->shiftTradeRequestWithEmployeeIdScheduledEmployeeIdShiftTradeTextOnDidSetFolderDocumentObject(
      "{E1}", "{SE1}", std::nullopt, heard);
  // The account writes have no record id. The missing user code is left out, so the address is
  // followed directly by the password.
  data_->userChangeLoginWithUserEMailAddressUserCodeUserPasswordOnDidSetFolderDocumentObject("a@b.nl", std::nullopt,
                                                                                             "pw", heard);
  data_->userChangePasswordWithUserPasswordUserNewPasswordOnDidSetFolderDocumentObject("old", "new", heard);
  // Set just before the last write, so the first ten must report "ok" and only the user link
  // reports "Denied". The refused write is still among the questions.
  server_->failure = "Denied";
  data_->userLinkWithUserActivationCodeUserEMailAddressOnDidSetFolderDocumentObject("CODE", "a@b.nl", heard);

  const std::vector<std::string> expected = {
      "SetScheduleDayPreference({E1}) EmployeeId={E1} ShiftId={S1} ScheduleDayPreferenceDate=2019/03/04 "
      "08:30:00:000 ScheduleDayPreferenceText=Late ScheduleDayWorkPreferenceText=Bar",
      "WorkingDayPreferenceUpdate({E1}) EmployeeId={E1} WorkingDayPreferenceDate=2019/03/04 08:30:00:000 "
      "WorkingDayPreferenceType=2 WorkingDayPreferenceText=Rather not",
      "AbsenceAdd({E1}) EmployeeId={E1} AbsenceId={A1} AbsenceBeginTime=2019/03/04 08:30:00:000 "
      "AbsenceEndTime=2019/03/04 08:30:00:000 AbsenceReasonId={R1}",
      "AbsenceCancel({A1}) AbsenceId={A1}",
      "ShiftOfferForTradingCancel({E1}) EmployeeId={E1} ScheduledEmployeeId={SE1}",
      "ShiftOfferForTradingRequest({E1}) EmployeeId={E1} ScheduledEmployeeId={SE1} ShiftTradeText=Swap?",
      "ShiftTradeCancel({E1}) EmployeeId={E1} ScheduledEmployeeId={SE1}",
      // The fixed place stays; the record manager leaves out an empty text.
      "ShiftTradeRequest({E1}) EmployeeId={E1} ScheduledEmployeeId={SE1} ShiftTradeText=",
      "UserChangeLogin() UserEMailAddress=a@b.nl UserPassword=pw",
      "UserChangePassword() UserPassword=old UserNewPassword=new",
      "UserLink() UserActivationCode=CODE UserEMailAddress=a@b.nl"};
  EXPECT_EQ(server_->asked, expected);
  EXPECT_EQ(results, (std::vector<std::string>{"ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok", "ok", "Denied"}));
}

TEST_F(KemLumoLibraryManagerTest, WeekdaysAndMonthsOutsideTheirRangeHaveNoName) {
  // Weekdays run from 1 to 7 and months from 1 to 12. The values tried lie just outside: 0 and 8
  // or 13, and a negative weekday. They give an empty text rather than an error.
  for (std::int64_t n : {0, 8, -1}) EXPECT_EQ(KemLumoLibraryManager::getWeekdayDisplayValueWithWeekday(n), "") << n;
  for (std::int64_t n : {0, 13}) EXPECT_EQ(KemLumoLibraryManager::getMonthDisplayValueWithMonth(n), "") << n;
  // The valid ends of the range only need to give some text; the words themselves are not fixed
  // here.
  EXPECT_NE(KemLumoLibraryManager::getWeekdayDisplayValueWithWeekday(1), "");
  EXPECT_NE(KemLumoLibraryManager::getWeekdayDisplayValueWithWeekday(7), "");
  EXPECT_NE(KemLumoLibraryManager::getMonthDisplayValueWithMonth(12), "");
}

// Adds builders for folder trees and documents, so that a test can lay out what the settings
// lookup has to search.
class KemLumoSettingsDiscoveryTest : public KemLumoLibraryManagerTest {
 protected:
  // Children are passed in ready made, so a tree is written from the inside out in a single
  // expression.
  static std::shared_ptr<ZuFolderInfo> folder(std::string id, std::string name, std::string type,
                                              std::vector<std::shared_ptr<ZuFolderInfo>> children = {}) {
    auto info = std::make_shared<ZuFolderInfo>();
    info->folderId = std::move(id);
    info->folderName = std::move(name);
    info->folderTypeCode = std::move(type);
    info->folders = std::move(children);
    return info;
  }
  static std::shared_ptr<ZuFolderDocument> document(std::string code, std::string id) {
    ZuFolderDocument::Fields fields;
    fields.documentCode = std::move(code);
    fields.folderDocumentId = std::move(id);
    return std::make_shared<ZuFolderDocument>(std::move(fields));
  }
  // The selection is kept by ZuVariables and not by the fixture, so a test states which
  // organisation it wants, or null for none, before it loads.
  void selectOrganisation(std::string rootFolderId) {
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationRootFolderId = std::move(rootFolderId);
    ZuVariables::setSelectedOrganisation(organisation);
  }
};

TEST_F(KemLumoSettingsDiscoveryTest, TheFormsOfTheTemplatesFoldersGiveTheThreeSettingsDocuments) {
  selectOrganisation("{ROOT}");
  // Only {F1} fits: named Forms and lying under a folder of type Templates. {X1} has the right
  // parent but another name, {N1} the right name but lies directly under Top, and {T2} has no
  // children. Top, Templates and Forms are three levels below {ROOT}, which matches the depth of 3
  // in the query.
  server_->folders = {
      folder("{TOP}", "Top", "",
             {folder("{T1}", "Templates", "Templates", {folder("{F1}", "Forms", ""), folder("{X1}", "Other", "")}),
              folder("{N1}", "Forms", "News")}),
      folder("{SECOND}", "Second", "", {folder("{T2}", "Templates", "Templates")})};
  // "Welcome" matches none of the three settings codes and must not disturb the ids that are
  // found.
  server_->documents["{F1}"] = {document("GeneralSettings", "{G}"), document("ActivationSettings", "{A}"),
                                document("OrganisationSettings", "{O}"), document("Welcome", "{W}")};
  // An id from an earlier load, to show that a new find replaces it: {OLD} becomes {A}.
  KemLumoLibraryManager::setActivationSettingsFolderDocumentId("{OLD}");
  data_->loadFolderDocuments();
  // A single document query, for {F1}, proves that the lookalike folders were passed over and not
  // searched as well.
  EXPECT_EQ(server_->asked, (std::vector<std::string>{"folders({ROOT}) 3", "documents({F1})"}));
  EXPECT_EQ(KemLumoLibraryManager::getGeneralSettingsFolderDocumentId().value_or("none"), "{G}");
  EXPECT_EQ(KemLumoLibraryManager::getActivationSettingsFolderDocumentId().value_or("none"), "{A}");
  EXPECT_EQ(KemLumoLibraryManager::getOrganisationSettingsFolderDocumentId().value_or("none"), "{O}");
}

TEST_F(KemLumoSettingsDiscoveryTest, WithoutAnOrganisationOrOnAFailureTheStoredIdsStay) {
  KemLumoLibraryManager::setGeneralSettingsFolderDocumentId("{KEPT}");
  // Without a selected organisation there is no root folder to start from, so the load ends before
  // it asks anything.
  ZuVariables::setSelectedOrganisation(nullptr);
  data_->loadFolderDocuments();
  EXPECT_TRUE(server_->asked.empty());
  selectOrganisation("{ROOT}");
  server_->failure = "Offline";
  data_->loadFolderDocuments();
  // The failed folder query ends the load: no document query follows it.
  EXPECT_EQ(server_->asked, std::vector<std::string>{"folders({ROOT}) 3"});
  EXPECT_EQ(KemLumoLibraryManager::getGeneralSettingsFolderDocumentId().value_or("none"), "{KEPT}");
  // An id that was not stored before remains absent, so a failed load does not leave an empty text
  // in its place.
  EXPECT_FALSE(KemLumoLibraryManager::getActivationSettingsFolderDocumentId());
}

TEST_F(KemLumoLibraryManagerTest, TheSharedDataLayerIsMadeOnce) {
  auto first = KemLumoLibraryManager::sharedManager();
  // Compares pointers: a second call must return the same manager, not an equal new one.
  EXPECT_EQ(KemLumoLibraryManager::sharedManager(), first);
  // Replaces the manager made above; later calls must return the given one instead of making
  // another.
  KemLumoLibraryManager::setSharedManager(data_);
  EXPECT_EQ(KemLumoLibraryManager::sharedManager(), data_);
}

}  // namespace
