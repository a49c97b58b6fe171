#pragma once
// KemDocumentTagFilteredList: a document list screen that filters by the
// folder store's selected tags and reads them each time it comes into view.
// A tag category's apply button returns to the nearest such screen on the
// navigation stack, passing over the filter screens above it.
//
//   class News : public ZuViewController, public KemDocumentTagFilteredList { ... };

class KemDocumentTagFilteredList {
 public:
  virtual ~KemDocumentTagFilteredList() = default;
};
