/*
 * Lays out one thread item as a chat bubble with its texts, its time and, for group chats, the
 * author's name and picture. Setting an item clears the old views and picks a layout by cell
 * style; that layout stacks the texts, places the time, then fixes the heights. The running fields
 * posY_ and maxWidth_ link these steps, so their order matters. The final heights are kept,
 * because showing the full create time later grows the cell from them. The height calculation at
 * the end works from its arguments alone, without a cell.
 */
#include "conversations/ZuThreadItemCell.h"

#include <algorithm>
#include <cmath>

#include "conversations/ZuThreadItem.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/ZuThreadTime.h"
#include "conversations/ZuThreadUserInfo.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"
#include "runtime/ZuDateFormatter.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuLinkTextView.h"

namespace {

constexpr std::int32_t kTextElementType = 1;
constexpr float kPictureSize = 45;
// The band above the bubble for the date mark: its label starts at 8 and is 30 high, which leaves
// 8 before the bubble at 46.
constexpr float kTimeLineHeaderHeight = 46;
constexpr float kShownCreateTimeHeight = 16;
constexpr const char* kPicturePlaceholder = "IconProfileDefault";
constexpr CGFloat kTextLineHeight = 25;

std::string itemDate(ZuThreadItem::Date date, std::string_view pattern) {
  return ZuDateFormatter(pattern).stringFromDate(date);
}

// The text's first `count` characters (code points), whole.
std::string firstCharacters(const std::string& text, std::size_t count) {
  // Counts only bytes that start a code point, so the cut cannot split a UTF-8 sequence. With
  // count 2, "añb" is cut before "b", at byte 3, and gives "añ". A text with no more than count
  // characters comes back unchanged.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen++ == count) return text.substr(0, i);
  }
  return text;
}

// Continuation bytes have the form 10xxxxxx and are not counted: "añb" has 4 bytes but 3
// characters.
std::size_t characterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "ThreadItemCellCornerRadius" of the bundle; 0 when absent.
std::int64_t bubbleCornerRadius() {
  auto radius = NSBundle::mainBundle()->objectForInfoDictionaryKey("ThreadItemCellCornerRadius");
  return radius ? radius->integerValue() : 0;
}

// A text view of the item's text at (x, y) fitted to the width.
std::shared_ptr<ZuLinkTextView> measuredText(const std::string& text, NSTextAlignment alignment,
                                             std::shared_ptr<UIFont> font, std::shared_ptr<UIColor> color, float x,
                                             float y, float width) {
  auto view = std::make_shared<ZuLinkTextView>(CGRect{x, y, width, 0});
  view->setTextColor(KemColor::blackTextColor());
  view->setBackgroundColor(UIColor::clearColor());
  view->setEditable(false);
  view->setUserInteractionEnabled(true);
  view->setScrollEnabled(false);
  view->setTextAlignment(alignment);
  view->setFont(font);
  NSAttributes attributes;
  attributes.font = font;
  attributes.foregroundColor = std::move(color);
  attributes.paragraphStyle = NSParagraphStyle{kTextLineHeight, kTextLineHeight, alignment};
  view->setAttributedText(NSAttributedString(text, attributes));
  // Without scrolling the view hugs its text: the text's width, and its lines
  // at the paragraph's fixed line height.
  const CGSize fitted = NSString::boundingRectWithSizeFont(text, {width, 0}, *font).size;
  // The measured height follows the font's own line height, so it is first turned into a number of
  // lines: 36 at a line height of 18 gives 2 lines, which are then 50 high plus the insets. An
  // empty text still takes one line.
  const CGFloat lines = std::max<CGFloat>(1, std::ceil(fitted.height / font->lineHeight()));
  const UIEdgeInsets inset = view->textContainerInset();
  // The width is rounded up so that a fraction of a point cannot force an extra wrap. The shift up
  // by 2 leaves the height alone, so callers can stack views by height.
  view->setFrame({x, y - 2, std::ceil(fitted.width), lines * kTextLineHeight + inset.top + inset.bottom});
  return view;
}

std::shared_ptr<UILabel> timeLabelOf(const std::string& text, std::shared_ptr<UIColor> color, float y, float width) {
  auto label = std::make_shared<UILabel>(CGRect{0, y, width, 14});
  label->setTextAlignment(NSTextAlignment::Right);
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 12));
  label->setTextColor(std::move(color));
  label->setNumberOfLines(0);
  label->setText(text);
  // Shrinks the label from the given width to its text; placeTimeLabel relies on that width to
  // decide whether the time fits beside the text.
  label->sizeToFit();
  return label;
}

}  // namespace

// What one text element contributes to a bubble; without a known alignment value the text stays
// left.
struct ZuThreadItemCell::Text {
  std::string text;
  NSTextAlignment alignment = NSTextAlignment::Left;
};

ZuThreadItemCell::ZuThreadItemCell(std::shared_ptr<ZuThreadItem> threadItem, std::int32_t cellType,
                                   std::int32_t cellStyle, std::optional<std::string> cellUserDisplayName,
                                   float cellWidth, bool showImage, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier),
      threadItemCellType_(cellType),
      threadItemCellStyle_(cellStyle),
      threadItemUserDisplayName_(std::move(cellUserDisplayName)),
      cellWidth_(cellWidth),
      showImage_(showImage) {
  // The layout reads type, style, name and width, so setting the item has to come after the member
  // initialisers.
  setWidth(cellWidth);
  setThreadItem(std::move(threadItem));
}

// The short form: style 0, with no display name and no image.
ZuThreadItemCell::ZuThreadItemCell(std::shared_ptr<ZuThreadItem> threadItem, std::int32_t cellType, float cellWidth,
                                   const std::string& reuseIdentifier)
    : ZuThreadItemCell(std::move(threadItem), cellType, 0, std::nullopt, cellWidth, false, reuseIdentifier) {}

// Gives none only for an element of another type. A type 1 element without a "Text" property gives
// an empty text, which still takes up a line in the bubble. If a property code occurs twice, the
// later text wins.
std::optional<ZuThreadItemCell::Text> ZuThreadItemCell::textOf(const ZuDocumentElement& element) {
  if (element.documentElementType() != kTextElementType) return std::nullopt;
  Text text;
  for (const auto& property : element.documentProperties()) {
    if (!property) continue;
    if (property->documentPropertyCode() == "Text") text.text = property->documentPropertyValue();
    if (property->documentPropertyCode() == "TextAlignment") {
      const std::string& value = property->documentPropertyValue();
      if (value == "0") text.alignment = NSTextAlignment::Left;
      if (value == "1") text.alignment = NSTextAlignment::Center;
      if (value == "2") text.alignment = NSTextAlignment::Right;
    }
  }
  return text;
}

// Rebuilds the cell from nothing, so it can be called again for another item. Only styles 0, 4 and
// 5 build a bubble; for other styles, or a null item, background_ stays null, and the methods that
// depend on it check for that.
void ZuThreadItemCell::setThreadItem(std::shared_ptr<ZuThreadItem> threadItem) {
  const bool own = threadItemCellType_ == kOwnItem;
  textColor_ = own ? KemColor::appThreadItemSelfForegroundColor() : KemColor::appThreadItemOtherForegroundColor();
  // Set anew each time because the group layout narrows it for other people's items. A cell 320
  // wide gives 262.
  backgroundMaxWidth_ = cellWidth_ - 58;
  // Loops over a copy, since removing a view changes the list of subviews. The content view
  // belongs to the table cell and stays.
  for (const auto& view : std::vector(subviews())) {
    if (view != contentView()) view->removeFromSuperview();
  }
  threadItem_ = std::move(threadItem);
  // These fields still hold the removed views; clearing them releases the views and makes a later
  // create time label be built for the new bubble.
  background_ = nullptr;
  innerBackground_ = nullptr;
  createTimeLabel_ = nullptr;
  timeLineTimeLabel_ = nullptr;
  if (!threadItem_) return;
  if (threadItemCellStyle_ == 0 || threadItemCellStyle_ == 4) layOutBubble();
  if (threadItemCellStyle_ == 5) layOutGroupBubble();
}

void ZuThreadItemCell::addTextWithElementPosXSubviewWidth(const ZuDocumentElement& element, float posX,
                                                          float subviewWidth) {
  auto text = textOf(element);
  if (!text || !background_) return;
  // A text over the limit keeps one character less than the limit and gains three dots. The length
  // is counted in characters, not bytes, so accented text is not cut early.
  if (characterCount(text->text) > kLongestText) text->text = firstCharacters(text->text, kLongestText - 1) + "...";
  const bool modern = threadItemCellStyle_ == 4 || threadItemCellStyle_ == 5;
  auto font =
      modern ? UIFont::fontWithNameSize("System-Medium", 13) : UIFont::fontWithNameSize("HelveticaNeue-Light", 15);
  auto view = measuredText(text->text, text->alignment, std::move(font), textColor_, posX, posY_, subviewWidth);
  // The widest text so far decides the bubble's width later, and posY_ moves down by each view's
  // height so that the next text lands below it.
  maxWidth_ = std::max(maxWidth_, static_cast<float>(view->width()));
  background_->addSubview(view);
  posY_ += static_cast<float>(view->height());
}

std::string ZuThreadItemCell::getCreateTimeStringWithThreadItem(const ZuThreadItem& threadItem) {
  const auto created = threadItem.threadItemCreateTime();
  const std::string day = "yyyy' 'MM' 'dd";
  // Compares calendar days as formatted text, not elapsed time: an item of 23:59 seen at 00:01
  // already shows its date.
  if (itemDate(created, day) == itemDate(NSRunLoop::mainRunLoop()->wallNow(), day)) {
    return itemDate(created, ZuDateFormatter::kHourAndMinutes);
  }
  return itemDate(created, ZuDateFormatter::kDutchDateTime);
}

bool ZuThreadItemCell::addTimeLineTimeLabel(std::shared_ptr<UIFont> font) {
  // False means that no band was added, so the caller must not shift anything by the header
  // height.
  if (!threadItem_->threadItemTime()) return false;
  timeLineTimeLabel_ = std::make_shared<UILabel>(CGRect{0, 8, cellWidth_, 30});
  timeLineTimeLabel_->setFont(std::move(font));
  timeLineTimeLabel_->setTextColor(KemColor::grayTextColor());
  timeLineTimeLabel_->setTextAlignment(NSTextAlignment::Center);
  timeLineTimeLabel_->setText(itemDate(threadItem_->threadItemTime()->date(), "yyyy'/'MM'/'dd"));
  addSubview(timeLineTimeLabel_);
  return true;
}

// Makes two nested views: the outer one holds texts and labels, the inner one only the colour. The
// inner one is added first and so lies behind the texts. Nothing here ties their sizes together,
// so each later change of width or height is made on both.
void ZuThreadItemCell::makeBackground(CGRect frame) {
  const bool own = threadItemCellType_ == kOwnItem;
  background_ = std::make_shared<UIView>(frame);
  innerBackground_ = std::make_shared<UIView>(CGRect{0, 0, frame.size.width, frame.size.height});
  innerBackground_->setBackgroundColor(own ? KemColor::appThreadItemSelfBackgroundColor()
                                           : KemColor::appThreadItemOtherBackgroundColor());
  background_->addSubview(innerBackground_);
  // A radius of 0 leaves the corners square, and then style 0 does not clip either.
  if (const std::int64_t radius = bubbleCornerRadius(); radius != 0) {
    const bool clips = threadItemCellStyle_ == 0;
    for (const auto& view : {background_, innerBackground_}) {
      view->layer()->setCornerRadius(static_cast<CGFloat>(radius));
      if (clips) view->setClipsToBounds(true);
    }
  }
}

// Puts the time beside the last line if it fits, otherwise on a line of its own, and sets the
// bubble's final width. With a maximum of 262 the limit is 246: a text 200 wide and a time 30 wide
// fit, so the bubble becomes 216 + 30 = 246 and the time starts at 246 - 30 - 8 = 208. A text 230
// wide does not fit, so posY_ grows by the label's height and the bubble stays at 230 + 16 = 246.
void ZuThreadItemCell::placeTimeLabel(UILabel& timeLabel, float bubbleWidthWithoutTime) {
  const float labelWidth = static_cast<float>(timeLabel.width());
  float bubbleWidth = bubbleWidthWithoutTime;
  if (labelWidth + maxWidth_ > backgroundMaxWidth_ - 16) {
    posY_ += static_cast<float>(timeLabel.height());
  } else {
    timeLabel.setOriginY(posY_ - 21);
    bubbleWidth += labelWidth;
  }
  background_->setWidth(bubbleWidth);
  innerBackground_->setWidth(bubbleWidth);
  timeLabel.setOriginX(bubbleWidth - labelWidth - 8);
}

// Lays out styles 0 and 4. posY_ counts inside the bubble while texts are added, and the header
// height is added only where a position or height in the cell is needed.
void ZuThreadItemCell::layOutBubble() {
  const bool own = threadItemCellType_ == kOwnItem;
  const bool modern = threadItemCellStyle_ == 4;
  posY_ = 0;
  posX_ = own ? cellWidth_ - backgroundMaxWidth_ - 16 : 16;
  maxWidth_ = 0;
  // Style 0 stops at the first condition and so gets no date mark.
  const bool marked = modern && addTimeLineTimeLabel(UIFont::fontWithNameSize("HelveticaNeue-Medium", 13));
  if (marked) posY_ += kTimeLineHeaderHeight;
  makeBackground({posX_, modern ? posY_ : 8, backgroundMaxWidth_, 0});
  // Back to the bubble's own coordinates, or the first text would start 46 too low inside it.
  if (marked) posY_ -= kTimeLineHeaderHeight;
  for (const auto& element : threadItem_->threadItemElements()) {
    if (element) addTextWithElement(*element);
  }
  // Style 4 shows hours and minutes whatever the day; style 0 adds the date when the item is not
  // from today.
  auto timeLabel = timeLabelOf(modern ? itemDate(threadItem_->threadItemCreateTime(), ZuDateFormatter::kHourAndMinutes)
                                      : getCreateTimeStringWithThreadItem(*threadItem_),
                               KemColor::lightGrayTextColor(), posY_, backgroundMaxWidth_);
  background_->addSubview(timeLabel);
  placeTimeLabel(*timeLabel, maxWidth_ + 16);
  if (marked) posY_ += kTimeLineHeaderHeight;
  // With a date mark and texts ending at 60, posY_ is 106 here, the cell 114 high and the bubble
  // 68; starting at 46, the bubble ends exactly at the cell's bottom.
  const float cellHeight = posY_ + 8;
  const float bubbleHeight = marked ? cellHeight - kTimeLineHeaderHeight : cellHeight;
  background_->setHeight(bubbleHeight);
  innerBackground_->setHeight(bubbleHeight);
  // The bubble was placed at its maximum width and has shrunk since, so an own item is moved to
  // keep 16 free on the right: 320 - 246 - 16 = 58.
  if (own) background_->setOriginX(cellWidth_ - background_->width() - 16);
  addSubview(background_);
  if (!modern) {
    // The arrow touches the bubble's side and hangs from its bottom edge, so it needs the bubble's
    // final frame.
    auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("IconChatBubbleArrow"));
    const CGFloat arrowX = own ? background_->rightX() : background_->originX() - 8;
    arrow->setFrame({arrowX, background_->bottomY() - 19, 8, 10});
    arrow->imageViewWithColor(innerBackground_->backgroundColor());
    addSubview(arrow);
  }
  // Kept without the create time line, as the base for showing and hiding it.
  totalHeight_ = cellHeight;
  backgroundHeight_ = bubbleHeight;
  setHeight(cellHeight);
}

// Lays out style 5. Other people's items get a picture on the left and a name above the text; own
// items get neither. The posY_ switching between bubble and cell coordinates is the same as in
// layOutBubble.
void ZuThreadItemCell::layOutGroupBubble() {
  const bool own = threadItemCellType_ == kOwnItem;
  posY_ = 0;
  posX_ = own ? cellWidth_ - backgroundMaxWidth_ - 16 : 16;
  maxWidth_ = 0;
  const auto& userInfo = threadItem_->threadItemUserInfo();
  // A display name given to the cell wins over the one in the user info; with neither, the name is
  // empty.
  const std::string name = threadItemUserDisplayName_.value_or(userInfo ? userInfo->userDisplayName() : std::string());
  // Leaves room for the picture: in a cell 320 wide the bubble may be 243 wide, and it starts at
  // 16 + 45 + 5 = 66, so it ends at 309 at most.
  if (!own) backgroundMaxWidth_ = cellWidth_ - kPictureSize - 32;
  const bool marked = addTimeLineTimeLabel(UIFont::systemFontOfSize(12));
  if (marked) posY_ += kTimeLineHeaderHeight;
  makeBackground({posX_ + kPictureSize + 5, posY_, backgroundMaxWidth_, 0});
  if (marked) posY_ -= kTimeLineHeaderHeight;

  std::shared_ptr<UIView> picture;
  std::shared_ptr<UILabel> nameLabel;
  if (!own) {
    // One colour, chosen by the author's id, serves both the name and the disc behind the
    // initials.
    auto color = ZuThreadManager::getThreadColorWithId(threadItem_->threadItemCreateUserId());
    picture = std::make_shared<UIView>(CGRect{posX_, background_->originY() + 3, kPictureSize, kPictureSize});
    picture->layer()->setCornerRadius(kPictureSize / 2);
    picture->setClipsToBounds(true);
    addSubview(picture);
    if (userInfo && userInfo->userHasPicture()) {
      auto image = std::make_shared<UIImageView>(CGRect{0, 0, kPictureSize, kPictureSize});
      image->setContentMode(UIViewContentMode::ScaleAspectFill);
      picture->addSubview(image);
      std::string userId = userInfo->threadUserId();
      // The id goes into the request without its braces: "{U1}" becomes "U1".
      std::erase_if(userId, [](char c) { return c == '{' || c == '}'; });
      ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
          "http://" + ZuVapraSettings::bundleString("DefaultServer").value_or("") +
              "/scripts/kawebconnector.dll/~services/Documents?UserPictureId=" + userId,
          image, kPicturePlaceholder, ZuImageLoader::kRefreshCached, nullptr);
    } else {
      picture->setBackgroundColor(color);
      auto initials = std::make_shared<UILabel>(CGRect{0, 0, kPictureSize, kPictureSize});
      initials->setText(ZuThreadManager::getThreadUserInitialsWithUserDisplayName(name));
      initials->setTextColor(UIColor::whiteColor());
      initials->setTextAlignment(NSTextAlignment::Center);
      initials->setFont(UIFont::boldSystemFontOfSize(18));
      picture->addSubview(initials);
    }
    nameLabel = std::make_shared<UILabel>(CGRect{12, posY_ + 8, background_->width() - 16, 14});
    nameLabel->setText(name);
    nameLabel->setFont(UIFont::boldSystemFontOfSize(12));
    nameLabel->setTextColor(color);
    background_->addSubview(nameLabel);
    nameLabel->sizeToFit();
    // Moves the texts and the time down to make room for the name.
    posY_ += 14;
  }
  for (const auto& element : threadItem_->threadItemElements()) {
    if (element) addTextWithElement(*element);
  }
  auto timeLabel = timeLabelOf(itemDate(threadItem_->threadItemCreateTime(), ZuDateFormatter::kHourAndMinutes),
                               own ? UIColor::colorWithWhiteAlpha(1, 0.38) : KemColor::lightGrayTextColor(), posY_,
                               backgroundMaxWidth_);
  background_->addSubview(timeLabel);
  // A long name can widen the bubble too, so it must be counted before the time is placed.
  if (nameLabel) maxWidth_ = std::max(maxWidth_, static_cast<float>(nameLabel->width()));
  // The name label is sized to its text and may be wider than the bubble allows, hence the cap.
  placeTimeLabel(*timeLabel, std::min(maxWidth_ + 16, backgroundMaxWidth_));
  if (marked) posY_ += kTimeLineHeaderHeight;
  const float cellHeight = posY_ + 8;
  const float bubbleHeight = marked ? cellHeight - kTimeLineHeaderHeight : cellHeight;
  background_->setHeight(bubbleHeight);
  innerBackground_->setHeight(bubbleHeight);
  // The first position was provisional; only now is the height known that sets the picture on the
  // cell's bottom edge.
  if (picture) picture->setOriginY(cellHeight - kPictureSize);
  if (own) background_->setOriginX(cellWidth_ - background_->width() - 16);
  addSubview(background_);
  totalHeight_ = cellHeight;
  backgroundHeight_ = bubbleHeight;
  setHeight(cellHeight);
}

// Shows or hides a line with the full create time under the bubble's content. The label is built
// on the first call, while the bubble still has its base height, so it sits just below the
// content.
void ZuThreadItemCell::setThreadItemShowCreateTime(bool show) {
  if (!background_) return;
  if (!createTimeLabel_) {
    createTimeLabel_ =
        std::make_shared<UILabel>(CGRect{8, background_->height(), background_->width() - 16, kShownCreateTimeHeight});
    createTimeLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 11));
    createTimeLabel_->setTextColor(textColor_);
    createTimeLabel_->setTextAlignment(NSTextAlignment::Right);
    createTimeLabel_->setText(
        itemDate(threadItem_->threadItemCreateTime(), ZuDateFormatter::kDutchDateTimeWithSeconds));
    background_->addSubview(createTimeLabel_);
  }
  createTimeLabel_->setHidden(!show);
  const float grown = show ? kShownCreateTimeHeight : 0;
  // Computed from the stored base heights, not the current ones, so repeated calls do not add up:
  // a cell of 114 with a bubble of 68 becomes 130 and 84, and hiding brings back 114 and 68.
  background_->setHeight(backgroundHeight_ + grown);
  innerBackground_->setHeight(backgroundHeight_ + grown);
  setHeight(totalHeight_ + grown);
}

// Adds up the height for an item by measuring throwaway views. For a cell 320 wide the text width
// is 246 in styles 0, 2, 4 and 5; in style 1 it is 219 with an image and 246 without.
float ZuThreadItemCell::heightWithThreadItemThreadItemCellStyleCellWidthHasImage(const ZuThreadItem& threadItem,
                                                                                 std::int32_t style, float cellWidth,
                                                                                 bool hasImage) {
  float x = 8;
  float width = cellWidth - 58;
  if (style == 0 || style == 2 || style == 4 || style == 5) {
    width = cellWidth - 58 - 16;
  } else if (style == 1) {
    x = hasImage ? 35 : 8;
    width = cellWidth - 58 - x - 8;
  }
  float height = style == 1 ? 18 : 0;
  float widest = 0;
  for (const auto& element : threadItem.threadItemElements()) {
    // Null entries and elements that are not text add no height.
    auto text = element ? textOf(*element) : std::nullopt;
    if (!text) continue;
    auto view = measuredText(text->text, NSTextAlignment::Left, UIFont::fontWithNameSize("HelveticaNeue-Light", 15),
                             KemColor::blackTextColor(), x, 0, width);
    height += static_cast<float>(view->height());
    widest = std::max(widest, static_cast<float>(view->width()));
  }
  if (style == 0 || style == 4 || style == 5) {
    auto time = timeLabelOf(getCreateTimeStringWithThreadItem(threadItem), UIColor::colorFromHex("cccccc"), 0, width);
    // The time takes a line of its own only when it does not fit beside the widest text: at width
    // 246 the limit is 230, so 200 + 30 still fits.
    if (static_cast<float>(time->width()) + widest > width - 16) height += 14;
    height += 16;
  } else if (style == 1) {
    // Style 1 has a minimum height, so short texts do not make the cell lower than 86.
    height = std::max(height, 86.0f);
  }
  if (style == 5) height += 16;
  // For style 4, a text 41 high with the time beside it gives 41 + 16 = 57, and 103 with the date
  // band.
  if (threadItem.threadItemTime()) height += kTimeLineHeaderHeight;
  return height;
}
