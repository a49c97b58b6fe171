#include "editions/prasko/ZuPraskoHomeTableViewCell.h"

#include <algorithm>
#include <initializer_list>

#include "editions/prasko/ZuPraskoRowViews.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"

namespace {

constexpr CGFloat kTextLeft = ZuPraskoRowViews::kMargin + ZuPraskoRowViews::kPictureSize + 10;
constexpr CGFloat kLikeLineHeight = 30;
constexpr CGFloat kButtonHeight = 30;

std::shared_ptr<UILabel> label(CGFloat size, bool bold = false) {
  auto label = std::make_shared<UILabel>();
  label->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
  label->setTextColor(ZuPraskoRowViews::labelColor());
  return label;
}

std::shared_ptr<UIImageView> picture() {
  auto view = std::make_shared<UIImageView>();
  view->setClipsToBounds(true);
  view->layer()->setCornerRadius(ZuPraskoRowViews::kPictureSize / 2);
  return view;
}

// An image area holding its image, which fills it cropped.
std::shared_ptr<UIImageView> imageIn(const std::shared_ptr<UIView>& area) {
  auto image = std::make_shared<UIImageView>();
  image->setContentMode(UIViewContentMode::ScaleAspectFill);
  image->setClipsToBounds(true);
  area->setClipsToBounds(true);
  area->addSubview(image);
  return image;
}

// The label's height for its text at that width, at least `minimum`.
CGFloat fittingHeight(const UILabel& label, CGFloat width, CGFloat minimum) {
  return std::max(minimum, label.sizeThatFits({width, 0}).height);
}

}  // namespace

ZuPraskoHomeTableViewCell::ZuPraskoHomeTableViewCell()
    : userPictureImageView_(picture()),
      titleLabel_(label(15, true)),
      functionLabel_(label(13)),
      createTimeLabel_(label(12)),
      postImageView_(std::make_shared<UIView>()),
      postImageImageView_(imageIn(postImageView_)),
      postTextLabel_(label(14)),
      sharedView_(std::make_shared<UIView>()),
      sharedInnerView_(std::make_shared<UIView>()),
      sharedUserPictureImageView_(picture()),
      sharedTitleLabel_(label(15, true)),
      sharedFunctionLabel_(label(13)),
      sharedCreateTimeLabel_(label(12)),
      sharedPostImageView_(std::make_shared<UIView>()),
      sharedPostImageImageView_(imageIn(sharedPostImageView_)),
      sharedPostTextLabel_(label(14)),
      showPostButton_(std::make_shared<UIButton>()),
      bottomView_(std::make_shared<UIView>()),
      likeCountLabel_(label(13, true)) {
  contentView()->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  postTextLabel_->setNumberOfLines(0);
  sharedPostTextLabel_->setNumberOfLines(0);
  showPostButton_->setTitleForState(ZuVapraSettings::localizedString("QXVShowPost"), UIControlStateNormal);
  showPostButton_->setTitleColorForState(ZuPraskoRowViews::labelColor(), UIControlStateNormal);
  showPostButton_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
  sharedView_->layer()->setBorderWidth(1);
  sharedView_->layer()->setBorderColor(UIColor::colorWithWhiteAlpha(0.698, 0.5));
  sharedView_->layer()->setCornerRadius(4);
  sharedView_->addSubview(sharedInnerView_);
  for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
           sharedUserPictureImageView_, sharedTitleLabel_, sharedFunctionLabel_, sharedCreateTimeLabel_,
           sharedPostImageView_, sharedPostTextLabel_}) {
    sharedInnerView_->addSubview(view);
  }
  bottomView_->setClipsToBounds(true);
  bottomView_->addSubview(likeCountLabel_);
  for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
           userPictureImageView_, titleLabel_, functionLabel_, createTimeLabel_, postImageView_, postTextLabel_,
           sharedView_, showPostButton_, bottomView_}) {
    contentView()->addSubview(view);
  }
  hideSharedPostView();
}

ZuPraskoHomeTableViewCell::Post ZuPraskoHomeTableViewCell::postOf(const Values& values, bool shared) {
  const std::string side = shared ? "TimelineItemShared" : "TimelineItem";
  return {values[side + "CreateUserName"], values[side + "CreateUserFunctionDescription"], values[side + "PostText"],
          values[side + "PostImage"],      values[side + "CreateUserId"],                  values[side + "CreateTime"]};
}

void ZuPraskoHomeTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  if (!buttonConnected_) {
    buttonConnected_ = true;
    showPostButton_->addTargetActionForControlEvents(
        std::static_pointer_cast<ZuPraskoHomeTableViewCell>(shared_from_this()),
        &ZuPraskoHomeTableViewCell::onShowPostButtonPressed, UIControlEventTouchUpInside);
  }
  folderDocumentObject_ = record;
  const Values values(record.get());
  const Post author = postOf(values, false);
  const Post sharer = postOf(values, true);
  if (!sharer.name.empty() && !sharer.userId.empty()) {
    Post top = sharer;
    top.name = ZuVapraSettings::localizedString("QXVUserSharedMessage") + " " + sharer.name;
    setPostViewWithTimelineItemCreateUserNameTimelineItemCreateUserJobTimelineItemPostTextTimelineItemPostImageTimelineItemPostUrlTimelineItemCreateUserIdTimelineItemCreateTime(
        top);
    setSharedPostViewWithTimelineItemSharedCreateUserNameTimelineItemSharedCreateUserJobTimelineItemSharedPostTextTimelineItemSharedPostImageTimelineItemSharedPostUrlTimelineItemSharedCreateUserIdTimelineItemSharedCreateTime(
        author);
  } else {
    setPostViewWithTimelineItemCreateUserNameTimelineItemCreateUserJobTimelineItemPostTextTimelineItemPostImageTimelineItemPostUrlTimelineItemCreateUserIdTimelineItemCreateTime(
        author);
    setSharedPostViewWithTimelineItemSharedCreateUserNameTimelineItemSharedCreateUserJobTimelineItemSharedPostTextTimelineItemSharedPostImageTimelineItemSharedPostUrlTimelineItemSharedCreateUserIdTimelineItemSharedCreateTime(
        sharer);
  }

  const std::int64_t likes = values.integer("TimelineItemLikeCount");
  if (likes > 1) {
    likeCountLabel_->setText(std::to_string(likes) + " Likes");
  } else if (likes == 1) {
    auto services = ZuAppServices::installed();
    const auto userCode = services ? services->signedInUserCode() : std::nullopt;
    const std::string& authorCode = values["TimelineItemCreateUserCode"];
    const bool own = !authorCode.empty() && userCode && *userCode == authorCode;
    likeCountLabel_->setText(own ? "1 Like" : ZuVapraSettings::localizedString("QXVYouLiked"));
  } else {
    likeCountLabel_->setText("");
  }
  bottomViewHeight_ = likes > 0 ? kLikeLineHeight : 0;
  setNeedsLayout();
  layoutIfNeeded();
}

void ZuPraskoHomeTableViewCell::
    setPostViewWithTimelineItemCreateUserNameTimelineItemCreateUserJobTimelineItemPostTextTimelineItemPostImageTimelineItemPostUrlTimelineItemCreateUserIdTimelineItemCreateTime(
        const Post& post) {
  titleLabel_->setText(post.name);
  functionLabel_->setText(ZuPraskoRowViews::functionText(post.job));
  postTextLabel_->setText(post.text);
  createTimeLabel_->setText(ZuPraskoRowViews::relativeTime(post.createTime, true));
  setUserPictureWithUserPictureId(post.userId);
  loadPostImage(post.image, postImageImageView_, postImageHeight_);
  setNeedsLayout();
}

void ZuPraskoHomeTableViewCell::
    setSharedPostViewWithTimelineItemSharedCreateUserNameTimelineItemSharedCreateUserJobTimelineItemSharedPostTextTimelineItemSharedPostImageTimelineItemSharedPostUrlTimelineItemSharedCreateUserIdTimelineItemSharedCreateTime(
        const Post& post) {
  if (post.name.empty() || post.job.empty() || post.text.empty()) {
    // Nothing of an earlier record's embedded post stays behind.
    for (const auto& label : {sharedTitleLabel_, sharedFunctionLabel_, sharedCreateTimeLabel_, sharedPostTextLabel_}) {
      label->setText("");
    }
    ZuImageLoader::cancelImageLoadOfImageView(*sharedUserPictureImageView_);
    loadPostImage("", sharedPostImageImageView_, sharedPostImageHeight_);
    return hideSharedPostView();
  }
  showSharedPostViewAndShowImage(!post.image.empty());
  sharedTitleLabel_->setText(post.name);
  sharedFunctionLabel_->setText(ZuPraskoRowViews::functionText(post.job));
  sharedCreateTimeLabel_->setText(ZuPraskoRowViews::relativeTime(post.createTime, true));
  sharedPostTextLabel_->setText(post.text);
  setSharedUserPictureWithUserPictureId(post.userId);
  loadPostImage(post.image, sharedPostImageImageView_, sharedPostImageHeight_);
}

void ZuPraskoHomeTableViewCell::setUserPictureWithUserPictureId(const std::string& pictureId) {
  ZuPraskoRowViews::loadUserPicture(userPictureImageView_, pictureId);
}

void ZuPraskoHomeTableViewCell::setSharedUserPictureWithUserPictureId(const std::string& pictureId) {
  ZuPraskoRowViews::loadUserPicture(sharedUserPictureImageView_, pictureId);
}

void ZuPraskoHomeTableViewCell::hideSharedPostView() {
  sharedShown_ = false;
  sharedHasImage_ = false;
  sharedView_->setHidden(true);
  setNeedsLayout();
}

void ZuPraskoHomeTableViewCell::showSharedPostViewAndShowImage(bool showImage) {
  sharedShown_ = true;
  sharedHasImage_ = showImage;
  sharedView_->setHidden(false);
  setNeedsLayout();
}

void ZuPraskoHomeTableViewCell::onShowPostButtonPressed() {
  if (onSelectedPraskoCell) onSelectedPraskoCell(folderDocumentObject_);
}

void ZuPraskoHomeTableViewCell::loadPostImage(const std::string& binaryValue,
                                              const std::shared_ptr<UIImageView>& imageView, CGFloat& height) {
  // A load still coming for the record shown before is dropped.
  ZuImageLoader::cancelImageLoadOfImageView(*imageView);
  imageView->setImage(nullptr);
  const std::string address = binaryValue.empty() ? "" : ZuPraskoRowViews::postImageAddress(binaryValue);
  if (address.empty()) {
    height = 0;
    return;
  }
  // The smallest area until the image shows its shape.
  height = ZuPraskoRowViews::imageAreaHeight({1, 1});
  std::weak_ptr<ZuPraskoHomeTableViewCell> weak =
      std::static_pointer_cast<ZuPraskoHomeTableViewCell>(shared_from_this());
  CGFloat* area = &height;
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      address, imageView, ZuPraskoRowViews::kLoadingImage, ZuImageLoader::kRefreshCached,
      [weak, area](const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error) {
        auto self = weak.lock();
        if (!self || error || !image) return;
        *area = ZuPraskoRowViews::imageAreaHeight(image->size());
        self->setNeedsLayout();
        self->layoutIfNeeded();
        self->invalidateIntrinsicContentSize();
      });
}

CGFloat ZuPraskoHomeTableViewCell::layOutSharedPost(CGFloat width) {
  if (!sharedShown_) {
    // Every element on the one before, without height.
    for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
             sharedUserPictureImageView_, sharedTitleLabel_, sharedFunctionLabel_, sharedCreateTimeLabel_,
             sharedPostImageView_, sharedPostTextLabel_}) {
      view->setFrame({0, 0, width, 0});
    }
    sharedInnerView_->setFrame({0, 0, width, 0});
    return 0;
  }
  const CGFloat labelWidth = std::max<CGFloat>(0, width - kTextLeft - ZuPraskoRowViews::kMargin);
  sharedUserPictureImageView_->setFrame({ZuPraskoRowViews::kMargin, ZuPraskoRowViews::kMargin,
                                         ZuPraskoRowViews::kPictureSize, ZuPraskoRowViews::kPictureSize});
  const CGFloat nameHeight = fittingHeight(*sharedTitleLabel_, labelWidth, 18);
  sharedTitleLabel_->setFrame({kTextLeft, ZuPraskoRowViews::kMargin, labelWidth, nameHeight});
  const CGFloat functionHeight = fittingHeight(*sharedFunctionLabel_, labelWidth, 16);
  sharedFunctionLabel_->setFrame({kTextLeft, sharedTitleLabel_->frame().maxY() + 2, labelWidth, functionHeight});
  sharedCreateTimeLabel_->setFrame({kTextLeft, sharedFunctionLabel_->frame().maxY() + 2, labelWidth, 16});
  const CGFloat imageHeight = sharedHasImage_ ? sharedPostImageHeight_ : 0;
  const CGFloat imageTop =
      std::max(sharedCreateTimeLabel_->frame().maxY(), sharedUserPictureImageView_->frame().maxY()) +
      (sharedHasImage_ ? ZuPraskoRowViews::kMargin : 0);
  sharedPostImageView_->setFrame({0, imageTop, width, imageHeight});
  sharedPostImageImageView_->setFrame({0, 0, width, imageHeight});
  const CGFloat textWidth = std::max<CGFloat>(0, width - 2 * ZuPraskoRowViews::kMargin);
  sharedPostTextLabel_->setFrame({ZuPraskoRowViews::kMargin,
                                  sharedPostImageView_->frame().maxY() + ZuPraskoRowViews::kMargin, textWidth,
                                  fittingHeight(*sharedPostTextLabel_, textWidth, 17)});
  const CGFloat height = sharedPostTextLabel_->frame().maxY() + ZuPraskoRowViews::kMargin;
  sharedInnerView_->setFrame({0, 0, width, height});
  return height;
}

CGSize ZuPraskoHomeTableViewCell::systemLayoutSizeFittingSize(CGSize targetSize) {
  layoutIfNeeded();
  return {targetSize.width, bottomView_->frame().maxY()};
}

void ZuPraskoHomeTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  const CGFloat width = contentView()->bounds().width();
  const CGFloat labelWidth = std::max<CGFloat>(0, width - kTextLeft - ZuPraskoRowViews::kMargin);
  userPictureImageView_->setFrame({ZuPraskoRowViews::kMargin, ZuPraskoRowViews::kMargin, ZuPraskoRowViews::kPictureSize,
                                   ZuPraskoRowViews::kPictureSize});
  titleLabel_->setFrame({kTextLeft, ZuPraskoRowViews::kMargin, labelWidth, 18});
  functionLabel_->setFrame({kTextLeft, 35, labelWidth, 16});
  createTimeLabel_->setFrame({kTextLeft, 53, labelWidth, 16});
  const CGFloat headerBottom = userPictureImageView_->frame().maxY() + ZuPraskoRowViews::kMargin;
  postImageView_->setFrame({0, headerBottom, width, postImageHeight_});
  postImageImageView_->setFrame({0, 0, width, postImageHeight_});
  const CGFloat textTop = postImageView_->frame().maxY() + (postImageHeight_ > 0 ? ZuPraskoRowViews::kMargin : 0);
  const CGFloat textWidth = std::max<CGFloat>(0, width - 2 * ZuPraskoRowViews::kMargin);
  const CGFloat textHeight = postTextLabel_->text().empty() ? 0 : fittingHeight(*postTextLabel_, textWidth, 17);
  postTextLabel_->setFrame({ZuPraskoRowViews::kMargin, textTop, textWidth, textHeight});
  CGFloat bottom = postTextLabel_->frame().maxY();
  const CGFloat sharedHeight = layOutSharedPost(textWidth);
  sharedView_->setFrame(
      {ZuPraskoRowViews::kMargin, bottom + (sharedShown_ ? ZuPraskoRowViews::kMargin : 0), textWidth, sharedHeight});
  bottom = sharedView_->frame().maxY();
  showPostButton_->setFrame({ZuPraskoRowViews::kMargin, bottom + 5, textWidth, kButtonHeight});
  bottom = showPostButton_->frame().maxY();
  bottomView_->setFrame({0, bottom, width, bottomViewHeight_});
  likeCountLabel_->setFrame({ZuPraskoRowViews::kMargin, 0, textWidth, bottomViewHeight_});
}
