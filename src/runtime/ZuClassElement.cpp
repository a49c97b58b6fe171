#include "runtime/ZuClassElement.h"

#include <utility>

ZuClassElement::ZuClassElement(std::string name) : name_(std::move(name)) {}

ZuClassElement::~ZuClassElement() = default;

void ZuClassElement::reset() {}

void ZuClassElement::packToString(std::string&) const {}

bool ZuClassElement::isClass() const { return false; }
bool ZuClassElement::isAttribute() const { return false; }
bool ZuClassElement::isList() const { return false; }
bool ZuClassElement::isMessage() const { return false; }

void ZuClassElement::packNameAttribute(std::string& out) const {
  out += " Name=\"";
  out += name_;
  out += '"';
}
