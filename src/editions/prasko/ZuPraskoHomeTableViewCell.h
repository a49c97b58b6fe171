#pragma once
// ZuPraskoHomeTableViewCell: a timeline post of a record list (cell type
// 20): the author's picture, name, function and time, the post's image and
// text, an earlier post it shares embedded below, a button that reports the
// post, and the like line.
//
//   row->setFolderDocumentObject(post);   // "Anna de Wit", "Baker", "3 hours ago", "3 Likes"
//   row->onSelectedPraskoCell = [](const auto& post) { ... };
//
// A shared post (a sharing name and id) shows the sharer on top and the
// original embedded. Each fill sets every view anew; an image still coming
// for an earlier record is dropped. An image arriving after the row was
// measured has the table measure it again. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "records/list/ZuRecordTableViewCell.h"

class UIButton;
class UIImageView;
class UILabel;

class ZuPraskoHomeTableViewCell : public ZuRecordTableViewCell {
 public:
  using OnSelectedPraskoCell = std::function<void(const std::shared_ptr<ZuFolderDocumentObject>& record)>;

  // One side of a post: the author's or the sharer's values. Its link is
  // not shown, so it is not read.
  struct Post {
    std::string name;
    std::string job;
    std::string text;
    std::string image;  // a binary value
    std::string userId;
    std::string createTime;  // a wire date-time
  };

  ZuPraskoHomeTableViewCell();

  OnSelectedPraskoCell onSelectedPraskoCell;

  // Fills every view anew and lays the row out once.
  void setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) override;
  // These set their views and leave the layout to the next pass.
  void
  setPostViewWithTimelineItemCreateUserNameTimelineItemCreateUserJobTimelineItemPostTextTimelineItemPostImageTimelineItemPostUrlTimelineItemCreateUserIdTimelineItemCreateTime(
      const Post& post);
  void
  setSharedPostViewWithTimelineItemSharedCreateUserNameTimelineItemSharedCreateUserJobTimelineItemSharedPostTextTimelineItemSharedPostImageTimelineItemSharedPostUrlTimelineItemSharedCreateUserIdTimelineItemSharedCreateTime(
      const Post& post);
  void setUserPictureWithUserPictureId(const std::string& pictureId);
  void setSharedUserPictureWithUserPictureId(const std::string& pictureId);
  void hideSharedPostView();
  void showSharedPostViewAndShowImage(bool showImage);
  void onShowPostButtonPressed();

  void layoutSubviews() override;
  // A post is as tall as its picture, text, shared post and like line.
  CGSize systemLayoutSizeFittingSize(CGSize targetSize) override;

  const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject() const { return folderDocumentObject_; }
  const std::shared_ptr<UIImageView>& userPictureImageView() const { return userPictureImageView_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UILabel>& functionLabel() const { return functionLabel_; }
  const std::shared_ptr<UILabel>& createTimeLabel() const { return createTimeLabel_; }
  const std::shared_ptr<UIView>& postImageView() const { return postImageView_; }
  const std::shared_ptr<UIImageView>& postImageImageView() const { return postImageImageView_; }
  CGFloat postImageViewConstraint() const { return postImageHeight_; }
  const std::shared_ptr<UILabel>& postTextLabel() const { return postTextLabel_; }
  const std::shared_ptr<UIView>& sharedView() const { return sharedView_; }
  const std::shared_ptr<UIView>& sharedInnerView() const { return sharedInnerView_; }
  const std::shared_ptr<UIImageView>& sharedUserPictureImageView() const { return sharedUserPictureImageView_; }
  const std::shared_ptr<UILabel>& sharedTitleLabel() const { return sharedTitleLabel_; }
  const std::shared_ptr<UILabel>& sharedFunctionLabel() const { return sharedFunctionLabel_; }
  const std::shared_ptr<UILabel>& sharedCreateTimeLabel() const { return sharedCreateTimeLabel_; }
  const std::shared_ptr<UIView>& sharedPostImageView() const { return sharedPostImageView_; }
  const std::shared_ptr<UIImageView>& sharedPostImageImageView() const { return sharedPostImageImageView_; }
  CGFloat sharedPostImageViewConstraint() const { return sharedPostImageHeight_; }
  const std::shared_ptr<UILabel>& sharedPostTextLabel() const { return sharedPostTextLabel_; }
  const std::shared_ptr<UIButton>& showPostButton() const { return showPostButton_; }
  const std::shared_ptr<UIView>& bottomView() const { return bottomView_; }
  CGFloat bottomViewHeightConstraint() const { return bottomViewHeight_; }
  const std::shared_ptr<UILabel>& likeCountLabel() const { return likeCountLabel_; }

 private:
  // One side's values: the author's (`shared` false) or the sharer's.
  static Post postOf(const Values& values, bool shared);
  // Loads the post image of the binary value into the view; the area's
  // height follows the image's shape when it arrives, and the table showing
  // the row measures it again.
  void loadPostImage(const std::string& binaryValue, const std::shared_ptr<UIImageView>& imageView, CGFloat& height);
  CGFloat layOutSharedPost(CGFloat width);

  std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject_;
  std::shared_ptr<UIImageView> userPictureImageView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> functionLabel_;
  std::shared_ptr<UILabel> createTimeLabel_;
  std::shared_ptr<UIView> postImageView_;
  std::shared_ptr<UIImageView> postImageImageView_;
  std::shared_ptr<UILabel> postTextLabel_;
  std::shared_ptr<UIView> sharedView_;
  std::shared_ptr<UIView> sharedInnerView_;
  std::shared_ptr<UIImageView> sharedUserPictureImageView_;
  std::shared_ptr<UILabel> sharedTitleLabel_;
  std::shared_ptr<UILabel> sharedFunctionLabel_;
  std::shared_ptr<UILabel> sharedCreateTimeLabel_;
  std::shared_ptr<UIView> sharedPostImageView_;
  std::shared_ptr<UIImageView> sharedPostImageImageView_;
  std::shared_ptr<UILabel> sharedPostTextLabel_;
  std::shared_ptr<UIButton> showPostButton_;
  std::shared_ptr<UIView> bottomView_;
  std::shared_ptr<UILabel> likeCountLabel_;
  CGFloat postImageHeight_ = 0;
  CGFloat sharedPostImageHeight_ = 0;
  CGFloat bottomViewHeight_ = 0;
  bool sharedShown_ = false;
  bool sharedHasImage_ = false;
  bool buttonConnected_ = false;
};
