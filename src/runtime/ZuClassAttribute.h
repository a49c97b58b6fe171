#pragma once
// ZuClassAttribute: an element holding one text value, or null.
//
// The empty text is a value, not null. Reading the value of a null attribute
// raises "ElementIsNull".
//
//   auto code = request->attribute("DocumentCode");   // null when new
//   code->setValue("D1");
//   code->value();                                    // "D1"

#include <optional>
#include <string>
#include <string_view>

#include "runtime/ZuClassElement.h"

class ZuClassAttribute : public ZuClassElement {
 public:
  // A new null attribute.
  explicit ZuClassAttribute(std::string name);

  bool isNull() const { return !value_.has_value(); }

  // The value. Raises "ElementIsNull" when the attribute is null.
  const std::string& value() const;

  const std::optional<std::string>& optionalValue() const { return value_; }

  // Replaces the value; nullopt makes the attribute null.
  void setValue(std::optional<std::string> value);

  // Adds a chunk of character data: a null attribute takes it as its value,
  // one with a value gets it appended. Used while reading replies.
  void appendValue(std::string_view chunk);

  // Makes the attribute null.
  void reset() override;

  bool isAttribute() const override;

  // Archives the name and, unless null, the value ("Value").
  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuClassAttribute> initWithCoder(NSKeyedUnarchiver& coder);

 protected:
  // `<Attribute Name="n">escaped value</Attribute>`, or
  // `<Attribute Name="n" Null="True"/>` when null.
  void packAtDepth(std::string& out, int depth) const override;

 private:
  std::optional<std::string> value_;
};
