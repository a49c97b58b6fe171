#include "documents/screen/internal/ZuDocumentInputSettings.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>

#include "platform/foundation/NSString.h"

namespace {

struct XmlDocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

const xmlNode* settingsChildNamed(const xmlNode* parent, const std::string& name) {
  for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(child->name)) return child;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> ZuDocumentInputSettings::textSetting(const std::string& settings, const std::string& kind,
                                                                const std::string& key) {
  if (settings.empty() || settings.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
  std::unique_ptr<xmlDoc, XmlDocumentFree> document(
      xmlReadMemory(settings.data(), static_cast<int>(settings.size()), nullptr, "UTF-8",
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
  if (!root || std::string("Class") != reinterpret_cast<const char*>(root->name)) return std::nullopt;
  const xmlNode* setting = settingsChildNamed(settingsChildNamed(root, kind), key);
  if (!setting) return std::nullopt;
  xmlChar* content = xmlNodeGetContent(setting);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  if (text.empty()) return std::nullopt;
  return text;
}

std::int32_t ZuDocumentInputSettings::integerSetting(const std::string& settings, const std::string& kind,
                                                     const std::string& key, std::int32_t defaultValue) {
  const auto text = textSetting(settings, kind, key);
  return text ? NSString::intValue(*text) : defaultValue;
}
