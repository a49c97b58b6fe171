#pragma once
// KemLumoCardTableViewCell: the row of the workforce lists: a white card
// inset in the row, with up to three lines of text on it, and, for the
// day rows (my schedule, time registration, availability), a date panel
// on the card's left with weekday, day number and month, its left corners
// rounded by a mask renewed at every layout; the rows of people (general
// schedule, chats) show the employee's round picture there instead.
//
//   auto cell = std::make_shared<KemLumoCardTableViewCell>("KemLumoMyScheduleTableViewCell", true);
//   cell->dayLabel()->setText("Monday");
//
// A member row keeps its own names for the lines (departmentNameLabel, ...).

#include <memory>
#include <string>

#include "platform/uikit/UITableViewCell.h"

class UIImage;
class UIImageView;
class UILabel;

class KemLumoCardTableViewCell : public UITableViewCell {
 public:
  static constexpr CGFloat kDatePanelWidth = 64;
  static constexpr CGFloat kEmployeeImageSide = 48;
  // The picture of a person the rows show until they read employees.
  static constexpr const char* kEmployeePlaceholderImage = "IconProfileDefault";

  KemLumoCardTableViewCell(std::string reuseIdentifier, bool hasDatePanel);

  void layoutSubviews() override;

  const std::shared_ptr<UIView>& cardView() const { return cardView_; }
  // Empty without a date panel.
  const std::shared_ptr<UIView>& dateBackgroundView() const { return dateBackgroundView_; }
  const std::shared_ptr<UILabel>& dayLabel() const { return dayLabel_; }
  const std::shared_ptr<UILabel>& dayNumberLabel() const { return dayNumberLabel_; }
  const std::shared_ptr<UILabel>& monthLabel() const { return monthLabel_; }
  // The three lines on the card, top to bottom.
  const std::shared_ptr<UILabel>& firstLabel() const { return firstLabel_; }
  const std::shared_ptr<UILabel>& secondLabel() const { return secondLabel_; }
  const std::shared_ptr<UILabel>& thirdLabel() const { return thirdLabel_; }
  // Empty until a row shows a picture.
  const std::shared_ptr<UIImageView>& employeeImageView() const { return employeeImageView_; }
  // Shows the picture on the card's left; the lines then start after it.
  void setEmployeeImage(std::shared_ptr<UIImage> image);
  // The area right of the date panel or the picture (or of the card's padding).
  CGRect contentArea() const;

 private:
  std::shared_ptr<UIView> cardView_;
  std::shared_ptr<UIView> dateBackgroundView_;
  std::shared_ptr<UILabel> dayLabel_;
  std::shared_ptr<UILabel> dayNumberLabel_;
  std::shared_ptr<UILabel> monthLabel_;
  std::shared_ptr<UIImageView> employeeImageView_;
  std::shared_ptr<UILabel> firstLabel_;
  std::shared_ptr<UILabel> secondLabel_;
  std::shared_ptr<UILabel> thirdLabel_;
};
