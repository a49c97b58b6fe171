#pragma once
// ZuSettingsTypeReports: the keys of one main bundle whose wrong type the
// device log has named, so that each is named once however often it is read.
// It lives in the environment's slot and starts afresh when the environment
// holds another bundle:
//
//   if (ZuSettingsTypeReports::current()->isFirstReportOf("LoginType")) log(...);
//
// Safe from any thread.

#include <memory>
#include <mutex>
#include <set>
#include <string>

class NSBundle;

class ZuSettingsTypeReports {
 public:
  explicit ZuSettingsTypeReports(const std::shared_ptr<NSBundle>& bundle);

  // The reports of the installed environment's main bundle.
  static std::shared_ptr<ZuSettingsTypeReports> current();

  // Whether `name` is reported for the first time; remembers it.
  bool isFirstReportOf(const std::string& name);

 private:
  std::weak_ptr<NSBundle> bundle_;
  std::mutex mutex_;
  std::set<std::string, std::less<>> names_;
};
