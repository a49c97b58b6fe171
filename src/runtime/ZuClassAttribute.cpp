#include "runtime/ZuClassAttribute.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSString.h"

namespace {

const NSKeyedUnarchiver::Registration kRegistration("ZuClassAttribute", &ZuClassAttribute::initWithCoder);

}  // namespace

ZuClassAttribute::ZuClassAttribute(std::string name) : ZuClassElement(std::move(name)) {}

const std::string& ZuClassAttribute::value() const {
  if (!value_) ZuException::throwExceptionWithNameReason("ElementIsNull", "Trying to read from a null value");
  return *value_;
}

void ZuClassAttribute::setValue(std::optional<std::string> value) { value_ = std::move(value); }

void ZuClassAttribute::appendValue(std::string_view chunk) {
  if (value_) {
    value_->append(chunk);
  } else {
    value_.emplace(chunk);
  }
}

void ZuClassAttribute::reset() { value_.reset(); }

void ZuClassAttribute::packAtDepth(std::string& out, int depth) const {
  checkDepth(depth);
  if (!value_) {
    packOpening(out, "<Attribute Name=\"");
    out.append("\" Null=\"True\"/>");
    return;
  }
  // Fields are most of a request: each goes in one piece, not in a call per
  // part and per escaped character.
  constexpr std::string_view kOpening = "<Attribute Name=\"";
  constexpr std::string_view kMiddle = "\">";
  constexpr std::string_view kClosing = "</Attribute>";
  const std::size_t start = out.size();
  out.resize(start + kOpening.size() + name_.size() + kMiddle.size() + NSString::xmlSimpleEscapedSize(*value_) +
             kClosing.size());
  char* to = out.data() + start;
  to = std::copy(kOpening.begin(), kOpening.end(), to);
  to = std::copy(name_.begin(), name_.end(), to);
  to = std::copy(kMiddle.begin(), kMiddle.end(), to);
  to = NSString::writeXmlSimpleEscaped(to, *value_);
  std::copy(kClosing.begin(), kClosing.end(), to);
}

bool ZuClassAttribute::isAttribute() const { return true; }

void ZuClassAttribute::encodeWithCoder(NSKeyedArchiver& coder) const {
  ZuClassElement::encodeWithCoder(coder);
  if (value_) coder.encodeObjectForKey(*value_, "Value");
}

std::string ZuClassAttribute::className() const { return "ZuClassAttribute"; }

std::shared_ptr<ZuClassAttribute> ZuClassAttribute::initWithCoder(NSKeyedUnarchiver& coder) {
  auto result = std::make_shared<ZuClassAttribute>(decodeName(coder));
  result->setValue(coder.decodeObjectOfClassForKey<std::string>("Value"));
  return result;
}
