/*
 * Keeps the Ostra edition's settings in the standard user defaults, turns state numbers into names
 * and icons, and refreshes the list of active conversation threads. The getters and setters cache
 * nothing: they go straight to the defaults and share only the keys below. Vacancy names, icons
 * and default filter keys follow the position in one table, while match icons come from a switch
 * that also depends on the user type. resetValues puts the stored values back to a starting point.
 * obtainAndSetActiveThreadIds runs apart from these, as a chain of background steps and replies.
 */
#include "editions/ostra/ZuOstra.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "conversations/ZuThreadManager.h"
#include "editions/ostra/ZuOstraMatch.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

namespace {

constexpr const char* kCompanyId = "OstraCompanyId";
constexpr const char* kCompanyName = "OstraCompanyName";
// Spelled as stored files have it.
constexpr const char* kDepartmentFolderId = "OstraDeparmentFolderId";
constexpr const char* kDepartmentName = "OstraDepartmentName";
constexpr const char* kEmployeeMbtiType = "OstraEmployeeMbtiType";
constexpr const char* kVacanciesFolderId = "OstraVacanciesFolderId";
constexpr const char* kUserProfileVisible = "OstraUserProfileVisible";
constexpr const char* kVacancyFilterStates = "OstraVacancyFilterStates";
constexpr const char* kHomeFirstTime = "OstraIsOpeningHomeForTheFirstTime";
constexpr const char* kProfileFirstTime = "OstraIsOpeningProfileForTheFirstTime";
constexpr const char* kStatusOverviewFirstTime = "OstraIsOpeningStatusOverviewForTheFirstTime";
constexpr const char* kSelectionOverviewFirstTime = "OstraIsOpeningSelectionOverviewForTheFirstTime";

constexpr double kIconSize = 22;

struct VacancyState {
  const char* name;
  const char* icon;
};
// The position is the state number, so the order must not change: 3 is named Paused and drawn with
// the Inactive icon, 4 is Completed with Filled. The stored filter uses the same numbers as keys,
// and its default has one entry per row.
constexpr VacancyState kVacancyStates[] = {{"Draft", "Draft"},         {"Pending", "Pending"},
                                           {"Active", "Active"},       {"Paused", "Inactive"},
                                           {"Completed", "Filled"},    {"Rejected", "Rejected"},
                                           {"Cancelled", "Cancelled"}};

std::shared_ptr<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }

std::optional<std::string> text(const char* key) { return defaults()->stringForKey(key); }

void setText(const char* key, const std::optional<std::string>& value) {
  defaults()->setObjectForKey(ZuValue(value), key);
  defaults()->synchronize();
}

// YES when the flag is absent, which it then no longer is.
bool firstTime(const char* key) {
  // Only the key's presence counts, not its value: the false stored below marks the question as
  // asked. The first call returns true and later ones false, until resetValues removes the key.
  if (defaults()->objectForKey(key)) return false;
  defaults()->setBoolForKey(false, key);
  return true;
}

std::int32_t stateNumber(const std::string& state) { return static_cast<std::int32_t>(ZuValue(state).integerValue()); }

std::shared_ptr<UIImageView> iconView(const std::string& name) {
  auto view = std::make_shared<UIImageView>(CGRect{0, 0, kIconSize, kIconSize});
  view->setImageNamed(name);
  return view;
}

bool isOwnBuild() {
  auto identifier = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleIdentifier");
  const std::string* text = identifier ? identifier->getIf<std::string>() : nullptr;
  // A missing identifier, or one that is not a string, does not count as an own build.
  return text && (*text == ZuOstra::kDevelopmentBundleIdentifier || *text == ZuOstra::kProductionBundleIdentifier);
}

}  // namespace

std::optional<std::string> ZuOstra::getCompanyId() { return text(kCompanyId); }
void ZuOstra::setCompanyId(const std::optional<std::string>& value) { setText(kCompanyId, value); }
std::optional<std::string> ZuOstra::getCompanyName() { return text(kCompanyName); }
void ZuOstra::setCompanyName(const std::optional<std::string>& value) { setText(kCompanyName, value); }
std::optional<std::string> ZuOstra::getDepartmentFolderId() { return text(kDepartmentFolderId); }
void ZuOstra::setDepartmentFolderId(const std::optional<std::string>& value) { setText(kDepartmentFolderId, value); }
std::optional<std::string> ZuOstra::getDepartmentName() { return text(kDepartmentName); }
void ZuOstra::setDepartmentName(const std::optional<std::string>& value) { setText(kDepartmentName, value); }
std::optional<std::string> ZuOstra::getEmployeeMbtiType() { return text(kEmployeeMbtiType); }
void ZuOstra::setEmployeeMbtiType(const std::optional<std::string>& value) { setText(kEmployeeMbtiType, value); }
std::optional<std::string> ZuOstra::getVacanciesFolderId() { return text(kVacanciesFolderId); }
void ZuOstra::setVacanciesFolderId(const std::optional<std::string>& value) { setText(kVacanciesFolderId, value); }

bool ZuOstra::getUserProfileVisible() { return defaults()->boolForKey(kUserProfileVisible); }

void ZuOstra::setUserProfileVisible(bool visible) {
  defaults()->setBoolForKey(visible, kUserProfileVisible);
  defaults()->synchronize();
}

ZuOstra::FilterStates ZuOstra::getVacancyFilterStates() {
  auto stored = defaults()->objectForKey(kVacancyFilterStates);
  // A stored dictionary is returned with just the keys it has; a missing or differently typed
  // value falls through to the default.
  if (const auto* entries = stored ? stored->getIf<ZuValue::Dictionary>() : nullptr) {
    FilterStates states;
    for (const auto& [key, value] : *entries) states[key] = value.boolValue();
    return states;
  }
  FilterStates states;
  // Every state starts as shown, under the keys "0" to "6", and the result is stored at once, so
  // this getter can write.
  for (int state = 0; state < static_cast<int>(std::size(kVacancyStates)); ++state) states[std::to_string(state)] = true;
  setVacancyFilterStates(states);
  return states;
}

// Passing nullopt removes the entry, and the next read then builds the all-shown default again; an
// empty map is stored as an empty dictionary instead.
void ZuOstra::setVacancyFilterStates(const std::optional<FilterStates>& states) {
  if (states) {
    ZuValue::Dictionary entries;
    for (const auto& [key, shown] : *states) entries[key] = shown;
    defaults()->setObjectForKey(std::move(entries), kVacancyFilterStates);
  } else {
    defaults()->removeObjectForKey(kVacancyFilterStates);
  }
  defaults()->synchronize();
}

std::string ZuOstra::getVacancyStateNameForState(std::int32_t state) {
  // Valid numbers are 0 to 6; -1 or 7 gives an empty name instead of reading outside the table.
  if (state < 0 || state >= static_cast<std::int32_t>(std::size(kVacancyStates))) return "";
  return kVacancyStates[state].name;
}

std::shared_ptr<UIImageView> ZuOstra::getVacancyStateIconForStateUserType(const std::string& state,
                                                                          const std::string& /*userType*/) {
  // The state arrives as text: "3" becomes 3, which leads to IconVacancyStateInactive in grey. A
  // number outside the table has no icon.
  const std::int32_t number = stateNumber(state);
  if (number < 0 || number >= static_cast<std::int32_t>(std::size(kVacancyStates))) return nullptr;
  return iconView(std::string("IconVacancyState") + kVacancyStates[number].icon)
      ->imageViewWithColor(UIColor::colorFromHex("8b8b8b"));
}

// Picks the icon from the viewer's side: user type "0" is the employee, any other value the
// opposite party. States 3 and 8 mirror 4 and 9, so for state 3 type "0" gets
// IconMatchStateWaiting and type "1" gets IconMatchStateActionRequired. States 1 and 2 show an
// icon to one side only. An empty result means no icon.
std::string ZuOstra::matchStateIconName(std::int32_t state, const std::string& userType) {
  const bool employee = userType == "0";
  const char* icon = nullptr;
  switch (state) {
    case 1: icon = employee ? "Waiting" : nullptr; break;
    case 2: icon = employee ? nullptr : "Waiting"; break;
    case 3: case 8: icon = employee ? "Waiting" : "ActionRequired"; break;
    case 4: case 9: icon = employee ? "ActionRequired" : "Waiting"; break;
    case 5: icon = "SpeedChat"; break;
    case 6: icon = "SpeedChatStarted"; break;
    case 7: icon = "ActionRequired"; break;
    case 10: icon = "Matched"; break;
    case 11: icon = "Completed"; break;
    // 91 to 102, both included, are drawn as rejected; other numbers, such as 0, 12 or 90, have no
    // icon.
    default: icon = state >= 91 && state <= 102 ? "Rejected" : nullptr; break;
  }
  return icon ? std::string("IconMatchState") + icon : "";
}

std::shared_ptr<UIImageView> ZuOstra::getMatchStateIconForStateUserType(const std::string& state,
                                                                        const std::string& userType) {
  const std::string name = matchStateIconName(stateNumber(state), userType);
  return name.empty() ? nullptr : iconView(name);
}

bool ZuOstra::isOpeningHomeForTheFirstTime() { return firstTime(kHomeFirstTime); }
bool ZuOstra::isOpeningProfileForTheFirstTime() { return firstTime(kProfileFirstTime); }
bool ZuOstra::isOpeningStatusOverviewForTheFirstTime() { return firstTime(kStatusOverviewFirstTime); }
bool ZuOstra::isOpeningSelectionOverviewForTheFirstTime() { return firstTime(kSelectionOverviewFirstTime); }

void ZuOstra::resetValues() {
  setCompanyId(std::nullopt);
  setCompanyName(std::nullopt);
  setDepartmentFolderId(std::nullopt);
  setDepartmentName(std::nullopt);
  setEmployeeMbtiType(std::nullopt);
  setVacanciesFolderId(std::nullopt);
  // Stored as true, not removed, so that the profile reads as visible after a reset.
  setUserProfileVisible(true);
  setVacancyFilterStates(std::nullopt);
  for (const char* flag : {kHomeFirstTime, kProfileFirstTime, kSelectionOverviewFirstTime, kStatusOverviewFirstTime}) {
    // With the flags gone, each first-time question answers true once more.
    defaults()->removeObjectForKey(flag);
  }
}

// Collects at most one thread id per record, in the records' order. Null records and records
// without the property add nothing, while a property without a value adds an empty string.
std::vector<std::string> ZuOstra::adHocThreadIdsOf(const std::vector<std::shared_ptr<ZuFolderDocumentObject>>& records) {
  std::vector<std::string> ids;
  for (const auto& record : records) {
    if (!record) continue;
    for (const auto& value : record->documentPropertyValues()) {
      if (value && value->documentPropertyCode() == "AdHocThreadId") {
        ids.push_back(value->documentPropertyValue().value_or(""));
        break;
      }
    }
  }
  return ids;
}

void ZuOstra::obtainAndSetActiveThreadIds() {
  if (!isOwnBuild()) return;
  auto root = ZuStatic::lokari();
  // Held weakly through the whole chain, so that a pending step does not keep a manager alive; a
  // step that needs one locks it again and stops if it is gone.
  std::weak_ptr<ZuFolderDocumentObjectManager> records = root ? root->getFolderDocumentObjectManager() : nullptr;
  std::weak_ptr<ZuThreadManager> threads = root ? root->getThreadManager() : nullptr;
  if (records.expired() || threads.expired()) return;
  const std::string ruleCode = ZuOstraMatch::ruleCodeForUserType(ZuOstraMatch::userType());
  // Each step posts the next to the other side and returns: neither side
  // ever waits for the other, so nothing the main loop holds can block them.
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<Values>(
      [] {
        Values properties;
        for (std::int32_t state : kActiveMatchStates) properties.push_back(ZuOstraMatch::statePropertyValue(state));
        return properties;
      },
      [records, threads, ruleCode](Values properties) {
        auto manager = records.lock();
        if (!manager) return;
        manager->queryByRulePropertiesOnQueriedByRule(
            ruleCode, properties,
            [threads](const std::string&, const ZuFolderDocumentObjectManager::Records& found, std::int64_t,
                            bool, const std::optional<ZuException>& error) {
              // An error or an empty answer ends the chain here, before the active threads are
              // replaced.
              if (error || found.empty()) return;
              // The records are captured by copy, since the reference is only good during this
              // callback and the background step may run after it has returned.
              NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<std::vector<std::string>>(
                  [found] { return adHocThreadIdsOf(found); },
                  [threads](std::vector<std::string> ids) {
                    if (auto manager = threads.lock()) manager->setActiveThreadIds(ids);
                  },
                  // The active threads stay as they were.
                  [](const ZuException& failure) { ZuSystemLog::writeFailure("Reading the active threads", failure); });
            });
      },
      [](const ZuException& failure) { ZuSystemLog::writeFailure("Reading the active match states", failure); });
}
