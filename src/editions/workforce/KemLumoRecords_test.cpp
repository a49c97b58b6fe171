// The workforce records read from the server's values and survive their
// store files.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "editions/workforce/KemLumoAbsence.h"
#include "editions/workforce/KemLumoAbsenceReason.h"
#include "editions/workforce/KemLumoAttendance.h"
#include "editions/workforce/KemLumoAttendanceBreak.h"
#include "editions/workforce/KemLumoAvailability.h"
#include "editions/workforce/KemLumoAvailabilityPreference.h"
#include "editions/workforce/KemLumoEmployee.h"
#include "editions/workforce/KemLumoEmployeeInfo.h"
#include "editions/workforce/KemLumoPayrollHoursWorked.h"
#include "editions/workforce/KemLumoPayrollTimesheetHour.h"
#include "editions/workforce/KemLumoScheduleSlot.h"
#include "editions/workforce/KemLumoUserCustomer.h"
#include "editions/workforce/KemLumoWorkingDayPreference.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "runtime/ZuFiles.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "testing/ZuTestLocale.h"

namespace {

using Value = ZuFolderDocumentObjectPropertyValue;
using Values = Value::Values;

// Builds one value in the shape the server sends: a code with a text, or a container whose text is
// none and whose content is in `nested`.
std::shared_ptr<Value> field(std::string code, std::optional<std::string> text, Values nested = {}) {
  return std::make_shared<Value>(std::move(code), std::move(text), std::move(nested));
}

// A value holding `nested`, as one record arrives.
Value record(Values nested) { return Value("Record", std::nullopt, std::move(nested)); }

// Turns a missing date into "none", so one string comparison checks both the presence and the
// value of a date. Dates that are present print with milliseconds, such as "2019/03/04
// 08:00:00:000".
std::string when(const std::optional<std::chrono::system_clock::time_point>& date) {
  return date ? NSDate::toDateTime(*date) : "none";
}

// Writes the record to a store file and reads it back.
template <class T>
std::shared_ptr<T> throughStore(const std::shared_ptr<T>& written) {
  // The store and file names are the same on every call, so each call writes "record" again before
  // reading it.
  ZuFiles store("KemLumoRecordsTest", 1, ZuFiles::Keeping::kCache);
  // EXPECT is used because ASSERT_TRUE returns without a value and so cannot stand in a function
  // that returns one.
  EXPECT_TRUE(store.archiveObjectToFile(written, "record"));
  return store.unarchiveObjectFromFile("record").template objectOfClass<T>();
}

// GoogleTest constructs a new fixture for each test. The members are built in the order they are
// declared and destroyed in reverse, so keep the environment first.
class KemLumoRecordsTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
  // The date texts carry no time zone. Fixing the zone and locale keeps parsing and printing
  // independent of the machine that runs the tests.
  ZuTestLocale locale_{"Europe/Amsterdam", "en_US"};
};

TEST_F(KemLumoRecordsTest, AnEmployeeReadsItsFieldsAndSharingFlags) {
  // "Unknown" is no field of the record and must not disturb its neighbours. The nickname is not
  // sent, so it has to stay none.
  auto employee = KemLumoEmployee::employeeWithFolderDocumentObjectPropertyValues(
      {field("EmployeeId", "{E1}"), field("EmployeeName", "Ada Vos"), field("Unknown", "x"),
       field("EmployeeSharePhoto", "t"), field("EmployeeShareContactInfo", "0")});
  EXPECT_EQ(employee->employeeId.value_or("none"), "{E1}");
  EXPECT_EQ(employee->employeeName.value_or("none"), "Ada Vos");
  EXPECT_FALSE(employee->employeeNickName.has_value());
  EXPECT_TRUE(employee->employeeSharePhoto);
  EXPECT_FALSE(employee->employeeShareContactInfo);

  // The name and the photo flag both differ from their defaults, so finding them again shows that
  // they came from the file.
  auto back = throughStore(employee);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->employeeName.value_or("none"), "Ada Vos");
  EXPECT_TRUE(back->employeeSharePhoto);
}

TEST_F(KemLumoRecordsTest, BooleansReadAsThePlatformReadsTexts) {
  // The first character that counts decides the result. In "  +007" the spaces, the sign and the
  // zeros are skipped and 7 gives true; in "-0" nothing is left after the zero, so it is false.
  // "false" fails because f is neither a digit nor one of the letters for true.
  const struct {
    const char* text;
    bool expected;
  } cases[] = {{"t", true}, {"T", true},      {"y", true},  {"Yes", true}, {"1", true},
               {"7", true}, {"  +007", true}, {"0", false}, {"f", false},  {"n", false},
               {"", false}, {"false", false}, {"-0", false}};
  for (const auto& c : cases) {
    // The added quotes keep the empty text visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    auto employee =
        KemLumoEmployee::employeeWithFolderDocumentObjectPropertyValues({field("EmployeeSharePhoto", c.text)});
    EXPECT_EQ(employee->employeeSharePhoto, c.expected);
  }
}

TEST_F(KemLumoRecordsTest, DateTimesReadWithAndWithoutMillisecondsAndTheDayOnlyFromItsFirstTenCharacters) {
  // Seconds are required, so "2019/03/04 08:00" gives none, while missing milliseconds count as
  // 000. Text after a complete date and time is ignored.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {{"2019/03/04 08:00:00", "2019/03/04 08:00:00:000"},
               {"2019/03/04 08:00:00:250", "2019/03/04 08:00:00:250"},
               {"2019/03/04 08:00:00:250 and more", "2019/03/04 08:00:00:250"},
               {"2019/03/04 08:00", "none"},
               {"yesterday", "none"},
               {"", "none"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto attendance = KemLumoAttendance::attendanceWithFolderDocumentObjectPropertyValue(
        record({field("AttendanceBeginTime", c.text)}));
    EXPECT_EQ(when(attendance->attendanceBeginTime), c.expected);
  }
  // Only "2019/03/04" is used for the day. The 17:45:10 that follows is dropped, and the result is
  // midnight in the fixture's time zone.
  auto day = KemLumoPayrollHoursWorked::payrollHoursWorkedWithFolderDocumentObjectPropertyValue(
      record({field("PayrollWorkingDay", "2019/03/04 17:45:10:000")}));
  EXPECT_EQ(when(day->payrollWorkingDay), "2019/03/04 00:00:00:000");
}

TEST_F(KemLumoRecordsTest, HoursKeepSinglePrecisionAndACommaKeepsOnlyTheWholePart) {
  // Each number is parsed as a float and widened to double, hence the cast in the first case.
  // Parsing stops at the comma in "7,75", leaving 7, and a text without a leading number gives 0.
  const struct {
    const char* text;
    double expected;
  } cases[] = {{"7.3", static_cast<double>(7.3f)}, {"7,75", 7.0}, {"8", 8.0}, {"", 0.0}, {"abc", 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto day = KemLumoPayrollHoursWorked::payrollHoursWorkedWithFolderDocumentObjectPropertyValue(
        record({field("PayrollHoursWorked", c.text)}));
    // Exact equality is intended here: a tolerance would hide the difference between 7.3 and the
    // widened 7.3f.
    EXPECT_EQ(day->payrollHoursWorked, c.expected);
  }
  // Ties the cast to the written-out double that the payroll day test compares with after its trip
  // through the store.
  EXPECT_EQ(static_cast<double>(7.3f), 7.300000190734863);
}

TEST_F(KemLumoRecordsTest, APayrollDayReadsItsAttendancesBreaksAndTimesheetAndKeepsThemInItsFile) {
  // The input is built from the inside out: a break goes into an attendance, and the attendance
  // into the day. Each level has its own container value between the record and its entries.
  auto breakValue =
      field("AttendanceBreak", std::nullopt,
            {field("AttendanceBreakBeginTime", "2019/03/04 12:00:00"), field("AttendanceBreakDuration", "30")});
  // "Other" here and "NotAnAttendance" below sit among the real entries. Both lists must still
  // have size 1, because entries are chosen by code and not by position.
  auto attendance = field("Attendance", std::nullopt,
                          {field("DepartmentName", "Kitchen"), field("AttendanceBeginTime", "2019/03/04 08:00:00"),
                           field("AttendanceBreaks", std::nullopt, {breakValue, field("Other", "x")})});
  auto line =
      field("PayrollTimesheetHour", std::nullopt,
            {field("PayrollTimesheetHourPayRateTypeName", "Evening"), field("PayrollTimesheetHourHours", "2.1")});
  auto day = KemLumoPayrollHoursWorked::payrollHoursWorkedWithFolderDocumentObjectPropertyValue(
      record({field("PayrollHoursWorked", "7.3"), field("PayrollHasTimesheetHours", "Y"),
              field("Attendances", std::nullopt, {attendance, field("NotAnAttendance", "x")}),
              field("PayrollTimesheetHours", std::nullopt, {line})}));
  // These are ASSERTs because the lines after them dereference the optional lists and take their
  // first elements.
  ASSERT_TRUE(day->attendances);
  ASSERT_EQ(day->attendances->size(), 1u);
  ASSERT_TRUE(day->attendances->front()->attendanceBreaks);
  ASSERT_EQ(day->attendances->front()->attendanceBreaks->size(), 1u);
  EXPECT_EQ(day->attendances->front()->attendanceBreaks->front()->attendanceBreakDuration, 30);
  ASSERT_TRUE(day->payrollTimesheetHours);
  EXPECT_EQ(day->payrollTimesheetHours->front()->payrollTimesheetHourHours, static_cast<double>(2.1f));

  auto back = throughStore(day);
  ASSERT_TRUE(back);
  // The widened single-precision value must come back bit for bit, so storing the hours must not
  // round them again.
  EXPECT_EQ(back->payrollHoursWorked, 7.300000190734863);
  EXPECT_TRUE(back->payrollHasTimesheetHours);
  ASSERT_TRUE(back->attendances);
  // Checks the nested records as well as the day itself: the break's time has passed through three
  // levels of encoding and decoding.
  const auto& kept = back->attendances->front();
  EXPECT_EQ(kept->departmentName.value_or("none"), "Kitchen");
  EXPECT_EQ(when(kept->attendanceBeginTime), "2019/03/04 08:00:00:000");
  ASSERT_TRUE(kept->attendanceBreaks);
  EXPECT_EQ(when(kept->attendanceBreaks->front()->attendanceBreakBeginTime), "2019/03/04 12:00:00:000");
  EXPECT_EQ(back->payrollTimesheetHours->front()->payrollTimesheetHourPayRateTypeName.value_or("none"), "Evening");
}

// Covers the difference between a list that never came, which is none, and one that came without
// usable entries, which is present but empty.
TEST_F(KemLumoRecordsTest, NoValuesGiveAnEmptyRecordWithoutListsAndAnEmptyListValueAnEmptyList) {
  auto empty = KemLumoPayrollHoursWorked::payrollHoursWorkedWithFolderDocumentObjectPropertyValue(record({}));
  EXPECT_FALSE(empty->payrollTimesheetDayId);
  EXPECT_FALSE(empty->payrollWorkingDay);
  EXPECT_FALSE(empty->payrollHasAttendanceTimes);
  EXPECT_EQ(empty->payrollHoursWorked, 0.0);
  EXPECT_FALSE(empty->attendances);
  EXPECT_FALSE(empty->payrollTimesheetHours);
  EXPECT_FALSE(throughStore(empty)->attendances);

  // The container is there, but its only entry has another code, so nothing is added to the list.
  auto preference = KemLumoWorkingDayPreference::workingDayPreferenceWithFolderDocumentObjectPropertyValue(
      record({field("Availabilities", std::nullopt, {field("Something", "x")})}));
  ASSERT_TRUE(preference->availabilities);
  EXPECT_TRUE(preference->availabilities->empty());
  auto back = throughStore(preference);
  // The store has to keep this difference too. If an empty list were written as a missing one,
  // this assertion would fail.
  ASSERT_TRUE(back->availabilities);
  EXPECT_TRUE(back->availabilities->empty());
}

TEST_F(KemLumoRecordsTest, AnAttendanceLosesItsUnarchivedFieldsInItsFile) {
  auto attendance = KemLumoAttendance::attendanceWithFolderDocumentObjectPropertyValue(
      record({field("WorkName", "Bar"), field("AttendanceEndTime", "2019/03/04 17:00:00")}));
  // These three get values other than their defaults first; otherwise a field lost in the file
  // would look the same as one never set. The work name and end time are the control: they must
  // survive the same trip.
  attendance->attendanceId = "{A1}";
  attendance->employeeId = "{E1}";
  attendance->attendanceIsApproved = true;
  auto back = throughStore(attendance);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->attendanceId);
  EXPECT_FALSE(back->employeeId);
  EXPECT_FALSE(back->attendanceIsApproved);
  EXPECT_EQ(back->workName.value_or("none"), "Bar");
  EXPECT_EQ(when(back->attendanceEndTime), "2019/03/04 17:00:00:000");
}

TEST_F(KemLumoRecordsTest, AnAbsenceReadsItsIdStatusAndBeginAndNothingElse) {
  auto absence = KemLumoAbsence::absenceWithFolderDocumentObjectPropertyValue(record(
      {field("AbsenceId", "A1"), field("AbsenceStatus", "2"), field("AbsenceBeginTime", "2019/03/04 08:00:00")}));
  EXPECT_EQ(absence->absenceId.value_or("none"), "A1");
  EXPECT_EQ(absence->absenceStatus, 2);
  EXPECT_EQ(when(absence->absenceBeginTime), "2019/03/04 08:00:00:000");
  // No values were sent for these three, so they must still be none.
  EXPECT_FALSE(absence->absenceEndTime);
  EXPECT_FALSE(absence->absenceReasonId);
  EXPECT_FALSE(absence->absenceText);

  auto reason = KemLumoAbsenceReason::absenceReasonWithFolderDocumentObjectPropertyValue(
      record({field("AbsenceReasonGlyphCode", "x"), field("AbsenceReasonText", "y")}));
  EXPECT_EQ(reason->absenceReasonGlyphCode.value_or("none"), "x");
  EXPECT_EQ(reason->absenceReasonText.value_or("none"), "y");
}

TEST_F(KemLumoRecordsTest, AScheduleSlotReadsItsFlagsAndKeepsItsTimesAndTradePartnerInItsFile) {
  // 99999999999 does not fit in 32 bits. It is held at the largest value, 2147483647, although the
  // member is 64 bits wide; cutting off the upper bits would have given 1215752191 instead.
  auto slot = KemLumoScheduleSlot::scheduleSlotWithFolderDocumentObjectPropertyValue(
      record({field("ScheduleSlotStandBy", "true"), field("ScheduleSlotIsTradable", "0"),
              field("ScheduleSlotBeginTime", "2019/03/04 09:00:00"), field("ScheduleSlotTradeWithEmployeeId", "{E2}"),
              field("ScheduleSlotBreakTime", "99999999999")}));
  EXPECT_TRUE(slot->scheduleSlotStandBy);
  EXPECT_FALSE(slot->scheduleSlotIsTradable);
  // Read as 32 bits, then widened.
  EXPECT_EQ(slot->scheduleSlotBreakTime, 2147483647);
  auto back = throughStore(slot);
  ASSERT_TRUE(back);
  EXPECT_EQ(when(back->scheduleSlotBeginTime), "2019/03/04 09:00:00:000");
  EXPECT_EQ(back->scheduleSlotTradeWithEmployeeId.value_or("none"), "{E2}");
  EXPECT_TRUE(back->scheduleSlotStandBy);
}

TEST_F(KemLumoRecordsTest, AWorkingDayPreferenceReadsItsThreeLevels) {
  // Two entries with different types make the order visible: after the store, the last one must
  // still be 3.
  auto preferences = field("AvailabilityPreferences", std::nullopt,
                           {field("AvailabilityPreference", std::nullopt, {field("WorkingDayPreferenceType", "2")}),
                            field("AvailabilityPreference", std::nullopt, {field("WorkingDayPreferenceType", "3")})});
  auto availability =
      field("Availability", std::nullopt, {field("ShiftName", "Early"), field("AvailabilityShift", "1"), preferences});
  // The first "Availabilities" holds one entry without fields, the second holds the "Early" one.
  // Appending would give two entries with the bare one in front, so the size of 1 and the shift
  // name together prove the replacement.
  auto preference = KemLumoWorkingDayPreference::workingDayPreferenceWithFolderDocumentObjectPropertyValue(
      record({field("WorkingDayPreferenceId", "{P1}"),
              field("Availabilities", std::nullopt, {field("Availability", std::nullopt)}),
              field("Availabilities", std::nullopt, {availability})}));
  // The second list replaces the first.
  ASSERT_TRUE(preference->availabilities);
  ASSERT_EQ(preference->availabilities->size(), 1u);
  auto back = throughStore(preference);
  ASSERT_TRUE(back && back->availabilities);
  const auto& kept = back->availabilities->front();
  EXPECT_EQ(kept->shiftName.value_or("none"), "Early");
  EXPECT_EQ(kept->availabilityShift, 1);
  ASSERT_TRUE(kept->availabilityPreferences);
  ASSERT_EQ(kept->availabilityPreferences->size(), 2u);
  EXPECT_EQ(kept->availabilityPreferences->back()->workingDayPreferenceType, 3);
}

TEST_F(KemLumoRecordsTest, TheLaterValueOfACodeWins) {
  // Another code stands between the two names, so the later value must win even when the
  // duplicates are not neighbours.
  auto info = KemLumoEmployeeInfo::employeeInfoWithFolderDocumentObjectPropertyValues(
      {field("EmployeeName", "First"), field("EmployeeMuteNotifications", "1"), field("EmployeeName", "Second")});
  EXPECT_EQ(info->employeeName.value_or("none"), "Second");
  EXPECT_TRUE(info->employeeMuteNotifications);
  // The same rule through the other way of building: this record takes one value and walks its
  // nested values, while the one above is given the list directly.
  auto customer = KemLumoUserCustomer::userCustomerWithFolderDocumentObjectPropertyValue(
      record({field("CustomerShortName", "A"), field("CustomerShortName", "B"), field("EmployeeNickName", "Ada")}));
  EXPECT_EQ(customer->customerShortName.value_or("none"), "B");
  EXPECT_EQ(throughStore(customer)->employeeNickName.value_or("none"), "Ada");
}

}  // namespace
