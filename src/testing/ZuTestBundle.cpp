#include "testing/ZuTestBundle.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/NSBundle.h"

namespace {

// Sets `value` at `path` (not empty) below `dictionary`; a value on the way
// that is no dictionary is replaced by one.
void setAt(ZuValue::Dictionary& dictionary, const std::string* path, std::size_t count, ZuValue value) {
  if (count == 1) {
    if (value.isNull()) {
      dictionary.erase(*path);
    } else {
      dictionary[*path] = std::move(value);
    }
    return;
  }
  ZuValue::Dictionary inner;
  auto found = dictionary.find(*path);
  if (found != dictionary.end()) {
    if (const auto* existing = std::get_if<ZuValue::Dictionary>(&found->second.storage())) inner = *existing;
  }
  setAt(inner, path + 1, count - 1, std::move(value));
  dictionary[*path] = std::move(inner);
}

}  // namespace

ZuTestBundle::ZuTestBundle() { install(); }

void ZuTestBundle::setObjectForInfoDictionaryKey(const std::string& key, ZuValue value) {
  setAt(info_, &key, 1, std::move(value));
  install();
}

void ZuTestBundle::setVapraSetting(std::initializer_list<std::string> path, ZuValue value) {
  std::vector<std::string> keys{"ZU-VapraSettings"};
  keys.insert(keys.end(), path);
  setAt(info_, keys.data(), keys.size(), std::move(value));
  install();
}

void ZuTestBundle::install() const { NSBundle::setMainBundle(std::make_shared<NSBundle>(info_)); }
