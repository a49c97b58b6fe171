#pragma once
// ZuVamoVacancyTableViewCell: a vacancy in a folder's content list: title,
// publication date, description, hours per week and location, with an
// unread bar along the left edge and a corner marker, "New" for a vacancy
// not yet opened (only where the bundle's "ContentNewVersionIndicator" is
// YES) or "Expired" for an expired one, whose texts fade.
//
//   auto row = std::make_shared<ZuVamoVacancyTableViewCell>();
//   row->setDocument(vacancy);
//
// Main loop only.

#include <memory>

#include "platform/uikit/UITableViewCell.h"

class UIImageView;
class UILabel;
class ZuDocument;

class ZuVamoVacancyTableViewCell : public UITableViewCell {
 public:
  static constexpr CGFloat kRowHeight = 174;
  static constexpr CGFloat kUnreadViewWidth = 8;
  static constexpr CGFloat kUnreadCornerInset = 15;
  // The alpha of an expired vacancy's texts and icons.
  static constexpr CGFloat kExpiredAlpha = 0.18;

  ZuVamoVacancyTableViewCell();

  const std::shared_ptr<ZuDocument>& document() const { return document_; }
  // Keeps the document and fills and colours the row.
  void setDocument(std::shared_ptr<ZuDocument> document);

  void layoutSubviews() override;

  // The width of the unread bar: 0 once opened, else 8.
  CGFloat unreadViewWidth() const { return unreadViewWidth_; }
  // The space either side of the marker text: 0 while hidden, else 15.
  CGFloat unreadCornerInset() const { return unreadCornerInset_; }

  const std::shared_ptr<UIView>& unreadView() const { return unreadView_; }
  const std::shared_ptr<UIView>& unreadCornerView() const { return unreadCornerView_; }
  const std::shared_ptr<UILabel>& unreadCornerLabel() const { return unreadCornerLabel_; }
  const std::shared_ptr<UIView>& dividerView() const { return dividerView_; }
  const std::shared_ptr<UIImageView>& arrowIconImageView() const { return arrowIconImageView_; }
  const std::shared_ptr<UIImageView>& vacancyHourImageView() const { return vacancyHourImageView_; }
  const std::shared_ptr<UIImageView>& vacancyLocationImageView() const { return vacancyLocationImageView_; }
  const std::shared_ptr<UIImageView>& vacancyDateImageView() const { return vacancyDateImageView_; }
  const std::shared_ptr<UILabel>& vacancyTitleLabel() const { return vacancyTitleLabel_; }
  const std::shared_ptr<UILabel>& vacancyDateLabel() const { return vacancyDateLabel_; }
  const std::shared_ptr<UILabel>& vacancyDescriptionLabel() const { return vacancyDescriptionLabel_; }
  const std::shared_ptr<UILabel>& vacancyHourCountLabel() const { return vacancyHourCountLabel_; }
  const std::shared_ptr<UILabel>& vacancyLocationLabel() const { return vacancyLocationLabel_; }

 private:
  void colour(bool expired);

  std::shared_ptr<ZuDocument> document_;
  CGFloat unreadViewWidth_ = 0;
  CGFloat unreadCornerInset_ = 0;
  std::shared_ptr<UIView> unreadView_;
  std::shared_ptr<UIView> unreadCornerView_;
  std::shared_ptr<UILabel> unreadCornerLabel_;
  std::shared_ptr<UIView> dividerView_;
  std::shared_ptr<UIImageView> arrowIconImageView_;
  std::shared_ptr<UIImageView> vacancyHourImageView_;
  std::shared_ptr<UIImageView> vacancyLocationImageView_;
  std::shared_ptr<UIImageView> vacancyDateImageView_;
  std::shared_ptr<UILabel> vacancyTitleLabel_;
  std::shared_ptr<UILabel> vacancyDateLabel_;
  std::shared_ptr<UILabel> vacancyDescriptionLabel_;
  std::shared_ptr<UILabel> vacancyHourCountLabel_;
  std::shared_ptr<UILabel> vacancyLocationLabel_;
};
