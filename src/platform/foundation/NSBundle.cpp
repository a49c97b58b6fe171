#include "platform/foundation/NSBundle.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPropertyListSerialization.h"
#include "platform/foundation/ZuEnvironment.h"

namespace {

// Configuration nests a few levels; anything deeper is not ours.
constexpr int kMaxNesting = 32;

std::string takeText(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

// The value of a libplist node; dates, data and identifiers, which no
// configuration key holds, read as the null marker.
ZuValue valueOf(plist_t node, int depth) {
  if (depth > kMaxNesting) return ZuValue();
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t value = 0;
      plist_get_bool_val(node, &value);
      return ZuValue(value != 0);
    }
    case PLIST_UINT: {
      std::uint64_t value = 0;
      plist_get_uint_val(node, &value);
      // libplist keeps negative integers as their two's complement.
      return ZuValue(static_cast<std::int64_t>(value));
    }
    case PLIST_REAL: {
      double value = 0;
      plist_get_real_val(node, &value);
      return ZuValue(value);
    }
    case PLIST_STRING: {
      char* text = nullptr;
      plist_get_string_val(node, &text);
      return ZuValue(takeText(text));
    }
    case PLIST_ARRAY: {
      ZuValue::Array items;
      std::uint32_t count = plist_array_get_size(node);
      items.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i) items.push_back(valueOf(plist_array_get_item(node, i), depth + 1));
      return ZuValue(std::move(items));
    }
    case PLIST_DICT: {
      ZuValue::Dictionary entries;
      plist_dict_iter iterator = nullptr;
      plist_dict_new_iter(node, &iterator);
      for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        if (!item) {
          std::free(key);
          break;
        }
        entries.insert_or_assign(takeText(key), valueOf(item, depth + 1));
      }
      std::free(iterator);
      return ZuValue(std::move(entries));
    }
    default:
      return ZuValue();
  }
}

}  // namespace

NSBundle::NSBundle(ZuValue::Dictionary infoDictionary) : infoDictionary_(std::move(infoDictionary)) {}

std::shared_ptr<NSBundle> NSBundle::bundleWithPath(const std::filesystem::path& folder) {
  std::optional<Bytes> xml = NSData::dataWithContentsOfFile((folder / "Info.plist").string());
  if (!xml || xml->empty() || xml->size() > std::numeric_limits<std::uint32_t>::max()) return nullptr;
  plist_t root = nullptr;
  plist_from_xml(reinterpret_cast<const char*>(xml->data()), static_cast<std::uint32_t>(xml->size()), &root);
  PlistNode owned(root);
  if (!owned || plist_get_node_type(owned.get()) != PLIST_DICT) return nullptr;
  ZuValue info = valueOf(owned.get(), 1);
  return std::make_shared<NSBundle>(std::get<ZuValue::Dictionary>(info.storage()));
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
