#include "runtime/ZuClassElement.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kRegistration("ZuClassElement", &ZuClassElement::initWithCoder);

}  // namespace

ZuClassElement::ZuClassElement(std::string name) : name_(std::move(name)) {}

ZuClassElement::~ZuClassElement() = default;

void ZuClassElement::reset() {}

void ZuClassElement::packToString(std::string&) const {}

bool ZuClassElement::isClass() const { return false; }
bool ZuClassElement::isAttribute() const { return false; }
bool ZuClassElement::isList() const { return false; }
bool ZuClassElement::isMessage() const { return false; }

void ZuClassElement::encodeWithCoder(NSKeyedArchiver& coder) const { coder.encodeObjectForKey(name_, "Name"); }

std::string ZuClassElement::className() const { return "ZuClassElement"; }

std::string ZuClassElement::decodeName(NSKeyedUnarchiver& coder) {
  return coder.decodeObjectOfClassForKey<std::string>("Name").value_or("");
}

std::shared_ptr<ZuClassElement> ZuClassElement::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuClassElement>(decodeName(coder));
}

void ZuClassElement::packNameAttribute(std::string& out) const {
  out += " Name=\"";
  out += name_;
  out += '"';
}
