/*
 * Looks up settings in an XML text by walking from the root "Class" to the kind and then to the
 * key. Each public function parses the text anew and keeps nothing between calls. The lookup steps
 * accept a null from the step before and pass it on, so a failure at any level comes out as "not
 * found" at the end. Nodes belong to the parsed document, so results are copied into strings
 * before it is freed.
 */
#include "documents/screen/internal/ZuDocumentInputSettings.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>

#include "platform/foundation/NSString.h"

namespace {

// Lets unique_ptr free the whole tree, and with it every node found in it.
struct XmlDocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Gives the first child element of that exact name, upper and lower case being different. A null
// parent gives null, which is why the lookups can be nested without checks.
const xmlNode* settingsChildNamed(const xmlNode* parent, const std::string& name) {
  for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(child->name)) return child;
  }
  return nullptr;
}

using SettingsDocument = std::unique_ptr<xmlDoc, XmlDocumentFree>;

SettingsDocument parsedSettings(const std::string& settings) {
  // The size check guards the cast to int below; an empty text counts as no document.
  if (settings.empty() || settings.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  return SettingsDocument(xmlReadMemory(settings.data(), static_cast<int>(settings.size()), nullptr, "UTF-8",
                                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// The node returned points into the document and must not be used once that is gone.
const xmlNode* settingsClassRoot(const SettingsDocument& document) {
  const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
  return root && std::string("Class") == reinterpret_cast<const char*>(root->name) ? root : nullptr;
}

// The kind's element under the root "Class"; none otherwise.
const xmlNode* settingsKindNode(const SettingsDocument& document, const std::string& kind) {
  return settingsChildNamed(settingsClassRoot(document), kind);
}

// libxml2 returns a newly allocated string holding the text of the node and all its descendants.
// It has to be copied before xmlFree releases it.
std::string settingsNodeText(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

}  // namespace

std::optional<std::string> ZuDocumentInputSettings::textSetting(const std::string& settings, const std::string& kind,
                                                                const std::string& key) {
  // Kept in a local variable because the nodes below point into it.
  const auto document = parsedSettings(settings);
  const xmlNode* setting = settingsChildNamed(settingsKindNode(document, kind), key);
  if (!setting) return std::nullopt;
  std::string text = settingsNodeText(setting);
  if (text.empty()) return std::nullopt;
  return text;
}

bool ZuDocumentInputSettings::hasClassRoot(const std::string& settings) {
  // The temporary document lives until the end of this full expression, so the comparison is done
  // before the tree is freed. Storing the node for a later statement would leave it dangling.
  return settingsClassRoot(parsedSettings(settings)) != nullptr;
}

bool ZuDocumentInputSettings::hasSetting(const std::string& settings, const std::string& kind,
                                         const std::string& key) {
  return settingsChildNamed(settingsKindNode(parsedSettings(settings), kind), key) != nullptr;
}

bool ZuDocumentInputSettings::hasKind(const std::string& settings, const std::string& kind) {
  return settingsKindNode(parsedSettings(settings), kind) != nullptr;
}

std::vector<std::map<std::string, std::string>> ZuDocumentInputSettings::itemsSetting(const std::string& settings,
                                                                                      const std::string& kind,
                                                                                      const std::string& key) {
  const auto document = parsedSettings(settings);
  std::vector<std::map<std::string, std::string>> items;
  const xmlNode* list = settingsChildNamed(settingsKindNode(document, kind), key);
  for (const xmlNode* item = list ? list->children : nullptr; item; item = item->next) {
    // Skips the white space between entries, which the parser delivers as text nodes. The names of
    // the entries themselves are not checked.
    if (item->type != XML_ELEMENT_NODE) continue;
    std::map<std::string, std::string> fields;
    for (const xmlNode* field = item->children; field; field = field->next) {
      if (field->type == XML_ELEMENT_NODE) {
        // emplace does not overwrite, so of two fields with the same name the first one stays.
        fields.emplace(reinterpret_cast<const char*>(field->name), settingsNodeText(field));
      }
    }
    // An entry without child elements is added as an empty map, so positions still match the list.
    items.push_back(std::move(fields));
  }
  return items;
}

// The default stands in only for a missing or empty setting: with a default of -1, "2.5" gives 2
// and "abc" gives 0.
std::int32_t ZuDocumentInputSettings::integerSetting(const std::string& settings, const std::string& kind,
                                                     const std::string& key, std::int32_t defaultValue) {
  const auto text = textSetting(settings, kind, key);
  return text ? NSString::intValue(*text) : defaultValue;
}
