/*
 * Builds the header's views from a configuration and a record, and computes their height and
 * frames. The factory makes the object and then runs commonInit, which creates the view tree and
 * lets loadHeaderView fill in the picture and the text lines. That pass also leaves behind the
 * line views, the left width, the image top and the single-line flag, which topViewHeight turns
 * into a height for both preferredHeight and layoutSubviews, so that the two agree. updateView
 * throws the tree away and runs the same path again, which is how a newly set record reaches the
 * screen.
 */
#include "records/list/ZuFolderDocumentObjectsHeaderView.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDisplayFormat.h"
#include "runtime/NSString.h"
#include "runtime/ZuNumberFormatter.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuFAB.h"

namespace {

using LineType = ZuFolderDocumentObjectsHeaderViewConfigItemType;
using SubType = ZuFolderDocumentObjectsHeaderViewConfigItemSubType;

constexpr CGFloat kDividerHeight = 1;
// The button with one inset above it and one below.
constexpr CGFloat kButtonRoom = ZuFolderDocumentObjectsHeaderView::kInset * 2 + ZuFAB::kSide;

// Text that is not set and text that is empty count as the same.
bool hasHeaderText(const std::optional<std::string>& text) { return text && !text->empty(); }

// The line's label, with its icon when one is given, in one container.
class HeaderLineView : public UIView {
 public:
  // The icon may be null; the label must not be.
  HeaderLineView(std::shared_ptr<UILabel> label, std::shared_ptr<UIImageView> icon)
      : label_(std::move(label)), icon_(std::move(icon)) {
    if (icon_) addSubview(icon_);
    addSubview(label_);
  }

  // Measures the label at the width left beside the icon: of 200 points, 28 go to icon and gap, so
  // the text wraps at 172. The large height limit lets a description grow freely, and a line with
  // an icon is at least 24 high.
  CGFloat heightForWidth(CGFloat width) const {
    const CGFloat text = label_->sizeThatFits({std::max<CGFloat>(0, width - labelX()), 10000}).height;
    return icon_ ? std::max(text, ZuFolderDocumentObjectsHeaderView::kIconSide) : text;
  }
  void layoutSubviews() override {
    UIView::layoutSubviews();
    const CGRect all = bounds();
    // The icon gets the full height of the line; its aspect-fit mode keeps it in proportion in the
    // middle.
    if (icon_) icon_->setFrame({0, 0, ZuFolderDocumentObjectsHeaderView::kIconSide, all.height()});
    label_->setFrame({labelX(), 0, std::max<CGFloat>(0, all.width() - labelX()), all.height()});
  }
  const std::shared_ptr<UILabel>& label() const { return label_; }

 private:
  // Shared by measuring and layout: if the two used different offsets, text could wrap to more
  // lines than its height allows for.
  CGFloat labelX() const {
    return icon_ ? ZuFolderDocumentObjectsHeaderView::kIconSide + ZuFolderDocumentObjectsHeaderView::kIconGap : 0;
  }
  std::shared_ptr<UILabel> label_;
  std::shared_ptr<UIImageView> icon_;
};

}  // namespace

// Only stores its arguments. The Passkey is private to the class, so outside code has to go
// through the factory, which also builds the views.
ZuFolderDocumentObjectsHeaderView::ZuFolderDocumentObjectsHeaderView(
    Passkey, CGRect frame, std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> config,
    std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject)
    : UIView(frame), config_(std::move(config)), folderDocumentObject_(std::move(folderDocumentObject)) {}

std::shared_ptr<ZuFolderDocumentObjectsHeaderView> ZuFolderDocumentObjectsHeaderView::headerViewWithConfigFolderDocumentObject(
    std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> config,
    std::shared_ptr<ZuFolderDocumentObject> folderDocumentObject) {
  auto header = std::make_shared<ZuFolderDocumentObjectsHeaderView>(Passkey{}, CGRectZero, std::move(config),
                                                                    std::move(folderDocumentObject));
  // Runs after make_shared has returned, because shared_from_this() does not work inside a
  // constructor.
  header->commonInit();
  return header;
}

// Replaces each view pointer with a new view, so views fetched earlier through the accessors no
// longer belong to the header after a rebuild. It does not take old views down; updateView does
// that first.
void ZuFolderDocumentObjectsHeaderView::commonInit() {
  view_ = std::make_shared<UIView>();
  view_->setBackgroundColor(KemColor::defaultBackgroundColor());
  topView_ = std::make_shared<UIView>();
  leftView_ = std::make_shared<UIView>();
  leftImageView_ = std::make_shared<UIImageView>();
  leftImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
  rightView_ = std::make_shared<UIView>();
  bottomDividerView_ = std::make_shared<UIView>();
  bottomDividerView_->setBackgroundColor(UIColor::colorFromHex("dddddd"));
  leftView_->addSubview(leftImageView_);
  topView_->addSubview(leftView_);
  topView_->addSubview(rightView_);
  view_->addSubview(topView_);
  view_->addSubview(bottomDividerView_);
  addSubview(view_);
  loadHeaderView();
  setNeedsLayout();
}

// Resets the lines and the flag before anything else, so that a rebuild does not add to the
// previous content.
void ZuFolderDocumentObjectsHeaderView::loadHeaderView() {
  lineViews_.clear();
  singleLineBesideImage_ = false;
  if (!config_) return;
  const bool hasImage = config_->hasImage();
  if (hasImage) {
    // 15 + 82 + 15 = 112 points, after which the lines start.
    leftViewWidth_ = kInset + kImageSide + kInset;
    imageTop_ = kInset;
    if (config_->imageViewFormat == ZuFolderDocumentObjectsHeaderViewImageFormat::Circular) {
      // Half the side, 41, gives a circle; without clipping the picture would still show its
      // square corners.
      leftImageView_->layer()->setCornerRadius(kImageSide / 2);
      leftImageView_->setClipsToBounds(true);
    }
    // Pictures are set from the weakest source to the strongest: the default first, then artwork
    // named by the record's value, then an Image item in the loop below. A source that yields
    // nothing leaves the earlier picture standing.
    if (hasHeaderText(config_->defaultImageName)) leftImageView_->setImageNamed(*config_->defaultImageName);
    if (hasHeaderText(config_->imagePropertyCode) && config_->imagePropertyValues && !config_->imagePropertyValues->empty()) {
      const std::string value =
          folderDocumentObject_ ? folderDocumentObject_->getDocumentPropertyValueWithPropertyCode(*config_->imagePropertyCode)
                                : "";
      // An empty value is not looked up, even if the map has an entry for it.
      auto named = value.empty() ? config_->imagePropertyValues->end() : config_->imagePropertyValues->find(value);
      // A name without artwork in the catalogue is skipped, which keeps the default picture.
      if (named != config_->imagePropertyValues->end() && UIImage::imageNamed(named->second)) {
        leftImageView_->setImageNamed(named->second);
      }
    }
  } else {
    // The lines start 15 points from the leading edge.
    leftViewWidth_ = kInset;
    imageTop_ = 0;
    // The hidden flag is also read by topViewHeight, which then counts no height for the image.
    leftImageView_->setHidden(true);
  }
  bottomDividerView_->setHidden(!config_->showBottomDividerView);
  // Lines stack in the order of the configuration's items.
  for (const auto& item : config_->configItems()) {
    switch (item->type) {
      case LineType::Title:
      case LineType::Description:
      case LineType::Detail:
        // An item without text gives null and is left out, so it leaves no gap in the stack.
        if (auto line = getViewWithConfigItem(*item)) lineViews_.push_back(line);
        break;
      case LineType::Image:
        updateImageWithConfigItem(*item);
        break;
    }
  }
  // Counts the lines that really show, not the items: three items of which two are empty still
  // give the centred single line.
  singleLineBesideImage_ = lineViews_.size() == 1 && hasImage;
  for (const auto& line : lineViews_) rightView_->addSubview(line);
  rightViewViewCount_ = static_cast<std::int64_t>(lineViews_.size());
}

// The item is not const because resolving a code with a format may write to its code list.
std::shared_ptr<UIView> ZuFolderDocumentObjectsHeaderView::getViewWithConfigItem(ConfigItem& configItem) const {
  if (configItem.type == LineType::Image) return nullptr;
  const std::string value = getConfigItemValueWithConfigItem(configItem);
  if (value.empty()) return nullptr;
  auto label = std::make_shared<UILabel>();
  label->setText(value);
  if (configItem.type == LineType::Title) {
    label->setFont(UIFont::systemFontOfSize(24));
    label->setTextColor(KemColor::blackTextColor());
  } else {
    label->setFont(UIFont::systemFontOfSize(17));
    label->setTextColor(UIColor::colorFromHex("8c8c8c"));
    // 0 lets the description wrap over as many lines as it needs.
    if (configItem.type == LineType::Description) label->setNumberOfLines(0);
  }
  // A title or a detail keeps to one line, shortened at its end.
  if (configItem.type != LineType::Description) label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
  std::shared_ptr<UIImageView> icon;
  // An icon name without artwork gives a line without icon, whose text then starts at the leading
  // edge.
  if (hasHeaderText(configItem.iconImageName) && UIImage::imageNamed(*configItem.iconImageName)) {
    icon = std::make_shared<UIImageView>(UIImage::imageNamed(*configItem.iconImageName));
    icon->setContentMode(UIViewContentMode::ScaleAspectFit);
    // The icon is tinted grey beside a black title as well.
    icon->imageViewWithColor(UIColor::colorFromHex("8c8c8c"));
  }
  return std::make_shared<HeaderLineView>(std::move(label), std::move(icon));
}

// Handles two kinds of value: a reference to a stored binary, which is downloaded, and a picture
// written out as hexadecimal text. An empty value leaves the picture chosen earlier.
void ZuFolderDocumentObjectsHeaderView::updateImageWithConfigItem(ConfigItem& configItem) {
  const std::string value = getConfigItemValueWithConfigItem(configItem);
  if (value.empty()) return;
  if (value.find("binaryid") != std::string::npos) {
    ZuFolderDocumentObjectDisplayFormat::loadBinaryValueImageIntoImageView(
        value, configItem.documentPropertyCode.value_or(""), leftImageView_, "");
    return;
  }
  // An updateView during the decoding replaces the image view. The weak pointer keeps the task
  // from holding on to the old one, and lock() then gives null once it is gone.
  std::weak_ptr<UIImageView> weak = leftImageView_;
  NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<std::optional<Bytes>>(
      [value] { return NSString::hexToData(value); },
      [weak](std::optional<Bytes> bytes) {
        // Runs back on the main loop, where views may be touched. If hexToData gave no bytes, the
        // picture stays as it was.
        auto imageView = weak.lock();
        // Text that gives no picture empties the image.
        if (imageView && bytes) imageView->setImage(UIImage::imageWithData(*bytes));
      },
      [](const ZuException& failure) { ZuSystemLog::writeFailure("Reading the header's picture", failure); });
}

std::string ZuFolderDocumentObjectsHeaderView::getConfigItemValueWithConfigItem(ConfigItem& configItem) const {
  // Fixed text wins over the record and is not converted: a Currency line with a fixed "5" shows
  // "5".
  if (hasHeaderText(configItem.staticValue)) return *configItem.staticValue;
  // A code with a format turns the line's codes (shared with the edition) into that code.
  return ZuFolderDocumentObjectDisplayFormat::valueWithCodeFormatCodesRecordConvertMap(
      configItem.documentPropertyCode, configItem.documentPropertyValueFormat, configItem.documentPropertyCodes,
      folderDocumentObject_.get(),
      [&configItem](const std::string& value) {
        return getConvertedDocumentPropertyValueWithConfigItemDocumentPropertyValue(configItem, value);
      },
      nullptr);
}

std::string ZuFolderDocumentObjectsHeaderView::getConvertedDocumentPropertyValueWithConfigItemDocumentPropertyValue(
    const ConfigItem& configItem, const std::string& documentPropertyValue) {
  using DateForm = ZuFolderDocumentObjectDisplayFormat::DateForm;
  switch (configItem.subType) {
    case SubType::Currency:
      // strtod reads the leading number and ignores the rest, so "12.5 x" counts as 12.5. Text
      // without a number gives 0 and comes out as a zero amount, not as an empty text.
      return ZuNumberFormatter::localizedCurrencyStringFromNumber(std::strtod(documentPropertyValue.c_str(), nullptr));
    case SubType::DateTime:
      return ZuFolderDocumentObjectDisplayFormat::localizedDateValue(DateForm::DateTime, documentPropertyValue);
    case SubType::Date:
      return ZuFolderDocumentObjectDisplayFormat::localizedDateValue(DateForm::Date, documentPropertyValue);
    case SubType::Time:
      return ZuFolderDocumentObjectDisplayFormat::localizedDateValue(DateForm::Time, documentPropertyValue);
    // Other sub-types show the stored text unchanged.
    default:
      return documentPropertyValue;
  }
}

void ZuFolderDocumentObjectsHeaderView::updateView() {
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  rightViewViewCount_ = 0;
  // The loop above took the button off the screen, but preferredHeight goes by this pointer, so it
  // must be cleared too.
  createDocumentButton_.reset();
  commonInit();
  // The callback outlives the rebuild and tells that a button was shown. It is passed by value, so
  // the member is copied before the method moves it back into place.
  if (onPressedCreateDocumentButton_) showCreateDocumentButtonWithOnPressedCreateDocumentButton(onPressedCreateDocumentButton_);
}

void ZuFolderDocumentObjectsHeaderView::showCreateDocumentButtonWithOnPressedCreateDocumentButton(
    OnPressedCreateDocumentButton onPressed) {
  // Returns before the callback is stored, so a button the configuration forbids is not brought
  // back by updateView either.
  if (!config_ || !config_->showCreateDocumentButton) return;
  onPressedCreateDocumentButton_ = std::move(onPressed);
  // A second call replaces the button and does not stack another on top.
  if (createDocumentButton_) createDocumentButton_->removeFromSuperview();
  createDocumentButton_ = std::make_shared<ZuFAB>(CGRectZero, KemColor::appButtonBackgroundColor(), 4);
  createDocumentButton_->setAccessibilityLabel(ZuVapraSettings::localizedString("Add"));
  // Added to the header itself, after view_, and so drawn above the content.
  addSubview(createDocumentButton_);
  createDocumentButton_->addTargetActionForControlEvents(
      std::static_pointer_cast<ZuFolderDocumentObjectsHeaderView>(shared_from_this()),
      &ZuFolderDocumentObjectsHeaderView::didPressCreateDocumentButton, UIControlEventTouchUpInside);
  setNeedsLayout();
}

void ZuFolderDocumentObjectsHeaderView::didPressCreateDocumentButton() {
  if (onPressedCreateDocumentButton_) onPressedCreateDocumentButton_();
}

// At a width of 375 beside an image, lines get 375 - 112 - 15 = 248 points. Lines of 30 and 20
// high make 50 + 15 + 8 + 30 = 103, less than the image's 15 + 82 + 15 = 112, so the result is
// 112. A further line of 20 makes 131, and the lines decide.
CGFloat ZuFolderDocumentObjectsHeaderView::topViewHeight() const {
  if (singleLineBesideImage_) return kSingleLineHeight;
  const CGFloat width = std::max<CGFloat>(0, bounds().width() - leftViewWidth_ - kInset);
  CGFloat lines = 0;
  for (const auto& line : lineViews_) {
    // The cast holds because lineViews_ is filled only from getViewWithConfigItem, which makes
    // HeaderLineViews.
    lines += static_cast<const HeaderLineView&>(*line).heightForWidth(width);
  }
  // The size is unsigned, so without the check for an empty list the minus one would wrap to a
  // huge gap.
  if (!lineViews_.empty()) lines += kInset + kLineGap * static_cast<CGFloat>(lineViews_.size() - 1) + kLinesBottom;
  const CGFloat image = leftImageView_->isHidden() ? 0 : imageTop_ + kImageSide + kInset;
  return std::max(lines, image);
}

CGFloat ZuFolderDocumentObjectsHeaderView::preferredHeight() {
  // Uses the current width, at which descriptions wrap, so ask again after the width, the content
  // or the button changes.
  return topViewHeight() + (createDocumentButton_ ? kButtonRoom : 0) + (bottomDividerView_->isHidden() ? 0 : kDividerHeight);
}

void ZuFolderDocumentObjectsHeaderView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGRect all = bounds();
  view_->setFrame(all);
  const CGFloat top = topViewHeight();
  topView_->setFrame({0, 0, all.width(), top});
  leftView_->setFrame({0, 0, leftViewWidth_, top});
  leftImageView_->setFrame({kInset, imageTop_, kImageSide, kImageSide});
  rightView_->setFrame({leftViewWidth_, 0, std::max<CGFloat>(0, all.width() - leftViewWidth_), top});
  // The same width as in topViewHeight; a change to one has to be made in the other, or the lines
  // no longer fit the height reserved for them.
  const CGFloat width = std::max<CGFloat>(0, rightView_->bounds().width() - kInset);
  if (singleLineBesideImage_) {
    const CGFloat height = static_cast<const HeaderLineView&>(*lineViews_.front()).heightForWidth(width);
    lineViews_.front()->setFrame({0, imageTop_ + kImageSide / 2 - height / 2, width, height});
  } else {
    CGFloat y = kInset;
    for (const auto& line : lineViews_) {
      const CGFloat height = static_cast<const HeaderLineView&>(*line).heightForWidth(width);
      line->setFrame({0, y, width, height});
      y += height + kLineGap;
    }
  }
  if (createDocumentButton_) {
    // At the trailing edge, one inset below the lines' area, in the room preferredHeight adds for
    // it.
    createDocumentButton_->setFrame({all.width() - kInset - ZuFAB::kSide, top + kInset, ZuFAB::kSide, ZuFAB::kSide});
  }
  // Pinned to the bottom of the actual frame, so it stays at the edge when the header is given
  // more height than it asked for.
  bottomDividerView_->setFrame({0, all.height() - kDividerHeight, all.width(), kDividerHeight});
}
