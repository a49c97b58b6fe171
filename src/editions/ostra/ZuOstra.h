#pragma once
// ZuOstra: the matching edition's state: its small persisted values in the
// standard user defaults, the names and icons of vacancy and match states,
// the clearing on log-off, and the conversations of running matches made
// active for the app's unread counts. Class operations only.
//
//   if (ZuOstra::isOpeningStatusOverviewForTheFirstTime()) openTour();
//   auto icon = ZuOstra::getMatchStateIconForStateUserType("6", userType);
//   ZuOstra::obtainAndSetActiveThreadIds();   // at start-up and on return
//
// Main thread only, save where said. Every setter writes through (null
// removes the key) and synchronises.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImageView;
class ZuFolderDocumentObject;

class ZuOstra {
 public:
  using FilterStates = std::map<std::string, bool>;

  ZuOstra() = delete;

  // The bundle identifiers of the edition's own builds (development and
  // production); only these make conversations active.
  static constexpr const char* kDevelopmentBundleIdentifier = "org.zu.ostra.development";
  static constexpr const char* kProductionBundleIdentifier = "org.zu.ostra";

  // The match states whose conversations run: made active at start.
  static constexpr std::array<std::int32_t, 4> kActiveMatchStates{6, 7, 8, 9};

  static std::optional<std::string> getCompanyId();
  static void setCompanyId(const std::optional<std::string>& value);
  static std::optional<std::string> getCompanyName();
  static void setCompanyName(const std::optional<std::string>& value);
  static std::optional<std::string> getDepartmentFolderId();
  static void setDepartmentFolderId(const std::optional<std::string>& value);
  static std::optional<std::string> getDepartmentName();
  static void setDepartmentName(const std::optional<std::string>& value);
  static std::optional<std::string> getEmployeeMbtiType();
  static void setEmployeeMbtiType(const std::optional<std::string>& value);
  static std::optional<std::string> getVacanciesFolderId();
  static void setVacanciesFolderId(const std::optional<std::string>& value);

  // NO on a new installation, YES after a log-off, until a screen sets it.
  static bool getUserProfileVisible();
  static void setUserProfileVisible(bool visible);

  // The vacancy states "0" to "6" with whether each is shown; without a
  // stored one, all YES, stored now.
  static FilterStates getVacancyFilterStates();
  static void setVacancyFilterStates(const std::optional<FilterStates>& states);

  // The vacancy state's English name; "" outside 0 to 6.
  static std::string getVacancyStateNameForState(std::int32_t state);
  // A 22 by 22 icon of the vacancy state, grey; none outside 0 to 6. The
  // user type has no effect.
  static std::shared_ptr<UIImageView> getVacancyStateIconForStateUserType(const std::string& state,
                                                                          const std::string& userType);
  // A 22 by 22 icon of the match state for the side ("0" the employee);
  // none where that side has none or the state is unknown.
  static std::shared_ptr<UIImageView> getMatchStateIconForStateUserType(const std::string& state,
                                                                        const std::string& userType);
  // The icon's name without the image view; "" for none.
  static std::string matchStateIconName(std::int32_t state, const std::string& userType);

  // YES once per installation or log-off each.
  static bool isOpeningHomeForTheFirstTime();
  static bool isOpeningProfileForTheFirstTime();
  static bool isOpeningStatusOverviewForTheFirstTime();
  static bool isOpeningSelectionOverviewForTheFirstTime();

  // The log-off's clearing of every value above.
  static void resetValues();

  // In the edition's own builds: asks the server for the matches whose
  // conversations run and makes those conversations the active ones. Returns
  // at once; does nothing in other builds. The background steps hand their
  // results to the main loop without waiting for it.
  static void obtainAndSetActiveThreadIds();
  // The "AdHocThreadId" of each record that has one, in order. Safe on any thread.
  static std::vector<std::string> adHocThreadIdsOf(
      const std::vector<std::shared_ptr<ZuFolderDocumentObject>>& records);
};
