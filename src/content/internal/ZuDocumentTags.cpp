/*
 * Keeps document tags in three file stores: categories from the server, tag lists per document
 * type, and the selected tags. The query methods send a message prepared by the caller, turn its
 * records into objects, archive the list and then hand it over; a failure gives an empty list
 * together with the exception. Their callbacks capture a copy of the store instead of this object.
 * A selection is nothing more than a file named by the tag's id, which is what the selectedOf
 * methods test.
 */
#include "content/internal/ZuDocumentTags.h"

#include <utility>

#include "api/requests/FolderDocumentControl_QueryDocumentTagCategoriesMessage.h"
#include "api/requests/FolderDocumentControl_QueryDocumentTagsMessage.h"

namespace {

constexpr int kTagsDirectory = 1;

// A list of objects of the class, as kept in one file; none when the file
// holds no list.
template <typename T>
std::optional<std::vector<std::shared_ptr<T>>> tagListOf(const ZuValue& stored) {
  const ZuValue::Array* items = stored.getIf<ZuValue::Array>();
  // No list and an empty list are different answers: the first means nothing usable is stored,
  // while the second is a valid stored result.
  if (items == nullptr) return std::nullopt;
  std::vector<std::shared_ptr<T>> objects;
  for (const ZuValue& item : *items) {
    // Entries that are not of the class are left out, so the result can be shorter than the stored
    // list.
    if (auto object = item.objectOfClass<T>()) objects.push_back(std::move(object));
  }
  return objects;
}

// A tag list is kept under the type code, or the type id when there is no code.
std::string tagsKey(const std::optional<std::string>& documentTypeCode,
                    const std::optional<std::string>& documentTypeId) {
  // A code "A" gives "DocumentTagCacheId_A" whatever the id is. An absent or empty code falls back
  // to the id, and with neither the key is the bare prefix. Reading and writing both use this
  // function, so a list is found again only with the same pair.
  const bool hasCode = documentTypeCode && !documentTypeCode->empty();
  return "DocumentTagCacheId_" + (hasCode ? *documentTypeCode : documentTypeId.value_or(""));
}

// Both callers run this inside a try, so one record that cannot be read fails the whole list.
std::shared_ptr<ZuDocumentTag> tagOf(DocumentGenericDocumentTagClass record) {
  return std::make_shared<ZuDocumentTag>(record.DocumentTagId(), record.DocumentTagName(), "");
}

}  // namespace

ZuDocumentTags::ZuDocumentTags()
    : categories_("DocumentTagCategories", kTagsDirectory, ZuFiles::Keeping::kCache),
      tags_("DocumentTags", kTagsDirectory, ZuFiles::Keeping::kCache),
      selected_("SelectedDocumentTags", kTagsDirectory) {}

std::optional<ZuDocumentTags::Categories> ZuDocumentTags::categories(const std::string& key) const {
  return tagListOf<ZuDocumentTagCategory>(categories_.unarchiveObjectFromFile(key));
}

void ZuDocumentTags::queryCategories(
    const std::shared_ptr<FolderDocumentControl_QueryDocumentTagCategoriesMessage>& message, const std::string& key,
    OnQueryCategories onQuery) const {
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "QueryDocumentTagCategories", nullptr,
      [store = categories_, key, message, onQuery](const auto&, const auto&) {
        Categories categories;
        // All or nothing: if any record raises, the partly built list is dropped and the archive
        // step is not reached, so an earlier stored list stays as it was.
        try {
          for (DocumentGenericDocumentTagCategoryClass record : message->DocumentTagCategories()) {
            auto category = std::make_shared<ZuDocumentTagCategory>();
            for (DocumentGenericDocumentTagClass tag : record.DocumentTags()) {
              category->documentTags.push_back(tagOf(tag));
            }
            category->documentTagCategoryId = record.DocumentTagCategoryId();
            category->documentTagCategoryName = record.DocumentTagCategoryName();
            categories.push_back(std::move(category));
          }
        } catch (const ZuException& failure) {
          return onQuery({}, failure);
        }
        // Archived before the callback runs, so a receiver that calls categories with the same key
        // reads the new list.
        store.archiveObjectToFile(categories, key);
        onQuery(categories, std::nullopt);
      },
      [onQuery](const auto&, const ZuException& failure) { onQuery({}, failure); });
}

std::optional<ZuDocumentTags::Tags> ZuDocumentTags::tags(const std::optional<std::string>& documentTypeCode,
                                                         const std::optional<std::string>& documentTypeId) const {
  return tagListOf<ZuDocumentTag>(tags_.unarchiveObjectFromFile(tagsKey(documentTypeCode, documentTypeId)));
}

void ZuDocumentTags::queryTags(const std::shared_ptr<FolderDocumentControl_QueryDocumentTagsMessage>& message,
                               const std::optional<std::string>& documentTypeCode,
                               const std::optional<std::string>& documentTypeId, OnQueryTags onQuery) const {
  // A stored list, even an empty one, is answered at once. The callback is then replaced by one
  // that does nothing, so the caller hears exactly once; the newer list, or a failure to get it,
  // is not reported to that caller and a new list shows at the next call.
  if (auto cached = tags(documentTypeCode, documentTypeId)) {
    onQuery(*cached, std::nullopt);
    // The request below only refreshes the cache.
    onQuery = [](const Tags&, const Error&) {};
  }
  // The callback captured here is either the caller's own or the silent replacement. The message
  // is sent in both cases, and the key is worked out now and kept for the reply.
  message->asyncSendWithAsyncDelegateOnSuccessOnFailed(
      "QueryDocumentTags", nullptr,
      [store = tags_, key = tagsKey(documentTypeCode, documentTypeId), message, onQuery](const auto&, const auto&) {
        Tags tags;
        try {
          for (DocumentGenericDocumentTagClass record : message->DocumentTags()) tags.push_back(tagOf(record));
        } catch (const ZuException& failure) {
          // Leaves before the archive step, so a reply that cannot be read does not replace the
          // stored tags.
          return onQuery({}, failure);
        }
        store.archiveObjectToFile(tags, key);
        onQuery(tags, std::nullopt);
      },
      [onQuery](const auto&, const ZuException& failure) { onQuery({}, failure); });
}

// Only the file's presence counts; its content is not read.
bool ZuDocumentTags::isSelected(const ZuDocumentTag& tag) const { return selected_.hasFile(tag.documentTagId()); }

// The tag must not be null, as both branches read its id. Because the id alone names the file,
// tags with the same id in different categories are selected and deselected together.
void ZuDocumentTags::setSelected(const std::shared_ptr<ZuDocumentTag>& tag, bool selected) const {
  if (selected) {
    selected_.archiveObjectToFile(tag, tag->documentTagId());
  } else {
    selected_.removeFile(tag->documentTagId());
  }
}

// Keeps the category's order and returns the category's own tag objects, not the copies archived
// when they were selected.
ZuDocumentTags::Tags ZuDocumentTags::selectedOfCategory(const ZuDocumentTagCategory& category) const {
  Tags selected;
  for (const auto& tag : category.documentTags) {
    if (isSelected(*tag)) selected.push_back(tag);
  }
  return selected;
}

// Joins the results in category order without removing duplicates, so a selected tag listed in two
// categories appears twice.
ZuDocumentTags::Tags ZuDocumentTags::selectedOfCategories(const Categories& categories) const {
  Tags selected;
  for (const auto& category : categories) {
    Tags ofCategory = selectedOfCategory(*category);
    selected.insert(selected.end(), ofCategory.begin(), ofCategory.end());
  }
  return selected;
}
