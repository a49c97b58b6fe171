/*
 * Lays out a list row with a 60-point square picture on the left and three stacked text lines
 * beside it. The constructor makes the subviews once, setFolderDocumentObject hands them to the
 * ranking row's own routine to be filled, and layoutSubviews places them from the content view's
 * current bounds.
 */
#include "editions/rally/ZuJovCarTableViewCell.h"

#include <algorithm>
#include <utility>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/list/ZuJovRankingTableViewCell.h"

namespace {

constexpr CGFloat kCarRowInset = 15;
constexpr CGFloat kCarRowPictureSide = 60;
constexpr CGFloat kCarRowGap = 10;

}  // namespace

ZuJovCarTableViewCell::ZuJovCarTableViewCell(std::optional<std::string> reuseIdentifier)
    : ZuRecordTableViewCell(std::move(reuseIdentifier)), carImageView_(std::make_shared<UIImageView>()) {
  carImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
  carImageView_->setClipsToBounds(true);
  contentView()->addSubview(carImageView_);
  const auto gray = UIColor::colorFromHex("404040");
  teamTitleLabel_ = addLabel(16, gray, true);
  teamCarLabel_ = addLabel(14, gray);
  teamCarClassLabel_ = addLabel(13, gray);
}

void ZuJovCarTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  ZuJovRankingTableViewCell::setParticipantViews(Values(record.get()), *teamTitleLabel_, *teamCarLabel_, *teamCarClassLabel_,
                                                 carImageView_);
  setNeedsLayout();
}

void ZuJovCarTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  const CGRect bounds = contentView()->bounds();
  const CGFloat height = bounds.height();
  carImageView_->setFrame({kCarRowInset, (height - kCarRowPictureSide) / 2, kCarRowPictureSide, kCarRowPictureSide});
  const CGFloat textX = kCarRowInset + kCarRowPictureSide + kCarRowGap;
  // At width 320 the text starts at 85 and is 220 wide, which leaves the 15-point inset on the
  // right too. The clamp keeps a row narrower than 100 from getting a negative width.
  const CGFloat textWidth = std::max<CGFloat>(0, bounds.width() - kCarRowInset - textX);
  // All three lines are offset from the row's middle, as the picture is; at height 89 they span
  // 11.5 to 33.5, 34.5 to 54.5 and 56.5 to 76.5.
  teamTitleLabel_->setFrame({textX, height / 2 - 33, textWidth, 22});
  teamCarLabel_->setFrame({textX, height / 2 - 10, textWidth, 20});
  teamCarClassLabel_->setFrame({textX, height / 2 + 12, textWidth, 20});
}
