#pragma once
// NSXMLParserDelegate: receives the events of an NSXMLParser run.
//
// Names and texts are views into the parser's buffers: valid only during the
// call. Every operation is optional.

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
  std::optional<std::string_view> valueFor(std::string_view name) const;
  // How many attributes the tag has; the i-th one's (local) name and value.
  int count() const { return count_; }
  std::string_view nameAt(int i) const;
  std::string_view valueAt(int i) const;

 private:
  const unsigned char** attributes_;
  int count_;
};
