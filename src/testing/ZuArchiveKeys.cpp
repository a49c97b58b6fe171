/*
 * Decodes an archive as a property list and walks its "$objects" table, collecting the key names
 * and value kinds of each dictionary that has a "$class" entry. Class names are found by following
 * that reference into the same table. Data without such a table yields an empty map.
 */
#include "testing/ZuArchiveKeys.h"

#include "platform/foundation/NSPropertyListSerialization.h"

namespace ZuArchiveKeys {

std::map<std::string, std::set<std::string>> keysByClass(const Bytes& archive) {
  std::map<std::string, std::set<std::string>> keys;
  auto plist = NSPropertyListSerialization::propertyListWithData(archive, 64);
  const auto* root = plist ? plist->getIf<ZuValue::Dictionary>() : nullptr;
  if (!root) return keys;
  auto found = root->find("$objects");
  const auto* entries = found == root->end() ? nullptr : found->second.getIf<ZuValue::Array>();
  if (!entries) return keys;
  auto classNameOf = [&](const ZuValue& reference) -> std::string {
    const auto* uid = reference.getIf<ZuValue::Uid>();
    // The reference is an index into "$objects"; one beyond the end gives the empty name instead
    // of a read out of bounds.
    if (!uid || uid->entry >= entries->size()) return "";
    const auto* definition = (*entries)[uid->entry].getIf<ZuValue::Dictionary>();
    // Without a definition, name is an iterator of no container, so the next line must test
    // definition before it compares name.
    auto name = definition ? definition->find("$classname") : ZuValue::Dictionary::const_iterator();
    if (!definition || name == definition->end()) return "";
    const auto* text = name->second.getIf<std::string>();
    return text ? *text : "";
  };
  for (const ZuValue& entry : *entries) {
    const auto* instance = entry.getIf<ZuValue::Dictionary>();
    if (!instance) continue;
    auto classReference = instance->find("$class");
    if (classReference == instance->end()) continue;
    // Instances whose class cannot be resolved gather under the empty name. A class without
    // further keys still gets an entry, with an empty set.
    auto& classKeys = keys[classNameOf(classReference->second)];
    for (const auto& [key, value] : *instance) {
      if (key == "$class") continue;
      const char* kind = value.getIf<std::int64_t>() ? "int"
                         : value.getIf<bool>()       ? "bool"
                         : value.getIf<double>()     ? "real"
                                                     : "object";
      // A key that is an integer in one instance and a real in another appears twice, as "_n:int"
      // and "_n:real".
      classKeys.insert(key + ":" + kind);
    }
  }
  return keys;
}

}  // namespace ZuArchiveKeys
