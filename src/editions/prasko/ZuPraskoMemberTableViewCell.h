#pragma once
// ZuPraskoMemberTableViewCell: what the Prasko connection and crossed-match
// rows share: a member's round picture beside the name, function and time
// lines in the build's label colour, and room at the trailing side that a
// row may take.
//
//   class ZuPraskoCrossedTableViewCell : public ZuPraskoMemberTableViewCell { ... };
//   fillMember(name, function, time, pictureId);
//
// Main loop only.

#include <memory>
#include <string>

#include "records/list/ZuRecordTableViewCell.h"

class UIImageView;
class UILabel;

class ZuPraskoMemberTableViewCell : public ZuRecordTableViewCell {
 public:
  ZuPraskoMemberTableViewCell();

  void setUserPictureWithUserPictureId(const std::string& pictureId);
  void layoutSubviews() override;

  const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject() const { return folderDocumentObject_; }
  const std::shared_ptr<UIImageView>& userPictureImageView() const { return userPictureImageView_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UILabel>& functionLabel() const { return functionLabel_; }
  const std::shared_ptr<UILabel>& createTimeLabel() const { return createTimeLabel_; }

 protected:
  // Keeps the record and sets the lines and the picture; a missing function
  // reads as unknown.
  void fillMember(const std::shared_ptr<ZuFolderDocumentObject>& record, const std::string& name,
                  const std::string& function, const std::string& time, const std::string& pictureId);
  // The width the row keeps free at its trailing side.
  virtual CGFloat trailingWidth() const { return 0; }

 private:
  std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject_;
  std::shared_ptr<UIImageView> userPictureImageView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> functionLabel_;
  std::shared_ptr<UILabel> createTimeLabel_;
};
