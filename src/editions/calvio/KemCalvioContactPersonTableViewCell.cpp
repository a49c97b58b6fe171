#include "editions/calvio/KemCalvioContactPersonTableViewCell.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentTopic.h"
#include "editions/calvio/KemCalvioRowPicture.h"
#include "editions/common/ZuEditionRowViews.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kContactMargin = 15;
constexpr CGFloat kContactPictureSize = 70;
constexpr CGFloat kContactIconSize = 14;
constexpr CGFloat kContactArrowWidth = 8;
constexpr CGFloat kContactArrowHeight = 14;

std::string contactValue(const std::map<std::string, std::string>& values, const std::string& code) {
  auto found = values.find(code);
  return found == values.end() ? "" : found->second;
}

}  // namespace

KemCalvioContactPersonTableViewCell::KemCalvioContactPersonTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, "KemCalvioContactPersonTableViewCell"),
      contactPersonImageBackgroundView_(std::make_shared<UIView>()),
      contactPersonImageView_(ZuEditionRowViews::imageViewWithImageName("IconProfileDefault")),
      contactPersonNameLabel_(ZuEditionRowViews::labelWithSizeColorBold(17, KemColor::blackTextColor(), true)),
      contactPersonDepartmentIconImageView_(ZuEditionRowViews::imageViewWithImageName("IconContactPersonDepartment")),
      contactPersonDepartmentLabel_(ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::grayTextColor())),
      contactPersonLocationIconImageView_(ZuEditionRowViews::imageViewWithImageName("IconVacancyLocation")),
      contactPersonLocation_(ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::grayTextColor())),
      contactPersonDisclosureIndicatorImageView_(ZuEditionRowViews::imageViewWithImageName("IconDocumentListArrow")),
      dividerView_(std::make_shared<UIView>()) {
  contactPersonImageBackgroundView_->setClipsToBounds(true);
  contactPersonImageBackgroundView_->layer()->setCornerRadius(kContactPictureSize / 2);
  contactPersonImageBackgroundView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  contactPersonImageBackgroundView_->addSubview(contactPersonImageView_);
  for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
           contactPersonImageBackgroundView_, contactPersonNameLabel_, contactPersonDepartmentIconImageView_,
           contactPersonDepartmentLabel_, contactPersonLocationIconImageView_, contactPersonLocation_,
           contactPersonDisclosureIndicatorImageView_, dividerView_}) {
    contentView()->addSubview(view);
  }
  setFrame({0, 0, 375, kRowHeight});
}

void KemCalvioContactPersonTableViewCell::setDocument(std::shared_ptr<ZuDocument> document) {
  document_ = std::move(document);
  if (!document_) return;
  const auto values = document_->getOutputPropertiesAsDictionary();
  setBackgroundColor(KemColor::defaultItemBackgroundColor());
  contentView()->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  dividerView_->setBackgroundColor(KemColor::defaultBackgroundColor());
  contactPersonDisclosureIndicatorImageView_->imageViewWithColor(KemColor::blackTextColor());
  contactPersonDepartmentIconImageView_->imageViewWithColor(KemColor::grayTextColor());
  contactPersonLocationIconImageView_->imageViewWithColor(KemColor::grayTextColor());
  contactPersonNameLabel_->setTextColor(KemColor::blackTextColor());
  contactPersonDepartmentLabel_->setTextColor(KemColor::grayTextColor());
  contactPersonLocation_->setTextColor(KemColor::grayTextColor());
  contactPersonNameLabel_->setText(contactValue(values, "ContactPersonName"));
  contactPersonDepartmentLabel_->setText(contactValue(values, "ContactPersonDepartment"));
  contactPersonLocation_->setText(contactValue(values, "ContactPersonLocation"));
  layoutIfNeeded();
  auto topic = KemCalvioRowPicture::firstListTopic(*document_);
  if (!topic) return;
  for (const auto& element : topic->documentElements()) {
    if (!element || element->documentElementType() != ZuDocumentElement::kImage) continue;
    KemCalvioRowPicture::loadImageOfElementIntoImageView(*element, contactPersonImageView_);
    return;
  }
}

void KemCalvioContactPersonTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = bounds().width();
  const CGFloat height = bounds().height();
  contentView()->setFrame(bounds());
  const CGFloat pictureTop = (height - kContactPictureSize) / 2;
  contactPersonImageBackgroundView_->setFrame({kContactMargin, pictureTop, kContactPictureSize, kContactPictureSize});
  contactPersonImageView_->setFrame({0, 0, kContactPictureSize, kContactPictureSize});
  const CGFloat arrowLeft = width - kContactMargin - kContactArrowWidth;
  contactPersonDisclosureIndicatorImageView_->setFrame({arrowLeft, (height - kContactArrowHeight) / 2, kContactArrowWidth, kContactArrowHeight});
  const CGFloat left = kContactMargin + kContactPictureSize + kContactMargin;
  const CGFloat textWidth = std::max<CGFloat>(0, arrowLeft - kContactMargin - left);
  contactPersonNameLabel_->setFrame({left, 22, textWidth, 24});
  const CGFloat iconTextLeft = left + kContactIconSize + 6;
  const CGFloat iconTextWidth = std::max<CGFloat>(0, arrowLeft - kContactMargin - iconTextLeft);
  contactPersonDepartmentIconImageView_->setFrame({left, 54, kContactIconSize, kContactIconSize});
  contactPersonDepartmentLabel_->setFrame({iconTextLeft, 52, iconTextWidth, 18});
  contactPersonLocationIconImageView_->setFrame({left, 78, kContactIconSize, kContactIconSize});
  contactPersonLocation_->setFrame({iconTextLeft, 76, iconTextWidth, 18});
  dividerView_->setFrame({0, height - 1, width, 1});
}
