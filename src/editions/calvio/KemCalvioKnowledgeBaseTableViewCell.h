#pragma once
// KemCalvioKnowledgeBaseTableViewCell: a knowledge-base article in a
// folder's content list of the Calvio edition: a picture and a short
// description from the document's "List" topic (the last of each wins) and
// the article's name.
//
//   auto row = std::make_shared<KemCalvioKnowledgeBaseTableViewCell>();
//   row->setDocument(article);
//
// Main loop only.

#include <memory>

#include "platform/uikit/UITableViewCell.h"

class UIImageView;
class UILabel;
class ZuDocument;

class KemCalvioKnowledgeBaseTableViewCell : public UITableViewCell {
 public:
  static constexpr CGFloat kRowHeight = 83;

  KemCalvioKnowledgeBaseTableViewCell();

  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  void setDocument(std::shared_ptr<ZuDocument> document);

  void layoutSubviews() override;

  const std::shared_ptr<UIView>& knowledgeBaseItemImageBackgroundView() const {
    return knowledgeBaseItemImageBackgroundView_;
  }
  const std::shared_ptr<UIImageView>& knowledgeBaseItemImageView() const { return knowledgeBaseItemImageView_; }
  const std::shared_ptr<UILabel>& knowledgeBaseItemNameLabel() const { return knowledgeBaseItemNameLabel_; }
  const std::shared_ptr<UILabel>& knowledgeBaseItemDescriptionLabel() const {
    return knowledgeBaseItemDescriptionLabel_;
  }
  const std::shared_ptr<UIImageView>& knowledgeBaseItemDisclosureIndicatorImageView() const {
    return knowledgeBaseItemDisclosureIndicatorImageView_;
  }

 private:
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<UIView> knowledgeBaseItemImageBackgroundView_;
  std::shared_ptr<UIImageView> knowledgeBaseItemImageView_;
  std::shared_ptr<UILabel> knowledgeBaseItemNameLabel_;
  std::shared_ptr<UILabel> knowledgeBaseItemDescriptionLabel_;
  std::shared_ptr<UIImageView> knowledgeBaseItemDisclosureIndicatorImageView_;
};
