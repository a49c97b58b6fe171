#pragma once
// ZuXMLElement: a small read-only element tree of an XML text, for the
// settings and property texts that documents carry.
//
//   auto root = ZuXMLElement::elementWithXMLString(property->documentPropertyValue());
//   if (root && root->name() == "Class") {
//     if (const ZuXMLElement* select = root->child("SelectType")) ...
//   }
//
// Parsing loads no DTD, no external entity and touches no network (see
// NSXMLParser).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ZuXMLElement {
 public:
  // Elements nest at most this deep; deeper texts are refused.
  static constexpr int kMaxDepth = 200;

  // The root element of `text` (read up to a first zero byte); nothing when
  // the text is not well-formed XML or nests beyond kMaxDepth.
  static std::optional<ZuXMLElement> elementWithXMLString(std::string_view text);

  const std::string& name() const { return name_; }
  // The character data directly inside the element, chunks joined.
  const std::string& text() const { return text_; }
  const std::vector<ZuXMLElement>& children() const { return children_; }
  // The value of the element's XML attribute of that name; nothing when absent.
  std::optional<std::string> attribute(std::string_view name) const;

  // The first child named `name`; null when there is none.
  const ZuXMLElement* child(std::string_view name) const;
  // The children named `name`, in document order.
  std::vector<const ZuXMLElement*> childrenNamed(std::string_view name) const;

 private:
  friend class ZuXMLElementBuilder;

  std::string name_;
  std::string text_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::vector<ZuXMLElement> children_;
};
