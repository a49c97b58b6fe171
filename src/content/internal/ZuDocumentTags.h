#pragma once
// ZuDocumentTags: the folder store's document tags: the tag categories and
// the tags of each document type as the server last gave them, and the tags
// the person selected, each kept in its own folder. The folder store makes
// and codes the requests; this sends them and keeps their answers.
//
//   tags.queryTags(message, "News", std::nullopt, [](const auto& tags, const auto& error) { ... });
//   tags.setSelected(tag, true);
//   tags.selectedOfCategories(*tags.categories(key));
//
// Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ZuDocumentTag.h"
#include "content/ZuDocumentTagCategory.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuFiles.h"

class FolderDocumentControl_QueryDocumentTagCategoriesMessage;
class FolderDocumentControl_QueryDocumentTagsMessage;

class ZuDocumentTags {
 public:
  using Error = std::optional<ZuException>;
  using Tags = std::vector<std::shared_ptr<ZuDocumentTag>>;
  using Categories = std::vector<std::shared_ptr<ZuDocumentTagCategory>>;
  using OnQueryCategories = std::function<void(const Categories&, const Error&)>;
  using OnQueryTags = std::function<void(const Tags&, const Error&)>;

  ZuDocumentTags();

  // The categories kept under `key`; none when none are.
  std::optional<Categories> categories(const std::string& key) const;
  // Sends the message; its answer replaces the categories under `key`.
  void queryCategories(const std::shared_ptr<FolderDocumentControl_QueryDocumentTagCategoriesMessage>& message,
                       const std::string& key, OnQueryCategories onQuery) const;
  // The tags of the type, kept under its code, or its id when there is no code.
  std::optional<Tags> tags(const std::optional<std::string>& documentTypeCode,
                           const std::optional<std::string>& documentTypeId) const;
  // Answers from the cache when it holds the type's tags, and then sends
  // the message only to refresh it.
  void queryTags(const std::shared_ptr<FolderDocumentControl_QueryDocumentTagsMessage>& message,
                 const std::optional<std::string>& documentTypeCode, const std::optional<std::string>& documentTypeId,
                 OnQueryTags onQuery) const;

  bool isSelected(const ZuDocumentTag& tag) const;
  void setSelected(const std::shared_ptr<ZuDocumentTag>& tag, bool selected) const;
  Tags selectedOfCategory(const ZuDocumentTagCategory& category) const;
  Tags selectedOfCategories(const Categories& categories) const;

 private:
  ZuFiles categories_;
  ZuFiles tags_;
  ZuFiles selected_;
};
