#pragma once
// ZuLokariManager: the content languages of the build with the active ones,
// chosen from the device language at start, and the check that the signed-in
// user code is still valid, which logs the user off when the server says it
// is not. Handlers of the loading events register here and reach the
// loading-event registry.
//
//   auto lokari = std::make_shared<ZuLokariManager>(library, updateManager);
//   lokari->onInvalidUserCode = [] { ZuAppState::shared().logoff(); };
//   lokari->checkUserCodeState();                        // once at start
//   lokari->checkUserCodeStateWithIntervalCheck(true);   // on each foreground
//   store->queryDocuments...(ids, lokari->getActiveLanguagesAsNumbers(), ...);
//
// The languages live in the caches store "ZuLokariLanguages", one archived
// ZuLokariLanguage per upper-cased code; the moment of the last answered
// check in the user default "USER_CODE_CHECK_DATE". Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/loading/ZuLokariLanguage.h"
#include "runtime/ZuFiles.h"

class MapLibraryManager;
class ZuLokariUpdateHandler;
class ZuLokariUpdateManager;

class ZuLokariManager : public std::enable_shared_from_this<ZuLokariManager> {
 public:
  using Languages = std::vector<std::shared_ptr<ZuLokariLanguage>>;

  static constexpr const char* kUserCodeCheckDateKey = "USER_CODE_CHECK_DATE";
  static constexpr std::int64_t kDefaultCheckIntervalInMinutes = 1440;

  // Opens the language store and chooses the active language: among all
  // stored languages (unless "StartupDisableLanguageCheck" is YES), or, when
  // the store is empty, among the available ones. `library` may be empty:
  // then no user code is ever checked.
  ZuLokariManager(std::shared_ptr<MapLibraryManager> library, std::shared_ptr<ZuLokariUpdateManager> updateManager);

  // The app's log-off, run when the server says the signed-in user code is
  // no longer valid.
  std::function<void()> onInvalidUserCode;

  // ---- Languages

  // The language of a code, upper-cased first, active; an unknown code gets
  // an empty name and number 3.
  static std::shared_ptr<ZuLokariLanguage> getLanguageForLanguageWithCode(const std::string& code);
  // "AvailableLanguages" of the bundle, in its order; none when missing.
  Languages getAvailableLanguages() const;
  // Stores every available language that is missing or has another name or
  // number (active), then answers the whole store in file-name order.
  Languages getLanguages();
  Languages getActiveLanguages();
  std::vector<std::int32_t> getActiveLanguagesAsNumbers();
  // Changes the stored language of that file name, if any, and always marks
  // the folder counters stale.
  void setLanguageWithCodeLanguageActive(const std::string& code, bool languageActive);
  // The device language, else English, becomes the only active one: among
  // the active languages, or among all of them.
  void initializeLanguages();
  void checkActiveLanguage();

  // ---- The user-code check

  void checkUserCodeState();
  // With the interval test, nothing happens while the last answered check is
  // less than the interval old.
  void checkUserCodeStateWithIntervalCheck(bool intervalCheck);
  // "UserCodeCheckInterval" of the profile module "Device", else 1440.
  std::int64_t getCheckIntervalInMinutes() const;

  // ---- Handlers of the loading events

  void registerUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuLokariUpdateHandler>& handler);
  // The registry's entered beacon regions, "UUID.minor.major" each.
  std::vector<std::string> getEnteredGeofenceCodes() const;

 private:
  void chooseActiveLanguage(const Languages& languages);

  std::shared_ptr<MapLibraryManager> library_;
  std::shared_ptr<ZuLokariUpdateManager> updateManager_;
  ZuFiles languages_;
};
