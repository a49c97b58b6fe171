#include "platform/foundation/NSXMLParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <exception>
#include <limits>
#include <memory>

#include "platform/foundation/NSXMLParserDelegate.h"
#include "platform/foundation/ZuNestingDepth.h"

namespace {

struct ParseRun {
  NSXMLParserDelegate* delegate = nullptr;
  xmlParserCtxtPtr context = nullptr;
  std::exception_ptr failure;
  // Open elements; libxml2 sets no bound of its own with XML_PARSE_HUGE.
  int depth = 0;
  bool tooDeep = false;
};

std::string_view view(const xmlChar* text) { return {reinterpret_cast<const char*>(text)}; }

// Runs one delegate call; an exception stops libxml2 and is kept for later,
// since it must not unwind through the C parser.
template <typename Call>
void guarded(void* context, Call&& call) {
  auto* run = static_cast<ParseRun*>(context);
  if (run->failure) return;
  try {
    call(*run->delegate);
  } catch (...) {
    run->failure = std::current_exception();
    xmlStopParser(run->context);
  }
}

void onStart(void* context, const xmlChar* localname, const xmlChar*, const xmlChar*, int, const xmlChar**,
             int attributeCount, int, const xmlChar** attributes) {
  auto* run = static_cast<ParseRun*>(context);
  if (++run->depth > ZuNestingDepth::kMaximum) {
    run->tooDeep = true;
    xmlStopParser(run->context);
    return;
  }
  guarded(context, [&](NSXMLParserDelegate& delegate) {
    delegate.didStartElement(view(localname), NSXMLAttributes(attributes, attributeCount));
  });
}

void onEnd(void* context, const xmlChar* localname, const xmlChar*, const xmlChar*) {
  --static_cast<ParseRun*>(context)->depth;
  guarded(context, [&](NSXMLParserDelegate& delegate) { delegate.didEndElement(view(localname)); });
}

void onCharacters(void* context, const xmlChar* characters, int length) {
  guarded(context, [&](NSXMLParserDelegate& delegate) {
    delegate.foundCharacters({reinterpret_cast<const char*>(characters), static_cast<std::size_t>(length)});
  });
}

// Keeps libxml2 from printing errors; the last error is read from the context.
void onError(void*, xmlErrorPtr) {}

struct FreeContext {
  void operator()(xmlParserCtxt* context) const {
    // Entity declarations make libxml2 build a document to hold them, which
    // freeing the context leaves behind.
    if (context->myDoc != nullptr) xmlFreeDoc(context->myDoc);
    xmlFreeParserCtxt(context);
  }
};

}  // namespace

// Five pointers per attribute; the local name comes first.
std::string_view NSXMLAttributes::nameAt(int i) const { return view(attributes_[5 * i]); }

NSXMLParser::NSXMLParser(std::span<const std::uint8_t> data) : data_(data) {}

void NSXMLParser::initialize() { xmlInitParser(); }

bool NSXMLParser::parse(NSXMLParserDelegate& delegate) {
  error_.clear();
  const void* end = data_.empty() ? nullptr : std::memchr(data_.data(), 0, data_.size());
  std::size_t size = end == nullptr ? data_.size() : static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - data_.data());
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error_ = "Document is too large";
    return false;
  }

  xmlSAXHandler handler;
  std::memset(&handler, 0, sizeof handler);
  handler.initialized = XML_SAX2_MAGIC;
  handler.startElementNs = onStart;
  handler.endElementNs = onEnd;
  handler.characters = onCharacters;
  handler.ignorableWhitespace = onCharacters;
  handler.cdataBlock = onCharacters;
  handler.serror = onError;

  ParseRun run;
  run.delegate = &delegate;
  if (size == 0) {
    error_ = "Document is empty";
    return false;
  }
  // The text is read where it lies, in one pass: no push parser's look-ahead
  // for the end of each piece.
  std::unique_ptr<xmlParserCtxt, FreeContext> context(
      xmlCreateMemoryParserCtxt(reinterpret_cast<const char*>(data_.data()), static_cast<int>(size)));
  if (!context) {
    error_ = "Cannot create an XML parser";
    return false;
  }
  std::memcpy(context->sax, &handler, sizeof handler);
  context->userData = &run;
  run.context = context.get();
  // No DTD loading, no entity substitution, no network; large texts allowed
  // (files travel as hex values).
  xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_HUGE);
  const int status = xmlParseDocument(context.get());

  if (run.failure) std::rethrow_exception(run.failure);
  if (run.tooDeep) {
    error_ = ZuNestingDepth::tooDeep("XML");
    return false;
  }
  if (status != 0 || !context->wellFormed) {
    const xmlError* error = xmlCtxtGetLastError(context.get());
    error_ = error && error->message ? error->message : "The text is not well-formed XML";
    while (!error_.empty() && (error_.back() == '\n' || error_.back() == ' ')) error_.pop_back();
    if (error_.empty()) error_ = "The text is not well-formed XML";
    return false;
  }
  return true;
}
