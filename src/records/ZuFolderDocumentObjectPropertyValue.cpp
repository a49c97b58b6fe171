/*
 * Holds a property code, an optional text and a list of nested values of the same type, so values
 * can form a tree. The factories and the archive decoder all build through the constructor. The
 * text is classed as long text, GUID or plain text, and the search relies on that stored class: it
 * compares text only on plain nodes, then descends into the nested values.
 */
#include "records/ZuFolderDocumentObjectPropertyValue.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/NSString.h"

namespace {

const NSKeyedUnarchiver::Registration kZuFolderDocumentObjectPropertyValue(
    "ZuFolderDocumentObjectPropertyValue", &ZuFolderDocumentObjectPropertyValue::initWithCoder);

}  // namespace

std::shared_ptr<ZuFolderDocumentObjectPropertyValue>
ZuFolderDocumentObjectPropertyValue::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(
    std::string documentPropertyCode, std::optional<std::string> documentPropertyValue) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(std::move(documentPropertyCode),
                                                               std::move(documentPropertyValue));
}

std::shared_ptr<ZuFolderDocumentObjectPropertyValue> ZuFolderDocumentObjectPropertyValue::
    documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValueDocumentPropertyValues(
        std::string documentPropertyCode, std::optional<std::string> documentPropertyValue,
        Values documentPropertyValues) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(
      std::move(documentPropertyCode), std::move(documentPropertyValue), std::move(documentPropertyValues));
}

void ZuFolderDocumentObjectPropertyValue::encodeWithCoder(NSKeyedArchiver& coder) const {
  // These keys must stay identical to the ones initWithCoder reads. The value type is not written,
  // since it can be derived again from the text.
  coder.encodeObjectForKey(documentPropertyCode_, "_documentPropertyCode");
  coder.encodeObjectForKey(documentPropertyValue_, "_documentPropertyValue");
  coder.encodeObjectForKey(documentPropertyValues_, "_documentPropertyValues");
}

std::shared_ptr<ZuFolderDocumentObjectPropertyValue> ZuFolderDocumentObjectPropertyValue::initWithCoder(
    NSKeyedUnarchiver& coder) {
  // A missing code becomes an empty string, while a missing value stays nullopt, so absent text
  // remains distinct from empty text.
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(
      coder.decodeObjectOfClassForKey<std::string>("_documentPropertyCode").value_or(""),
      coder.decodeObjectOfClassForKey<std::string>("_documentPropertyValue"),
      coder.decodeArrayOfObjectsOfClassForKey<ZuFolderDocumentObjectPropertyValue>("_documentPropertyValues"));
}

namespace {

// The text's length as the platform counts it: UTF-16 code units.
std::size_t utf16Length(std::string_view text) {
  // Counts lead bytes only: "é" (C3 A9) gives 1, and an emoji such as F0 9F 98 80 gives 2.
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // continuation byte
    units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
  }
  return units;
}

// The cast matters because std::isxdigit is undefined for negative char values, which UTF-8 bytes
// can produce.
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

void ZuFolderDocumentObjectPropertyValue::updateDocumentPropertyValueType() {
  // The limit is exclusive, so exactly 1000 units is not long text. An absent value falls through
  // to plain text, because isGuid rejects nullopt.
  if (documentPropertyValue_ && utf16Length(*documentPropertyValue_) > 1000) {
    documentPropertyValueType_ = kLongText;
  } else if (isGuid(documentPropertyValue_)) {
    documentPropertyValueType_ = kGuid;
  } else {
    documentPropertyValueType_ = kPlainText;
  }
}

bool ZuFolderDocumentObjectPropertyValue::isGuid(const std::optional<std::string>& text) {
  if (!text || text->empty()) return false;
  std::string_view guid = *text;
  // The end anchor lets one final line break follow.
  if (guid.back() == '\n') guid.remove_suffix(1);
  static constexpr std::string_view kShape = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
  // Equal sizes (38) keep guid[i] in bounds in the loop below.
  if (guid.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    // An x accepts a hex digit of either case; the braces and the hyphens at indexes 9, 14, 19 and
    // 24 must match exactly.
    if (kShape[i] == 'x' ? !isHexDigit(guid[i]) : guid[i] != kShape[i]) return false;
  }
  return true;
}

bool ZuFolderDocumentObjectPropertyValue::containsValue(const std::string& searchText) const {
  // Without this check, find would match an empty search at position 0 of any plain text.
  if (searchText.empty()) return false;
  if (documentPropertyValueType_ == kPlainText && documentPropertyValue_ &&
      NSString::lowercaseString(*documentPropertyValue_).find(NSString::lowercaseString(searchText)) !=
          std::string::npos) {
    return true;
  }
  // Reached for long text and GUID nodes too, so their nested values are still searched. Null
  // entries are skipped, and an empty list gives false.
  return std::any_of(documentPropertyValues_.begin(), documentPropertyValues_.end(),
                     [&](const auto& nested) { return nested && nested->containsValue(searchText); });
}
