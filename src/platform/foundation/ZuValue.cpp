/*
 * Converts a value of varying type to a truth value, an integer or readable text. The conversions
 * try the stored types in turn and fall back to false or 0 for those that have no such reading.
 * The text form visits the stored type and calls itself for lists and dictionaries, passing the
 * depth along for the indentation, while all levels append to one string.
 */
#include "platform/foundation/ZuValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/foundation/NSCoding.h"
#include "platform/foundation/NSString.h"

namespace {

template <typename Number>
void appendNumber(std::string& out, Number value) {
  // Room enough for the longest output: 20 characters for a 64-bit integer, 24 for a double in its
  // shortest exact form.
  char text[32];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Texts inside lists and dictionaries are quoted unless they are plain words.
void appendNestedText(std::string& out, const std::string& text) {
  // An empty text is not plain, so it shows as "" instead of vanishing.
  bool plain = !text.empty();
  for (const char c : text) {
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '.');
  }
  if (plain) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

// Two digits a byte with a space after every fourth: five bytes 1 to 5 give <01020304 05>.
void appendBytes(std::string& out, const Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '<';
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) out += ' ';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0F];
  }
  out += '>';
}

void appendDate(std::string& out, ZuValue::Date date) {
  // Rounds down, not towards zero, so half a second before 1970 belongs to second -1.
  std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(date));
  std::tm parts{};
  char text[40];
  // A date that the calendar functions cannot express is written as its plain count of seconds.
  if (gmtime_r(&seconds, &parts) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &parts) == 0) {
    appendNumber(out, static_cast<std::int64_t>(seconds));
    return;
  }
  out += text;
}

void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 4, ' '); }

}  // namespace

bool ZuValue::boolValue() const {
  if (const auto* flag = getIf<bool>()) return *flag;
  if (const auto* number = getIf<std::int64_t>()) return *number != 0;
  if (const auto* real = getIf<double>()) return *real != 0;
  if (const auto* text = getIf<std::string>()) return NSString::boolValue(*text);
  return false;
}

std::int64_t ZuValue::integerValue() const {
  if (const auto* flag = getIf<bool>()) return *flag ? 1 : 0;
  if (const auto* number = getIf<std::int64_t>()) return *number;
  // The limit lies a little below 2^63, about 9.223e18, so the cast stays in range; the fraction
  // is cut off, and -2.7 gives -2.
  if (const auto* real = getIf<double>()) {
    // Casting a real beyond the integer range is undefined; such values read as 0.
    return std::isfinite(*real) && std::fabs(*real) < 9.2e18 ? static_cast<std::int64_t>(*real) : 0;
  }
  // Reads the leading number only: "12abc" gives 12, a text without one gives 0, and a number out
  // of range gives the nearest limit.
  if (const auto* text = getIf<std::string>()) return std::strtoll(text->c_str(), nullptr, 10);
  return 0;
}

std::string ZuValue::description() const {
  // A text on its own is returned as it is; quotes and escapes are added only inside a list or
  // dictionary.
  if (const auto* text = std::get_if<std::string>(&storage_)) return *text;
  std::string out;
  appendDescription(out, 0);
  return out;
}

void ZuValue::appendDescription(std::string& out, int depth) const {
  struct Visitor {
    std::string& out;
    int depth;
    void operator()(const Null&) const { out += "<null>"; }
    void operator()(bool value) const { out += value ? '1' : '0'; }
    void operator()(std::int64_t value) const { appendNumber(out, value); }
    void operator()(double value) const { appendNumber(out, value); }
    void operator()(const std::string& value) const { appendNestedText(out, value); }
    void operator()(const Bytes& value) const { appendBytes(out, value); }
    void operator()(Date value) const { appendDate(out, value); }
    void operator()(Uid value) const {
      out += "{value = ";
      appendNumber(out, value.entry);
      out += '}';
    }
    void operator()(const Object& object) const { out += "<" + object->className() + ">"; }
    void operator()(const Array& values) const {
      out += "(\n";
      for (std::size_t i = 0; i < values.size(); ++i) {
        indent(out, depth + 1);
        values[i].appendDescription(out, depth + 1);
        // List items are separated by commas, with none after the last, whereas each dictionary
        // entry ends in a semicolon.
        out += i + 1 < values.size() ? ",\n" : "\n";
      }
      // The closing bracket lines up with the line that opened the list, one level left of its
      // items.
      indent(out, depth);
      out += ')';
    }
    void operator()(const Dictionary& entries) const {
      out += "{\n";
      for (const auto& [key, value] : entries) {
        indent(out, depth + 1);
        appendNestedText(out, key);
        out += " = ";
        value.appendDescription(out, depth + 1);
        out += ";\n";
      }
      indent(out, depth);
      out += '}';
    }
  };
  std::visit(Visitor{out, depth}, storage_);
}
