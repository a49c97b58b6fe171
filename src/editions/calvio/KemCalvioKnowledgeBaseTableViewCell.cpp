#include "editions/calvio/KemCalvioKnowledgeBaseTableViewCell.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentTopic.h"
#include "editions/calvio/KemCalvioRowPicture.h"
#include "editions/common/ZuEditionRowViews.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kArticleMargin = 15;
constexpr CGFloat kArticlePictureSize = 53;
constexpr CGFloat kArticleArrowWidth = 8;
constexpr CGFloat kArticleArrowHeight = 14;
// A text element of a topic.
constexpr std::int32_t kTextElement = 1;

}  // namespace

KemCalvioKnowledgeBaseTableViewCell::KemCalvioKnowledgeBaseTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "KemCalvioKnowledgeBaseTableViewCell"),
      knowledgeBaseItemImageBackgroundView_(std::make_shared<UIView>()),
      knowledgeBaseItemImageView_(std::make_shared<UIImageView>()),
      knowledgeBaseItemNameLabel_(ZuEditionRowViews::labelWithSizeColorBold(16, KemColor::blackTextColor(), true)),
      knowledgeBaseItemDescriptionLabel_(ZuEditionRowViews::labelWithSizeColorBold(13, KemColor::grayTextColor())),
      knowledgeBaseItemDisclosureIndicatorImageView_(std::make_shared<UIImageView>()) {
  knowledgeBaseItemImageView_->setImageNamed("IconProfileDefault");
  knowledgeBaseItemDisclosureIndicatorImageView_->setImageNamed("IconDocumentListArrow");
  knowledgeBaseItemImageBackgroundView_->setClipsToBounds(true);
  knowledgeBaseItemImageBackgroundView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  knowledgeBaseItemImageBackgroundView_->addSubview(knowledgeBaseItemImageView_);
  knowledgeBaseItemDescriptionLabel_->setNumberOfLines(2);
  for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
           knowledgeBaseItemImageBackgroundView_, knowledgeBaseItemNameLabel_, knowledgeBaseItemDescriptionLabel_,
           knowledgeBaseItemDisclosureIndicatorImageView_}) {
    contentView()->addSubview(view);
  }
  setFrame({0, 0, 375, kRowHeight});
}

void KemCalvioKnowledgeBaseTableViewCell::setDocument(std::shared_ptr<ZuDocument> document) {
  document_ = std::move(document);
  if (!document_) return;
  setBackgroundColor(KemColor::defaultItemBackgroundColor());
  contentView()->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  knowledgeBaseItemDisclosureIndicatorImageView_->imageViewWithColor(KemColor::blackTextColor());
  knowledgeBaseItemNameLabel_->setTextColor(KemColor::blackTextColor());
  knowledgeBaseItemDescriptionLabel_->setTextColor(KemColor::grayTextColor());
  knowledgeBaseItemNameLabel_->setText(document_->documentName());
  knowledgeBaseItemDescriptionLabel_->setText("");
  layoutIfNeeded();
  auto topic = KemCalvioRowPicture::firstListTopic(*document_);
  if (!topic) return;
  // Every element in turn: the last picture and the last text win.
  for (const auto& element : topic->documentElements()) {
    if (!element) continue;
    if (element->documentElementType() == ZuDocumentElement::kImage) {
      KemCalvioRowPicture::loadImageOfElementIntoImageView(*element, knowledgeBaseItemImageView_);
    } else if (element->documentElementType() == kTextElement) {
      knowledgeBaseItemDescriptionLabel_->setText(element->getDocumentPropertyValueWithDocumentPropertyCode("Text"));
    }
  }
}

void KemCalvioKnowledgeBaseTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = bounds().width();
  const CGFloat height = bounds().height();
  contentView()->setFrame(bounds());
  const CGFloat pictureTop = (height - kArticlePictureSize) / 2;
  knowledgeBaseItemImageBackgroundView_->setFrame({kArticleMargin, pictureTop, kArticlePictureSize, kArticlePictureSize});
  knowledgeBaseItemImageView_->setFrame({0, 0, kArticlePictureSize, kArticlePictureSize});
  const CGFloat arrowLeft = width - kArticleMargin - kArticleArrowWidth;
  knowledgeBaseItemDisclosureIndicatorImageView_->setFrame(
      {arrowLeft, (height - kArticleArrowHeight) / 2, kArticleArrowWidth, kArticleArrowHeight});
  const CGFloat left = kArticleMargin + kArticlePictureSize + kArticleMargin;
  const CGFloat textWidth = std::max<CGFloat>(0, arrowLeft - kArticleMargin - left);
  knowledgeBaseItemNameLabel_->setFrame({left, 12, textWidth, 22});
  knowledgeBaseItemDescriptionLabel_->setFrame({left, 36, textWidth, 34});
}
