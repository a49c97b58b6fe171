#pragma once
// ZuDocumentListCell: the views that the document and history rows share:
// an image on the left, the title, a description and a date line beside
// it, and on the right a disclosure arrow that a spinner replaces while the
// row loads.
//
//   auto row = std::make_shared<ZuDocumentListCell>("Row");
//   row->itemTitle()->setText("Incident report");
//   row->showLoadingIndicator();   // the arrow gives way to the spinner

#include <memory>
#include <string>

#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

class ZuDocumentListCell : public UITableViewCell {
 public:
  static constexpr CGFloat kImageSide = 44;

  explicit ZuDocumentListCell(const std::string& reuseIdentifier);

  const std::shared_ptr<UIImageView>& itemImage() const { return itemImage_; }
  const std::shared_ptr<UILabel>& itemTitle() const { return itemTitle_; }
  const std::shared_ptr<UILabel>& itemDescription() const { return itemDescription_; }
  const std::shared_ptr<UILabel>& itemDateTime() const { return itemDateTime_; }
  const std::shared_ptr<UIActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
  const std::shared_ptr<UIImageView>& arrowImageView() const { return arrowImageView_; }

  void showLoadingIndicator();
  void hideLoadingIndicator();

  void layoutSubviews() override;

 private:
  std::shared_ptr<UIImageView> itemImage_;
  std::shared_ptr<UILabel> itemTitle_;
  std::shared_ptr<UILabel> itemDescription_;
  std::shared_ptr<UILabel> itemDateTime_;
  std::shared_ptr<UIActivityIndicatorView> activityIndicator_;
  std::shared_ptr<UIImageView> arrowImageView_;
};
