/*
 * Builds the frames and subviews of one conversation item by hand. Setting an item clears the old
 * views, picks the widest allowed bubble and hands over to one layout routine chosen by style.
 * Those routines share a running y, which each added text pushes down, and the widest text so far,
 * which decides the bubble's width and where the time goes. The heights recorded at the end of a
 * layout are what the later show or hide of the full creation time grows from. The static row
 * height repeats the measuring with its own numbers, so a change to a layout's spacing has to be
 * carried over there too.
 */
#include "conversations/screens/ZuThreadItemCell.h"

#include <algorithm>
#include <cmath>

#include "conversations/ZuThreadItem.h"
#include "conversations/ZuThreadManager.h"
#include "conversations/ZuThreadTime.h"
#include "conversations/screens/ZuThreadTimeCell.h"
#include "conversations/ZuThreadUserInfo.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "library/ZuDocumentServices.h"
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
// The period label spans y 8 to 38 in the cell, and 8 more points below it make the 46 by which
// the bubble moves down.
constexpr float kTimeLineHeaderHeight = 46;
// The folder style's time header above a bubble.
constexpr float kFolderTimeHeight = 22;
constexpr const char* kPicturePlaceholder = "IconProfileDefault";
// Serves both the paragraph style and the height computed from the line count in measuredText, so
// the two stay in step.
constexpr CGFloat kTextLineHeight = 25;
// The padding above a text view's lines.
constexpr float kTextContainerTop = 8;

std::string itemDate(ZuThreadItem::Date date, std::string_view pattern) {
  return ZuDateFormatter(pattern).stringFromDate(date);
}

// The text's first `count` characters (code points), whole.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a cut can only
    // fall before a lead byte. With count 2, "aéb" is cut at byte 3 and gives "aé".
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen++ == count) return text.substr(0, i);
  }
  // Reached when the text has no more than count characters; it is then returned unchanged.
  return text;
}

// Counts UTF-8 lead bytes, the same unit firstCharacters cuts by, so the length test and the cut
// agree on accented text.
std::size_t characterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "ThreadItemCellCornerRadius" of the bundle; 0 when absent.
std::int64_t bubbleCornerRadius() {
  // Callers take 0 as "leave the corners square", so a missing key and an explicit 0 act alike.
  auto radius = NSBundle::mainBundle()->objectForInfoDictionaryKey("ThreadItemCellCornerRadius");
  return radius ? radius->integerValue() : 0;
}

// A text view of the item's text at (x, y) fitted to the width.
std::shared_ptr<ZuLinkTextView> measuredText(const std::string& text, NSTextAlignment alignment,
                                             std::shared_ptr<UIFont> font, std::shared_ptr<UIColor> color, float x,
                                             float y, float width) {
  // The height starts at 0 because it is known only after measuring; the frame is set again at the
  // end.
  auto view = std::make_shared<ZuLinkTextView>(CGRect{x, y, width, 0});
  // The text shows in the attributed colour, which the view's own colour
  // follows so that whatever draws the view draws the text so.
  view->setTextColor(color);
  view->setBackgroundColor(UIColor::clearColor());
  view->setDataDetectorTypes(UIDataDetectorTypePhoneNumber | UIDataDetectorTypeLink | UIDataDetectorTypeAddress);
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
  view->setLinkTextAttributes(KemColor::linkTextAttributes());
  // Without scrolling the view hugs its text: the text's width, and its lines
  // at the paragraph's fixed line height.
  const CGSize fitted = NSString::boundingRectWithSizeFont(text, {width, 0}, *font).size;
  // The text is measured at the font's natural line height, so dividing by that height gives the
  // number of lines. A fitted height of 54 with a line height of 18 is 3 lines, which then take 3
  // × 25 = 75 points plus the insets. At least one line is kept, so an empty text still has
  // height.
  const CGFloat lines = std::max<CGFloat>(1, std::ceil(fitted.height / font->lineHeight()));
  const UIEdgeInsets inset = view->textContainerInset();
  // The final width is that of the text and not the width passed in, which lets callers find the
  // widest text. The view sits 2 points above the y asked for.
  view->setFrame({x, y - 2, std::ceil(fitted.width), lines * kTextLineHeight + inset.top + inset.bottom});
  return view;
}

// The Documents service's address of the user's picture: the short form, or
// sized 150 by 150 as a JPEG.
std::string threadItemUserPictureAddress(const ZuThreadUserInfo& userInfo, bool sized) {
  std::string userId = userInfo.threadUserId();
  // The braces around an id are dropped before it goes into the address: "{12AB}" is sent as
  // "12AB".
  std::erase_if(userId, [](char c) { return c == '{' || c == '}'; });
  ZuDocumentServices::Parameters parameters{{"UserPictureId", userId}};
  if (sized) parameters.insert(parameters.end(), {{"ImageType", "Jpg"}, {"ImageWidth", "150"}, {"ImageHeight", "150"}});
  return ZuDocumentServices::urlWithServiceParameters("Documents", parameters);
}

// A round picture of the frame's size that shows the placeholder until the
// picture at the address, if any, arrives.
std::shared_ptr<UIImageView> threadItemUserPicture(CGRect frame, const std::optional<std::string>& address) {
  auto picture = std::make_shared<UIImageView>(frame);
  picture->setContentMode(UIViewContentMode::ScaleAspectFill);
  // Half the width gives a circle only for a square frame. The clipping is what cuts the image
  // itself to that shape.
  picture->layer()->setCornerRadius(frame.width() / 2);
  picture->setClipsToBounds(true);
  if (!address) {
    picture->setImage(UIImage::imageNamed(kPicturePlaceholder));
    return picture;
  }
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      *address, picture, kPicturePlaceholder, ZuImageLoader::kRefreshCached, nullptr);
  return picture;
}

// sizeToFit replaces the starting width and height with those of the text, so callers read the
// label's size afterwards and then set its x themselves. The y given here stays unless they move
// it.
std::shared_ptr<UILabel> timeLabelOf(const std::string& text, std::shared_ptr<UIColor> color, float y, float width) {
  auto label = std::make_shared<UILabel>(CGRect{0, y, width, 14});
  label->setTextAlignment(NSTextAlignment::Right);
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 12));
  label->setTextColor(std::move(color));
  label->setNumberOfLines(0);
  label->setText(text);
  label->sizeToFit();
  return label;
}

}  // namespace

// The header only names this type. That is enough to declare a function returning an optional of
// it, but the definition has to stand before textOf and its callers.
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
  // Setting the item lays the cell out at once and reads the type, style, name, width and image
  // flag, so it has to come after all of them are stored.
  setWidth(cellWidth);
  setThreadItem(std::move(threadItem));
}

ZuThreadItemCell::ZuThreadItemCell(std::shared_ptr<ZuThreadItem> threadItem, std::int32_t cellType, float cellWidth,
                                   const std::string& reuseIdentifier)
    : ZuThreadItemCell(std::move(threadItem), cellType, 0, std::nullopt, cellWidth, false, reuseIdentifier) {}

// Walks all properties, so when a code occurs twice the last one wins. An unknown alignment value
// leaves the alignment as it was, left by default. A text element without a "Text" property yields
// an empty text and not nothing, so it still takes up a line.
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

// Rebuilds everything from the stored settings. The setters for the cell type and display name
// only store their value, so a change made through them shows after the next call of this method.
void ZuThreadItemCell::setThreadItem(std::shared_ptr<ZuThreadItem> threadItem) {
  const bool own = threadItemCellType_ == kOwnItem;
  const bool card = threadItemCellStyle_ == 1 || threadItemCellStyle_ == 3;
  textColor_ = card  ? KemColor::blackTextColor()
               : own ? KemColor::appThreadItemSelfForegroundColor()
                     : KemColor::appThreadItemOtherForegroundColor();
  // Worked out afresh on each call because layOutGroupBubble overwrites it for other users' items.
  // For a cell 375 wide it is 317, or 343 for an own folder item and 345 for style 3.
  backgroundMaxWidth_ = cellWidth_ - 58;
  if (threadItemCellStyle_ == 2 && own) backgroundMaxWidth_ = cellWidth_ - 32;
  if (threadItemCellStyle_ == 3) backgroundMaxWidth_ = cellWidth_ - 30;
  // Loops over a copy, since removing a view changes the list of subviews. The content view
  // belongs to the table cell and stays.
  for (const auto& view : std::vector(subviews())) {
    if (view != contentView()) view->removeFromSuperview();
  }
  threadItem_ = std::move(threadItem);
  // Null members carry meaning later: no background means nothing is laid out, no inner background
  // means a card, no time line means not the folder style, and no creation time label means it has
  // yet to be made for this bubble.
  background_ = nullptr;
  innerBackground_ = nullptr;
  createTimeLabel_ = nullptr;
  timeLineView_ = nullptr;
  timeLineTimeLabel_ = nullptr;
  if (!threadItem_) return;
  switch (threadItemCellStyle_) {
    case 0:
    case 4:
      layOutBubble();
      break;
    case 1:
    case 3:
      layOutCard();
      break;
    case 2:
      layOutFolder();
      break;
    case 5:
      layOutGroupBubble();
      break;
    default:
      break;
  }
}

// Needs a bubble already made by makeBackground or makeCard, and does nothing without one. The
// view goes into the bubble, so posX and the running y are in the bubble's coordinates and not the
// cell's.
void ZuThreadItemCell::addTextWithElementPosXSubviewWidth(const ZuDocumentElement& element, float posX,
                                                          float subviewWidth) {
  auto text = textOf(element);
  if (!text || !background_) return;
  // A text of exactly 1000 characters stays whole; one of 1001 becomes its first 999 and three
  // dots.
  if (characterCount(text->text) > kLongestText) text->text = firstCharacters(text->text, kLongestText - 1) + "...";
  const bool modern = threadItemCellStyle_ == 4 || threadItemCellStyle_ == 5;
  auto font =
      modern ? UIFont::fontWithNameSize("System-Medium", 13) : UIFont::fontWithNameSize("HelveticaNeue-Light", 15);
  auto view = measuredText(text->text, text->alignment, std::move(font), textColor_, posX, posY_, subviewWidth);
  // placeTimeLabel later uses this maximum to decide whether the time fits beside the texts.
  maxWidth_ = std::max(maxWidth_, static_cast<float>(view->width()));
  background_->addSubview(view);
  posY_ += static_cast<float>(view->height());
}

std::string ZuThreadItemCell::getCreateTimeStringWithThreadItem(const ZuThreadItem& threadItem) {
  const auto created = threadItem.threadItemCreateTime();
  const std::string day = "yyyy' 'MM' 'dd";
  // Compares calendar days by formatting both dates with one pattern, not by elapsed time. An item
  // of 23:50 seen at 00:10 already shows its date.
  if (itemDate(created, day) == itemDate(NSRunLoop::mainRunLoop()->wallNow(), day)) {
    return itemDate(created, ZuDateFormatter::kHourAndMinutes);
  }
  return itemDate(created, ZuDateFormatter::kDutchDateTime);
}

// Needs a non-null item. The label goes into the cell and not the bubble, and the running y is
// untouched: on a true result the caller has to make room of kTimeLineHeaderHeight itself.
bool ZuThreadItemCell::addTimeLineTimeLabel(std::shared_ptr<UIFont> font) {
  if (!threadItem_->threadItemTime()) return false;
  timeLineTimeLabel_ = std::make_shared<UILabel>(CGRect{0, 8, cellWidth_, 30});
  timeLineTimeLabel_->setFont(std::move(font));
  timeLineTimeLabel_->setTextColor(KemColor::grayTextColor());
  timeLineTimeLabel_->setTextAlignment(NSTextAlignment::Center);
  timeLineTimeLabel_->setText(itemDate(threadItem_->threadItemTime()->date(), "yyyy'/'MM'/'dd"));
  addSubview(timeLineTimeLabel_);
  return true;
}

void ZuThreadItemCell::makeBackground(CGRect frame) {
  const bool own = threadItemCellType_ == kOwnItem;
  background_ = std::make_shared<UIView>(frame);
  // The colour sits on this inner view and background_ has none of its own. It is added first, so
  // texts and labels added later draw above it.
  innerBackground_ = std::make_shared<UIView>(CGRect{0, 0, frame.size.width, frame.size.height});
  innerBackground_->setBackgroundColor(own ? KemColor::appThreadItemSelfBackgroundColor()
                                           : KemColor::appThreadItemOtherBackgroundColor());
  background_->addSubview(innerBackground_);
  if (const std::int64_t radius = bubbleCornerRadius(); radius != 0) {
    const bool clips = threadItemCellStyle_ == 0;
    for (const auto& view : {background_, innerBackground_}) {
      view->layer()->setCornerRadius(static_cast<CGFloat>(radius));
      if (clips) view->setClipsToBounds(true);
    }
  }
}

// Leaves innerBackground_ null, which is why the code shared with the bubbles tests for it before
// resizing.
void ZuThreadItemCell::makeCard(CGRect frame, std::shared_ptr<UIColor> color) {
  background_ = std::make_shared<UIView>(frame);
  background_->setBackgroundColor(std::move(color));
  if (const std::int64_t radius = bubbleCornerRadius(); radius != 0) {
    background_->layer()->setCornerRadius(static_cast<CGFloat>(radius));
    background_->setClipsToBounds(true);
  }
}

void ZuThreadItemCell::addTexts(float posX, float subviewWidth) {
  for (const auto& element : threadItem_->threadItemElements()) {
    if (element) addTextWithElementPosXSubviewWidth(*element, posX, subviewWidth);
  }
}

// Call it once the running y is final, since the bubble was made with height 0. The cell height
// includes a period header and the bubble height does not; both are kept as the base that
// setThreadItemShowCreateTime adds to.
void ZuThreadItemCell::finishLayout(float cellHeight, float bubbleHeight) {
  background_->setHeight(bubbleHeight);
  if (innerBackground_) innerBackground_->setHeight(bubbleHeight);
  totalHeight_ = cellHeight;
  backgroundHeight_ = bubbleHeight;
  setHeight(cellHeight);
}

// Only for layouts made by makeBackground, as it uses innerBackground_ without a test. The label
// has to be created after the texts, at the running y, because that is where it stays when it goes
// below them.
void ZuThreadItemCell::placeTimeLabel(UILabel& timeLabel, float bubbleWidthWithoutTime) {
  const float labelWidth = static_cast<float>(timeLabel.width());
  float bubbleWidth = bubbleWidthWithoutTime;
  // With a maximum of 317 the limit is 301. Texts 250 wide and a time of 40 fit, so the bubble
  // becomes 250 + 16 + 40 = 306 and the time starts at 258. Texts 280 wide do not fit: the bubble
  // is 296 and the running y grows by the time's height.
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

void ZuThreadItemCell::layOutBubble() {
  const bool own = threadItemCellType_ == kOwnItem;
  const bool modern = threadItemCellStyle_ == 4;
  posY_ = 0;
  posX_ = own ? cellWidth_ - backgroundMaxWidth_ - 16 : 16;
  maxWidth_ = 0;
  const bool marked = modern && addTimeLineTimeLabel(UIFont::fontWithNameSize("HelveticaNeue-Medium", 13));
  // The header's height counts only while the bubble is placed in the cell. It is taken off again
  // before the texts, which are placed within the bubble, and added back for the cell's height.
  if (marked) posY_ += kTimeLineHeaderHeight;
  makeBackground({posX_, modern ? posY_ : 8, backgroundMaxWidth_, 0});
  if (marked) posY_ -= kTimeLineHeaderHeight;
  addTexts(8, backgroundMaxWidth_ - 16);
  auto timeLabel = timeLabelOf(modern ? itemDate(threadItem_->threadItemCreateTime(), ZuDateFormatter::kHourAndMinutes)
                                      : getCreateTimeStringWithThreadItem(*threadItem_),
                               KemColor::lightGrayTextColor(), posY_, backgroundMaxWidth_);
  background_->addSubview(timeLabel);
  placeTimeLabel(*timeLabel, maxWidth_ + 16);
  if (marked) posY_ += kTimeLineHeaderHeight;
  const float cellHeight = posY_ + 8;
  // If the texts and time end at 41 under a period header, the cell is 41 + 46 + 8 = 95 high and
  // the bubble 49.
  finishLayout(cellHeight, marked ? cellHeight - kTimeLineHeaderHeight : cellHeight);
  // The bubble was placed for its maximum width and has since shrunk, so its x is worked out again
  // to keep the right edge 16 points from the cell's. A bubble 306 wide in a cell of 375 moves to
  // 53.
  if (own) background_->setOriginX(cellWidth_ - background_->width() - 16);
  addSubview(background_);
  if (!modern) {
    // Made last because it hangs on the bubble's final edges. Its colour is read from the inner
    // view, the one that carries it.
    auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("IconChatBubbleArrow"));
    const CGFloat arrowX = own ? background_->rightX() : background_->originX() - 8;
    arrow->setFrame({arrowX, background_->bottomY() - 19, 8, 10});
    arrow->imageViewWithColor(innerBackground_->backgroundColor());
    addSubview(arrow);
  }
}

void ZuThreadItemCell::layOutGroupBubble() {
  const bool own = threadItemCellType_ == kOwnItem;
  posY_ = 0;
  posX_ = own ? cellWidth_ - backgroundMaxWidth_ - 16 : 16;
  maxWidth_ = 0;
  const auto& userInfo = threadItem_->threadItemUserInfo();
  // A display name given to the cell wins over the one in the user info; with neither, the name is
  // empty.
  const std::string name = threadItemUserDisplayName_.value_or(userInfo ? userInfo->userDisplayName() : std::string());
  // Other users' bubbles give up room for the picture: in a cell of 375 the maximum is 298, and
  // the bubble starts at 16 + 45 + 5 = 66.
  if (!own) backgroundMaxWidth_ = cellWidth_ - kPictureSize - 32;
  const bool marked = addTimeLineTimeLabel(UIFont::systemFontOfSize(12));
  if (marked) posY_ += kTimeLineHeaderHeight;
  makeBackground({posX_ + kPictureSize + 5, posY_, backgroundMaxWidth_, 0});
  if (marked) posY_ -= kTimeLineHeaderHeight;

  std::shared_ptr<UIView> picture;
  std::shared_ptr<UILabel> nameLabel;
  if (!own) {
    auto color = ZuThreadManager::getThreadColorWithId(threadItem_->threadItemCreateUserId());
    // The y is provisional; the picture moves to the bottom once the cell's height is known.
    picture = std::make_shared<UIView>(CGRect{posX_, background_->originY() + 3, kPictureSize, kPictureSize});
    picture->layer()->setCornerRadius(kPictureSize / 2);
    picture->setClipsToBounds(true);
    addSubview(picture);
    if (userInfo && userInfo->userHasPicture()) {
      picture->addSubview(threadItemUserPicture({0, 0, kPictureSize, kPictureSize},
                                                threadItemUserPictureAddress(*userInfo, false)));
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
    // A name that ends at 22 calls for 22 + 2 - 8 = 16, which then wins over this 14.
    posY_ += 14;
    // The first text's lines start below the name, however tall its font
    // makes it.
    posY_ = std::max(posY_, static_cast<float>(nameLabel->bottomY()) + 2 - kTextContainerTop);
  }
  addTexts(8, backgroundMaxWidth_ - 16);
  // An own item's time in its text's colour: a faded white reads on no bubble
  // colour at this size.
  auto timeLabel = timeLabelOf(itemDate(threadItem_->threadItemCreateTime(), ZuDateFormatter::kHourAndMinutes),
                               own ? textColor_ : KemColor::lightGrayTextColor(), posY_, backgroundMaxWidth_);
  background_->addSubview(timeLabel);
  if (nameLabel) maxWidth_ = std::max(maxWidth_, static_cast<float>(nameLabel->width()));
  // The name counts towards the widest text, so a long one could push the bubble past its maximum;
  // the cap prevents that. It matters only when the time goes below, as a time that fits beside
  // the texts already keeps the sum within the maximum.
  placeTimeLabel(*timeLabel, std::min(maxWidth_ + 16, backgroundMaxWidth_));
  if (marked) posY_ += kTimeLineHeaderHeight;
  const float cellHeight = posY_ + 8;
  finishLayout(cellHeight, marked ? cellHeight - kTimeLineHeaderHeight : cellHeight);
  // Sets the picture's lower edge on the cell's, so it stands beside the end of a tall bubble: in
  // a cell 120 high it starts at 75.
  if (picture) picture->setOriginY(cellHeight - kPictureSize);
  if (own) background_->setOriginX(cellWidth_ - background_->width() - 16);
  addSubview(background_);
}

void ZuThreadItemCell::layOutCard() {
  const bool document = threadItemCellStyle_ == 1;
  posY_ = 8;
  // Serves twice: as the card's x in the cell and as the inset of the name and texts inside the
  // card. The 35 makes room for the picture on both counts.
  posX_ = showImage_ ? 35 : 16;
  maxWidth_ = 0;
  makeCard({posX_, 8, backgroundMaxWidth_, 0}, KemColor::defaultItemBackgroundColor());
  addSubview(background_);
  auto timeLabel = timeLabelOf(getCreateTimeStringWithThreadItem(*threadItem_), KemColor::lightGrayTextColor(), 8,
                               backgroundMaxWidth_);
  background_->addSubview(timeLabel);
  timeLabel->setOriginX(backgroundMaxWidth_ - timeLabel->width() - (document ? 25 : 8));
  // A text as wide as the card would run under the time: it starts below it.
  if (!document) posY_ = std::max(posY_, static_cast<float>(timeLabel->bottomY()) + 2 - kTextContainerTop);
  if (document) {
    const auto& userInfo = threadItem_->threadItemUserInfo();
    // The name ends where the time begins, however long the time's text.
    const CGFloat nameWidth = std::min<CGFloat>(backgroundMaxWidth_ - 120, timeLabel->originX() - posX_ - 8);
    // On a card 317 wide with a picture and a time 90 wide, the time starts at 202, so the name
    // gets 202 - 35 - 8 = 159. On a very narrow card the sum can turn negative, hence the floor of
    // 0.
    auto nameLabel = std::make_shared<UILabel>(CGRect{posX_, 8, std::max<CGFloat>(0, nameWidth), 14});
    nameLabel->setText(userInfo ? userInfo->userDisplayName() : std::string());
    nameLabel->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", 12));
    nameLabel->setTextColor(KemColor::grayTextColor());
    background_->addSubview(nameLabel);
    posY_ += 10;
    if (showImage_) {
      constexpr float kFrameSize = 50;
      // With the card at x 35 the ring covers 10 to 60 in the cell, so it reaches 25 points into
      // the card and stops short of the name at 35. It is added to the cell after the card and so
      // draws over it.
      auto ring = std::make_shared<UIView>(
          CGRect{background_->originX() - 25, background_->originY() + 10, kFrameSize, kFrameSize});
      ring->setBackgroundColor(KemColor::defaultBackgroundColor());
      ring->layer()->setCornerRadius(kFrameSize / 2);
      ring->addSubview(threadItemUserPicture(
          {2.5, 2.5, kPictureSize, kPictureSize},
          userInfo ? std::optional(threadItemUserPictureAddress(*userInfo, true)) : std::nullopt));
      addSubview(ring);
    }
  }
  addTexts(posX_ - 5, backgroundMaxWidth_ - posX_ - 5 - 8);
  // The ring ends at 18 + 50 = 68 in the cell. A card of at least 70 from y 8 reaches 78 and so
  // extends past it, even with one short text.
  const float cardHeight = document ? std::max(posY_ + 8, 70.0f) : posY_ + 8;
  finishLayout(cardHeight, cardHeight);
}

void ZuThreadItemCell::layOutFolder() {
  const bool own = threadItemCellType_ == kOwnItem;
  posY_ = 8;
  posX_ = own ? cellWidth_ - backgroundMaxWidth_ - 16 : 57;
  maxWidth_ = 0;
  const float bubbleMaxWidth = own ? backgroundMaxWidth_ : backgroundMaxWidth_ - kPictureSize;
  // Added before the other views, so the dot, picture and bubble draw over it. Its height is set
  // at the end, when the cell's is known.
  timeLineView_ = std::make_shared<UIView>(CGRect{30, 0, 2, 0});
  timeLineView_->setBackgroundColor(KemColor::appThreadItemSelfBackgroundColor());
  addSubview(timeLineView_);
  const bool marked = threadItem_->threadItemTime() != nullptr;
  if (marked) {
    // Ten points wide from x 26, the dot has its centre at 31, the middle of the 2 point line that
    // starts at 30.
    auto dot = std::make_shared<UIView>(CGRect{26, 11, 10, 10});
    dot->setBackgroundColor(KemColor::appThreadItemSelfBackgroundColor());
    dot->layer()->setCornerRadius(5);
    addSubview(dot);
    timeLineTimeLabel_ = std::make_shared<UILabel>(
        CGRect{57, 6, cellWidth_ - 73, static_cast<float>(ZuThreadTimeCell::height()) - 4});
    timeLineTimeLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", 13));
    timeLineTimeLabel_->setTextColor(KemColor::grayTextColor());
    timeLineTimeLabel_->setText(itemDate(threadItem_->threadItemTime()->date(), ZuDateFormatter::kDutchDateTime));
    addSubview(timeLineTimeLabel_);
    // Moves the card down below the time. The shift is undone once the card is placed, since the
    // name and texts count from the card's own top.
    posY_ += kFolderTimeHeight;
  }
  std::shared_ptr<UIColor> color = KemColor::defaultItemBackgroundColor();
  if (own) {
    color = ZuVapraSettings::bundleString("NavigationBarBackgroundColor") == "ffffff"
                ? KemColor::appThreadItemSelfForegroundColor()
                : KemColor::appThreadItemSelfBackgroundColor();
  }
  makeCard({posX_, posY_, bubbleMaxWidth, 0}, color);
  addSubview(background_);
  if (marked) posY_ -= kFolderTimeHeight;
  if (!own) {
    // Other users' items show a picture or the placeholder here whatever the constructor was
    // given, and showImage() reports true from then on.
    showImage_ = true;
    const auto& userInfo = threadItem_->threadItemUserInfo();
    addSubview(threadItemUserPicture(
        {timeLineView_->originX() - kPictureSize / 2, background_->originY() + 3, kPictureSize, kPictureSize},
        userInfo && userInfo->userHasPicture() ? std::optional(threadItemUserPictureAddress(*userInfo, false))
                                               : std::nullopt));
    auto nameLabel = std::make_shared<UILabel>(CGRect{8, posY_, background_->width() - 16, 14});
    nameLabel->setText(threadItemUserDisplayName_.value_or(userInfo ? userInfo->userDisplayName() : std::string()));
    nameLabel->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", 12));
    nameLabel->setTextColor(KemColor::grayTextColor());
    background_->addSubview(nameLabel);
    posY_ += 10;
  }
  addTexts(3, bubbleMaxWidth - 16);
  if (marked) posY_ += kFolderTimeHeight;
  const float cellHeight = posY_ + 8;
  finishLayout(cellHeight, marked ? cellHeight - kFolderTimeHeight : cellHeight);
  // Runs past the cell's own height by the bubble's top offset. setThreadItemShowCreateTime
  // repeats this sum, so change both together.
  timeLineView_->setHeight(cellHeight + background_->originY());
  // The left tail's art is drawn at its frame's right end, where the bubble
  // starts; the right one reaches 3 points into the bubble, so no seam shows.
  auto tail = std::make_shared<UIImageView>(UIImage::imageNamed(own ? "ChatBubbleTailRight" : "ChatBubbleTailLeft"));
  tail->setFrame(own ? CGRect{background_->rightX() - 3, background_->originY(), 8, 10}
                     : CGRect{background_->originX() - 26, background_->originY(), 30, 25});
  tail->imageViewWithColor(color);
  addSubview(tail);
}

void ZuThreadItemCell::setThreadItemShowCreateTime(bool show) {
  if (!background_) return;
  // Made on first use and kept until the next layout. At that moment the bubble still has its
  // plain height, so the label lands just below the existing content.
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
  // Counts from the recorded heights and not the current ones, so showing twice adds 16 only once
  // and hiding restores the layout exactly: a bubble of 49 goes to 65 and back.
  background_->setHeight(backgroundHeight_ + grown);
  if (innerBackground_) innerBackground_->setHeight(backgroundHeight_ + grown);
  setHeight(totalHeight_ + grown);
  // Has to follow setHeight, because height() must already include the growth.
  if (timeLineView_) timeLineView_->setHeight(height() + background_->originY());
}

// Works from its arguments alone and adds nothing to any cell: it builds throwaway text views and
// a time label just to read their sizes. Colours and x do not affect the result.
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
  // The 18 is where layOutCard starts a document card's texts: 8 at the top plus 10 for the name.
  float height = style == 1 ? 18 : 0;
  float widest = 0;
  for (const auto& element : threadItem.threadItemElements()) {
    auto text = element ? textOf(*element) : std::nullopt;
    if (!text) continue;
    auto view = measuredText(text->text, NSTextAlignment::Left, UIFont::fontWithNameSize("HelveticaNeue-Light", 15),
                             KemColor::blackTextColor(), x, 0, width);
    height += static_cast<float>(view->height());
    widest = std::max(widest, static_cast<float>(view->width()));
  }
  if (style == 0 || style == 4 || style == 5) {
    // In a cell of 375 the width is 301 and the limit 285, so texts of 260 with a time of 40 add
    // the time's height, while texts of 240 do not.
    auto time = timeLabelOf(getCreateTimeStringWithThreadItem(threadItem), UIColor::colorFromHex("cccccc"), 0, width);
    // A time below the texts takes its own height, as in the cell.
    if (static_cast<float>(time->width()) + widest > width - 16) height += static_cast<float>(time->height());
    height += 16;
  } else if (style == 1) {
    // The document card's least height of 70, with 8 points above and 8 below.
    height = std::max(height, 86.0f);
  }
  // Room for the writer's name above the texts. The item's side is not an argument, so own items
  // get it as well.
  if (style == 5) height += 16;
  if (threadItem.threadItemTime()) height += kTimeLineHeaderHeight;
  return height;
}
