#pragma once
// ZuFieldValue: the value fields of records and messages, and their wire
// texts.
//
// Every value of the server protocol travels as the text of an attribute.
// The generated accessors are one call each into the field functions below,
// which find the attribute and convert its text with the text functions (and
// the runtime's NSString, NSDate and NSData helpers for booleans, dates and
// bytes).
//
//   ZuFieldValue::getInt32(element, "DocumentLanguage");  // raises "ElementIsNull" when null
//   ZuFieldValue::setDouble(element, "Latitude", 52.1);    // the text "52.100000"
//   ZuFieldValue::toInt32("12abc");                        // 12
//   ZuFieldValue::toInt32("99999999999");                  // INT32_MAX
//   ZuFieldValue::fromBinary(Bytes{});                     // nullopt: empty bytes travel as null

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"

class ZuClass;

namespace ZuFieldValue {

using Date = std::optional<std::chrono::system_clock::time_point>;

// Field functions, shared by the records (over their class) and the messages
// (which are classes). Each finds the attribute `name` of the element or
// appends it null, so the first touch of a field adds it to the element. The
// getters raise "ElementIsNull" when the attribute is null; a setter given
// null (or empty bytes) makes it null.
bool isNull(ZuClass& element, std::string_view name);
void reset(ZuClass& element, std::string_view name);

std::string getText(ZuClass& element, std::string_view name);
void setText(ZuClass& element, std::string_view name, const std::optional<std::string>& value);
std::int32_t getInt32(ZuClass& element, std::string_view name);
void setInt32(ZuClass& element, std::string_view name, std::int32_t value);
std::int64_t getInt64(ZuClass& element, std::string_view name);
void setInt64(ZuClass& element, std::string_view name, std::int64_t value);
double getDouble(ZuClass& element, std::string_view name);
void setDouble(ZuClass& element, std::string_view name, double value);
bool getBoolean(ZuClass& element, std::string_view name);
void setBoolean(ZuClass& element, std::string_view name, bool value);
// A text that does not read as a date gives null.
Date getDateTime(ZuClass& element, std::string_view name);
void setDateTime(ZuClass& element, std::string_view name, Date value);
Date getDate(ZuClass& element, std::string_view name);
void setDate(ZuClass& element, std::string_view name, Date value);
std::optional<Bytes> getBinary(ZuClass& element, std::string_view name);
void setBinary(ZuClass& element, std::string_view name, const std::optional<Bytes>& value);

// Text functions; none raises.

// Leading white space, an optional sign, then decimal digits up to the first
// other character; no digits give 0, values beyond the range give its limit.
std::int32_t toInt32(std::string_view text);
std::int64_t toInt64(std::string_view text);

// Leading white space, sign, digits, point and exponent in decimal notation;
// nothing readable gives 0. Other notations ("inf", "0x1p3") read as far as
// their decimal prefix goes.
double toDouble(std::string_view text);

// The decimal text: "-" before a negative value, no leading zeros or blanks.
std::string fromInteger(std::int64_t value);

// Fixed notation with six digits after the point, as "%lf" writes it in the
// C locale: 52.5 -> "52.500000".
std::string fromDouble(double value);

// Upper-case hex text; null and empty bytes give null.
std::optional<std::string> fromBinary(const std::optional<Bytes>& value);

}  // namespace ZuFieldValue
