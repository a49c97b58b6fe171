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

const char* const kNoClass = "ElementIsNoClass";
const char* const kNoClassReason = "Element found is not a class";
const char* const kNoAttribute = "ElementIsNoAttribute";
const char* const kNoAttributeReason = "Element found is not an attribute";
const char* const kNoList = "ElementIsNoList";
const char* const kNoListReason = "Element found is not a list";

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
  if (!index_) {
    for (const auto& element : elements_) {
      if (element->name() == name) return &element;
    }
    return nullptr;
  }
  const std::vector<std::uint32_t>& slots = *index_;
  const std::size_t mask = slots.size() - 1;
  for (std::size_t slot = hashOf(name) & mask; slots[slot] != 0; slot = (slot + 1) & mask) {
    const auto& element = elements_[slots[slot] - 1];
    if (element->name() == name) return &element;
  }
  return nullptr;
}

void ZuClass::indexChild(std::uint32_t position) {
  // At most half full, so probes stay short.
  if (!index_ || 2 * (elements_.size() + 1) > index_->size()) {
    rebuildIndex();
    return;
  }
  std::vector<std::uint32_t>& slots = *index_;
  const std::size_t mask = slots.size() - 1;
  std::size_t slot = hashOf(elements_[position]->name()) & mask;
  while (slots[slot] != 0) slot = (slot + 1) & mask;
  slots[slot] = position + 1;
}

void ZuClass::rebuildIndex() {
  index_.reset();
  if (elements_.size() < kIndexFrom) return;
  std::size_t size = 4 * kIndexFrom;
  while (size < 4 * elements_.size()) size *= 2;
  auto slots = std::make_unique<std::vector<std::uint32_t>>(size, 0);
  const std::size_t mask = size - 1;
  for (std::uint32_t position = 0; position < elements_.size(); ++position) {
    const std::string& name = elements_[position]->name();
    std::size_t slot = hashOf(name) & mask;
    // Of children that share a name, the first one is found.
    bool taken = false;
    for (; (*slots)[slot] != 0; slot = (slot + 1) & mask) {
      if (elements_[(*slots)[slot] - 1]->name() == name) {
        taken = true;
        break;
      }
    }
    if (!taken) (*slots)[slot] = position + 1;
  }
  index_ = std::move(slots);
}

template <typename Kind>
const std::shared_ptr<ZuClassElement>& ZuClass::findOrAppend(std::string_view name, const char* wrongKindName,
                                                             const char* wrongKindReason) {
  if (const auto* found = find(name)) {
    // A message found under a class name is still a class.
    if (dynamic_cast<Kind*>(found->get()) == nullptr) {
      ZuException::throwExceptionWithNameReason(wrongKindName, wrongKindReason);
    }
    return *found;
  }
  // Records hold several fields: skip the first doublings of the vector.
  if (elements_.empty()) elements_.reserve(8);
  elements_.push_back(std::make_shared<Kind>(std::string(name)));
  if (index_ || elements_.size() == kIndexFrom) indexChild(static_cast<std::uint32_t>(elements_.size() - 1));
  return elements_.back();
}

ZuClass& ZuClass::findOrAppendClass(std::string_view name) {
  return static_cast<ZuClass&>(*findOrAppend<ZuClass>(name, kNoClass, kNoClassReason));
}

ZuClassAttribute& ZuClass::findOrAppendAttribute(std::string_view name) {
  return static_cast<ZuClassAttribute&>(*findOrAppend<ZuClassAttribute>(name, kNoAttribute, kNoAttributeReason));
}

ZuClassList& ZuClass::findOrAppendList(std::string_view name) {
  return static_cast<ZuClassList&>(*findOrAppend<ZuClassList>(name, kNoList, kNoListReason));
}

std::shared_ptr<ZuClass> ZuClass::class_(std::string_view name) {
  return std::static_pointer_cast<ZuClass>(findOrAppend<ZuClass>(name, kNoClass, kNoClassReason));
}

std::shared_ptr<ZuClassAttribute> ZuClass::attribute(std::string_view name) {
  return std::static_pointer_cast<ZuClassAttribute>(
      findOrAppend<ZuClassAttribute>(name, kNoAttribute, kNoAttributeReason));
}

std::shared_ptr<ZuClassList> ZuClass::list(std::string_view name) {
  return std::static_pointer_cast<ZuClassList>(findOrAppend<ZuClassList>(name, kNoList, kNoListReason));
}

bool ZuClass::hasElement(std::string_view name) const { return find(name) != nullptr; }

void ZuClass::changeName(std::string name) { name_ = std::move(name); }

void ZuClass::setElements(Elements elements) {
  elements_ = std::move(elements);
  rebuildIndex();
}

void ZuClass::reset() {
  elements_.clear();
  index_.reset();
}

int ZuClass::heightUpTo(int limit) const { return heightAbove(elements_, limit); }

void ZuClass::moveChildrenTo(Children& into) {
  into.insert(into.end(), std::make_move_iterator(elements_.begin()), std::make_move_iterator(elements_.end()));
  reset();
}

void ZuClass::packAtDepth(std::string& out, int depth) const {
  checkDepth(depth);
  packOpening(out, "<Class Name=\"");
  out.append("\">");
  packElements(out, depth);
  out.append("</Class>");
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
  packOpening(out, "><Message Name=\"");
  out.append("\">");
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
