#pragma once
// KemLumoLibraryManager: the workforce edition's data layer. It reads the
// edition's records from the server by rule, keeps the last successful
// reply of each kind (and key) in a store of the caches directory, sends
// the edition's changes as rule-coded record changes, finds the edition's
// three settings documents in the organisation's folder tree, and names
// weekdays and months for the screens.
//
//   auto data = KemLumoLibraryManager::sharedManager();   // the first call starts the discovery
//   data->obtainScheduleWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainSchedule(
//       "{E1}", monday, sunday, [](const auto& slots, const auto& error) { ... });
//   auto kept = data->getScheduleWithEmployeeIdScheduleBeginDateScheduleEndDate("{E1}", monday, sunday);
//
// Every obtain calls its completion once, on the main loop: on success with
// the records in reply order and no error text, after the kind's store was
// emptied and filled with them; on failure with an empty list (employee
// info: none) and the failure's reason, the store left as it was. A get
// answers at once what the store holds, by file name; a file that does not
// read back is passed over. A write's completion gets the reason of a
// failure or none; writes change no store. Missing completions are skipped.
//
// Store files: a record under its id where the reply fills one, and under
// its position in the reply ("000000", "000001", ...) for attendances,
// payroll days and schedules, which have no id of their own. Ids name files
// only when safe as names; a record whose id cannot name a file is
// delivered but not kept. Folder names made from outside ids go through
// ZuIdStoreName. Main loop only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editions/workforce/KemLumoLibraryServer.h"
#include "runtime/ZuFiles.h"

class KemLumoAbsence;
class KemLumoAttendance;
class KemLumoDepartment;
class KemLumoEmployee;
class KemLumoEmployeeInfo;
class KemLumoImage;
class KemLumoPayrollHoursWorked;
class KemLumoScheduleSlot;
class KemLumoUserCustomer;
class KemLumoWorkingDayPreference;

class KemLumoLibraryManager : public std::enable_shared_from_this<KemLumoLibraryManager> {
 public:
  using time_point = std::chrono::system_clock::time_point;
  using Values = KemLumoLibraryServer::Values;
  using ErrorText = std::optional<std::string>;
  template <class T>
  using List = std::vector<std::shared_ptr<T>>;
  template <class T>
  using OnDidObtain = std::function<void(const List<T>& records, const ErrorText& error)>;
  using OnDidObtainEmployeeInfo =
      std::function<void(const std::shared_ptr<KemLumoEmployeeInfo>& employeeInfo, const ErrorText& error)>;
  using OnDidSetFolderDocumentObject = std::function<void(const ErrorText& error)>;

  static constexpr const char* kActivationSettings = "ActivationSettings";
  static constexpr const char* kGeneralSettings = "GeneralSettings";
  static constexpr const char* kOrganisationSettings = "OrganisationSettings";

  // Opens the four fixed stores; starts nothing.
  explicit KemLumoLibraryManager(std::shared_ptr<KemLumoLibraryServer> server);

  // The one data layer of the environment: made on the first call from the
  // root's managers, which then starts the settings-document discovery.
  static std::shared_ptr<KemLumoLibraryManager> sharedManager();
  // Installs the data layer that sharedManager answers (a test's).
  static void setSharedManager(std::shared_ptr<KemLumoLibraryManager> manager);

  // The folder document ids that the discovery stored; none before.
  static std::optional<std::string> getActivationSettingsFolderDocumentId();
  static std::optional<std::string> getGeneralSettingsFolderDocumentId();
  static std::optional<std::string> getOrganisationSettingsFolderDocumentId();
  static void setActivationSettingsFolderDocumentId(const std::string& folderDocumentId);
  static void setGeneralSettingsFolderDocumentId(const std::string& folderDocumentId);
  static void setOrganisationSettingsFolderDocumentId(const std::string& folderDocumentId);

  // The localised name of weekday 1 (Sunday) to 7 (Saturday), of month 1
  // to 12; the empty text for any other number.
  static std::string getWeekdayDisplayValueWithWeekday(std::int64_t weekday);
  static std::string getMonthDisplayValueWithMonth(std::int64_t month);

  // ---- Reads

  void obtainAttendancesWithEmployeeIdScheduleDateOnDidObtainAttendances(const std::string& employeeId,
                                                                         time_point scheduleDate,
                                                                         OnDidObtain<KemLumoAttendance> completion);
  List<KemLumoAttendance> getAttendances() const;

  // A read of the rule "Attendances" by the employee's id, without filters.
  void obtainEmployeeInfoWithEmployeeIdOnDidObtainEmployeeInfo(const std::string& employeeId,
                                                               OnDidObtainEmployeeInfo completion);
  std::shared_ptr<KemLumoEmployeeInfo> getEmployeeInfoWithEmployeeId(const std::string& employeeId) const;

  void obtainEmployeesWithCustomerIdOnDidObtainEmployees(const std::string& customerId,
                                                         OnDidObtain<KemLumoEmployee> completion);
  List<KemLumoEmployee> getEmployeesWithCustomerId(const std::string& customerId) const;

  void obtainPayrollHoursWorkedWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainPayrollHoursWorked(
      const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate,
      OnDidObtain<KemLumoPayrollHoursWorked> completion);
  List<KemLumoPayrollHoursWorked> getPayrollHoursWorkedWithEmployeeIdScheduleBeginDateScheduleEndDate(
      const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate) const;

  void obtainScheduleWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainSchedule(
      const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate,
      OnDidObtain<KemLumoScheduleSlot> completion);
  List<KemLumoScheduleSlot> getScheduleWithEmployeeIdScheduleBeginDateScheduleEndDate(const std::string& employeeId,
                                                                                      time_point scheduleBeginDate,
                                                                                      time_point scheduleEndDate) const;

  void obtainWorkingDayPreferencesWithEmployeeIdScheduleBeginDateScheduleEndDateOnDidObtainWorkingDayPreferences(
      const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate,
      OnDidObtain<KemLumoWorkingDayPreference> completion);
  List<KemLumoWorkingDayPreference> getWorkingDayPreferenceWithEmployeeIdScheduleBeginDateScheduleEndDate(
      const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate) const;

  void obtainUserCustomersWithOnDidObtainUserCustomers(OnDidObtain<KemLumoUserCustomer> completion);
  List<KemLumoUserCustomer> getUserCustomers() const;

  void obtainImagesWithOnDidObtainImages(OnDidObtain<KemLumoImage> completion);
  List<KemLumoImage> getImages() const;

  void obtainDepartmentsWithCustomerIdOnDidObtainDepartments(const std::string& customerId,
                                                             OnDidObtain<KemLumoDepartment> completion);
  List<KemLumoDepartment> getDepartmentsWithCustomerId(const std::string& customerId) const;

  void obtainAbsencesWithEmployeeIdOnDidObtainAbsences(const std::string& employeeId,
                                                       OnDidObtain<KemLumoAbsence> completion);
  List<KemLumoAbsence> getAbsencesWithEmployeeId(const std::string& employeeId) const;

  void obtainCustomerScheduleWithCustomerIdScheduleBeginDateScheduleEndDateOnDidObtainCustomerSchedule(
      const std::string& customerId, time_point scheduleBeginDate, time_point scheduleEndDate,
      OnDidObtain<KemLumoScheduleSlot> completion);
  List<KemLumoScheduleSlot> getCustomerScheduleWithCustomerIdScheduleBeginDateScheduleEndDate(
      const std::string& customerId, time_point scheduleBeginDate, time_point scheduleEndDate) const;

  // ---- Keyed stores, made when missing (a period store with every folder on its path)

  static ZuFiles getEmployeeStoreWithCustomerId(const std::string& customerId);
  static ZuFiles getDepartmentStoreWithCustomerId(const std::string& customerId);
  static ZuFiles getAbsenceStoreWithEmployeeId(const std::string& employeeId);
  static ZuFiles getPayrollHoursWorkedStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(const std::string& employeeId,
                                                                                          time_point scheduleBeginDate,
                                                                                          time_point scheduleEndDate);
  static ZuFiles getScheduleStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(const std::string& employeeId,
                                                                                time_point scheduleBeginDate,
                                                                                time_point scheduleEndDate);
  static ZuFiles getWorkingDayPreferencesStoreWithEmployeeIdScheduleBeginDateScheduleEndDate(
      const std::string& employeeId, time_point scheduleBeginDate, time_point scheduleEndDate);
  static ZuFiles getCustomerScheduleStoreWithCustomerIdScheduleBeginDateScheduleEndDate(const std::string& customerId,
                                                                                        time_point scheduleBeginDate,
                                                                                        time_point scheduleEndDate);

  // ---- Writes

  void
  setScheduleDayPreferenceWithEmployeeIdShiftIdScheduleDayPreferenceDateScheduleDayPreferenceTextScheduleDayWorkPreferenceTextOnDidSetFolderDocumentObject(
      const std::string& employeeId, const std::string& shiftId, time_point scheduleDayPreferenceDate,
      const std::string& scheduleDayPreferenceText, const std::string& scheduleDayWorkPreferenceText,
      OnDidSetFolderDocumentObject completion);
  void
  workingDayPreferenceUpdateWithEmployeeIdShiftIdWorkingDayPreferenceDateWorkingDayPreferenceTextWorkingDayPreferenceTypeOnDidSetFolderDocumentObject(
      const std::string& employeeId, const std::optional<std::string>& shiftId, time_point workingDayPreferenceDate,
      const std::optional<std::string>& workingDayPreferenceText, const std::string& workingDayPreferenceType,
      OnDidSetFolderDocumentObject completion);
  void
  absenceAddWithEmployeeIdAbsenceIdAbsenceBeginTimeAbsenceEndTimeAbsenceReasonIdAbsenceTextOnDidSetFolderDocumentObject(
      const std::string& employeeId, const std::string& absenceId, time_point absenceBeginTime,
      time_point absenceEndTime, const std::string& absenceReasonId, const std::optional<std::string>& absenceText,
      OnDidSetFolderDocumentObject completion);
  void absenceCancelWithAbsenceIdOnDidSetFolderDocumentObject(const std::string& absenceId,
                                                              OnDidSetFolderDocumentObject completion);
  void shiftOfferForTradingCancelWithEmployeeIdScheduledEmployeeIdOnDidSetFolderDocumentObject(
      const std::string& employeeId, const std::string& scheduledEmployeeId, OnDidSetFolderDocumentObject completion);
  void shiftOfferForTradingRequestWithEmployeeIdScheduledEmployeeIdShiftTradeTextOnDidSetFolderDocumentObject(
      const std::string& employeeId, const std::string& scheduledEmployeeId,
      const std::optional<std::string>& shiftTradeText, OnDidSetFolderDocumentObject completion);
  void shiftTradeCancelWithEmployeeIdScheduledEmployeeIdOnDidSetFolderDocumentObject(
      const std::string& employeeId, const std::string& scheduledEmployeeId, OnDidSetFolderDocumentObject completion);
  void shiftTradeRequestWithEmployeeIdScheduledEmployeeIdShiftTradeTextOnDidSetFolderDocumentObject(
      const std::string& employeeId, const std::string& scheduledEmployeeId,
      const std::optional<std::string>& shiftTradeText, OnDidSetFolderDocumentObject completion);
  void userChangeLoginWithUserEMailAddressUserCodeUserPasswordOnDidSetFolderDocumentObject(
      const std::string& userEMailAddress, const std::optional<std::string>& userCode, const std::string& userPassword,
      OnDidSetFolderDocumentObject completion);
  void userChangePasswordWithUserPasswordUserNewPasswordOnDidSetFolderDocumentObject(
      const std::string& userPassword, const std::string& userNewPassword, OnDidSetFolderDocumentObject completion);
  void userLinkWithUserActivationCodeUserEMailAddressOnDidSetFolderDocumentObject(
      const std::string& userActivationCode, const std::string& userEMailAddress,
      OnDidSetFolderDocumentObject completion);

  // ---- Settings documents

  // Walks the selected organisation's root folder three levels down: in
  // its first folder's "Templates" folders, their "Forms" folders'
  // documents coded "ActivationSettings", "GeneralSettings" or
  // "OrganisationSettings" give the stored ids. Without an organisation or
  // root folder, or on a failed query, the stored ids stay as they were.
  void loadFolderDocuments();

  const std::shared_ptr<KemLumoLibraryServer>& server() const { return server_; }
  const ZuFiles& attendanceStore() const { return attendanceStore_; }
  const ZuFiles& employeeInfoStore() const { return employeeInfoStore_; }
  const ZuFiles& userCustomerStore() const { return userCustomerStore_; }
  const ZuFiles& imageStore() const { return imageStore_; }

 private:
  struct Kind;
  // The common obtain: read, then on success empty `store` and keep each
  // record under `fileName` (record, position).
  template <class T>
  void obtain(const Kind& kind, const ZuFiles& store, const std::string& recordId, const Values& properties,
              std::function<std::shared_ptr<T>(const ZuFolderDocumentObjectPropertyValue&)> make,
              std::function<std::string(const T&, std::size_t)> fileName, OnDidObtain<T> completion);
  template <class T>
  static List<T> recordsIn(const ZuFiles& store);
  void write(const std::string& ruleCode, const std::string& recordId, const Values& values,
             OnDidSetFolderDocumentObject completion);
  void loadFolderDocumentsInFolder(const std::string& folderId);

  std::shared_ptr<KemLumoLibraryServer> server_;
  ZuFiles attendanceStore_;
  ZuFiles employeeInfoStore_;
  ZuFiles userCustomerStore_;
  ZuFiles imageStore_;
};
