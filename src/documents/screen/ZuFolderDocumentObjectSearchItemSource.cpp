/*
 * Hands the popups' searches to the record manager and turns its answers into the form the popups
 * expect. The four queries all end in postSearchAnswer, which settles on either a result or a
 * failure and queues the caller's completion on the main loop. The callbacks given to the manager
 * hold that completion but not this source, so they do not depend on it still existing.
 */
#include "documents/screen/ZuFolderDocumentObjectSearchItemSource.h"

#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

namespace {

// The failure of an answer that holds neither a result nor a failure.
ZuException searchAnswerWithoutResult() { return ZuException("ElementIsNull", "The search answered nothing"); }

// The manager's (result or none, failure) as the popups' (result, failure),
// posted to the main loop.
template <typename Result, typename Done>
void postSearchAnswer(const std::optional<Result>& result, const std::optional<ZuException>& error, Done done) {
  // A failure wins over a result given with it. An empty list is still a result, so only a missing
  // one becomes "ElementIsNull".
  std::optional<ZuException> failure = error;
  if (!result && !failure) failure = searchAnswerWithoutResult();
  // The task runs after this call has returned, so it takes copies and not the references. On a
  // failure a list arrives empty and a read item arrives null; otherwise the result is known to be
  // there and may be dereferenced.
  NSRunLoop::mainRunLoop()->postTask([found = failure ? Result{} : *result, failure, done = std::move(done)] {
    if (done) done(found, failure);
  });
}

}  // namespace

ZuFolderDocumentObjectSearchItemSource::ZuFolderDocumentObjectSearchItemSource(
    std::shared_ptr<ZuFolderDocumentObjectManager> manager)
    : manager_(std::move(manager)) {}

void ZuFolderDocumentObjectSearchItemSource::
    querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
        const std::string& ruleCode, const std::string& itemSearchText, const PropertyValues& propertyValues,
        bool isCachable, OnQueriedSearchItems onQueriedSearchItems) {
  ZuFolderDocumentObjectManager::Values values;
  // Pairs keep their order, and one with an empty value is passed on as well.
  for (const auto& [code, value] : propertyValues) {
    values.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  }
  manager_->querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
      ruleCode, itemSearchText, values, isCachable,
      [done = std::move(onQueriedSearchItems)](const auto& items, const auto& error) {
        postSearchAnswer(items, error, done);
      });
}

void ZuFolderDocumentObjectSearchItemSource::querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(
    const std::string& ruleCode, const std::string& itemSearchText, OnQueriedSearchItems onQueriedSearchItems) {
  manager_->querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(
      ruleCode, itemSearchText, [done = std::move(onQueriedSearchItems)](const auto& items, const auto& error) {
        postSearchAnswer(items, error, done);
      });
}

void ZuFolderDocumentObjectSearchItemSource::querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(
    const std::string& ruleCode, const std::string& itemSearchText, OnQueriedSearchWords onQueriedSearchWords) {
  manager_->querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(
      ruleCode, itemSearchText, [done = std::move(onQueriedSearchWords)](const auto& words, const auto& error) {
        postSearchAnswer(words, error, done);
      });
}

void ZuFolderDocumentObjectSearchItemSource::readSearchItemByRuleSearchItemIdOnReadSearchItem(
    const std::string& ruleCode, const std::string& searchItemId, OnReadSearchItem onReadSearchItem) {
  manager_->readSearchItemByRuleSearchItemIdOnReadSearchItem(
      ruleCode, searchItemId,
      [searchItemId, done = std::move(onReadSearchItem)](const std::optional<std::string>& name, const auto& error) {
        std::optional<std::shared_ptr<ZuSearchItem>> item;
        // The manager answers with a name only, so the item is put together here: "LOC-2" and
        // "North warehouse". Without a name the item stays unset, and postSearchAnswer reports the
        // failure.
        if (name) item = ZuSearchItem::searchItemWithIdSearchItemName(searchItemId, *name);
        postSearchAnswer(item, error, done);
      });
}
