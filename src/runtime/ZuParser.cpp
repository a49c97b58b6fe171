#include "runtime/ZuParser.h"

#include <utility>

#include "platform/foundation/NSXMLParser.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// "KaReply" and "Xml" around the root.
constexpr int kWrapperDepth = 2;

[[noreturn]] void invalidXml(const std::string& reason) {
  ZuException::throwExceptionWithNameReason("InvalidXml", reason);
}

std::string_view nameOf(const NSXMLAttributes& attributes) {
  return attributes.valueFor("Name").value_or(std::string_view{});
}

std::optional<std::string> optionalText(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return std::string(*text);
}

}  // namespace

ZuParser::ZuParser(std::shared_ptr<ZuClass> target) : target_(std::move(target)) {}

void ZuParser::unpackFromXmlData(std::span<const std::uint8_t> data) {
  if (stack_) ZuException::throwExceptionWithNameReason("InvalidState", "Parser is still parsing data");
  resetException();
  stack_.emplace();
  stack_->reserve(10);
  depth_ = 0;
  text_.clear();
  hasText_ = false;
  try {
    NSXMLParser parser(data);
    bool parsed = parser.parse(*this);
    stack_.reset();
    if (!parsed) invalidXml(parser.parserError());
  } catch (...) {
    stack_.reset();
    throw;
  }
}

void ZuParser::unpackFromXmlString(std::string_view text) {
  unpackFromXmlData({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void ZuParser::resetException() {
  exceptionCode_.reset();
  exceptionSource_.reset();
  exceptionDescription_.reset();
}

void ZuParser::didStartElement(std::string_view name, const NSXMLAttributes& attributes) {
  // libxml2 bounds no nesting for huge texts; the tree is bounded here.
  ZuClassElement::checkDepth(++depth_ - kWrapperDepth);
  auto& stack = *stack_;
  // Fields are most of a reply: they are told apart first.
  const bool attribute = name == "Attribute";
  if (!attribute) {
    if (name == "KaReply" || name == "Xml") return;
    if (name == "Result") {
      resetException();
      exceptionCode_ = optionalText(attributes.valueFor("Code"));
      exceptionSource_ = optionalText(attributes.valueFor("Source"));
      return;
    }
  }
  // Outside the root only the root may open, so an error page is no reply.
  if (stack.empty()) {
    pushRoot(name, attributes);
    return;
  }
  const Open top = stack.back();
  if (attribute) {
    ZuClassElement::checkDepth(static_cast<int>(stack.size()) + 1);
    if (top.kind != Kind::kClass) invalidXml("Attributes can only be created underneath a class");
    stack.push_back({&static_cast<ZuClass*>(top.element)->findOrAppendAttribute(nameOf(attributes)), Kind::kAttribute});
  } else if (name == "Class") {
    ZuClassElement::checkDepth(static_cast<int>(stack.size()) + 1);
    if (top.kind == Kind::kClass) {
      stack.push_back({&static_cast<ZuClass*>(top.element)->findOrAppendClass(nameOf(attributes)), Kind::kClass});
    } else if (top.kind == Kind::kList) {
      // An item bears the list's name, whatever its own Name says.
      stack.push_back({&static_cast<ZuClassList*>(top.element)->appendItem(), Kind::kClass});
    } else {
      invalidXml("Classes can only be created underneath a class or a list");
    }
  } else if (name == "ClassList") {
    ZuClassElement::checkDepth(static_cast<int>(stack.size()) + 1);
    if (top.kind != Kind::kClass) invalidXml("List can only be created underneath a class");
    stack.push_back({&static_cast<ZuClass*>(top.element)->findOrAppendList(nameOf(attributes)), Kind::kList});
  } else if (name == "Message") {
    invalidXml("Messages must be root nodes");
  }
}

void ZuParser::pushRoot(std::string_view name, const NSXMLAttributes& attributes) {
  if (target_->isMessage()) {
    if (name != "Message") invalidXml("Excpected a 'Message' node");
  } else if (name != "Class") {
    invalidXml("Excpected a 'Class' node");
  }
  target_->changeName(std::string(nameOf(attributes)));
  stack_->push_back({target_.get(), Kind::kClass});
}

void ZuParser::didEndElement(std::string_view name) {
  --depth_;
  if (name == "Message" || name == "Class" || name == "Attribute" || name == "ClassList") {
    if (stack_->empty()) return;
    if (hasText_ && stack_->back().kind == Kind::kAttribute) {
      static_cast<ZuClassAttribute*>(stack_->back().element)->appendValue(text_);
      text_.clear();
      hasText_ = false;
    }
    stack_->pop_back();
  }
}

void ZuParser::foundCharacters(std::string_view characters) {
  if (exceptionCode_) {
    if (exceptionDescription_) {
      exceptionDescription_->append(characters);
    } else {
      exceptionDescription_.emplace(characters);
    }
    return;
  }
  if (!stack_->empty() && stack_->back().kind == Kind::kAttribute) {
    text_.append(characters);
    hasText_ = true;
  }
}
