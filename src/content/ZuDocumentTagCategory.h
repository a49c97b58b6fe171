#pragma once
// ZuDocumentTagCategory: a named group of document tags, its tags in server
// order. Every field is settable; archived under "documentTagCategoryId",
// "documentTagCategoryName" and "documentTags" (the tags inside the category).
//
//   auto category = std::make_shared<ZuDocumentTagCategory>();
//   category->documentTagCategoryName = "Topics";
//   category->documentTags.push_back(tag);

#include <memory>
#include <string>
#include <vector>

#include "content/ZuDocumentTag.h"
#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuDocumentTagCategory : public NSCoding {
 public:
  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentTagCategory"; }
  // A missing or mistyped key reads as "" or no tags.
  static std::shared_ptr<ZuDocumentTagCategory> initWithCoder(NSKeyedUnarchiver& coder);

  std::string documentTagCategoryId;
  std::string documentTagCategoryName;
  std::vector<std::shared_ptr<ZuDocumentTag>> documentTags;
};
