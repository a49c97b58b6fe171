#pragma once
// ZuRecordTableViewCell: an edition's row of a record list, made by the cell
// factory for its cell type and filled from one record at a time. The row
// keeps no reference to the record: each fill sets the whole row from the
// record it is given, whatever the reused row showed before.
//
//   class ZuDunmarOrderTableViewCell : public ZuRecordTableViewCell {
//     void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
//   };
//
// Main loop only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/ZuReusableTableViewCell.h"

class UIImageView;
class UILabel;
class ZuFolderDocumentObject;

class ZuRecordTableViewCell : public ZuReusableTableViewCell {
 public:
  explicit ZuRecordTableViewCell(std::optional<std::string> reuseIdentifier = std::nullopt)
      : ZuReusableTableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

  // Each code to its text; of values sharing a code the last wins.
  class Values {
   public:
    explicit Values(const ZuFolderDocumentObject* record);
    // The code's text; "" when absent.
    std::string operator[](const std::string& code) const;
    // The leading integer of the code's text; `absent` when the code is absent.
    std::int64_t integer(const std::string& code, std::int64_t absent = 0) const;
    bool has(const std::string& code) const { return values_.count(code) > 0; }

   private:
    std::map<std::string, std::string> values_;
  };

  // A wire date ("yyyy/MM/dd", read from its first ten characters) in the
  // device's short date form without time; "" when it does not read.
  static std::string shortDate(const std::string& wireDate);

  virtual void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) = 0;

  // A row that stacks its views (stackShownViews) is as high as the stack
  // with its margin below as above, never below the standard row; any other
  // row keeps the standard height.
  CGSize systemLayoutSizeFittingSize(CGSize targetSize) override;

  // The cell type the factory made the row for; a reused row of another type is not taken.
  std::int64_t cellType() const { return cellType_; }
  void setCellType(std::int64_t type) { cellType_ = type; }

 protected:
  // Decodes the hexadecimal picture text off the main loop and shows it in
  // the image view, unless the row was filled again meanwhile (startFill).
  void loadInlineImageIntoImageView(const std::string& hex, const std::shared_ptr<UIImageView>& imageView);
  // A label of the system font at that size and colour, in the content view.
  std::shared_ptr<UILabel> addLabel(CGFloat size, const std::shared_ptr<UIColor>& color, bool bold = false);
  // Lays the shown views one under another from (left, 10) to 15 points
  // before the content's right edge, each as high as it fits, 4 apart.
  void stackShownViews(const std::vector<std::shared_ptr<UIView>>& views, CGFloat left);
  // Lays the shown views side by side on one line at that top, from left to
  // 15 points before the content's right edge, sharing the width equally,
  // 8 apart; a view holding one label gives it its whole frame.
  void lineUpShownViews(const std::vector<std::shared_ptr<UIView>>& views, CGFloat left, CGFloat top, CGFloat height);

 private:
  std::int64_t cellType_ = -1;
  // The bottom of the views stacked at the last layout; none for a row that does not stack.
  std::optional<CGFloat> stackBottom_;
};
