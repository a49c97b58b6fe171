/*
 * Static helpers that the areas share, in three groups: loading demo data from XML files, reading
 * and checking request fields, and building replies. Field reads go through field(), which treats
 * an absent element and a null one alike, and the stricter readers add their checks on top.
 * Replies are assembled as XML text by replyWith(), which answerList() and emptyReply() both end
 * in.
 */
#include "devserver/internal/ZuDemoArea.h"

#include <algorithm>
#include <charconv>

#include "platform/foundation/NSData.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSString.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

std::shared_ptr<ZuClass> ZuDemoArea::loadData(const std::filesystem::path& folder, const std::string& name) {
  auto text = NSData::stringWithContentsOfFile(folder / name);
  if (!text) return std::make_shared<ZuClass>(name);
  return parseData(*text, name);
}

ZuDemoArea::Items ZuDemoArea::loadItems(const std::filesystem::path& folder, const std::string& stem,
                                         std::string_view list) {
  // The plain file always comes first and need not exist, because loadData() gives an empty class
  // for a file it cannot get.
  std::vector<std::string> names{stem + ".xml"};
  std::vector<std::string> editions;
  std::error_code error;
  // With the error code passed in, a folder that cannot be opened yields no entries instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    // The 5 covers the dash and ".xml", so at least one character must stand between them: for the
    // stem "Users", "Users-.xml" has 10 characters and is left out, while "Users-a.xml" has 11 and
    // is taken.
    if (name.size() > stem.size() + 5 && name.compare(0, stem.size() + 1, stem + "-") == 0 &&
        name.compare(name.size() - 4, 4, ".xml") == 0) {
      editions.push_back(name);
    }
  }
  // Directory iteration has no defined order, so sorting is what makes the order of the items
  // repeatable.
  std::sort(editions.begin(), editions.end());
  names.insert(names.end(), editions.begin(), editions.end());
  Items found;
  for (const auto& name : names) {
    auto items = loadData(folder, name)->list(list)->items();
    found.insert(found.end(), items.begin(), items.end());
  }
  return found;
}

std::shared_ptr<ZuClass> ZuDemoArea::parseData(const std::string& xml, const std::string& what) {
  try {
    return ZuClass::initFromXmlString(xml);
  } catch (const ZuException& e) {
    throw ZuException("InvalidDemoData", what + ": " + e.reason());
  }
}

std::optional<std::string> ZuDemoArea::field(ZuClass& message, std::string_view name) {
  if (!message.hasElement(name)) return std::nullopt;
  auto value = message.attribute(name)->optionalValue();
  if (!value) return std::nullopt;
  return std::string(*value);
}

std::string ZuDemoArea::text(ZuClass& record, std::string_view name) { return field(record, name).value_or(""); }

std::string ZuDemoArea::required(ZuClass& message, std::string_view name) {
  std::optional<std::string> value = field(message, name);
  if (!value || value->empty()) throw ZuException("MissingRequiredField", std::string(name) + " is required");
  // The length is counted in bytes: 256 pass and 257 are refused.
  if (value->size() > kMaxCodeLength) throw ZuException("InvalidField", std::string(name) + " is too long");
  return *value;
}

std::optional<std::int64_t> ZuDemoArea::number(ZuClass& message, std::string_view name) {
  std::optional<std::string> text = field(message, name);
  if (!text || text->empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // Parsing stops at the first character that is not part of the number, so "12a" is caught by the
  // end check; a value too large for 64 bits is caught by the error code. Leading spaces and a
  // plus sign are refused too.
  if (error != std::errc() || end != text->data() + text->size()) {
    throw ZuException("InvalidField", std::string(name) + " is not a number");
  }
  return value;
}

ZuDemoArea::Items ZuDemoArea::items(ZuClass& message, std::string_view name) {
  if (!message.hasElement(name)) return {};
  return message.list(name)->items();
}

std::string ZuDemoArea::lower(std::string_view value) { return NSString::lowercaseString(value); }

// Only the text is lowered here, so the caller must pass a part already in lower case. An empty
// part matches every text.
bool ZuDemoArea::contains(std::string_view text, const std::string& lowerPart) {
  return lower(text).find(lowerPart) != std::string::npos;
}

// Messages pack as requests, so the children are copied, not the record.
std::shared_ptr<ZuClass> ZuDemoArea::copyOf(const ZuClass& record, const std::string& name,
                                            std::initializer_list<std::string_view> without) {
  // The copy goes through XML text and back, so it shares no child with the record and can be
  // changed freely. The names in `without` are matched against direct children only; a nested
  // field of the same name stays.
  std::string xml = "<Class Name=\"" + NSString::xmlSimpleEscape(name) + "\">";
  for (const auto& element : record.elements()) {
    if (std::find(without.begin(), without.end(), element->name()) == without.end()) element->packToString(xml);
  }
  return ZuClass::initFromXmlString(xml + "</Class>");
}

std::optional<std::string> ZuDemoArea::topValue(ZuClass& record, std::string_view code) {
  for (const auto& value : items(record, "DocumentPropertyValues")) {
    // A matching entry without a value gives empty text, not none, and ends the search.
    if (text(*value, "DocumentPropertyCode") == code) return text(*value, "DocumentPropertyValue");
  }
  return std::nullopt;
}

ZuDemoArea::Items ZuDemoArea::valueCopies(ZuClass& element, std::string_view list) {
  Items copies;
  for (const auto& value : items(element, list)) copies.push_back(copyOf(*value, "DocumentPropertyValues"));
  return copies;
}

ZuDevServer::Response ZuDemoArea::replyWith(const std::string& operation, const ZuClass& fields) {
  // Only the children of `fields` are packed, so the name that class was made with never reaches
  // the reply; the operation names the message instead.
  std::string xml = "<KaReply><Xml><Message Name=\"" + NSString::xmlSimpleEscape(operation) + "\">";
  for (const auto& element : fields.elements()) element->packToString(xml);
  return Response::reply(xml + "</Message></Xml></KaReply>");
}

ZuDevServer::Response ZuDemoArea::emptyReply(const std::string& operation) {
  return replyWith(operation, ZuClass("Message"));
}

ZuDevServer::Response ZuDemoArea::answerList(const Request& request, std::initializer_list<const char*> codes,
                                             const std::string& name, const std::function<Items(const Codes&)>& list) {
  Codes checked;
  checked.emplace("ApplicationCode", required(*request.message, "ApplicationCode"));
  // All codes are checked before `list` runs, so it can look up each requested code with at() and
  // is not called for a refused request.
  for (const char* code : codes) checked.emplace(code, required(*request.message, code));
  ZuClass reply("Message");
  reply.list(name)->setItems(list(checked));
  return replyWith(request.operation, reply);
}

std::vector<std::string> ZuDemoArea::tagFilter(ZuClass& message) {
  std::vector<std::string> tags;
  for (const auto& tag : items(message, "FilterDocumentTags")) tags.push_back(text(*tag, "DocumentTagId"));
  return tags;
}

bool ZuDemoArea::carriesTags(ZuClass& record, const std::vector<std::string>& tags) {
  auto carried = items(record, "DocumentTags");
  // With no tags to look for this is true, so an empty filter lets every record through.
  return std::all_of(tags.begin(), tags.end(), [&](const std::string& tag) {
    return std::any_of(carried.begin(), carried.end(), [&](const auto& t) { return text(*t, "DocumentTagId") == tag; });
  });
}

void ZuDemoArea::page(ZuClass& message, Items& found, ZuClass& reply) {
  // The total must be taken before rows are removed. With 25 rows, a skip of 20 and a maximum of
  // 10, the reply says 25 and 5 rows remain. The rows themselves are not put in the reply; the
  // caller does that with what is left in `found`.
  reply.attribute("AvailableRowCount")->setValue(std::to_string(found.size()));
  std::int64_t skip = std::max<std::int64_t>(0, number(message, "SkipRowCount").value_or(0));
  std::int64_t max = number(message, "MaxRowCount").value_or(0);
  // A skip past the end is cut to the row count, which leaves an empty page.
  found.erase(found.begin(), found.begin() + std::min<std::size_t>(found.size(), static_cast<std::size_t>(skip)));
  if (max > 0 && found.size() > static_cast<std::size_t>(max)) found.resize(static_cast<std::size_t>(max));
}

void ZuDemoArea::checkValueCodes(ZuClass& message) {
  for (const auto& value : items(message, "DocumentPropertyValues")) {
    required(*value, "DocumentPropertyCode");
    // Each entry may carry a DocumentPropertyValues list of its own; the recursion ends at entries
    // without one.
    checkValueCodes(*value);
  }
}

std::string ZuDemoArea::madeId(std::string_view kind, std::int64_t n) {
  std::string digits = std::to_string(n);
  // For kind "0001" and 42, ten zeros go before the two digits, giving
  // "{00000000-0000-0000-0001-000000000042}". The min keeps the unsigned subtraction from wrapping
  // when there are more than 12 digits, which then get no padding.
  return "{00000000-0000-0000-" + std::string(kind) + "-" +
         std::string(12 - std::min<std::size_t>(12, digits.size()), '0') + digits + "}";
}
