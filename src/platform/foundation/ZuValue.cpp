#include "platform/foundation/ZuValue.h"

#include <charconv>

namespace {

template <typename Number>
void appendNumber(std::string& out, Number value) {
  char text[32];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Texts inside lists and dictionaries are quoted unless they are plain words.
void appendNestedText(std::string& out, const std::string& text) {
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

void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 4, ' '); }

}  // namespace

std::string ZuValue::description() const {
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
    void operator()(const Array& values) const {
      out += "(\n";
      for (std::size_t i = 0; i < values.size(); ++i) {
        indent(out, depth + 1);
        values[i].appendDescription(out, depth + 1);
        out += i + 1 < values.size() ? ",\n" : "\n";
      }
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
