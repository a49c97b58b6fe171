#pragma once
// KemCalvioContactPersonTableViewCell: a contact person in a folder's
// content list of the Calvio edition: the picture of the document's "List"
// topic, the name, and the department and location beside their icons.
//
//   auto row = std::make_shared<KemCalvioContactPersonTableViewCell>();
//   row->setDocument(contactPerson);
//
// Main loop only.

#include <memory>

#include "platform/uikit/UITableViewCell.h"

class UIImageView;
class UILabel;
class ZuDocument;

class KemCalvioContactPersonTableViewCell : public UITableViewCell {
 public:
  static constexpr CGFloat kRowHeight = 112;

  KemCalvioContactPersonTableViewCell();

  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  void setDocument(std::shared_ptr<ZuDocument> document);

  void layoutSubviews() override;

  const std::shared_ptr<UIView>& contactPersonImageBackgroundView() const { return contactPersonImageBackgroundView_; }
  const std::shared_ptr<UIImageView>& contactPersonImageView() const { return contactPersonImageView_; }
  const std::shared_ptr<UILabel>& contactPersonNameLabel() const { return contactPersonNameLabel_; }
  const std::shared_ptr<UIImageView>& contactPersonDepartmentIconImageView() const {
    return contactPersonDepartmentIconImageView_;
  }
  const std::shared_ptr<UILabel>& contactPersonDepartmentLabel() const { return contactPersonDepartmentLabel_; }
  const std::shared_ptr<UIImageView>& contactPersonLocationIconImageView() const {
    return contactPersonLocationIconImageView_;
  }
  const std::shared_ptr<UILabel>& contactPersonLocation() const { return contactPersonLocation_; }
  const std::shared_ptr<UIImageView>& contactPersonDisclosureIndicatorImageView() const {
    return contactPersonDisclosureIndicatorImageView_;
  }
  const std::shared_ptr<UIView>& dividerView() const { return dividerView_; }

 private:
  std::shared_ptr<ZuDocument> document_;
  std::shared_ptr<UIView> contactPersonImageBackgroundView_;
  std::shared_ptr<UIImageView> contactPersonImageView_;
  std::shared_ptr<UILabel> contactPersonNameLabel_;
  std::shared_ptr<UIImageView> contactPersonDepartmentIconImageView_;
  std::shared_ptr<UILabel> contactPersonDepartmentLabel_;
  std::shared_ptr<UIImageView> contactPersonLocationIconImageView_;
  std::shared_ptr<UILabel> contactPersonLocation_;
  std::shared_ptr<UIImageView> contactPersonDisclosureIndicatorImageView_;
  std::shared_ptr<UIView> dividerView_;
};
