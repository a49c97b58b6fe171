/*
 * Archives a language record and rebuilds it, with the same four keys on both sides. The active
 * flag is the one field with a setter, so an archive holds its state at the time of encoding.
 */
#include "content/loading/ZuLokariLanguage.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// Must carry the same name as className(), or archived languages would not find this factory.
const NSKeyedUnarchiver::Registration kZuLokariLanguage("ZuLokariLanguage", &ZuLokariLanguage::initWithCoder);

}  // namespace

ZuLokariLanguage::ZuLokariLanguage(std::string languageCode, std::string languageName, std::int32_t language,
                                   bool languageActive)
    : languageCode_(std::move(languageCode)),
      languageName_(std::move(languageName)),
      language_(language),
      languageActive_(languageActive) {}

void ZuLokariLanguage::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(languageCode_, "languageCode");
  coder.encodeObjectForKey(languageName_, "languageName");
  coder.encodeInt32ForKey(language_, "language");
  coder.encodeBoolForKey(languageActive_, "languageActive");
}

std::shared_ptr<ZuLokariLanguage> ZuLokariLanguage::initWithCoder(NSKeyedUnarchiver& coder) {
  // Captures the coder by reference, which is fine because the lambda is used only within this
  // call.
  auto text = [&](const char* key) { return coder.decodeObjectOfClassForKey<std::string>(key).value_or(""); };
  return std::make_shared<ZuLokariLanguage>(text("languageCode"), text("languageName"),
                                            coder.decodeInt32ForKey("language"),
                                            coder.decodeBoolForKey("languageActive"));
}
