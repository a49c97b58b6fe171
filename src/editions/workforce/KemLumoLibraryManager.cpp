/*
 * Fetches workforce records from a server, keeps them as archived files in cache stores, and sends
 * changes back. The list reads describe their reply with a Kind and go through the obtain
 * template, which replaces the store's files before it calls back. The matching get methods read
 * those files alone, so they return what the last successful read left. The set, update and cancel
 * methods go through write, which touches no store. The shared instance also looks up the ids of
 * three settings documents when it is made and keeps them in the user defaults.
 */
#include "editions/workforce/KemLumoLibraryManager.h"

#include <array>
#include <cstdio>
#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/ZuFolderDocument.h"
#include "content/ZuFolderInfo.h"
#include "editions/workforce/KemLumoAbsence.h"
#include "editions/workforce/KemLumoAttendance.h"
#include "editions/workforce/KemLumoDepartment.h"
#include "editions/workforce/KemLumoEmployee.h"
#include "editions/workforce/KemLumoEmployeeInfo.h"
#include "editions/workforce/KemLumoImage.h"
#include "editions/workforce/KemLumoLibraryServerOnManagers.h"
#include "editions/workforce/KemLumoPayrollHoursWorked.h"
#include "editions/workforce/KemLumoScheduleSlot.h"
#include "editions/workforce/KemLumoUserCustomer.h"
#include "editions/workforce/KemLumoWorkingDayPreference.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/NSDate.h"
#include "runtime/ZuIdStoreName.h"
#include "settings/ZuVapraSettings.h"

namespace {

using Value = ZuFolderDocumentObjectPropertyValue;
using Values = ZuFolderDocumentObjectPropertyValue::Values;
using time_point = std::chrono::system_clock::time_point;

constexpr int kCachesDirectory = 1;
constexpr const char* kLog = "[KemLumoLibraryManager] ";

// A text of none is passed on, not dropped, so the code still takes its place in the list. Use
// addWhenGiven where the whole entry should be left out.
std::shared_ptr<Value> valueOf(std::string code, std::optional<std::string> text) {
  return Value::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(std::move(code),
                                                                                         std::move(text));
}

// The name is the only link between an obtain method and its get method: both build their own
// ZuFiles from it and have to arrive at the same folder.
ZuFiles cacheStore(const std::string& name) { return ZuFiles(name, kCachesDirectory, ZuFiles::Keeping::kCache); }

// "<prefix>_<id>", the id made safe as a name.
ZuFiles keyedStore(const std::string& prefix, const std::string& id) {
  return cacheStore(ZuIdStoreName::forId(prefix + "_", id));
}

// "<prefix>_<id>_<yyyy/MM/dd>_<yyyy/MM/dd>": the date texts' slashes make
// it a path of nested folders, which the store creates.
ZuFiles periodStore(const std::string& prefix, const std::string& id, time_point begin, time_point end) {
  // Only the days enter the name, so two reads of the same days at different times of day share a
  // store. Periods are matched whole: a one-week read and a two-week read that begin on the same
  // day use different stores, and neither can answer for the other.
  return cacheStore(ZuIdStoreName::forId(prefix + "_", id) + "_" + NSDate::toDate(begin) + "_" + NSDate::toDate(end));
}

// Zero padding makes the order of the names as text equal to the order of the numbers up to
// 999999: 9 and 10 become 000009 and 000010, while a bare 10 would sort before 9. The buffer has
// room for the 20 digits of the largest 64-bit index and the closing zero.
std::string position(std::size_t index) {
  std::array<char, 24> text{};
  std::snprintf(text.data(), text.size(), "%06zu", index);
  return text.data();
}

std::string valueOr(const std::optional<std::string>& text) { return text.value_or(""); }

std::optional<std::string> storedId(const char* key) {
  return NSUserDefaults::standardUserDefaults()->stringForKey(key);
}

// The key is the document code itself, so the setters and loadFolderDocumentsInFolder write the
// same entry and the last writer wins.
void storeId(const std::string& folderDocumentId, const char* key) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObjectForKey(folderDocumentId, key);
  defaults->synchronize();
}

// The filter values of a period read.
Values periodProperties(const std::string& idCode, const std::string& id, time_point begin, time_point end) {
  // The dates are sent as days, made by the same NSDate::toDate that periodStore uses, so the
  // filter and the store name describe the same period. The id's code is a parameter because the
  // customer schedule filters by CustomerId and the other period reads by EmployeeId.
  return {valueOf(idCode, id), valueOf("ScheduleBeginDate", NSDate::toDate(begin)),
          valueOf("ScheduleEndDate", NSDate::toDate(end))};
}

// File names for records kept by their place. The record is ignored, and the index is the number
// of records already kept, so the first file is 000000.
template <class T>
std::function<std::string(const T&, std::size_t)> byPosition() {
  return [](const T&, std::size_t index) { return position(index); };
}

}  // namespace

// One kind of read: its rule, where its records lie in the reply, and the
// words of its log lines.
struct KemLumoLibraryManager::Kind {
  const char* name;  // "obtain<name> ..." lines
  const char* ruleCode;
  const char* listCode;  // reply values holding the items
  const char* itemCode;  // items; each nested value of an item is one record
  // When true, the item is the record and its nested values are the fields, one level less than
  // usual. ScheduleSlots holds ScheduleSlot items that are records themselves, whereas Employees
  // holds Employee items whose nested values are one employee each.
  bool itemIsRecord = false;
};

// Only stores whose names need no id or period are members; the others are built on each call. The
// settings documents are not loaded here, because loadFolderDocuments uses weak_from_this, which
// gives nothing until a shared_ptr owns the object.
KemLumoLibraryManager::KemLumoLibraryManager(std::shared_ptr<KemLumoLibraryServer> server)
    : server_(std::move(server)),
      attendanceStore_(cacheStore("KemLumoAttendancesStore")),
      employeeInfoStore_(cacheStore("KemLumoEmployeeInfoStore")),
      userCustomerStore_(cacheStore("KemLumoUserCustomersStore")),
      imageStore_(cacheStore("KemLumoImagesStore")) {}

std::shared_ptr<KemLumoLibraryManager> KemLumoLibraryManager::sharedManager() {
  // The slot's lock makes one instance of concurrent first calls.
  return ZuEnvironment::current()->slot<KemLumoLibraryManager>().getOrMake([] {
    // The root is asked for only when there is one. Without it both managers are passed as null
    // and the manager is still made.
    auto root = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
    auto manager = std::make_shared<KemLumoLibraryManager>(std::make_shared<KemLumoLibraryServerOnManagers>(
        root ? root->getFolderDocumentManager() : nullptr, root ? root->getFolderDocumentObjectManager() : nullptr));
    // Has to follow make_shared, since the weak reference taken inside would be empty in the
    // constructor. It still runs within the slot's making function, so nothing called directly
    // from here may ask for sharedManager().
    manager->loadFolderDocuments();
    return manager;
  });
}

// Puts the given manager in the current environment's slot without calling loadFolderDocuments.
// The stored settings ids therefore stay as they are until something else updates them.
void KemLumoLibraryManager::setSharedManager(std::shared_ptr<KemLumoLibraryManager> manager) {
  ZuEnvironment::current()->slot<KemLumoLibraryManager>().set(std::move(manager));
}

// This getter and the two below answer from the user defaults, not from the manager's own state,
// so an id found in an earlier run is returned before this run's lookup has finished. The result
// is none until an id has been stored.
std::optional<std::string> KemLumoLibraryManager::getActivationSettingsFolderDocumentId() {
  return storedId(kActivationSettings);
}
std::optional<std::string> KemLumoLibraryManager::getGeneralSettingsFolderDocumentId() {
  return storedId(kGeneralSettings);
}
std::optional<std::string> KemLumoLibraryManager::getOrganisationSettingsFolderDocumentId() {
  return storedId(kOrganisationSettings);
}
void KemLumoLibraryManager::setActivationSettingsFolderDocumentId(const std::string& folderDocumentId) {
  storeId(folderDocumentId, kActivationSettings);
}
void KemLumoLibraryManager::setGeneralSettingsFolderDocumentId(const std::string& folderDocumentId) {
  storeId(folderDocumentId, kGeneralSettings);
}
void KemLumoLibraryManager::setOrganisationSettingsFolderDocumentId(const std::string& folderDocumentId) {
  storeId(folderDocumentId, kOrganisationSettings);
}

std::string KemLumoLibraryManager::getWeekdayDisplayValueWithWeekday(std::int64_t weekday) {
  // The order of the keys is the mapping: weekdays count from 1 with Sunday first, so 1 gives
  // DayOfWeekSunday and 4 gives kKeys[3], DayOfWeekWednesday. A caller that counts from Monday has
  // to convert first.
  static constexpr std::array<const char*, 7> kKeys = {"DayOfWeekSunday",    "DayOfWeekMonday",   "DayOfWeekTuesday",
                                                       "DayOfWeekWednesday", "DayOfWeekThursday", "DayOfWeekFriday",
                                                       "DayOfWeekSaturday"};
  // The check has to come before the lookup: 0 would index -1 and 8 would read past the seventh
  // key. Numbers outside the range give an empty text.
  if (weekday < 1 || weekday > 7) return "";
  return ZuVapraSettings::localizedString(kKeys[weekday - 1]);
}

std::string KemLumoLibraryManager::getMonthDisplayValueWithMonth(std::int64_t month) {
  // Months count from 1, so 3 gives kKeys[2], MonthMarch. The order of the keys must stay that of
  // the calendar.
  static constexpr std::array<const char*, 12> kKeys = {
      "MonthJanuary", "MonthFebruary", "MonthMarch",     "MonthApril",   "MonthMay",      "MonthJune",
      "MonthJuly",    "MonthAugust",   "MonthSeptember", "MonthOctober", "MonthNovember", "MonthDecember"};
  // Keeps the index within 0 to 11; 0, 13 or a negative month gives an empty text instead of a
  // lookup.
  if (month < 1 || month > 12) return "";
  return ZuVapraSettings::localizedString(kKeys[month - 1]);
}

// ---- The common read

template <class T>
void KemLumoLibraryManager::obtain(const Kind& kind, const ZuFiles& store, const std::string& recordId,
                                   const Values& properties, std::function<std::shared_ptr<T>(const Value&)> make,
                                   std::function<std::string(const T&, std::size_t)> fileName,
                                   OnDidObtain<T> completion) {
  // The kind is a reference to a local of the calling method, and the reply may come after that
  // method has returned. What the callback needs is therefore copied out here, and the callback
  // never refers to the kind itself.
  const std::string name = kind.name;
  const std::string listCode = kind.listCode;
  const std::string itemCode = kind.itemCode;
  const bool itemIsRecord = kind.itemIsRecord;
  // The callback holds copies of the store and the functions and nothing of the manager, so a
  // reply is stored and reported even when the manager has been released in the meantime.
  server_->readRecord(
      recordId, kind.ruleCode, properties,
      [store, name, listCode, itemCode, itemIsRecord, make = std::move(make), fileName = std::move(fileName),
       completion = std::move(completion)](const std::optional<Values>& values,
                                           const KemLumoLibraryServer::Error& error) {
        // A reply without values counts as a failure even when no error is given; the reason is
        // then an empty text, so callers must test whether a reason is present, not whether it has
        // characters. Returning here, before the store is cleared, keeps the records of the last
        // good read available to the get methods.
        if (error || !values) {
          const std::string reason = error ? error->reason() : "";
          // The parentheses build a std::string first. kLog is a plain character pointer, and
          // adding a literal directly to it would not compile.
          ZuSystemLog::write(kLog + ("obtain" + name + " exception: ") + reason);
          if (completion) completion({}, reason);
          return;
        }
        // A good reply replaces the store instead of merging into it. Without this, records the
        // server no longer sends would still be read back: after a reply of five records and then
        // one of three, the files 000003 and 000004 would remain. A reply with no matching list
        // leaves the store empty.
        store.removeAllFiles();
        List<T> records;
        // Makes, archives and collects one record. The make function must not return null, because
        // the record is dereferenced for its file name. The size is read before the push, so
        // positions start at 0, and the archiving comes before the move, which leaves the local
        // pointer empty.
        const auto keep = [&](const Value& recordValue) {
          auto record = make(recordValue);
          store.archiveObjectToFile(record, fileName(*record, records.size()));
          records.push_back(std::move(record));
        };
        // Walks the reply by code: lists first, then the items in them, passing over nulls and
        // other codes at both levels. Records from several lists or items go into one result and
        // the position keeps counting across them. Two Absence items with two nested values and
        // one give three records, and the log line ends with (3).
        for (const auto& list : *values) {
          if (!list || list->documentPropertyCode() != listCode) continue;
          for (const auto& item : list->documentPropertyValues()) {
            if (!item || item->documentPropertyCode() != itemCode) continue;
            // The item's nested values are its fields here, so going one level deeper would make a
            // separate record out of every field.
            if (itemIsRecord) {
              keep(*item);
              continue;
            }
            for (const auto& recordValue : item->documentPropertyValues()) {
              if (recordValue) keep(*recordValue);
            }
          }
        }
        ZuSystemLog::write(kLog + ("obtain" + name + " finished (") + std::to_string(records.size()) + ")");
        // Comes after the archiving calls, so a completion that calls the matching get method
        // reads the new files. Success is told by a reason of none, even when the list is empty.
        if (completion) completion(records, std::nullopt);
      });
}

template <class T>
KemLumoLibraryManager::List<T> KemLumoLibraryManager::recordsIn(const ZuFiles& store) {
  List<T> records;
  // A folder that cannot be listed counts as empty. value_or returns the vector by value, so the
  // loop keeps it alive while it runs. The records come in the order of the listing, which need
  // not be the order of the reply.
  for (const auto& file : store.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // A file that does not yield a record of the wanted class is passed over, so one bad file does
    // not spoil the rest of the list.
    if (auto record = store.unarchiveObjectFromFile(file).objectOfClass<T>()) records.push_back(std::move(record));
  }
  return records;
}

// ---- Reads

void KemLumoLibraryManager::obtainAttendancesWithEmployeeIdScheduleDateOnDidObtainAttendances(
    const std::string& employeeId, time_point scheduleDate, OnDidObtain<KemLumoAttendance> completion) {
  // The date is sent with its time of day, unlike the period reads, which send days. Since the
  // store is shared, a successful read for another employee or date discards the attendances held
  // before.
  const Kind kind{"Attendances", "Attendances", "Attendances", "Attendance"};
  // One store for every employee and date; the attendances have no id, so
  // they are kept by their place in the reply.
  obtain<KemLumoAttendance>(
      kind, attendanceStore_, employeeId,
      {valueOf("EmployeeId", employeeId), valueOf("ScheduleDate", NSDate::toDateTime(scheduleDate))},
      &KemLumoAttendance::attendanceWithFolderDocumentObjectPropertyValue, byPosition<KemLumoAttendance>(),
      std::move(completion));
}

// Takes no employee or date and cannot tell whose attendances it returns: they belong to whichever
// read last succeeded. A caller that switches employees has to obtain again first.
KemLumoLibraryManager::List<KemLumoAttendance> KemLumoLibraryManager::getAttendances() const {
  ZuSystemLog::write(std::string(kLog) + "getAttendances");
  return recordsIn<KemLumoAttendance>(attendanceStore_);
}

void KemLumoLibraryManager::obtainEmployeeInfoWithEmployeeIdOnDidObtainEmployeeInfo(
    const std::string& employeeId, OnDidObtainEmployeeInfo completion) {
  // Does not go through obtain, because the reply's own values are the fields of one record and
  // there are no list and item levels to walk. The failure handling below follows the same rules
  // as there.
  ZuSystemLog::write(kLog + ("obtainEmployeeInfo with EmployeeId: " + employeeId));
  // The server answers the employee's details from the attendances rule
  // when it is read by the employee's id without filters.
  server_->readRecord(employeeId, "Attendances", {},
                      [store = employeeInfoStore_, employeeId, completion = std::move(completion)](
                          const std::optional<Values>& values, const KemLumoLibraryServer::Error& error) {
                        // Leaves before anything is archived, so details stored earlier for this
                        // employee stay readable after a failed read. The completion then gets a
                        // null record together with the reason.
                        if (error || !values) {
                          const std::string reason = error ? error->reason() : "";
                          ZuSystemLog::write(kLog + ("obtainEmployeeInfo exception: " + reason));
                          if (completion) completion(nullptr, reason);
                          return;
                        }
                        // An empty but present list of values is a success: it gives a record with
                        // default fields, which is archived and handed over like any other.
                        auto info = KemLumoEmployeeInfo::employeeInfoWithFolderDocumentObjectPropertyValues(*values);
                        // One store holds many employees, told apart by the id in the file name.
                        // For that reason the store is not cleared first, as obtain does, since
                        // that would remove the others' details.
                        store.archiveObjectToFile(info, "KemLumoEmployeeInfoStore_" + employeeId);
                        ZuSystemLog::write(std::string(kLog) + "Obtained employee info");
                        if (completion) completion(info, std::nullopt);
                      });
}

std::shared_ptr<KemLumoEmployeeInfo> KemLumoLibraryManager::getEmployeeInfoWithEmployeeId(
    const std::string& employeeId) const {
  // The file name must be built exactly as in the obtain method above. No request is made here;
  // details that were never obtained are not fetched on demand.
  return employeeInfoStore_.unarchiveObjectFromFile("KemLumoEmployeeInfoStore_" + employeeId)
      .objectOfClass<KemLumoEmployeeInfo>();
}

void KemLumoLibraryManager::obtainEmployeesWithCustomerIdOnDidObtainEmployees(const std::string& customerId,
                                                                              OnDidObtain<KemLumoEmployee> completion) {
  const Kind kind{"Employees", "Employees", "Employees", "Employee"};
  // Each value inside an "Employee" value is one employee, whose nested
  // values are its fields: the same three levels as every other list.
  obtain<KemLumoEmployee>(
      kind, getEmployeeStoreWithCustomerId(customerId), customerId, {valueOf("CustomerId", customerId)},
      [](const Value& value) {
        // The employee's factory takes a list of values, not a single value, so this wrapper opens
        // the value. The other records in this class have factories that can be passed to obtain
        // directly.
        return KemLumoEmployee::employeeWithFolderDocumentObjectPropertyValues(value.documentPropertyValues());
      },
      [](const KemLumoEmployee& employee, std::size_t) { return valueOr(employee.employeeId); }, std::move(completion));
}

KemLumoLibraryManager::List<KemLumoEmployee> KemLumoLibraryManager::getEmployeesWithCustomerId(
    const std::string& customerId) const {
  ZuSystemLog::write(std::string(kLog) + "getEmployees");
  return recordsIn<KemLumoEmployee>(getEmployeeStoreWithCustomerId(customerId));
}

void KemLumoLibraryManager::
    obtainPayrollHoursWorkedWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainPayrollHoursWorked(
        const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate,
        OnDidObtain<KemLumoPayrollHoursWorked> completion) {
  // The three codes are easily confused: the rule and the item are both PayrollHoursWorked, while
  // the list between them has a further s. With the list code misspelt the read would still
  // succeed, with no records.
  const Kind kind{"PayrollHoursWorked", "PayrollHoursWorked", "PayrollHoursWorkeds", "PayrollHoursWorked", true};
  obtain<KemLumoPayrollHoursWorked>(kind,
                                    getPayrollHoursWorkedStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(
                                        employeeId, scheduleBeginDate, scheduleEndDate),
                                    employeeId,
                                    periodProperties("EmployeeId", employeeId, scheduleBeginDate, scheduleEndDate),
                                    &KemLumoPayrollHoursWorked::payrollHoursWorkedWithFolderDocumentObjectPropertyValue,
                                    byPosition<KemLumoPayrollHoursWorked>(), std::move(completion));
}

KemLumoLibraryManager::List<KemLumoPayrollHoursWorked>
KemLumoLibraryManager::getPayrollHoursWorkedWithEmployeeIdScheduleBeginDateScheduleEndDate(
    const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate) const {
  ZuSystemLog::write(std::string(kLog) + "getPayrollHoursWorkedWithEmployeeId");
  // Has to be given the same employee and the same days as the obtain call. Other days lead to
  // another folder, even when they lie within a period already read.
  return recordsIn<KemLumoPayrollHoursWorked>(getPayrollHoursWorkedStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(
      employeeId, scheduleBeginDate, scheduleEndDate));
}

void KemLumoLibraryManager::obtainScheduleWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainSchedule(
    const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate,
    OnDidObtain<KemLumoScheduleSlot> completion) {
  // The list and item codes do not follow the rule's name. The customer schedule reads the same
  // ScheduleSlots and ScheduleSlot codes, and only the rule tells the two requests apart.
  const Kind kind{"Schedule", "Schedule", "ScheduleSlots", "ScheduleSlot", true};
  obtain<KemLumoScheduleSlot>(
      kind,
      getScheduleStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(employeeId, scheduleBeginDate, scheduleEndDate),
      employeeId, periodProperties("EmployeeId", employeeId, scheduleBeginDate, scheduleEndDate),
      &KemLumoScheduleSlot::scheduleSlotWithFolderDocumentObjectPropertyValue, byPosition<KemLumoScheduleSlot>(),
      std::move(completion));
}

KemLumoLibraryManager::List<KemLumoScheduleSlot>
KemLumoLibraryManager::getScheduleWithEmployeeIdScheduleBeginDateScheduleEndDate(const std::string& employeeId,
                                                                                 time_point scheduleBeginDate,
                                                                                 time_point scheduleEndDate) const {
  ZuSystemLog::write(std::string(kLog) + "getSchedule");
  return recordsIn<KemLumoScheduleSlot>(
      getScheduleStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(employeeId, scheduleBeginDate, scheduleEndDate));
}

void KemLumoLibraryManager::
    obtainWorkingDayPreferencesWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainWorkingDayPreferences(
        const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate,
        OnDidObtain<KemLumoWorkingDayPreference> completion) {
  // The first text is used for the log lines alone and is singular here, while the rule and the
  // list code are plural. Changing it does not affect the request.
  const Kind kind{"WorkingDayPreference", "WorkingDayPreferences", "WorkingDayPreferences", "WorkingDayPreference",
                  true};
  obtain<KemLumoWorkingDayPreference>(
      kind,
      getWorkingDayPreferencesStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(employeeId, scheduleBeginDate,
                                                                                  scheduleEndDate),
      employeeId, periodProperties("EmployeeId", employeeId, scheduleBeginDate, scheduleEndDate),
      &KemLumoWorkingDayPreference::workingDayPreferenceWithFolderDocumentObjectPropertyValue,
      [](const KemLumoWorkingDayPreference& preference, std::size_t) {
        // Named by the preference's own id, not by its place, so the file name stays the same when
        // the server sends the preferences in another order.
        return valueOr(preference.workingDayPreferenceId);
      },
      std::move(completion));
}

KemLumoLibraryManager::List<KemLumoWorkingDayPreference>
KemLumoLibraryManager::getWorkingDayPreferenceWithEmployeeIdScheduleBeginDateScheduleEndDate(
    const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate) const {
  ZuSystemLog::write(std::string(kLog) + "getWorkingDayPreference");
  return recordsIn<KemLumoWorkingDayPreference>(
      getWorkingDayPreferencesStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(employeeId, scheduleBeginDate,
                                                                                  scheduleEndDate));
}

void KemLumoLibraryManager::obtainUserCustomersWithOnDidObtainUserCustomers(
    OnDidObtain<KemLumoUserCustomer> completion) {
  // The one store has no key, because the caller passes nothing that could select a user. The
  // files are named by the employee id in each entry, not by the customer.
  const Kind kind{"UserCustomers", "UserCustomers", "UserCustomers", "UserCustomer"};
  obtain<KemLumoUserCustomer>(
      kind, userCustomerStore_, "", {}, &KemLumoUserCustomer::userCustomerWithFolderDocumentObjectPropertyValue,
      [](const KemLumoUserCustomer& customer, std::size_t) { return valueOr(customer.employeeId); },
      std::move(completion));
}

KemLumoLibraryManager::List<KemLumoUserCustomer> KemLumoLibraryManager::getUserCustomers() const {
  ZuSystemLog::write(std::string(kLog) + "getUserCustomers");
  return recordsIn<KemLumoUserCustomer>(userCustomerStore_);
}

void KemLumoLibraryManager::obtainImagesWithOnDidObtainImages(OnDidObtain<KemLumoImage> completion) {
  // Every image goes into the one image store, and a successful read replaces the whole set. There
  // is no way here to refresh a single image.
  const Kind kind{"Images", "Images", "Images", "Image"};
  obtain<KemLumoImage>(
      kind, imageStore_, "", {}, &KemLumoImage::imageWithFolderDocumentObjectPropertyValue,
      [](const KemLumoImage& image, std::size_t) { return valueOr(image.imageId); }, std::move(completion));
}

KemLumoLibraryManager::List<KemLumoImage> KemLumoLibraryManager::getImages() const {
  ZuSystemLog::write(std::string(kLog) + "getImages");
  return recordsIn<KemLumoImage>(imageStore_);
}

void KemLumoLibraryManager::obtainDepartmentsWithCustomerIdOnDidObtainDepartments(
    const std::string& customerId, OnDidObtain<KemLumoDepartment> completion) {
  // The customer's id serves three purposes: it is the record that is read, the filter sent with
  // the request and part of the store's name. Departments of different customers therefore do not
  // replace each other.
  const Kind kind{"Departments", "Departments", "Departments", "Department"};
  obtain<KemLumoDepartment>(
      kind, getDepartmentStoreWithCustomerId(customerId), customerId, {valueOf("CustomerId", customerId)},
      &KemLumoDepartment::departmentWithFolderDocumentObjectPropertyValue,
      [](const KemLumoDepartment& department, std::size_t) { return valueOr(department.departmentId); },
      std::move(completion));
}

KemLumoLibraryManager::List<KemLumoDepartment> KemLumoLibraryManager::getDepartmentsWithCustomerId(
    const std::string& customerId) const {
  ZuSystemLog::write(std::string(kLog) + "getDepartments");
  return recordsIn<KemLumoDepartment>(getDepartmentStoreWithCustomerId(customerId));
}

void KemLumoLibraryManager::obtainAbsencesWithEmployeeIdOnDidObtainAbsences(const std::string& employeeId,
                                                                            OnDidObtain<KemLumoAbsence> completion) {
  // The reply has the usual three levels, so each value nested in an Absence item becomes one
  // absence. The store belongs to the employee, and reading one employee's absences leaves those
  // of others in place.
  const Kind kind{"Absences", "Absences", "Absences", "Absence"};
  obtain<KemLumoAbsence>(
      kind, getAbsenceStoreWithEmployeeId(employeeId), employeeId, {valueOf("EmployeeId", employeeId)},
      &KemLumoAbsence::absenceWithFolderDocumentObjectPropertyValue,
      [](const KemLumoAbsence& absence, std::size_t) { return valueOr(absence.absenceId); }, std::move(completion));
}

KemLumoLibraryManager::List<KemLumoAbsence> KemLumoLibraryManager::getAbsencesWithEmployeeId(
    const std::string& employeeId) const {
  ZuSystemLog::write(std::string(kLog) + "getAbsences");
  return recordsIn<KemLumoAbsence>(getAbsenceStoreWithEmployeeId(employeeId));
}

void KemLumoLibraryManager::
    obtainCustomerScheduleWithCustomerIdScheduleBeginDateScheduleEndDateOnDidObtainCustomerSchedule(
        const std::string& customerId, time_point scheduleBeginDate, time_point scheduleEndDate,
        OnDidObtain<KemLumoScheduleSlot> completion) {
  // The records are the same type as in the employee's schedule and are read from the same list
  // codes. The rule, the filter's id code and the store prefix differ, which keeps the two
  // schedules apart even if a customer and an employee had the same id.
  const Kind kind{"CustomerSchedule", "CustomerSchedule", "ScheduleSlots", "ScheduleSlot", true};
  obtain<KemLumoScheduleSlot>(kind,
                              getCustomerScheduleStoreWithCustomerIdScheduleBeginDateScheduleEndDate(
                                  customerId, scheduleBeginDate, scheduleEndDate),
                              customerId,
                              periodProperties("CustomerId", customerId, scheduleBeginDate, scheduleEndDate),
                              &KemLumoScheduleSlot::scheduleSlotWithFolderDocumentObjectPropertyValue,
                              byPosition<KemLumoScheduleSlot>(), std::move(completion));
}

KemLumoLibraryManager::List<KemLumoScheduleSlot>
KemLumoLibraryManager::getCustomerScheduleWithCustomerIdScheduleBeginDateScheduleEndDate(
    const std::string& customerId, time_point scheduleBeginDate, time_point scheduleEndDate) const {
  ZuSystemLog::write(std::string(kLog) + "getCustomerSchedule");
  return recordsIn<KemLumoScheduleSlot>(getCustomerScheduleStoreWithCustomerIdScheduleBeginDateScheduleEndDate(
      customerId, scheduleBeginDate, scheduleEndDate));
}

// ---- Keyed stores

ZuFiles KemLumoLibraryManager::getEmployeeStoreWithCustomerId(const std::string& customerId) {
  // The obtain and get methods both come through here, so the prefix is written once. Changing it
  // makes files stored under the old name unreachable for the get method.
  return keyedStore("KemLumoEmployeesStore", customerId);
}

ZuFiles KemLumoLibraryManager::getDepartmentStoreWithCustomerId(const std::string& customerId) {
  return keyedStore("KemLumoDepartmentsStore", customerId);
}

ZuFiles KemLumoLibraryManager::getAbsenceStoreWithEmployeeId(const std::string& employeeId) {
  return keyedStore("KemLumoAbsencesStore", employeeId);
}

ZuFiles KemLumoLibraryManager::getPayrollHoursWorkedStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(
    const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate) {
  // The prefix alone separates payroll hours, schedule and working day preferences of one employee
  // and period. If two of them shared it, each read would clear the files of the other.
  return periodStore("KemLumoPayrollHoursWorkedStore", employeeId, scheduleBeginDate, scheduleEndDate);
}

ZuFiles KemLumoLibraryManager::getScheduleStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(
    const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate) {
  return periodStore("KemLumoScheduleStore", employeeId, scheduleBeginDate, scheduleEndDate);
}

ZuFiles KemLumoLibraryManager::getWorkingDayPreferencesStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(
    const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate) {
  return periodStore("KemLumoWorkingDayPreferencesStore", employeeId, scheduleBeginDate, scheduleEndDate);
}

ZuFiles KemLumoLibraryManager::getCustomerScheduleStoreWithCustomerIdScheduleBeginDateScheduleEndDate(
    const std::string& customerId, time_point scheduleBeginDate, time_point scheduleEndDate) {
  return periodStore("KemLumoCustomerScheduleStore", customerId, scheduleBeginDate, scheduleEndDate);
}

// ---- Writes

void KemLumoLibraryManager::write(const std::string& ruleCode, const std::string& recordId, const Values& values,
                                  OnDidSetFolderDocumentObject completion) {
  // The rule code comes first in this method and the record id first in the server's call; both
  // are strings, so a mix-up would compile. Nothing is stored here: the get methods keep returning
  // the state before the change until the next obtain.
  server_->writeRecord(recordId, ruleCode, values,
                       [completion = std::move(completion)](const KemLumoLibraryServer::Error& error) {
                         if (!completion) return;
                         // None reports success. The explicit ErrorText gives both branches of the
                         // conditional a common type, which a plain string and std::nullopt do not
                         // have.
                         completion(error ? ErrorText(error->reason()) : std::nullopt);
                       });
}

namespace {

// Appends the value only when its text is given.
void addWhenGiven(Values& values, const char* code, const std::optional<std::string>& text) {
  // Tests whether a text is present, not whether it has characters: a given but empty text is
  // still appended, and only none is left out. Entries go to the end, so the optional values
  // follow the required ones.
  if (text) values.push_back(valueOf(code, *text));
}

}  // namespace

void KemLumoLibraryManager::
    setScheduleDayPreferenceWithEmployeeIdShiftIdScheduleDayPreferenceDateScheduleDayPreferenceTextScheduleDayWorkPreferenceTextOnDidSetFolderDocumentObject(
        const std::string& employeeId, const std::string& shiftId, time_point scheduleDayPreferenceDate,
        const std::string& scheduleDayPreferenceText, const std::string& scheduleDayWorkPreferenceText,
        OnDidSetFolderDocumentObject completion) {
  // All five values are required and sent on every call. The date goes out with its time of day,
  // as in the other writes that carry dates, not as the day alone that the period reads use.
  write("SetScheduleDayPreference", employeeId,
        {valueOf("EmployeeId", employeeId), valueOf("ShiftId", shiftId),
         valueOf("ScheduleDayPreferenceDate", NSDate::toDateTime(scheduleDayPreferenceDate)),
         valueOf("ScheduleDayPreferenceText", scheduleDayPreferenceText),
         valueOf("ScheduleDayWorkPreferenceText", scheduleDayWorkPreferenceText)},
        std::move(completion));
}

void KemLumoLibraryManager::
    workingDayPreferenceUpdateWithEmployeeIdShiftIdWorkingDayPreferenceDateWorkingDayPreferenceTextWorkingDayPreferenceTypeOnDidSetFolderDocumentObject(
        const std::string& employeeId, const std::optional<std::string>& shiftId, time_point workingDayPreferenceDate,
        const std::optional<std::string>& workingDayPreferenceText, const std::string& workingDayPreferenceType,
        OnDidSetFolderDocumentObject completion) {
  // The three required values come first, and the shift and the text follow only when given, so
  // the request has three to five values. Callers leave out the shift by passing none, which
  // setScheduleDayPreference does not allow.
  Values values{valueOf("EmployeeId", employeeId),
                valueOf("WorkingDayPreferenceDate", NSDate::toDateTime(workingDayPreferenceDate)),
                valueOf("WorkingDayPreferenceType", workingDayPreferenceType)};
  addWhenGiven(values, "ShiftId", shiftId);
  addWhenGiven(values, "WorkingDayPreferenceText", workingDayPreferenceText);
  write("WorkingDayPreferenceUpdate", employeeId, values, std::move(completion));
}

void KemLumoLibraryManager::
    absenceAddWithEmployeeIdAbsenceIdAbsenceBeginTimeAbsenceEndTimeAbsenceReasonIdAbsenceTextOnDidSetFolderDocumentObject(
        const std::string& employeeId, const std::string& absenceId, time_point absenceBeginTime,
        time_point absenceEndTime, const std::string& absenceReasonId, const std::optional<std::string>& absenceText,
        OnDidSetFolderDocumentObject completion) {
  // The absence's id is chosen by the caller, and the completion brings back nothing but an error
  // text. A caller that wants to cancel the absence later has to keep the id or read the absences
  // again.
  Values values{valueOf("EmployeeId", employeeId), valueOf("AbsenceId", absenceId),
                valueOf("AbsenceBeginTime", NSDate::toDateTime(absenceBeginTime)),
                valueOf("AbsenceEndTime", NSDate::toDateTime(absenceEndTime)),
                valueOf("AbsenceReasonId", absenceReasonId)};
  addWhenGiven(values, "AbsenceText", absenceText);
  write("AbsenceAdd", employeeId, values, std::move(completion));
}

void KemLumoLibraryManager::absenceCancelWithAbsenceIdOnDidSetFolderDocumentObject(
    const std::string& absenceId, OnDidSetFolderDocumentObject completion) {
  // The write is addressed to the absence's own id, whereas AbsenceAdd is addressed to the
  // employee's.
  write("AbsenceCancel", absenceId, {valueOf("AbsenceId", absenceId)}, std::move(completion));
}

void KemLumoLibraryManager::shiftOfferForTradingCancelWithEmployeeIdScheduledEmployeeIdOnDidSetFolderDocumentObject(
    const std::string& employeeId, const std::string& scheduledEmployeeId, OnDidSetFolderDocumentObject completion) {
  // The employee's id is both the addressed record and a value, and the scheduled employee's id is
  // a value alone. Both are strings, so swapping the arguments compiles but addresses the wrong
  // record.
  write("ShiftOfferForTradingCancel", employeeId,
        {valueOf("EmployeeId", employeeId), valueOf("ScheduledEmployeeId", scheduledEmployeeId)},
        std::move(completion));
}

void KemLumoLibraryManager::
    shiftOfferForTradingRequestWithEmployeeIdScheduledEmployeeIdShiftTradeTextOnDidSetFolderDocumentObject(
        const std::string& employeeId, const std::string& scheduledEmployeeId,
        const std::optional<std::string>& shiftTradeText, OnDidSetFolderDocumentObject completion) {
  Values values{valueOf("EmployeeId", employeeId), valueOf("ScheduledEmployeeId", scheduledEmployeeId)};
  // Without a text the request has two values, the same two as the cancel above; with one it has
  // three.
  addWhenGiven(values, "ShiftTradeText", shiftTradeText);
  write("ShiftOfferForTradingRequest", employeeId, values, std::move(completion));
}

void KemLumoLibraryManager::shiftTradeCancelWithEmployeeIdScheduledEmployeeIdOnDidSetFolderDocumentObject(
    const std::string& employeeId, const std::string& scheduledEmployeeId, OnDidSetFolderDocumentObject completion) {
  // Sends the same values as ShiftOfferForTradingCancel, so the rule code is all that separates
  // withdrawing a trade from withdrawing an offer.
  write("ShiftTradeCancel", employeeId,
        {valueOf("EmployeeId", employeeId), valueOf("ScheduledEmployeeId", scheduledEmployeeId)},
        std::move(completion));
}

void KemLumoLibraryManager::
    shiftTradeRequestWithEmployeeIdScheduledEmployeeIdShiftTradeTextOnDidSetFolderDocumentObject(
        const std::string& employeeId, const std::string& scheduledEmployeeId,
        const std::optional<std::string>& shiftTradeText, OnDidSetFolderDocumentObject completion) {
  // The text has a fixed place; the record manager leaves out an empty one.
  write("ShiftTradeRequest", employeeId,
        {valueOf("EmployeeId", employeeId), valueOf("ScheduledEmployeeId", scheduledEmployeeId),
         valueOf("ShiftTradeText", shiftTradeText)},
        std::move(completion));
}

void KemLumoLibraryManager::userChangeLoginWithUserEMailAddressUserCodeUserPasswordOnDidSetFolderDocumentObject(
    const std::string& userEMailAddress, const std::optional<std::string>& userCode, const std::string& userPassword,
    OnDidSetFolderDocumentObject completion) {
  Values values{valueOf("UserEMailAddress", userEMailAddress), valueOf("UserPassword", userPassword)};
  // The code is optional and comes last, while the address and the password are sent on every
  // call.
  addWhenGiven(values, "UserCode", userCode);
  write("UserChangeLogin", "", values, std::move(completion));
}

void KemLumoLibraryManager::userChangePasswordWithUserPasswordUserNewPasswordOnDidSetFolderDocumentObject(
    const std::string& userPassword, const std::string& userNewPassword, OnDidSetFolderDocumentObject completion) {
  // The two passwords are told apart by their codes alone. Both parameters are strings, so the
  // order at the call site matters: the one sent as UserPassword comes first.
  write("UserChangePassword", "", {valueOf("UserPassword", userPassword), valueOf("UserNewPassword", userNewPassword)},
        std::move(completion));
}

void KemLumoLibraryManager::userLinkWithUserActivationCodeUserEMailAddressOnDidSetFolderDocumentObject(
    const std::string& userActivationCode, const std::string& userEMailAddress,
    OnDidSetFolderDocumentObject completion) {
  // The activation code comes first and the address second, the reverse of userChangeLogin, where
  // the address is the first argument.
  write("UserLink", "",
        {valueOf("UserActivationCode", userActivationCode), valueOf("UserEMailAddress", userEMailAddress)},
        std::move(completion));
}

// ---- Settings documents

void KemLumoLibraryManager::loadFolderDocuments() {
  // First of two steps: it finds the Forms folders below the selected organisation's root, and
  // loadFolderDocumentsInFolder then reads the documents in each. Both steps answer through
  // callbacks, so the ids may not be stored yet when this method returns.
  auto organisation = ZuVariables::getSelectedOrganisation();
  // A missing root folder id and an empty one are treated alike. The dereference in the query
  // below relies on this check. Leaving early keeps the ids stored by an earlier run.
  if (!organisation || organisation->organisationRootFolderId.value_or("").empty()) {
    ZuSystemLog::write(std::string(kLog) + "loadFolderDocuments without a root folder");
    return;
  }
  // The query holds the manager weakly, so a pending reply does not keep it alive. If the manager
  // is gone when the reply comes, the lock gives null and the second step is not started.
  std::weak_ptr<KemLumoLibraryManager> weak = weak_from_this();
  server_->queryFolders(
      *organisation->organisationRootFolderId, 3,
      [weak](const KemLumoLibraryServer::FolderInfos& folders, const KemLumoLibraryServer::Error& error) {
        if (error) {
          ZuSystemLog::write(kLog + ("loadFolderDocuments queryFolders exception: " + error->reason()));
          return;
        }
        auto self = weak.lock();
        // Only the first folder of the reply is used, and the search begins with its children. An
        // empty reply or a null first entry ends the lookup without a log line.
        if (!self || folders.empty() || !folders.front()) return;
        for (const auto& templates : folders.front()->folders) {
          // The two levels are matched differently: Templates by the folder's type code, Forms by
          // its name. A Forms folder that is renamed would no longer be found.
          if (!templates || templates->folderTypeCode != "Templates") continue;
          for (const auto& forms : templates->folders) {
            // The loops do not stop at the first match, so each Forms folder found starts a
            // document query of its own.
            if (forms && forms->folderName == "Forms") self->loadFolderDocumentsInFolder(forms->folderId);
          }
        }
      });
}

void KemLumoLibraryManager::loadFolderDocumentsInFolder(const std::string& folderId) {
  // The callback captures nothing, since storing an id needs only the user defaults. It can finish
  // even if the manager has been released.
  server_->queryDocuments(
      folderId, [](const KemLumoLibraryServer::FolderDocuments& documents, const KemLumoLibraryServer::Error& error) {
        if (error) {
          ZuSystemLog::write(kLog + ("loadFolderDocuments queryDocuments exception: " + error->reason()));
          return;
        }
        for (const auto& document : documents) {
          if (!document) continue;
          const std::string& code = document->documentCode();
          // Documents with other codes are passed over. A settings document missing from the
          // folder does not clear its id, so the one stored earlier stays in use.
          if (code == kActivationSettings || code == kGeneralSettings || code == kOrganisationSettings) {
            // The matched code is also the defaults key that the getters read. When two documents
            // have the same code, the later one in the reply wins, and it also replaces an id put
            // there by a setter.
            storeId(document->folderDocumentId(), code.c_str());
          }
        }
      });
}
