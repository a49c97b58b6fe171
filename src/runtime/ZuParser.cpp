#include "runtime/ZuParser.h"

#include <type_traits>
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
  Open& top = stack.back();
  if (attribute) {
    ZuClassElement::checkDepth(static_cast<int>(stack.size()) + 1);
    if (top.kind != Kind::kClass) invalidXml("Attributes can only be created underneath a class");
    ZuClassAttribute& added = childOf<ZuClassAttribute>(top, nameOf(attributes));
    stack.push_back({&added, Kind::kAttribute, depth_, nullptr});
  } else if (name == "Class") {
    ZuClassElement::checkDepth(static_cast<int>(stack.size()) + 1);
    if (top.kind == Kind::kClass) {
      // A class of a class that follows its model follows the model's class.
      ZuClass* model = top.model;
      ZuClass& added = childOf<ZuClass>(top, nameOf(attributes));
      const std::uint32_t position = static_cast<ZuClass*>(top.element)->elements_.size() - 1;
      ZuClass* follows = top.model != nullptr ? static_cast<ZuClass*>(model->elements_[position]) : nullptr;
      stack.push_back({&added, Kind::kClass, depth_, follows});
    } else if (top.kind == Kind::kList) {
      // An item bears the list's name, whatever its own Name says; it
      // follows the item this parse appended before it.
      ZuClass& item = static_cast<ZuClassList*>(top.element)->appendItem();
      ZuClass* model = top.model;
      top.model = &item;
      stack.push_back({&item, Kind::kClass, depth_, model});
    } else {
      invalidXml("Classes can only be created underneath a class or a list");
    }
  } else if (name == "ClassList") {
    ZuClassElement::checkDepth(static_cast<int>(stack.size()) + 1);
    if (top.kind != Kind::kClass) invalidXml("List can only be created underneath a class");
    ZuClassList& added = childOf<ZuClassList>(top, nameOf(attributes));
    stack.push_back({&added, Kind::kList, depth_, nullptr});
  } else if (name == "Message") {
    invalidXml("Messages must be root nodes");
  }
}

template <typename Child>
Child& ZuParser::childOf(Open& top, std::string_view name) {
  auto& parent = *static_cast<ZuClass*>(top.element);
  if (top.model != nullptr) {
    if (Child* added = parent.appendFollowing<Child>(*top.model, name)) return *added;
    top.model = nullptr;
  }
  if constexpr (std::is_same_v<Child, ZuClassAttribute>) {
    return parent.findOrAppendAttribute(name);
  } else if constexpr (std::is_same_v<Child, ZuClass>) {
    return parent.findOrAppendClass(name);
  } else {
    return parent.findOrAppendList(name);
  }
}

void ZuParser::pushRoot(std::string_view name, const NSXMLAttributes& attributes) {
  if (target_->isMessage()) {
    if (name != "Message") invalidXml("Excpected a 'Message' node");
  } else if (name != "Class") {
    invalidXml("Excpected a 'Class' node");
  }
  target_->changeName(std::string(nameOf(attributes)));
  stack_->push_back({target_.get(), Kind::kClass, depth_, nullptr});
}

void ZuParser::didEndElement(std::string_view) {
  // Only the elements that opened a level of the tree close one.
  auto& stack = *stack_;
  if (!stack.empty() && stack.back().depth == depth_) {
    if (stack.back().kind == Kind::kAttribute) {
      auto* attribute = static_cast<ZuClassAttribute*>(stack.back().element);
      if (hasText_) {
        attribute->appendParsedValue(text_);
        text_.clear();
        hasText_ = false;
      }
      attribute->endParsedValue();
    }
    stack.pop_back();
  }
  --depth_;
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
  if (stack_->empty() || stack_->back().kind != Kind::kAttribute) return;
  // Most values come whole, or in a few pieces that grow in place; the
  // rest of a long one waits here.
  if (!hasText_ && static_cast<ZuClassAttribute*>(stack_->back().element)->appendParsedValueInPlace(characters)) return;
  text_.append(characters);
  hasText_ = true;
}
