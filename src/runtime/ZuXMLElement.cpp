/*
 * Turns XML text into a tree of elements and looks up attributes and children in it. The parser
 * reports events to a builder, which keeps a stack of the open elements: a start tag adds a child
 * to the innermost one, and characters go to its text. The finished root is moved out to the
 * caller; a failed parse gives nothing. Lookups scan in document order.
 */
#include "runtime/ZuXMLElement.h"

#include <cstdint>
#include <span>

#include "platform/foundation/NSXMLParser.h"
#include "platform/foundation/NSXMLParserDelegate.h"

// Builds the tree from the parser's events.
class ZuXMLElementBuilder : public NSXMLParserDelegate {
 public:
  // Stops the parse of a text that nests too deep.
  struct TooDeep {};

  void didStartElement(std::string_view name, const NSXMLAttributes& attributes) override {
    // Checked before the element is added: with 200 open, the next start tag throws through the
    // parser to elementWithXMLString.
    if (static_cast<int>(open_.size()) >= ZuXMLElement::kMaxDepth) throw TooDeep{};
    ZuXMLElement* element = nullptr;
    if (open_.empty()) {
      root_.emplace();
      element = &*root_;
    } else {
      // Only the innermost open element grows, so the pointers above stay valid.
      element = &open_.back()->children_.emplace_back();
    }
    element->name_ = name;
    for (int i = 0; i < attributes.count(); ++i) {
      element->attributes_.emplace_back(attributes.nameAt(i), attributes.valueAt(i));
    }
    open_.push_back(element);
  }

  void didEndElement(std::string_view /*name*/) override {
    if (!open_.empty()) open_.pop_back();
  }

  void foundCharacters(std::string_view characters) override {
    // Appends, since text may come in pieces: in `<a>x<b/>y</a>` the text of a becomes "xy".
    if (!open_.empty()) open_.back()->text_.append(characters);
  }

  std::optional<ZuXMLElement> root_;

 private:
  // Innermost last; the pointers lead into root_'s tree and own nothing.
  std::vector<ZuXMLElement*> open_;
};

std::optional<ZuXMLElement> ZuXMLElement::elementWithXMLString(std::string_view text) {
  ZuXMLElementBuilder builder;
  NSXMLParser parser(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  try {
    if (!parser.parse(builder)) return std::nullopt;
  } catch (const ZuXMLElementBuilder::TooDeep&) {
    return std::nullopt;
  }
  // A member is not moved implicitly on return; without std::move the whole tree would be copied.
  return std::move(builder.root_);
}

std::optional<std::string> ZuXMLElement::attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes_) {
    if (key == name) return value;
  }
  return std::nullopt;
}

const ZuXMLElement* ZuXMLElement::child(std::string_view name) const {
  for (const ZuXMLElement& element : children_) {
    // The pointer leads into children_, so it is valid only as long as this element is.
    if (element.name_ == name) return &element;
  }
  return nullptr;
}

std::vector<const ZuXMLElement*> ZuXMLElement::childrenNamed(std::string_view name) const {
  std::vector<const ZuXMLElement*> found;
  for (const ZuXMLElement& element : children_) {
    if (element.name_ == name) found.push_back(&element);
  }
  return found;
}
