#include "runtime/ZuClass.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuParser.h"

namespace {

const NSKeyedUnarchiver::Registration kRegistration("ZuClass", &ZuClass::initWithCoder);

}  // namespace

ZuClass::ZuClass(std::string name) : ZuClassElement(std::move(name)) {}

std::shared_ptr<ZuClass> ZuClass::initFromXmlString(std::string_view xml) {
  auto result = std::make_shared<ZuClass>("Class");
  ZuParser parser(result);
  parser.unpackFromXmlString(xml);
  return result;
}

const std::shared_ptr<ZuClassElement>* ZuClass::find(std::string_view name) const {
  for (const auto& element : elements_) {
    if (element->name() == name) return &element;
  }
  return nullptr;
}

template <typename Kind>
std::shared_ptr<Kind> ZuClass::findOrAppend(std::string_view name, const char* wrongKindName,
                                            const char* wrongKindReason) {
  if (const auto* found = find(name)) {
    auto typed = std::dynamic_pointer_cast<Kind>(*found);
    // A message found under a class name is still a class.
    if (!typed) ZuException::throwExceptionWithNameReason(wrongKindName, wrongKindReason);
    return typed;
  }
  auto created = std::make_shared<Kind>(std::string(name));
  // Records hold several fields: skip the first doublings of the vector.
  if (elements_.empty()) elements_.reserve(8);
  elements_.push_back(created);
  return created;
}

std::shared_ptr<ZuClass> ZuClass::class_(std::string_view name) {
  return findOrAppend<ZuClass>(name, "ElementIsNoClass", "Element found is not a class");
}

std::shared_ptr<ZuClassAttribute> ZuClass::attribute(std::string_view name) {
  return findOrAppend<ZuClassAttribute>(name, "ElementIsNoAttribute", "Element found is not an attribute");
}

std::shared_ptr<ZuClassList> ZuClass::list(std::string_view name) {
  return findOrAppend<ZuClassList>(name, "ElementIsNoList", "Element found is not a list");
}

bool ZuClass::hasElement(std::string_view name) const { return find(name) != nullptr; }

void ZuClass::changeName(std::string name) { name_ = std::move(name); }

void ZuClass::setElements(Elements elements) { elements_ = std::move(elements); }

void ZuClass::reset() { elements_.clear(); }

void ZuClass::packToString(std::string& out) const {
  out += "<Class";
  packNameAttribute(out);
  out += '>';
  packElements(out);
  out += "</Class>";
}

void ZuClass::packElements(std::string& out) const {
  for (const auto& element : elements_) element->packToString(out);
}

void ZuClass::packAsMessage(std::string& out, std::string_view componentPath, std::string_view interfaceName,
                            bool returnOutputOnly) const {
  out += "<KaRequest ComponentPath=\"";
  out += componentPath;
  out += "\" InterfaceName=\"";
  out += interfaceName;
  out += '"';
  if (returnOutputOnly) out += " ReturnOutputOnly=\"true\"";
  out += "><Message";
  packNameAttribute(out);
  out += '>';
  packElements(out);
  out += "</Message></KaRequest>";
}

bool ZuClass::isClass() const { return true; }

void ZuClass::encodeWithCoder(NSKeyedArchiver& coder) const {
  ZuClassElement::encodeWithCoder(coder);
  coder.encodeObjectForKey(elements_, "Elements");
}

std::string ZuClass::className() const { return "ZuClass"; }

std::shared_ptr<ZuClass> ZuClass::initWithCoder(NSKeyedUnarchiver& coder) {
  auto result = std::make_shared<ZuClass>(decodeName(coder));
  result->setElements(coder.decodeArrayOfObjectsOfClassForKey<ZuClassElement>("Elements"));
  return result;
}
