#pragma once
// ZuClassElementWrapper: a stateless view over one element of a tree.
//
// A view holds its target strongly and nothing else, so any number of views
// over one element see the same data, and making a view changes nothing.
// ZuClassWrapper and ZuClassListWrapper are the bases of the typed records.

#include <memory>
#include <string>

#include "runtime/ZuClassElement.h"

class ZuClassElementWrapper {
 public:
  // Only valid with a non-empty target.
  explicit ZuClassElementWrapper(std::shared_ptr<ZuClassElement> target);
  virtual ~ZuClassElementWrapper();

  const std::shared_ptr<ZuClassElement>& target() const { return target_; }

  const std::string& name() const { return target_->name(); }
  bool isClass() const { return target_->isClass(); }
  bool isAttribute() const { return target_->isAttribute(); }
  bool isList() const { return target_->isList(); }
  bool isMessage() const { return target_->isMessage(); }
  void reset() const { target_->reset(); }
  void packToString(std::string& out) const { target_->packToString(out); }

 private:
  std::shared_ptr<ZuClassElement> target_;
};
