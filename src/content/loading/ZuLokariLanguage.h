#pragma once
// ZuLokariLanguage: a content language the build offers: its upper-cased
// code, its name, the server's number for it and whether content in it is
// shown. Archived under "languageCode", "languageName", "language" and
// "languageActive".
//
//   auto german = std::make_shared<ZuLokariLanguage>("DE", "Deutsch", 2, true);
//   languages.archiveObjectToFile(german, german->languageCode());

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuLokariLanguage : public NSCoding {
 public:
  ZuLokariLanguage(std::string languageCode, std::string languageName, std::int32_t language, bool languageActive);

  const std::string& languageCode() const { return languageCode_; }
  const std::string& languageName() const { return languageName_; }
  std::int32_t language() const { return language_; }
  bool languageActive() const { return languageActive_; }
  void setLanguageActive(bool languageActive) { languageActive_ = languageActive; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuLokariLanguage"; }
  // A missing or mistyped key reads as "", 0 or NO.
  static std::shared_ptr<ZuLokariLanguage> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string languageCode_;
  std::string languageName_;
  std::int32_t language_;
  bool languageActive_;
};
