#pragma once
// ZuDocumentPageBuilder: builds the units of the document screen's pages,
// element by element, for the screen that owns it. It keeps the container
// stack (blocks, column groups, lists and input lists, innermost last) and
// the text colour and list state the open ones give, picks each element's
// unit (ZuDocumentElementUnit, ZuDocumentInputUnit, the insert-property and
// map units, the button of its action) and adds the screen's own rows: the
// links table, the share's card and the bar of input buttons.
//
//   auto builder = std::make_shared<ZuDocumentPageBuilder>(screen);
//   builder->resetForBuild();                      // once per build of every page
//   builder->beginPageWithTopicBackground(false);
//   builder->addElementsToViewElements(page, topic->documentElements());
//   builder->endPageElements();                     // closes what the elements left open
//   builder->addLinksToViewLinks(*page, links);
//   Units units = builder->takePageUnits();
//
// An input list's items are built later, while the pages are laid out
// (ZuDocumentInputListEngine). Main thread only; lives exactly as long as
// its screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/screen/ZuDocumentInputListEngine.h"
#include "platform/uikit/CGGeometry.h"

class UIButton;
class UIColor;
class UIView;
class ZuDocumentButtonUnit;
class ZuDocumentContainerSubview;
class ZuDocumentDefaultViewer;
class ZuDocumentElement;
class ZuDocumentElementImageListView;
class ZuDocumentLink;
class ZuDocumentTopic;
class ZuDocumentTopicSubview;

class ZuDocumentPageBuilder : public ZuDocumentInputListEngine,
                              public std::enable_shared_from_this<ZuDocumentPageBuilder> {
 public:
  // Input navigation button types.
  static constexpr std::int32_t kPreviousButton = 0;
  static constexpr std::int32_t kNextButton = 1;
  static constexpr std::int32_t kSendButton = 2;

  // Does not take ownership of the screen, which owns the builder.
  explicit ZuDocumentPageBuilder(ZuDocumentDefaultViewer& screen);

  // A build of every page starts: black text, no list or carousel, and none
  // of the last build's send button and flat rows.
  void resetForBuild();
  // A page starts; on a tablet page with a background, buttons take the
  // whole width.
  void beginPageWithTopicBackground(bool hasTopicBackground);
  // At the end of a page's elements: closes an input list still collecting
  // its template and what the elements left open, so that no unit of
  // theirs is lost, and starts the next page in black.
  void endPageElements();
  // Hands over the units of the page built.
  Units takePageUnits();
  // Lets the units of a page being built go, as the screen's reset does.
  void resetUnits();

  // --- Elements ------------------------------------------------------------
  void addElementsToViewElements(const std::shared_ptr<UIView>& view,
                                 const std::vector<std::shared_ptr<ZuDocumentElement>>& elements);
  void addElementToView(const std::shared_ptr<UIView>& view, const std::shared_ptr<ZuDocumentElement>& element);
  void addDocumentTopicSubview(const std::shared_ptr<ZuDocumentTopicSubview>& unit);
  // One editor per property of the element, in order; in a document shown
  // read-only, editable properties become read-only first.
  void addInputPropertyToViewElement(const std::shared_ptr<UIView>& view,
                                     const std::shared_ptr<ZuDocumentElement>& element);
  // The button of a button element, or nothing for an action the document
  // may not offer or its family builds no button for
  // (ZuDocumentButtonActionTable).
  void addButtonToViewElement(const UIView& view, const ZuDocumentElement& element);
  // The app's version, the document's creation time, a configured text, or
  // the place of the codes' values (ZuDocumentInsertPropertyUnit).
  void addInsertPropertyToViewElement(const UIView& view, const ZuDocumentElement& element);
  // The map's frame (ZuDocumentMapUnit).
  void addMapToViewElement(const UIView& view, const ZuDocumentElement& element);

  // --- Containers ----------------------------------------------------------
  // Blocks and column groups: the elements up to the end go into the
  // container, which is placed where it ends. An end closes the innermost
  // open container of its kind; a break moves the innermost column group
  // on to its next column.
  void addBeginBlockToViewElement(const UIView& view, const ZuDocumentElement& element);
  void addEndBlock();
  void addBeginColumnToViewElement(const UIView& view, const ZuDocumentElement& element);
  void addColumnBreak();
  void addEndColumn();
  // Lists: the texts up to the end get bullets or arrows, or (list type 3)
  // the images up to the end become one carousel.
  void addBeginListToViewElement(const UIView& view, const ZuDocumentElement& element);
  void addEndList();
  // Opens an input list: the elements up to its end become its template.
  void addBeginInputListToViewElement(const std::shared_ptr<UIView>& view,
                                      const std::shared_ptr<ZuDocumentElement>& element);
  // Closes the innermost open input list and places it where it began.
  void addEndInputList();
  // Builds the units of one item of the list from the template, each
  // editor reading and writing that item's answers; hands them to the block.
  void
  getInputListItemElementViewsWithInputListInputListCodeInputListItemIndexElementsOnDidGetInputListItemElementViews(
      ZuDocumentInputListSubview& inputList, const std::string& inputListCode, std::int64_t inputListItemIndex,
      const Elements& elements, const std::function<void(const Units&)>& onDidGetInputListItemElementViews) override;
  // The item whose units are being built, none outside one.
  ZuDocumentAnswerStore::Handler activeInputListPosition() const;
  // The width an element may take: the open container's current column's,
  // else the view's.
  CGFloat availableWidth(const UIView& view) const;
  // The colour of a block's decimal colour text; black text when it reads as none.
  static std::shared_ptr<UIColor> blockTextColorOfDecimal(const std::string& decimal);

  // --- Pages ------------------------------------------------------------------
  // The picture behind a page, the page's size at the page's place on the
  // strip; none without a picture, and none while the store does not hold
  // it yet (the screen's images are then loading).
  std::shared_ptr<UIView> getBackgroundViewForTopicTopicCount(const ZuDocumentTopic& topic, std::int32_t n);
  // The page view, inset by the padding, less the host's bars and the
  // topic slider, in the background of its display mode.
  std::shared_ptr<UIView> getTopicViewForTopicTopicCountPaddingBackgroundViewAvailable(const ZuDocumentTopic& topic,
                                                                                       std::int32_t n, float padding,
                                                                                       bool backgroundViewAvailable);
  // The widest left label of the topic's inputs.
  float getInputLeftLabelWidthForTopic(const ZuDocumentTopic& topic) const;

  // --- The screen's rows -----------------------------------------------------
  // The table of the page's links in its footer (ZuDocumentLinksTable); a
  // selected row opens its linked document above the host
  // (ZuAppServices::makeDocumentScreen).
  void addLinksToViewLinks(const UIView& view, std::vector<std::shared_ptr<ZuDocumentLink>> links);
  // The card of the document's share at the end of the page, which opens
  // the shared files (ZuAppServices::makeSharedFilesScreen).
  void addFileSharingButtonToView(const UIView& view);
  // The bar at the end of the topic being built: previous from the second
  // topic on, next before the last, send on the last, and "i/n" with more
  // than one topic.
  void addInputButtonsToView(const UIView& view);
  std::shared_ptr<UIButton> getInputButtonWithTypeForView(std::int32_t type, const UIView& view);

  // Black, until blocks set their own.
  const std::shared_ptr<UIColor>& textColor() const { return textColor_; }
  bool listMode() const { return listMode_; }
  std::int32_t listModeType() const { return listModeType_; }
  // The send button of the last page built, or none.
  const std::shared_ptr<UIButton>& inputSendButton() const { return inputSendButton_; }
  const std::vector<std::shared_ptr<ZuDocumentButtonUnit>>& flatCompletionStateButtons() const {
    return flatCompletionStateButtons_;
  }

 private:
  // The taps of the rows the builder makes, for its screen.
  void buttonElementTapped(UIButton& control);
  void sendInputAnswers();
  void toPreviousTopic();
  void toNextTopic();
  void openContainer(const std::shared_ptr<ZuDocumentContainerSubview>& container);
  // Closes the innermost open container of that element type and places it
  // in the container then current, or on the page; false without one.
  bool closeInnermostContainerOfType(std::int32_t elementType);
  void closeOpenStructures();

  ZuDocumentDefaultViewer* screen_;
  Units topicCurrentSubviews_;
  bool hasTopicBackground_ = false;
  std::shared_ptr<UIButton> inputSendButton_;
  std::vector<std::shared_ptr<ZuDocumentButtonUnit>> flatCompletionStateButtons_;

  // Containers being filled, innermost last, and the input list's state:
  // 0 building, 1 collecting its template, 2 building one item's units.
  std::shared_ptr<ZuDocumentContainerSubview> currentColumnsOrBlock_;
  std::vector<std::shared_ptr<ZuDocumentContainerSubview>> allColumnsAndBlocks_;
  // The decimal text colours of the open blocks, innermost last.
  std::vector<std::string> textColors_;
  std::int32_t inputListState_ = 0;
  std::vector<std::shared_ptr<ZuDocumentElement>> inputListElements_;
  Units inputListElementViews_;
  std::optional<std::string> activeInputListCode_;
  std::int64_t activeInputListItemIndex_ = -1;
  std::shared_ptr<UIColor> textColor_;
  bool listMode_ = false;
  // Outlives its list: a list that names no type takes the one before.
  std::int32_t listModeType_ = 0;
  // The carousel being collected and the unit that will hold it.
  std::shared_ptr<ZuDocumentElementImageListView> currentImageListView_;
  std::shared_ptr<ZuDocumentTopicSubview> currentImageListTopicSubview_;
};
