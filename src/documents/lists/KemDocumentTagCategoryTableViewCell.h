#pragma once
// KemDocumentTagCategoryTableViewCell: a row of the tag filter screen: a tag
// category's name and, under it, the names of its selected tags. Without a
// selection the name alone is centred in the row.
//
//   auto row = std::make_shared<KemDocumentTagCategoryTableViewCell>();
//   row->setDocumentTagCategorySelectedDocumentTags(category, store->getSelectedDocumentTagsWithDocumentTagCategory(*category));

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

class ZuDocumentTag;
class ZuDocumentTagCategory;

class KemDocumentTagCategoryTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "KemDocumentTagCategoryTableViewCell";
  using DocumentTags = std::vector<std::shared_ptr<ZuDocumentTag>>;

  KemDocumentTagCategoryTableViewCell();

  void setDocumentTagCategorySelectedDocumentTags(const std::shared_ptr<ZuDocumentTagCategory>& category,
                                                  const DocumentTags& selectedDocumentTags);
  // The names of the category's tags among the selected ones (by id), in the
  // category's own order, joined by ", "; "" when none.
  std::string getSelectedDocumentTagsValueWithSelectedDocumentTags(const DocumentTags& selectedDocumentTags) const;

  const std::shared_ptr<ZuDocumentTagCategory>& documentTagCategory() const { return documentTagCategory_; }
  const std::shared_ptr<UILabel>& categoryNameTopLabel() const { return categoryNameTopLabel_; }
  const std::shared_ptr<UILabel>& categoryNameCenteredLabel() const { return categoryNameCenteredLabel_; }
  const std::shared_ptr<UILabel>& selectedDocumentTagsLabel() const { return selectedDocumentTagsLabel_; }
  const std::shared_ptr<UIImageView>& arrowIconImageView() const { return arrowIconImageView_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZuDocumentTagCategory> documentTagCategory_;
  std::shared_ptr<UILabel> categoryNameTopLabel_;
  std::shared_ptr<UILabel> categoryNameCenteredLabel_;
  std::shared_ptr<UILabel> selectedDocumentTagsLabel_;
  std::shared_ptr<UIImageView> arrowIconImageView_;
};
