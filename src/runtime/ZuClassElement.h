#pragma once
// ZuClassElement: a named element of a request or reply tree.
//
// Three kinds derive from it: a class (ZuClass, ordered named children), an
// attribute (ZuClassAttribute, a text or null) and a class list (ZuClassList,
// items that all bear the list's name). The runtime packs a tree as the
// request's XML text and fills it in place from the reply.
//
//   auto request = std::make_shared<ZuClass>("Request");
//   request->attribute("DocumentCode")->setValue("D1");
//   std::string xml;
//   request->packToString(xml);
//
// Elements archive themselves (NSCoding) under the keys "Name", "Elements"
// (a class's children), "Value" (an attribute's value, absent when null) and
// "Items" (a list's items), so a whole tree can be stored and read back.
// Subclasses such as messages archive as the kind they derive from.

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuClassElement : public std::enable_shared_from_this<ZuClassElement>, public NSCoding {
 public:
  explicit ZuClassElement(std::string name);
  virtual ~ZuClassElement();
  ZuClassElement(const ZuClassElement&) = delete;
  ZuClassElement& operator=(const ZuClassElement&) = delete;

  const std::string& name() const { return name_; }

  // Empties the element; the base has nothing to empty.
  virtual void reset();

  // Appends the element's XML markup to `out`.
  virtual void packToString(std::string& out) const;

  virtual bool isClass() const;
  virtual bool isAttribute() const;
  virtual bool isList() const;
  virtual bool isMessage() const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<ZuClassElement> initWithCoder(NSKeyedUnarchiver& coder);

 protected:
  // Appends ` Name="<name>"`; names are identifiers and are written unescaped.
  void packNameAttribute(std::string& out) const;

  // The name read from an element's archive.
  static std::string decodeName(NSKeyedUnarchiver& coder);

  std::string name_;
};
