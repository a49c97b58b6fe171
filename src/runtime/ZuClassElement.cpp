#include "runtime/ZuClassElement.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"

namespace {

const NSKeyedUnarchiver::Registration kRegistration("ZuClassElement", &ZuClassElement::initWithCoder);

}  // namespace

ZuClassElement::ZuClassElement(std::string name) : name_(std::move(name)) {}

ZuClassElement::~ZuClassElement() = default;

void ZuClassElement::reset() {}

void ZuClassElement::checkDepth(int depth) {
  if (depth > kMaxDepth) {
    ZuException::throwExceptionWithNameReason("ElementTreeTooDeep", "The element tree nests deeper than " +
                                                                        std::to_string(kMaxDepth) + " levels");
  }
}

void ZuClassElement::packToString(std::string& out) const { packAtDepth(out, 1); }

void ZuClassElement::packAtDepth(std::string&, int) const {}

int ZuClassElement::heightUpTo(int) const { return 1; }

void ZuClassElement::moveChildrenTo(Children&) {}

void ZuClassElement::releaseChildren(Children children) {
  while (!children.empty()) {
    std::shared_ptr<ZuClassElement> child = std::move(children.back());
    children.pop_back();
    if (child.use_count() == 1) child->moveChildrenTo(children);
  }
}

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
