#pragma once
// ZuTypedListWrapper: a list view whose items are views of one record type;
// the base of every generated list twin.
//
//   DocumentGenericDocumentTopicClassList topics = document.Topics();
//   DocumentGenericDocumentTopicClass topic = topics.append();  // an item named "Topics"
//   for (DocumentGenericDocumentTopicClass t : topics) ...
//
// Enumeration walks by position and reads the count again at every step, so
// items appended during the walk are visited and removals end it early.

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "runtime/ZuClassList.h"
#include "runtime/ZuClassListWrapper.h"

template <typename Record>
class ZuTypedListWrapper : public ZuClassListWrapper {
 public:
  class Iterator {
   public:
    using value_type = Record;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(std::shared_ptr<ZuClassList> list, std::size_t index) : list_(std::move(list)), index_(index) {}

    // A new view over the current item.
    Record operator*() const { return Record(list_->itemAt(index_)); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(std::default_sentinel_t) const { return index_ >= list_->count(); }

   private:
    std::shared_ptr<ZuClassList> list_;
    std::size_t index_ = 0;
  };

  // Only valid with a non-empty target.
  explicit ZuTypedListWrapper(std::shared_ptr<ZuClassList> target) : ZuClassListWrapper(std::move(target)) {}

  // Appends a new item, named like the list, and returns a view of it.
  Record append() const { return Record(listTarget()->append()); }

  Iterator begin() const { return Iterator(listTarget(), 0); }
  std::default_sentinel_t end() const { return std::default_sentinel; }
};
