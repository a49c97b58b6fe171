#pragma once
// ZuDocumentInputContext: what an input editor reads from the document
// screen while it is built, beyond what every element unit reads: the
// answer store, the page being built, the tag counter, the user-defaults
// document, and the delegate its later edits report to. The document
// screen is the context of its editors; a test gives an editor a small one.
//
//   auto units = ZuDocumentInputUnit::unitsWithElementPropertyContextWidth(element, property, *screen, 320);
//   context.getDocumentPropertyDisplayModeWithDocumentProperty(property.get());   // 1: read-only
//
// Main thread only. An editor reads the context only while it is built; it
// keeps the store and the delegate weakly.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/screen/ZuDocumentUnitContext.h"

class ZuDocumentAutocompleteControl;
class ZuDocumentElementInputAnswer;
class ZuDocumentInputDelegate;
class ZuDocumentProperty;
class ZuSearchItemSource;

class ZuDocumentInputContext : public ZuDocumentUnitContext {
 public:
  // The property code whose answer decides the display mode 3.
  static constexpr const char* kDisplayModePropertyCode = "DocumentPropertyDisplayMode";
  static constexpr std::int32_t kEditable = 0;
  static constexpr std::int32_t kReadOnly = 1;
  static constexpr std::int32_t kHidden = 2;
  static constexpr std::int32_t kDecidedByAnswer = 3;

  // None for a document that keeps no answers: its editors store nothing.
  virtual const std::shared_ptr<ZuDocumentAnswerStore>& answerStore() const = 0;
  // The 1-based index of the topic whose page is built.
  virtual std::int32_t topicIndex() const = 0;
  // The width of left labels on that page.
  virtual float inputLeftLabelWidth() const = 0;
  // The document whose record values prefill inputs; none without one.
  virtual const std::shared_ptr<class ZuDocument>& userDefaultsDocument() const = 0;
  // The tag of the next editor's control; each editor built advances it.
  virtual std::int32_t inputCount() const = 0;
  virtual void setInputCount(std::int32_t count) = 0;
  virtual std::weak_ptr<ZuDocumentInputDelegate> inputDelegate() const = 0;
  // The input-list item whose editors are built now; none outside items.
  virtual ZuDocumentAnswerStore::Handler activeInputListPosition() const { return std::nullopt; }
  // What answers the searches of the server's rules; none searches nothing.
  virtual std::shared_ptr<ZuSearchItemSource> searchItemSource() const { return nullptr; }
  // What remembers the values typed into text inputs; none when the
  // edition offers no autocomplete.
  virtual std::shared_ptr<ZuDocumentAutocompleteControl> documentAutocompleteControl() const { return nullptr; }

  // The effective display mode: 2 for no property; a mode other than 3 as
  // it stands; for 3, the answer "DocumentPropertyDisplayMode" decides:
  // "1" read-only, "2" hidden, any other text editable, no answer 3.
  std::int32_t getDocumentPropertyDisplayModeWithDocumentProperty(const ZuDocumentProperty* property) const;
  // The answer the editor of that code shows: inside an input-list item
  // the item's answer of that code; none when there is none.
  std::shared_ptr<ZuDocumentElementInputAnswer> getInputAnswerWithDocumentPropertyCodeTopicIndex(
      const std::string& code, std::int32_t topicIndex) const;
  // With a list code and an item index of 0 or more: the answer of that
  // code in that item of the list's answer (none past its last item).
  // Otherwise the store's answer of the code for the topic, except while
  // an item's editors are built, which then have none.
  std::shared_ptr<ZuDocumentElementInputAnswer>
  getInputAnswerWithDocumentPropertyCodeInputListCodeInputListItemIndexTopicIndex(
      const std::string& code, const std::optional<std::string>& inputListCode, std::int64_t inputListItemIndex,
      std::int32_t topicIndex) const;
  // The user-defaults document's non-empty value for the code; none
  // otherwise.
  std::optional<std::string> userDefaultsValueWithPropertyCode(const std::string& code) const;
};
