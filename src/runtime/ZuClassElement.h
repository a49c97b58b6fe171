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

#include <memory>
#include <string>

class ZuClassElement : public std::enable_shared_from_this<ZuClassElement> {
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

 protected:
  // Appends ` Name="<name>"`; names are identifiers and are written unescaped.
  void packNameAttribute(std::string& out) const;

  std::string name_;
};
