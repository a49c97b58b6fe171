#pragma once
// NSXMLParser: an event-driven XML parser over libxml2's SAX interface.
//
// Reads the bytes up to the first zero byte (request and reply bodies end
// with one). Loads no DTD and no external entity and touches no network.
// Refuses a text whose elements nest deeper than ZuNestingDepth::kMaximum.
//
//   NSXMLParser parser(bytes);
//   if (!parser.parse(delegate)) log(parser.parserError());
//
// An exception thrown by the delegate stops the parse and leaves `parse` after
// libxml2 has been cleaned up.

#include <cstdint>
#include <span>
#include <string>

class NSXMLParserDelegate;

class NSXMLParser {
 public:
  // Does not copy the bytes: they must outlive the parser.
  explicit NSXMLParser(std::span<const std::uint8_t> data);

  // Initialises libxml2 for the whole process. Start-up (ZuEnvironment::
  // makeForProcess), the development server and the test environment call it
  // before other threads start: libxml2 would
  // otherwise initialise itself lazily, unguarded, on whichever threads parse
  // first. Repeated calls do nothing.
  static void initialize();

  // Runs the whole parse, calling `delegate` for every event. Returns false
  // when the text is not well-formed XML or nests too deep; `parserError`
  // then says why.
  bool parse(NSXMLParserDelegate& delegate);

  // The description of the last parse's error, empty when it succeeded.
  const std::string& parserError() const { return error_; }

 private:
  std::span<const std::uint8_t> data_;
  std::string error_;
};
