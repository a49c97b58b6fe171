#pragma once
// ZuParser: fills an element tree in place from a reply's XML text.
//
// The wrappers "KaReply" and "Xml" are ignored; the root must be a "Message"
// when the target is a message and a "Class" otherwise. A server fault (a
// "Result" element with a Source) is no exception of the parser: it is
// reported by containsException after a successful parse.
//
//   ZuParser parser(message);
//   parser.unpackFromXmlData(body);           // raises "InvalidXml", ...
//   if (parser.containsException()) fail(*parser.exceptionCode(), ...);
//
// One parser serves one parse at a time; make a new one for every reply.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/NSXMLParserDelegate.h"

class ZuClass;
class ZuClassElement;

class ZuParser : private NSXMLParserDelegate {
 public:
  explicit ZuParser(std::shared_ptr<ZuClass> target);

  // Parses the bytes (up to a first zero byte) into the target. Raises
  // "InvalidState" while a parse runs, "InvalidXml" for text that is not XML
  // or does not nest as a reply must, "ElementTreeTooDeep" for elements
  // nested deeper than a tree may be (ZuClassElement::kMaxDepth, and two
  // more for the reply's wrappers), and the wrong-kind failures of ZuClass.
  // The target may be partly filled when it raises.
  void unpackFromXmlData(std::span<const std::uint8_t> data);

  // Parses all the UTF-8 bytes of the text as unpackFromXmlData does.
  void unpackFromXmlString(std::string_view text);

  bool containsException() const { return exceptionSource_.has_value(); }
  const std::optional<std::string>& exceptionCode() const { return exceptionCode_; }
  const std::optional<std::string>& exceptionSource() const { return exceptionSource_; }
  const std::optional<std::string>& exceptionDescription() const { return exceptionDescription_; }
  void resetException();

 private:
  void didStartElement(std::string_view name, const NSXMLAttributes& attributes) override;
  void didEndElement(std::string_view name) override;
  void foundCharacters(std::string_view characters) override;

  void pushRoot(std::string_view name, const NSXMLAttributes& attributes);

  std::shared_ptr<ZuClass> target_;
  // An open element and what it is, known as it opens, so that each event
  // tells what may nest in it without asking the element, and the XML depth
  // it opened at, which its end meets.
  enum class Kind : std::uint8_t { kClass, kList, kAttribute };
  struct Open {
    ZuClassElement* element;
    Kind kind;
    int depth;
    // For a class, the class of this parse its children follow so far (the
    // list item before it), or null; for a list, the last item this parse
    // appended to it.
    ZuClass* model;
  };

  // The child of the open class `top` named `name`: appended as its model's
  // next child while it follows one, otherwise found or appended.
  template <typename Child>
  Child& childOf(Open& top, std::string_view name);

  // The open elements; empty while no parse runs. Elements are owned by the
  // target tree, which only grows during a parse.
  std::optional<std::vector<Open>> stack_;
  // Open XML elements of any name.
  int depth_ = 0;
  // The character data of the open attribute that could not be added in
  // place, added to it in one piece at its end; whether any came.
  std::string text_;
  bool hasText_ = false;
  std::optional<std::string> exceptionCode_;
  std::optional<std::string> exceptionSource_;
  std::optional<std::string> exceptionDescription_;
};
