#include "runtime/ZuClass.h"

#include <functional>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"
#include "runtime/ZuParser.h"

namespace {

const NSKeyedUnarchiver::Registration kRegistration("ZuClass", &ZuClass::initWithCoder);

// Up to this many children a linear search of their names is the faster.
constexpr std::size_t kIndexFrom = 16;

std::size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

ZuClass::ZuClass(std::string name) : ZuClassElement(std::move(name)) {}

ZuClass::~ZuClass() { releaseChildren(std::move(elements_)); }

std::shared_ptr<ZuClass> ZuClass::initFromXmlString(std::string_view xml) {
  auto result = std::make_shared<ZuClass>("Class");
  ZuParser parser(result);
  parser.unpackFromXmlString(xml);
  return result;
}

const std::shared_ptr<ZuClassElement>* ZuClass::find(std::string_view name) const {
  if (index_.empty()) {
    for (const auto& element : elements_) {
      if (element->name() == name) return &element;
    }
    return nullptr;
  }
  const std::size_t mask = index_.size() - 1;
  for (std::size_t slot = hashOf(name) & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
    const auto& element = elements_[index_[slot] - 1];
    if (element->name() == name) return &element;
  }
  return nullptr;
}

void ZuClass::indexChild(std::uint32_t position) {
  // At most half full, so probes stay short.
  if (2 * (elements_.size() + 1) > index_.size()) {
    rebuildIndex();
    return;
  }
  const std::size_t mask = index_.size() - 1;
  std::size_t slot = hashOf(elements_[position]->name()) & mask;
  while (index_[slot] != 0) slot = (slot + 1) & mask;
  index_[slot] = position + 1;
}

void ZuClass::rebuildIndex() {
  index_.clear();
  if (elements_.size() < kIndexFrom) return;
  std::size_t size = 4 * kIndexFrom;
  while (size < 4 * elements_.size()) size *= 2;
  index_.assign(size, 0);
  const std::size_t mask = size - 1;
  for (std::uint32_t position = 0; position < elements_.size(); ++position) {
    const std::string& name = elements_[position]->name();
    std::size_t slot = hashOf(name) & mask;
    // Of children that share a name, the first one is found.
    bool taken = false;
    for (; index_[slot] != 0; slot = (slot + 1) & mask) {
      if (elements_[index_[slot] - 1]->name() == name) {
        taken = true;
        break;
      }
    }
    if (!taken) index_[slot] = position + 1;
  }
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
  if (!index_.empty() || elements_.size() == kIndexFrom) indexChild(static_cast<std::uint32_t>(elements_.size() - 1));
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

void ZuClass::setElements(Elements elements) {
  elements_ = std::move(elements);
  rebuildIndex();
}

void ZuClass::reset() {
  elements_.clear();
  index_.clear();
}

int ZuClass::heightUpTo(int limit) const { return heightAbove(elements_, limit); }

void ZuClass::moveChildrenTo(Children& into) {
  into.insert(into.end(), std::make_move_iterator(elements_.begin()), std::make_move_iterator(elements_.end()));
  reset();
}

void ZuClass::packAtDepth(std::string& out, int depth) const {
  checkDepth(depth);
  out += "<Class";
  packNameAttribute(out);
  out += '>';
  packElements(out, depth);
  out += "</Class>";
}

void ZuClass::packElements(std::string& out, int depth) const {
  for (const auto& element : elements_) packChild(*element, out, depth + 1);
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
  packElements(out, 1);
  out += "</Message></KaRequest>";
}

bool ZuClass::isClass() const { return true; }

void ZuClass::encodeWithCoder(NSKeyedArchiver& coder) const {
  // What could not be read back is not written.
  checkDepth(heightUpTo(kMaxDepth));
  ZuClassElement::encodeWithCoder(coder);
  coder.encodeObjectForKey(elements_, "Elements");
}

std::string ZuClass::className() const { return "ZuClass"; }

std::shared_ptr<ZuClass> ZuClass::initWithCoder(NSKeyedUnarchiver& coder) {
  auto result = std::make_shared<ZuClass>(decodeName(coder));
  result->setElements(coder.decodeArrayOfObjectsOfClassForKey<ZuClassElement>("Elements"));
  // The children were checked as they were read, so this recursion is bounded.
  checkDepth(result->heightUpTo(kMaxDepth));
  return result;
}
