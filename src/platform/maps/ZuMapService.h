#pragma once
// ZuMapService: the outside map service as the app meets it. The app gives
// it its key once at launch; the maps it shows later work only with a key.
// A headless process draws no maps, so the service only keeps the key.
//
//   ZuMapService::current()->provideApiKey(ZuVapraSettings::getMapServiceApiKey());
//   ZuMapService::current()->apiKey();   // what the app gave
//
// The environment (ZuEnvironment.h) holds the service, so every test starts
// without a key. Main thread only.

#include <memory>
#include <optional>
#include <string>

class ZuMapService {
 public:
  // The environment's service.
  static std::shared_ptr<ZuMapService> current();

  // Answers whether the key is taken; an empty key is not.
  bool provideApiKey(const std::string& key);
  // The key taken; none before.
  const std::optional<std::string>& apiKey() const { return apiKey_; }

 private:
  std::optional<std::string> apiKey_;
};
