/*
 * Shows one rally participant per row, with texts and a picture looked up by code in the record's
 * values. A fill copies the record into a code-to-text map, takes the rank from the index path and
 * leaves the team, car, class and picture to a static helper that needs no cell of this type. The
 * views are created once with empty frames and placed in layoutSubviews, which works from the
 * content view's bounds alone, so a long text never moves its neighbours.
 */
#include "records/list/ZuJovRankingTableViewCell.h"

#include <algorithm>
#include <utility>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kInset = 15;
constexpr CGFloat kRankWidth = 36;
constexpr CGFloat kPictureSide = 60;
constexpr CGFloat kScoreWidth = 64;
constexpr CGFloat kGap = 10;
constexpr const char* kPictureCode = "ParticipantRallyImage";

std::shared_ptr<UILabel> rowLabel(const char* font, CGFloat size, NSTextAlignment alignment) {
  auto label = std::make_shared<UILabel>(CGRect{});
  label->setFont(UIFont::fontWithNameSize(font, size));
  label->setTextColor(UIColor::colorFromHex("404040"));
  label->setTextAlignment(alignment);
  return label;
}

// The category line's name of a participant type; none for a type without one.
const char* typeNameKey(const std::string& type) {
  // A missing type reads as empty text and so counts as classic, just like "0". A type such as "5"
  // falls through to null, which callers must check.
  if (type.empty() || type == "0") return "JovRankingTypeClassic";
  if (type == "1") return "JovRankingTypeCabrio";
  if (type == "2") return "JovRankingTypeCool";
  return nullptr;
}

}  // namespace

ZuJovRankingTableViewCell::ZuJovRankingTableViewCell(std::optional<std::string> reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)),
      rankLabel_(rowLabel("HelveticaNeue-Bold", 22, NSTextAlignment::Center)),
      carImageView_(std::make_shared<UIImageView>(CGRect{})),
      teamTitleLabel_(rowLabel("HelveticaNeue-Medium", 16, NSTextAlignment::Left)),
      teamCarLabel_(rowLabel("HelveticaNeue", 14, NSTextAlignment::Left)),
      teamCarClassLabel_(rowLabel("HelveticaNeue-Light", 13, NSTextAlignment::Left)),
      scoreLabel_(rowLabel("HelveticaNeue-Bold", 22, NSTextAlignment::Right)),
      scoreTitleLabel_(rowLabel("HelveticaNeue-Light", 12, NSTextAlignment::Right)) {
  carImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
  // Aspect fill lets a picture that is not square reach past its frame; clipping keeps it off the
  // labels beside it.
  carImageView_->setClipsToBounds(true);
  // The casts give the braced list a single element type; with labels and an image view mixed, the
  // loop could not deduce one.
  for (const std::shared_ptr<UIView>& view :
       {std::static_pointer_cast<UIView>(rankLabel_), std::static_pointer_cast<UIView>(carImageView_),
        std::static_pointer_cast<UIView>(teamTitleLabel_), std::static_pointer_cast<UIView>(teamCarLabel_),
        std::static_pointer_cast<UIView>(teamCarClassLabel_), std::static_pointer_cast<UIView>(scoreLabel_),
        std::static_pointer_cast<UIView>(scoreTitleLabel_)}) {
    contentView()->addSubview(view);
  }
}

void ZuJovRankingTableViewCell::setParticipantViews(const ZuRecordTableViewCell::Values& values, UILabel& teamTitleLabel,
                                                    UILabel& teamCarLabel, UILabel& teamCarClassLabel,
                                                    const std::shared_ptr<UIImageView>& carImageView) {
  const std::string team = values["ParticipantTeamName"];
  // An absent team name and an empty one both read as "", so either falls back to the display
  // name.
  teamTitleLabel.setText(team.empty() ? values["OrganisationUserDisplayName"] : team);
  // The space is added even when both parts are missing, so such a row's car line is " " and not
  // empty.
  teamCarLabel.setText(values["ParticipantVehicleBrandName"] + " " + values["ParticipantVehicleTypeCode"]);
  const std::string classText = ZuVapraSettings::localizedString("JovClass");
  const char* typeKey = typeNameKey(values["ParticipantType"]);
  // With English texts, type "1" gives "Class: Cabriolet", while a type without a name leaves just
  // "Class", with no colon.
  teamCarClassLabel.setText(typeKey ? classText + ": " + ZuVapraSettings::localizedString(typeKey) : classText);
  ZuFolderDocumentObjectDisplayFormat::loadBinaryValueImageIntoImageView(values[kPictureCode], kPictureCode,
                                                                         carImageView, "");
}

void ZuJovRankingTableViewCell::setFolderDocumentObjectIndexPath(const std::shared_ptr<ZuFolderDocumentObject>& record,
                                                                 const NSIndexPath& indexPath) {
  // A null record gives an empty map, so the row still fills: its rank, blank team, the classic
  // class and a score of "0".
  const ZuRecordTableViewCell::Values values(record.get());
  rankLabel_->setText(std::to_string(indexPath.row + 1));
  setParticipantViews(values, *teamTitleLabel_, *teamCarLabel_, *teamCarClassLabel_, carImageView_);
  // Absent and empty differ here: a record without the score code shows "0", one whose score is
  // empty text shows a blank.
  scoreLabel_->setText(values.has("ParticipantRallyScore") ? values["ParticipantRallyScore"] : "0");
  scoreTitleLabel_->setText(ZuVapraSettings::localizedString("JovScoreSubtitle"));
  setNeedsLayout();
}

void ZuJovRankingTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView()->bounds();
  const CGFloat height = bounds.height();
  rankLabel_->setFrame({kInset, 0, kRankWidth, height});
  const CGFloat pictureX = kInset + kRankWidth + kGap;
  carImageView_->setFrame({pictureX, (height - kPictureSide) / 2, kPictureSide, kPictureSide});
  const CGFloat scoreX = bounds.width() - kInset - kScoreWidth;
  scoreLabel_->setFrame({scoreX, height / 2 - 28, kScoreWidth, 30});
  scoreTitleLabel_->setFrame({scoreX, height / 2 + 2, kScoreWidth, 18});
  const CGFloat textX = pictureX + kPictureSide + kGap;
  // The text takes what lies between picture and score. At a width of 320 the text starts at 15 +
  // 36 + 10 + 60 + 10 = 131 and the score at 241, leaving 241 - 10 - 131 = 100. At 220 or less
  // nothing is left, and the clamp prevents a negative width.
  const CGFloat textWidth = std::max<CGFloat>(0, scoreX - kGap - textX);
  // The three lines are placed around the row's middle: in a row 80 high they cover 7 to 29, 30 to
  // 50 and 52 to 72.
  teamTitleLabel_->setFrame({textX, height / 2 - 33, textWidth, 22});
  teamCarLabel_->setFrame({textX, height / 2 - 10, textWidth, 20});
  teamCarClassLabel_->setFrame({textX, height / 2 + 12, textWidth, 20});
}
