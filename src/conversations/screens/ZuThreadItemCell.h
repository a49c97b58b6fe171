#pragma once
// ZuThreadItemCell: one conversation item as a chat bubble. It lays itself
// out completely, with frames computed in code, each time it is given an
// item; a class operation gives a row's height without a cell. Own items
// stand on the right, other users' on the left.
//
// Styles: 0 the default bubble with its arrow; 1 the document card with the
// writer's name (and picture); 2 the folder timeline, a line down the left
// with a dot and time at each period and the writers' pictures on it; 3 the
// logging card; 4 the modern bubble; 5 the modern group bubble with the
// writer's picture (or initials in the thread colour) and name. Any other
// value lays nothing out.
//
//   auto cell = std::make_shared<ZuThreadItemCell>(item, ZuThreadItemCell::kOtherItem, 5, std::nullopt, 375,
//                                                  false, "ChatCell");
//   CGFloat height = ZuThreadItemCell::heightWithThreadItemThreadItemCellStyleCellWidthHasImage(item, 5, 375, false);
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UITableViewCell.h"

class UIColor;
class UILabel;
class UIView;
class ZuDocumentElement;
class ZuThreadItem;

class ZuThreadItemCell : public UITableViewCell {
 public:
  static constexpr std::int32_t kOwnItem = 0;
  static constexpr std::int32_t kOtherItem = 1;
  // Texts longer than this are cut to one character less and "...".
  static constexpr std::size_t kLongestText = 1000;
  // What the full creation time under the texts adds to a bubble.
  static constexpr float kShownCreateTimeHeight = 16;

  ZuThreadItemCell(std::shared_ptr<ZuThreadItem> threadItem, std::int32_t cellType, std::int32_t cellStyle,
                   std::optional<std::string> cellUserDisplayName, float cellWidth, bool showImage,
                   const std::string& reuseIdentifier);
  // Style 0, no display name, no image.
  ZuThreadItemCell(std::shared_ptr<ZuThreadItem> threadItem, std::int32_t cellType, float cellWidth,
                   const std::string& reuseIdentifier);

  // Lays the cell out again for the item, every subview rebuilt.
  void setThreadItem(std::shared_ptr<ZuThreadItem> threadItem);
  void setThreadItemCellType(std::int32_t type) { threadItemCellType_ = type; }
  void setThreadItemUserDisplayName(std::optional<std::string> name) { threadItemUserDisplayName_ = std::move(name); }
  // Shows or hides the full creation time under the texts, growing the
  // bubble and the cell by 16 points while shown.
  void setThreadItemShowCreateTime(bool show);

  // Adds one text element to the bubble at x with the width; the texts run
  // down from the running y.
  void addTextWithElementPosXSubviewWidth(const ZuDocumentElement& element, float posX, float subviewWidth);
  void addTextWithElement(const ZuDocumentElement& element) {
    addTextWithElementPosXSubviewWidth(element, 8, backgroundMaxWidth_ - 16);
  }

  // "HH:mm" for an item created today, else "dd-MM-yyyy HH:mm", in the
  // device's time zone.
  static std::string getCreateTimeStringWithThreadItem(const ZuThreadItem& threadItem);
  // The row height of the item in the style without a cell, measuring whole
  // texts.
  static float heightWithThreadItemThreadItemCellStyleCellWidthHasImage(const ZuThreadItem& threadItem,
                                                                        std::int32_t style, float cellWidth,
                                                                        bool hasImage);

  std::int32_t threadItemCellType() const { return threadItemCellType_; }
  std::int32_t threadItemCellStyle() const { return threadItemCellStyle_; }
  const std::shared_ptr<ZuThreadItem>& threadItem() const { return threadItem_; }
  // The bubble of the current layout; empty for a style that lays nothing out.
  const std::shared_ptr<UIView>& background() const { return background_; }
  float totalHeight() const { return totalHeight_; }
  float backgroundHeight() const { return backgroundHeight_; }
  const std::shared_ptr<UILabel>& createTimeLabel() const { return createTimeLabel_; }
  // The folder style's line; empty in the other styles.
  const std::shared_ptr<UIView>& timeLineView() const { return timeLineView_; }
  bool showImage() const { return showImage_; }

 private:
  // The text and alignment of a text element; nothing for other elements.
  struct Text;
  static std::optional<Text> textOf(const ZuDocumentElement& element);

  void layOutBubble();
  void layOutGroupBubble();
  void layOutCard();
  void layOutFolder();
  // The bubble at the frame with its inner colour view, rounded.
  void makeBackground(CGRect frame);
  // A bubble of one colour at the frame, rounded and clipping.
  void makeCard(CGRect frame, std::shared_ptr<UIColor> color);
  // Adds the item's text elements at x with the width.
  void addTexts(float posX, float subviewWidth);
  // Records the laid-out heights and gives the cell its height.
  void finishLayout(float cellHeight, float bubbleHeight);
  // The time label at (0, Y, M, 14) in the bubble, sized to fit.
  std::shared_ptr<UILabel> makeTimeLabel(const std::string& text, std::shared_ptr<UIColor> color);
  // Puts the time beside the last text line when it fits, else below, and
  // gives the bubble and its inner view the width.
  void placeTimeLabel(UILabel& timeLabel, float bubbleWidthWithoutTime);
  // The period mark's header at the top of the cell; YES when there is one.
  bool addTimeLineTimeLabel(std::shared_ptr<class UIFont> font);

  std::int32_t threadItemCellType_ = kOwnItem;
  std::int32_t threadItemCellStyle_ = 0;
  std::optional<std::string> threadItemUserDisplayName_;
  std::shared_ptr<ZuThreadItem> threadItem_;
  std::shared_ptr<UIView> background_;
  std::shared_ptr<UIView> innerBackground_;
  float cellWidth_ = 0;
  float posX_ = 0;
  float posY_ = 0;
  float maxWidth_ = 0;
  float totalHeight_ = 0;
  float backgroundHeight_ = 0;
  float backgroundMaxWidth_ = 0;
  bool showImage_ = false;
  std::shared_ptr<UIColor> textColor_;
  std::shared_ptr<UIView> timeLineView_;
  std::shared_ptr<UILabel> timeLineTimeLabel_;
  std::shared_ptr<UILabel> createTimeLabel_;
};
