#pragma once
// NSXMLParserDelegate: receives the events of an NSXMLParser run.
//
// Names and texts are views into the parser's buffers: valid only during the
// call. Every operation is optional.

#include <cstddef>
#include <optional>
#include <string_view>

class NSXMLAttributes;

class NSXMLParserDelegate {
 public:
  virtual ~NSXMLParserDelegate() = default;

  // Called at every start tag, with its attributes.
  virtual void didStartElement(std::string_view /*name*/, const NSXMLAttributes& /*attributes*/) {}

  // Called at every end tag (also right after the start of an empty element).
  virtual void didEndElement(std::string_view /*name*/) {}

  // Called for each chunk of character data, entities already decoded; one
  // text can arrive in several chunks.
  virtual void foundCharacters(std::string_view /*characters*/) {}
};

// The attributes of one start tag, read in place.
class NSXMLAttributes {
 public:
  NSXMLAttributes(const unsigned char** attributes, int count) : attributes_(attributes), count_(count) {}

  // The value of the attribute with that (local) name, or nullopt when absent.
  // Inline, so that a name known where it is asked for is compared unrolled.
  std::optional<std::string_view> valueFor(std::string_view name) const {
    for (int i = 0; i < count_; ++i) {
      // Compared in place, without measuring each name first; the name read
      // stops at its own end.
      const auto* local = reinterpret_cast<const char*>(attributes_[5 * i]);
      std::size_t k = 0;
      while (k < name.size() && name[k] != '\0' && local[k] == name[k]) ++k;
      if (k == name.size() && local[k] == '\0') return valueAt(i);
    }
    return std::nullopt;
  }
  // How many attributes the tag has; the i-th one's (local) name and value.
  int count() const { return count_; }
  std::string_view nameAt(int i) const;
  // libxml2 passes five pointers per attribute: local name, prefix, URI,
  // value, value end.
  std::string_view valueAt(int i) const {
    const unsigned char** attribute = attributes_ + 5 * i;
    return std::string_view(reinterpret_cast<const char*>(attribute[3]),
                            static_cast<std::size_t>(attribute[4] - attribute[3]));
  }

 private:
  const unsigned char** attributes_;
  int count_;
};
