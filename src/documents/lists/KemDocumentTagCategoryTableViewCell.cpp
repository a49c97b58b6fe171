/*
 * Draws a tag category's row in one of two layouts. Two labels carry the same name, one centred
 * and one raised to leave room for the selected tags, and filling the row decides which of them is
 * hidden. layoutSubviews places both each time, so switching layouts needs no new frames.
 */
#include "documents/lists/KemDocumentTagCategoryTableViewCell.h"

#include <algorithm>

#include "content/ZuDocumentTag.h"
#include "content/ZuDocumentTagCategory.h"
#include "platform/uikit/UIFont.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kTagCategoryRowMargin = 15;
constexpr CGFloat kTagCategoryArrowSide = 24;

}  // namespace

KemDocumentTagCategoryTableViewCell::KemDocumentTagCategoryTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier),
      categoryNameTopLabel_(std::make_shared<UILabel>()),
      categoryNameCenteredLabel_(std::make_shared<UILabel>()),
      selectedDocumentTagsLabel_(std::make_shared<UILabel>()),
      arrowIconImageView_(std::make_shared<UIImageView>()) {
  for (const auto& name : {categoryNameTopLabel_, categoryNameCenteredLabel_}) {
    name->setFont(UIFont::systemFontOfSize(16));
    name->setTextColor(KemColor::blackTextColor());
    contentView()->addSubview(name);
  }
  selectedDocumentTagsLabel_->setFont(UIFont::systemFontOfSize(14));
  selectedDocumentTagsLabel_->setTextColor(KemColor::lightGrayTextColor());
  contentView()->addSubview(selectedDocumentTagsLabel_);
  arrowIconImageView_->setImageNamed("baseline_keyboard_arrow_right_white_24pt");
  arrowIconImageView_->imageViewWithColor(KemColor::blackTextColor());
  contentView()->addSubview(arrowIconImageView_);
}

void KemDocumentTagCategoryTableViewCell::setDocumentTagCategorySelectedDocumentTags(
    const std::shared_ptr<ZuDocumentTagCategory>& category, const DocumentTags& selectedDocumentTags) {
  // Stored before the names are built, because the next call reads the category from this field.
  // In the other order a reused row would list the tags of its previous category.
  documentTagCategory_ = category;
  const std::string selected = getSelectedDocumentTagsValueWithSelectedDocumentTags(selectedDocumentTags);
  categoryNameTopLabel_->setHidden(selected.empty());
  categoryNameCenteredLabel_->setHidden(!selected.empty());
  const std::string name = category ? category->documentTagCategoryName : "";
  categoryNameTopLabel_->setText(name);
  categoryNameCenteredLabel_->setText(name);
  selectedDocumentTagsLabel_->setText(selected);
}

// Walks the category's tags rather than the selection, which gives the category's order. With tags
// Welcome, Events and the selection Events, Welcome the result is "Welcome, Events". Selected tags
// of other categories find no match and drop out.
std::string KemDocumentTagCategoryTableViewCell::getSelectedDocumentTagsValueWithSelectedDocumentTags(
    const DocumentTags& selectedDocumentTags) const {
  if (!documentTagCategory_) return "";
  std::string names;
  for (const auto& tag : documentTagCategory_->documentTags) {
    if (!tag) continue;
    const bool selected = std::any_of(selectedDocumentTags.begin(), selectedDocumentTags.end(), [&](const auto& chosen) {
      return chosen && chosen->documentTagId() == tag->documentTagId();
    });
    if (selected) names += (names.empty() ? "" : ", ") + tag->documentTagName();
  }
  return names;
}

// For a content view of 320 by 70 the arrow starts at x 281 (320 - 15 - 24) and the texts are 258
// wide (281 - 8 - 15). The centred name starts at y 25; the raised name spans 14 to 34 and the
// tags 36 to 54, which leaves 2 points between them.
void KemDocumentTagCategoryTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = contentView()->bounds().width();
  const CGFloat height = contentView()->bounds().height();
  const CGFloat arrowX = width - kTagCategoryRowMargin - kTagCategoryArrowSide;
  arrowIconImageView_->setFrame(
      {arrowX, (height - kTagCategoryArrowSide) / 2, kTagCategoryArrowSide, kTagCategoryArrowSide});
  const CGFloat textWidth = arrowX - 8 - kTagCategoryRowMargin;
  categoryNameCenteredLabel_->setFrame({kTagCategoryRowMargin, (height - 20) / 2, textWidth, 20});
  categoryNameTopLabel_->setFrame({kTagCategoryRowMargin, height / 2 - 21, textWidth, 20});
  selectedDocumentTagsLabel_->setFrame({kTagCategoryRowMargin, height / 2 + 1, textWidth, 18});
}
