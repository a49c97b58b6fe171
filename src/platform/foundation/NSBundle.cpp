#include "platform/foundation/NSBundle.h"

#include <cstdlib>
#include <utility>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPropertyListSerialization.h"
#include "platform/foundation/ZuEnvironment.h"

namespace {

// Configuration nests a few levels; anything deeper is not ours.
constexpr int kMaxNesting = 32;

}  // namespace

NSBundle::NSBundle(ZuValue::Dictionary infoDictionary) : infoDictionary_(std::move(infoDictionary)) {}

std::shared_ptr<NSBundle> NSBundle::bundleWithPath(const std::filesystem::path& folder) {
  std::optional<Bytes> data = NSData::dataWithContentsOfFile((folder / "Info.plist").string());
  std::optional<ZuValue> info =
      data ? NSPropertyListSerialization::propertyListWithData(*data, kMaxNesting) : std::nullopt;
  auto* dictionary = info ? info->getIf<ZuValue::Dictionary>() : nullptr;
  if (dictionary == nullptr) return nullptr;
  return std::make_shared<NSBundle>(std::move(*dictionary));
}

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
  return ZuEnvironment::current()->mainBundle.getOrMake([] {
    const char* folder = std::getenv("ZU_BUNDLE");
    std::shared_ptr<NSBundle> bundle = folder ? bundleWithPath(folder) : nullptr;
    return bundle ? bundle : std::make_shared<NSBundle>(ZuValue::Dictionary{});
  });
}

void NSBundle::setMainBundle(std::shared_ptr<NSBundle> bundle) {
  ZuEnvironment::current()->mainBundle.set(std::move(bundle));
}

std::optional<ZuValue> NSBundle::objectForInfoDictionaryKey(std::string_view key) const {
  auto found = infoDictionary_.find(key);
  if (found == infoDictionary_.end()) return std::nullopt;
  return found->second;
}
