/*
 * Turns a document's elements into the units that make up a page. Elements pass one by one through
 * addElementToView, which either opens or closes a structure (block, column group, list, input
 * list) or builds a unit and hands it to addDocumentTopicSubview. That method puts the unit in the
 * innermost open container, in the input-list item being built, or on the page. A page runs from
 * beginPageWithTopicBackground through its elements and endPageElements to takePageUnits, and the
 * container stack must be empty again by then. The remaining methods make the views around the
 * units, such as page frames, backgrounds and the input buttons.
 */
#include "documents/screen/ZuDocumentPageBuilder.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "documents/ZuDocument.h"
#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentAnswerSender.h"
#include "documents/screen/ZuDocumentButtonAction.h"
#include "documents/screen/ZuDocumentButtonActionTable.h"
#include "documents/screen/ZuDocumentButtonTaps.h"
#include "documents/screen/ZuDocumentButtonUnit.h"
#include "documents/screen/ZuDocumentContainerSubview.h"
#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/ZuDocumentElementImageListView.h"
#include "documents/screen/ZuDocumentElementUnit.h"
#include "documents/screen/ZuDocumentFileSharingView.h"
#include "documents/screen/ZuDocumentInputListSubview.h"
#include "documents/screen/ZuDocumentInputUnit.h"
#include "documents/screen/ZuDocumentInsertPropertyUnit.h"
#include "documents/screen/ZuDocumentLinksTable.h"
#include "documents/screen/ZuDocumentMapUnit.h"
#include "documents/screen/ZuDocumentRecordEditor.h"
#include "documents/screen/ZuDocumentScreenCompletionStates.h"
#include "documents/screen/ZuDocumentScreenHost.h"
#include "documents/screen/ZuDocumentTopicPaging.h"
#include "documents/screen/ZuDocumentTopicStripHeader.h"
#include "documents/screen/ZuDocumentTopicSubview.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "documents/screen/internal/ZuDocumentElementKind.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/foundation/NSString.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuAppServices.h"

// Keeps the screen's address without a share in its ownership, so the screen must outlive the
// builder. The builder itself must be owned by a shared_ptr, because several methods call
// shared_from_this().
ZuDocumentPageBuilder::ZuDocumentPageBuilder(ZuDocumentDefaultViewer& screen)
    : screen_(&screen), textColor_(KemColor::blackTextColor()) {}

// Clears what lasts across pages: the send button, the flat buttons, the text colours and the list
// state. The container stack and the input-list state are left alone here; endPageElements brings
// those back to empty for each page.
void ZuDocumentPageBuilder::resetForBuild() {
  inputSendButton_.reset();
  flatCompletionStateButtons_.clear();
  textColor_ = KemColor::blackTextColor();
  textColors_.clear();
  listMode_ = false;
  listModeType_ = 0;
  currentImageListView_.reset();
  currentImageListTopicSubview_.reset();
}

// Starts an empty page. The background flag is kept for the buttons that follow, which drop their
// inset on a tablet when the topic has a background.
void ZuDocumentPageBuilder::beginPageWithTopicBackground(bool hasTopicBackground) {
  topicCurrentSubviews_.clear();
  hasTopicBackground_ = hasTopicBackground;
}

// Closes whatever the page's elements left open, so nothing leaks into the next page. The input
// list goes first: closing it through closeOpenStructures alone would leave inputListState_ at 1,
// and the next page's elements would be collected instead of shown.
void ZuDocumentPageBuilder::endPageElements() {
  // A list left open at the end of its page keeps its template to itself.
  if (inputListState_ == 1) addEndInputList();
  // Units still held by open containers reach topicCurrentSubviews_ only here, so this must run
  // before takePageUnits.
  closeOpenStructures();
}

// Hands the page's units to the caller and leaves the builder with none. The clear() is needed
// because a moved-from vector is valid but has unspecified contents.
ZuDocumentPageBuilder::Units ZuDocumentPageBuilder::takePageUnits() {
  Units units = std::move(topicCurrentSubviews_);
  topicCurrentSubviews_.clear();
  return units;
}

// Resets each unit before detaching it from its parent view. Units already handed out by
// takePageUnits are no longer in this vector and are not reached.
void ZuDocumentPageBuilder::resetUnits() {
  for (const auto& unit : topicCurrentSubviews_) {
    unit->reset();
    unit->removeFromSuperview();
  }
  topicCurrentSubviews_.clear();
}

// This method and the three after it are the targets that the buttons built below are bound to by
// member pointer. They pass the tap on to the screen's own helpers and keep no state.
void ZuDocumentPageBuilder::buttonElementTapped(UIButton& control) { screen_->buttonTaps().buttonElementTapped(control); }

void ZuDocumentPageBuilder::sendInputAnswers() { screen_->sender().sendInputAnswers(); }

void ZuDocumentPageBuilder::toPreviousTopic() { screen_->paging().toPreviousTopic(); }

void ZuDocumentPageBuilder::toNextTopic() { screen_->paging().toNextTopic(); }

// --- Elements ------------------------------------------------------------------

void ZuDocumentPageBuilder::addElementsToViewElements(const std::shared_ptr<UIView>& view,
                                                      const std::vector<std::shared_ptr<ZuDocumentElement>>& elements) {
  // In these three modes the page is filtered by element kind. Blocks, columns and lists are
  // dropped along with the rest, so no container is opened.
  if (screen_->showImagesOnly() || screen_->webViewWebMode() || screen_->documentViewerStyle()->isAdvertisement()) {
    for (const auto& element : elements) {
      if (!element) continue;
      const std::int32_t kind = element->documentElementType();
      const bool image = kind == ZuDocumentElementKind::kImage;
      // Web mode wins over the other two and lets through only URL elements. Next comes
      // images-only, which lets through images; an advertisement shows images and videos.
      const bool rendered = screen_->webViewWebMode()
                                ? kind == ZuDocumentElementKind::kUrl
                                : (screen_->showImagesOnly() ? image : image || kind == ZuDocumentElementKind::kVideo);
      if (rendered) addElementToView(view, element);
    }
    return;
  }
  for (const auto& element : elements) {
    if (!element) continue;
    addElementToView(view, element);
  }
}

// Dispatches one element. The order of the tests matters: the first three decide whether the
// element is captured by an open list, and only then is its kind looked at to open, close or build
// something.
void ZuDocumentPageBuilder::addElementToView(const std::shared_ptr<UIView>& view,
                                             const std::shared_ptr<ZuDocumentElement>& element) {
  const std::int32_t kind = element->documentElementType();
  // Tested ahead of the capture below, since otherwise the end marker would be collected into the
  // template and the list would not close.
  if (kind == ZuDocumentElementKind::kInputListEnd) {
    addEndInputList();
  } else if (inputListState_ == 1) {
    // While the template is being collected, nothing is built. Blocks, columns and buttons are
    // stored as they come and are built later, once per item, in state 2.
    inputListElements_.push_back(element);
  } else if (currentImageListView_ && kind != ZuDocumentElementKind::kListEnd) {
    // An open image list takes over the elements that follow until its end marker, which has to
    // fall through to addEndList.
    currentImageListView_->addElement(element);
  } else if (kind == ZuDocumentElementKind::kBlockBegin) {
    addBeginBlockToViewElement(*view, *element);
  } else if (kind == ZuDocumentElementKind::kBlockEnd) {
    addEndBlock();
  } else if (kind == ZuDocumentElementKind::kColumnsBegin) {
    addBeginColumnToViewElement(*view, *element);
  } else if (kind == ZuDocumentElementKind::kColumnBreak) {
    addColumnBreak();
  } else if (kind == ZuDocumentElementKind::kColumnsEnd) {
    addEndColumn();
  } else if (kind == ZuDocumentElementKind::kListBegin) {
    addBeginListToViewElement(*view, *element);
  } else if (kind == ZuDocumentElementKind::kListEnd) {
    addEndList();
  } else if (kind == ZuDocumentElementKind::kInsertProperty) {
    addInsertPropertyToViewElement(*view, *element);
  } else if (kind == ZuDocumentElementKind::kMap) {
    addMapToViewElement(*view, *element);
  } else if (kind == ZuDocumentElementKind::kInputListBegin) {
    addBeginInputListToViewElement(view, element);
  } else if (kind == ZuDocumentElementKind::kInputProperty) {
    addInputPropertyToViewElement(view, element);
  } else if (kind == ZuDocumentElementKind::kButton) {
    addButtonToViewElement(*view, *element);
  } else if (auto unit =
                 ZuDocumentElementUnit::unitWithElementContextWidth(*element, *screen_, availableWidth(*view))) {
    addDocumentTopicSubview(unit);
  }
}

void ZuDocumentPageBuilder::addInputPropertyToViewElement(const std::shared_ptr<UIView>& view,
                                                          const std::shared_ptr<ZuDocumentElement>& element) {
  // One element can carry several properties, and one property can yield several units; they are
  // added in that order.
  for (const auto& property : element->documentProperties()) {
    if (!property) continue;
    // With document type direction 2, editable properties become read-only before their units are
    // built. This changes the property object itself, so later readers of it see the read-only
    // mode too.
    if (screen_->documentTypeDirection() == 2 &&
        property->documentPropertyDisplayMode() == ZuDocumentInputContext::kEditable) {
      property->setDocumentPropertyDisplayMode(ZuDocumentInputContext::kReadOnly);
    }
    for (const auto& unit : ZuDocumentInputUnit::unitsWithElementPropertyContextWidth(element, property, *screen_,
                                                                                      availableWidth(*view))) {
      addDocumentTopicSubview(unit);
    }
  }
}

// The single place where a finished unit finds its home. Closing a container also ends here, which
// is how a block inside a column ends up in that column.
void ZuDocumentPageBuilder::addDocumentTopicSubview(const std::shared_ptr<ZuDocumentTopicSubview>& unit) {
  // A block or column group opened inside an input-list item holds its units.
  if (currentColumnsOrBlock_) {
    currentColumnsOrBlock_->addSubviewToColumn(unit);
  } else if (inputListState_ == 2) {
    inputListElementViews_.push_back(unit);
  } else {
    topicCurrentSubviews_.push_back(unit);
  }
}

// Inside a container the width comes from its current column, not from the page. Callers opening a
// container must ask before they push it, or they would get the new container's own width.
CGFloat ZuDocumentPageBuilder::availableWidth(const UIView& view) const {
  return currentColumnsOrBlock_ ? currentColumnsOrBlock_->getWidthForCurrentColumn() : view.width();
}

// --- Blocks, columns and lists -------------------------------------------------

namespace {

// The element's properties of that code, in order.
std::vector<std::string> structureSettings(const ZuDocumentElement& element, const std::string& code) {
  std::vector<std::string> values;
  for (const auto& property : element.documentProperties()) {
    if (property && property->documentPropertyCode() == code) values.push_back(property->documentPropertyValue());
  }
  return values;
}

}  // namespace

// The last argument selects the text colour; addBeginBlockToViewElement passes 0 there for the
// background. A number that yields no colour falls back to black.
std::shared_ptr<UIColor> ZuDocumentPageBuilder::blockTextColorOfDecimal(const std::string& decimal) {
  auto color = KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(
      NSString::intValue(decimal), ZuDocumentElementKind::kBlockBegin, 1);
  return color ? color : KemColor::blackTextColor();
}

// The stack and the current pointer are changed together: currentColumnsOrBlock_ is the last entry
// of allColumnsAndBlocks_, or null when that is empty.
void ZuDocumentPageBuilder::openContainer(const std::shared_ptr<ZuDocumentContainerSubview>& container) {
  allColumnsAndBlocks_.push_back(container);
  currentColumnsOrBlock_ = container;
}

// Searches from the innermost container outwards and closes the first of the given type. With a
// block holding a column group, the stack is [block, columns]; closing the columns leaves [block],
// and the group is then added to the block. Returns false and changes nothing when no container
// matches.
bool ZuDocumentPageBuilder::closeInnermostContainerOfType(std::int32_t elementType) {
  for (auto at = allColumnsAndBlocks_.rbegin(); at != allColumnsAndBlocks_.rend(); ++at) {
    if ((*at)->elementType() != elementType) continue;
    auto container = *at;
    container->toNextColumn();
    // next(at).base() is the forward iterator to the same entry that the reverse iterator points
    // at. The erase invalidates the loop's iterator, so the method has to return rather than go on
    // searching.
    allColumnsAndBlocks_.erase(std::next(at).base());
    currentColumnsOrBlock_ = allColumnsAndBlocks_.empty() ? nullptr : allColumnsAndBlocks_.back();
    // Must come after the current pointer has moved on, or the container would be added to itself.
    addDocumentTopicSubview(container);
    return true;
  }
  return false;
}

void ZuDocumentPageBuilder::addBeginBlockToViewElement(const UIView& view, const ZuDocumentElement& element) {
  // A block without a usable background colour is transparent, so what lies behind it shows
  // through.
  std::shared_ptr<UIColor> background = UIColor::clearColor();
  for (const auto& property : element.documentProperties()) {
    if (!property) continue;
    const std::string& value = property->documentPropertyValue();
    if (property->documentPropertyCode() == "BackgroundColor") {
      auto color = KemColor::getDocumentViewerColorWithDecimalDocumentElementTypeColorType(
          NSString::intValue(value), ZuDocumentElementKind::kBlockBegin, 0);
      background = color ? color : UIColor::clearColor();
    } else if (property->documentPropertyCode() == "ForegroundColor") {
      textColor_ = blockTextColorOfDecimal(value);
      // The decimal string is stacked, not the colour object; addEndBlock turns it back into a
      // colour when an inner block closes.
      textColors_.push_back(value);
    }
  }
  // The height starts at 0. The width is read while the enclosing container is still the current
  // one, so a nested block fits the column it sits in.
  auto block = ZuDocumentContainerSubview::initBlockSubviewWithFrameVisibilityExpressions({0, 0, availableWidth(view), 0},
                                                                                      element.visibilityExpressions());
  block->setBackgroundColor(background);
  block->setDocumentElementLocation(element.documentElementLocation());
  openContainer(block);
}

// After the block is closed, the colour on top of the stack is dropped and the one below it
// applies again. With two colours stacked, the first returns; with one, the text goes back to
// black.
void ZuDocumentPageBuilder::addEndBlock() {
  closeInnermostContainerOfType(ZuDocumentContainerSubview::kBlock);
  textColor_ = KemColor::blackTextColor();
  if (textColors_.empty()) return;
  textColors_.pop_back();
  if (!textColors_.empty()) textColor_ = blockTextColorOfDecimal(textColors_.back());
}

void ZuDocumentPageBuilder::addBeginColumnToViewElement(const UIView& view, const ZuDocumentElement& element) {
  std::int32_t count = 0;
  std::int32_t alignment = 0;
  std::vector<std::int32_t> ratios;
  // For the count and the alignment the last property wins, while ratios from several properties
  // are appended. A value of "2,1" gives the ratios 2 and 1.
  for (const auto& value : structureSettings(element, "ColumnCount")) count = NSString::intValue(value);
  for (const auto& value : structureSettings(element, "ColumnVerticalAlignment")) alignment = NSString::intValue(value);
  for (const auto& value : structureSettings(element, "ColumnWidthRatios")) {
    for (const auto ratio : NSString::componentsSeparatedByCharacter(value, ','))
      ratios.push_back(NSString::intValue(ratio));
  }
  // A group that names no columns still keeps its elements, in one column.
  auto columns = ZuDocumentContainerSubview::
      initColumnSubviewWithFrameVisibilityExpressionsColumnCountColumnRatiosColumnVerticalAlignment(
          {0, 0, availableWidth(view), 0}, element.visibilityExpressions(), count, std::move(ratios), alignment);
  columns->setDocumentElementLocation(element.documentElementLocation());
  openContainer(columns);
}

// Moves on the innermost column group, even if a block has been opened inside it since. A break
// outside a column group is ignored.
void ZuDocumentPageBuilder::addColumnBreak() {
  for (auto at = allColumnsAndBlocks_.rbegin(); at != allColumnsAndBlocks_.rend(); ++at) {
    if ((*at)->elementType() != ZuDocumentContainerSubview::kColumnGroup) continue;
    (*at)->toNextColumn();
    return;
  }
}

void ZuDocumentPageBuilder::addEndColumn() { closeInnermostContainerOfType(ZuDocumentContainerSubview::kColumnGroup); }

// Marks list mode, which also widens the left margin used by getInputLeftLabelWidthForTopic. Only
// mode 3 gathers its elements into an image list; with other modes they are built as usual.
void ZuDocumentPageBuilder::addBeginListToViewElement(const UIView& view, const ZuDocumentElement& element) {
  listMode_ = true;
  if (const auto types = structureSettings(element, "ListMode"); !types.empty()) {
    // If the property is repeated the first value counts, unlike the settings of columns and input
    // lists, where the last one does.
    listModeType_ = NSString::intValue(types.front());
  }
  if (listModeType_ != 3) return;
  const CGFloat W = availableWidth(view);
  // Two views are made: the image list that collects the elements, and the unit that carries the
  // visibility expressions and location and will wrap it. The height of 1 stands until addEndList
  // knows the real one.
  currentImageListView_ =
      std::make_shared<ZuDocumentElementImageListView>(CGRect{0, 0, W, 1}, screen_->documentManager());
  currentImageListTopicSubview_ =
      ZuDocumentTopicSubview::subviewWithFrameElementTypePropertyTypeInputPropertyCodeVisibilityExpressions(
          {0, 0, W, 1}, element.documentElementType(), ZuDocumentTopicSubview::kNoInput, "",
          element.visibilityExpressions());
  currentImageListTopicSubview_->setDocumentElementLocation(element.documentElementLocation());
}

void ZuDocumentPageBuilder::addEndList() {
  listMode_ = false;
  // A list that was not an image list has nothing to wrap up, as its units were already added one
  // by one.
  if (!currentImageListView_) return;
  // The members are emptied before the unit is added. As long as currentImageListView_ is set,
  // addElementToView keeps sending elements into it.
  auto carousel = std::move(currentImageListView_);
  auto unit = std::move(currentImageListTopicSubview_);
  currentImageListView_.reset();
  currentImageListTopicSubview_.reset();
  // Rendering has to come before the height is read, since the wrapping unit takes its height from
  // the image list plus 5 points.
  carousel->renderView();
  unit->setHeight(carousel->height() + 5);
  unit->addSubview(carousel);
  addDocumentTopicSubview(unit);
}

// Closes from the inside out. An open list goes first so that its unit still lands in the
// container it was started in.
void ZuDocumentPageBuilder::closeOpenStructures() {
  if (listMode_) addEndList();
  while (!allColumnsAndBlocks_.empty()) {
    // The type is taken from the last entry itself, so the search matches at once and removes
    // exactly one container per round; that is what ends the loop.
    closeInnermostContainerOfType(allColumnsAndBlocks_.back()->elementType());
  }
  currentColumnsOrBlock_.reset();
  textColors_.clear();
  textColor_ = KemColor::blackTextColor();
}

// --- Input lists ---------------------------------------------------------------

namespace {

// The value of the element's last property of that code; none without one.
std::optional<std::string> inputListSetting(const ZuDocumentElement& element, const std::string& code) {
  std::optional<std::string> value;
  for (const auto& property : element.documentProperties()) {
    if (property && property->documentPropertyCode() == code) value = property->documentPropertyValue();
  }
  return value;
}

// The fallback applies only when the property is absent. One that is present but empty still goes
// through intValue.
std::int64_t inputListNumber(const ZuDocumentElement& element, const std::string& code, std::int64_t fallback) {
  const auto text = inputListSetting(element, code);
  return text ? NSString::intValue(*text) : fallback;
}

}  // namespace

void ZuDocumentPageBuilder::addBeginInputListToViewElement(const std::shared_ptr<UIView>& view,
                                                           const std::shared_ptr<ZuDocumentElement>& element) {
  const std::string listCode = inputListSetting(*element, "ListCode").value_or("");
  // From here on addElementToView stores elements instead of building them, until the end marker
  // or the end of the page. Clearing the vector makes sure the template starts without leftovers.
  inputListState_ = 1;
  inputListElements_.clear();
  // Without their properties, the minimum and maximum count are both 1, the display mode and sort
  // direction are 0, and the codes are empty strings.
  auto list = std::make_shared<ZuDocumentInputListSubview>(
      CGRect{0, 0, availableWidth(*view), 0}, listCode, inputListNumber(*element, "ListMinimumCount", 1),
      inputListNumber(*element, "ListMaximumCount", 1), inputListNumber(*element, "ListDisplayMode", 0),
      inputListNumber(*element, "ListSortDirection", 0), inputListSetting(*element, "ListAddRuleCode").value_or(""),
      element->visibilityExpressions());
  list->setDocumentElementLocation(element->documentElementLocation());
  list->setRenderingEngine(shared_from_this());
  // The callback holds the builder weakly, so a list that outlives the builder's other owners does
  // not keep it alive. An update arriving after that does nothing.
  std::weak_ptr<ZuDocumentPageBuilder> builder = shared_from_this();
  list->setOnDidUpdateInputList([builder](ZuDocumentInputListSubview& updated) {
    if (auto alive = builder.lock()) {
      alive->screen_->setElementVisibilitiesWithPropertyCodeForceRefresh(updated.inputPropertyCode(), true);
    }
  });
  // The list joins the same stack as blocks and columns, so at its end it is placed in whatever
  // container surrounds it.
  allColumnsAndBlocks_.push_back(list);
  currentColumnsOrBlock_ = list;
  if (const auto& answerStore = screen_->answerStore()) {
    // Paired with didEndInputList in addEndInputList. The store is optional, so both calls check
    // for it.
    answerStore->didBeginInputListWithInputListCodeElementTopicIndex(listCode, element, screen_->topicIndex());
  }
}

// Finds the innermost input list by its class, gives it the collected template and places it like
// any other finished container. An end marker without an open list merely sets the state back to
// 0.
void ZuDocumentPageBuilder::addEndInputList() {
  for (auto at = allColumnsAndBlocks_.rbegin(); at != allColumnsAndBlocks_.rend(); ++at) {
    auto list = std::dynamic_pointer_cast<ZuDocumentInputListSubview>(*at);
    if (!list) continue;
    list->toNextColumn();
    list->setInputListItemElements(std::move(inputListElements_));
    inputListElements_.clear();
    // The erase invalidates the iterator, which is why the loop breaks once a list has been
    // handled.
    allColumnsAndBlocks_.erase(std::next(at).base());
    currentColumnsOrBlock_ = allColumnsAndBlocks_.empty() ? nullptr : allColumnsAndBlocks_.back();
    inputListState_ = 0;
    addDocumentTopicSubview(list);
    if (const auto& answerStore = screen_->answerStore()) answerStore->didEndInputList();
    break;
  }
  inputListState_ = 0;
}

void ZuDocumentPageBuilder::
    getInputListItemElementViewsWithInputListInputListCodeInputListItemIndexElementsOnDidGetInputListItemElementViews(
        ZuDocumentInputListSubview& inputList, const std::string& inputListCode, std::int64_t inputListItemIndex,
        const std::vector<std::shared_ptr<ZuDocumentElement>>& elements,
        const std::function<void(const Units&)>& onDidGetInputListItemElementViews) {
  // Items are built while the pages are laid out: no container is open then,
  // and the item's units take the list's width.
  auto saved = std::make_tuple(inputListState_, activeInputListCode_, activeInputListItemIndex_, currentColumnsOrBlock_,
                               std::move(allColumnsAndBlocks_));
  // State 2 makes addElementToView build the template's elements for real, and makes
  // addDocumentTopicSubview collect units that are outside a container in inputListElementViews_
  // instead of on the page.
  inputListState_ = 2;
  activeInputListCode_ = inputListCode;
  activeInputListItemIndex_ = inputListItemIndex;
  currentColumnsOrBlock_.reset();
  allColumnsAndBlocks_.clear();
  inputListElementViews_.clear();
  auto itemView = std::make_shared<UIView>(CGRect{0, 0, inputList.width(), 0});
  addElementsToViewElements(itemView, elements);
  // A container the template leaves open still belongs to the item.
  while (!allColumnsAndBlocks_.empty()) closeInnermostContainerOfType(allColumnsAndBlocks_.back()->elementType());
  Units units = std::move(inputListElementViews_);
  inputListElementViews_.clear();
  // The old state is back before the callback runs, so the callback may ask for another item
  // without finding this one half open.
  std::tie(inputListState_, activeInputListCode_, activeInputListItemIndex_, currentColumnsOrBlock_,
           allColumnsAndBlocks_) = std::move(saved);
  onDidGetInputListItemElementViews(units);
}

// Gives the list code and item index only while an item is being built. Outside an item there is
// no position, which sets ordinary inputs apart from those in a list.
ZuDocumentAnswerStore::Handler ZuDocumentPageBuilder::activeInputListPosition() const {
  if (inputListState_ != 2 || !activeInputListCode_) return std::nullopt;
  return ZuDocumentAnswerStore::InputListPosition{*activeInputListCode_, activeInputListItemIndex_};
}

void ZuDocumentPageBuilder::addButtonToViewElement(const UIView& view, const ZuDocumentElement& element) {
  auto settings = ZuDocumentButtonSettings::settingsWithElement(element);
  const auto& table = ZuDocumentButtonActionTable::shared();
  // A button whose action is not meant for this state leaves no unit and no gap. Document type
  // direction 2 counts as read-only here, as it does for input properties.
  if (!table.isButtonActionShownReadOnlyLoggedIn(settings.buttonAction, screen_->documentTypeDirection() == 2,
                                                 screen_->documentViewerStyle()->isLoggedIn())) {
    return;
  }
  const auto* family = table.actionWithNumber(settings.buttonAction);
  // The action may adjust the settings for this screen, or refuse by returning false, in which
  // case the button is left out. An action number without a table entry skips this step.
  if (family && !family->prepareButtonOnScreenWithSettings(*screen_, settings)) return;
  const bool withoutInset = hasTopicBackground_ && ZuDocumentIdiom::isTablet();
  // Read before the settings are moved into the unit, because settings must not be relied on after
  // that.
  const std::int32_t count = settings.topicCount;
  auto unit = std::make_shared<ZuDocumentButtonUnit>(element, std::move(settings), availableWidth(view), withoutInset);
  unit->control()->addTargetActionForControlEvents(shared_from_this(), &ZuDocumentPageBuilder::buttonElementTapped,
                                                   UIControlEventTouchUpInside);
  if (unit->isFlatButton()) {
    // Only a document type of completion mode 2 gives a flat row the record.
    const bool withState = screen_->document()->documentTypeCompletionMode() == 2;
    // The topic index passed on is one less than what the paging returns, so a result of 4 becomes
    // 3. A button with a topic count of 0 passes -1 instead.
    unit->setCompletionStateFlatButtonSubview(
        ZuDocumentTopicSubview::
            completionStateFlatButtonSubviewWithFrameVisibilityExpressionsFolderDocumentObjectManagerFolderDocumentIdFolderDocumentObjectIdInsertPropertiesVisibleTopicIndexButtonLine(
                {0, 0, unit->width(), unit->height()}, element.visibilityExpressions(),
                withState ? screen_->folderDocumentObjectManager() : nullptr, screen_->document()->folderDocumentId(),
                withState ? screen_->recordEditor().folderDocumentObjectId().value_or("") : "",
                count != 0 ? screen_->paging().getVisibleTopicIndexWithCount(count) - 1 : -1, unit->buttonLine(),
                screen_->completionStates().completionStateComputation()));
    // The unit is held here as well as on the page, so flat buttons can be found again without
    // walking through the containers. The list lasts until resetForBuild.
    flatCompletionStateButtons_.push_back(unit);
  }
  addDocumentTopicSubview(unit);
}

// --- Insert-property and map elements ------------------------------------------------

void ZuDocumentPageBuilder::addInsertPropertyToViewElement(const UIView& view, const ZuDocumentElement& element) {
  std::weak_ptr<ZuDocumentPageBuilder> builder = shared_from_this();
  auto unit = ZuDocumentInsertPropertyUnit::unitWithElementContextWidthPageHeightInsertPropertiesOnLogonAnonymous(
      element, *screen_, availableWidth(view), view.height(), screen_->insertProperties(), [builder] {
        // Each link in the chain may be gone by the time of the tap. A dead builder or a host that
        // is not a ZuDocumentScreenHost gives null, and the tap then has no effect.
        auto alive = builder.lock();
        auto custom = std::dynamic_pointer_cast<ZuDocumentScreenHost>(alive ? alive->screen_->host() : nullptr);
        if (custom && custom->respondsToOnLogonAnonymousPressed()) custom->onLogonAnonymousPressed();
      });
  // The factory may return no unit, and then nothing is added for the element.
  if (unit) addDocumentTopicSubview(unit);
}

void ZuDocumentPageBuilder::addMapToViewElement(const UIView& view, const ZuDocumentElement& element) {
  addDocumentTopicSubview(ZuDocumentMapUnit::unitWithElementContextWidthPropertyValues(
      element, *screen_, availableWidth(view), screen_->recordEditor().folderDocumentObjectPropertyValues()));
}

// --- The links table --------------------------------------------------------------------

std::shared_ptr<UIView> ZuDocumentPageBuilder::getBackgroundViewForTopicTopicCount(const ZuDocumentTopic& topic,
                                                                                  std::int32_t n) {
  if (topic.documentTopicBackgroundImageId().empty()) return nullptr;
  const auto& documentManager = screen_->documentManager();
  auto data = documentManager ? documentManager->getImageWithDocumentElementId(topic.documentTopicBackgroundImageId())
                              : std::nullopt;
  auto image = data ? UIImageWithJPEGData(*data) : nullptr;
  if (!image) {
    // The image is named but cannot be had yet. Setting the flag tells the screen so, and the page
    // goes without a background for now.
    screen_->setImagesLoading(true);
    return nullptr;
  }
  const CGFloat W = screen_->pageWidth();
  const CGFloat H = screen_->pageHeight();
  // In a scrollable screen pages lie side by side, so with a width of 320 and n of 2 the view
  // starts at 640. Otherwise it sits at the screen's own origin.
  const float x = screen_->scrollable() ? static_cast<float>(W * n) : static_cast<float>(screen_->originX());
  auto background = std::make_shared<UIView>(CGRect{x, 0, W, H});
  auto imageView = std::make_shared<UIImageView>(CGRect{0, 0, W, H});
  imageView->setContentMode(UIViewContentMode::ScaleToFill);
  imageView->setImage(image);
  background->addSubview(imageView);
  return background;
}

std::shared_ptr<UIView> ZuDocumentPageBuilder::getTopicViewForTopicTopicCountPaddingBackgroundViewAvailable(
    const ZuDocumentTopic& topic, std::int32_t n, float padding, bool backgroundViewAvailable) {
  const float W = static_cast<float>(screen_->pageWidth());
  const float H = static_cast<float>(screen_->pageHeight());
  // With a background view the page takes only the padding as its x, because that view already
  // carries the page offset. With a width of 320, n of 2 and padding 10, x is 10 with a background
  // and 650 without.
  const float x = backgroundViewAvailable ? padding
                                          : (screen_->scrollable() ? W * n : static_cast<float>(screen_->originX())) + padding;
  // Room is taken off step by step for the padding, the bars, the tab bar and the topic header. A
  // height of 568 with padding 10 leaves 548, and 502 once the tab bar's 46 is gone. The result is
  // held at 0 or more when the frame is made.
  float pageHeightLeft = H - 2 * padding;
  if (screen_->viewControllerHasNavigationBar()) {
    // Only what the bars cover of the host: a host placed below them has its room already.
    auto host = screen_->host();
    // Both the host and its navigation controller are dereferenced, so
    // viewControllerHasNavigationBar() may be true only when they exist.
    pageHeightLeft -= static_cast<float>(host->navigationController()->barsOverView(*host->view()));
  }
  if (screen_->viewControllerHasTabBar()) pageHeightLeft -= 46;
  if (screen_->multiTopics() && screen_->document()->documentTypeTopicHeaderViewMode() == 0)
    pageHeightLeft -= ZuDocumentTopicStripHeader::kSliderHeight;
  auto page = std::make_shared<UIView>(CGRect{x, padding, W - 2 * padding, std::max(0.0f, pageHeightLeft)});
  const auto& style = screen_->documentViewerStyle();
  // Mode 2 is fully transparent, mode 1 lets some of the background through, a little less on a
  // tablet, and other modes use the style's plain colour.
  switch (topic.documentTopicBackgroundDisplayMode()) {
    case 2:
      page->setBackgroundColor(UIColor::clearColor());
      break;
    case 1:
      page->setBackgroundColor(
          style->backgroundColor()
              ? style->backgroundColor()->colorWithAlphaComponent(ZuDocumentIdiom::tabletOr(0.9, 0.8))
              : nullptr);
      break;
    default:
      page->setBackgroundColor(style->backgroundColor());
  }
  // Corners are rounded only where a background is visible around the page. Clipping is needed so
  // that the page's content follows the rounding too.
  if (backgroundViewAvailable && padding > 0) {
    page->setClipsToBounds(true);
    page->layer()->setCornerRadius(3);
  }
  return page;
}

// Measures the widest label that stands to the left of its input, so that the inputs of a topic
// can share one left edge. Returns 0 if the topic has no such label.
float ZuDocumentPageBuilder::getInputLeftLabelWidthForTopic(const ZuDocumentTopic& topic) const {
  float widest = 0;
  const auto font = UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15));
  const CGFloat x = listMode() ? 26 : 10;
  // The room is the page width less the left margin and 10 on the right. A page of 320 gives 300,
  // or 284 in list mode.
  const CGFloat room = screen_->pageWidth() - x - 10;
  for (const auto& element : topic.documentElements()) {
    if (!element || element->documentElementType() != ZuDocumentElementKind::kInputProperty) continue;
    for (const auto& property : element->documentProperties()) {
      if (!property || property->documentPropertyType() == 7 || property->documentPropertyLabelPosition() != 1) continue;
      CGFloat width = NSString::boundingRectWithSizeFont(property->documentPropertyName(), {room, 0}, *font).width();
      // Type 2 properties with an info text need 35 points more beside the name. This is added
      // after measuring, so the sum can go beyond the room.
      if (property->documentPropertyType() == 2 && !property->documentPropertyInfoText().empty()) width += 35;
      widest = std::max(widest, static_cast<float>(width));
    }
  }
  return widest;
}

void ZuDocumentPageBuilder::addLinksToViewLinks(const UIView& view,
                                                std::vector<std::shared_ptr<ZuDocumentLink>> links) {
  // The host is held weakly, since the table is part of the host's own screen and a strong
  // reference could keep both alive. Navigation and services are looked up at the tap, not at
  // build time.
  std::weak_ptr<UIViewController> host = screen_->host();
  addDocumentTopicSubview(ZuDocumentLinksTable::linksTableWithWidthLinksOnSelectLink(
      view.width(), std::move(links), [host](const ZuDocumentLink& link) {
        auto screen = host.lock();
        auto navigation = screen ? screen->navigationController() : nullptr;
        auto services = ZuAppServices::installed();
        if (!navigation || !services) return;
        ZuDocumentScreenRequest request;
        request.folderDocumentId = link.folderDocumentId();
        if (auto linked = services->makeDocumentScreen(request)) navigation->pushViewControllerAnimated(linked, true);
      }));
}

// --- The share's card -------------------------------------------------------------------

void ZuDocumentPageBuilder::addFileSharingButtonToView(const UIView& view) {
  const CGFloat width = availableWidth(view);
  // The unit is 8 points taller than the card inside it, which leaves a gap below the card.
  auto unit = ZuDocumentTopicSubview::customSubviewWithFrame({0, 0, width, 96});
  unit->setDocumentElementLocation(2);
  std::weak_ptr<UIViewController> host = screen_->host();
  // The id is copied into the callback, so a tap opens the share this card was built for, whatever
  // document the screen holds by then.
  const std::string recordId = screen_->document()->fileSharingObjectId();
  unit->addSubview(std::make_shared<ZuDocumentFileSharingView>(
      CGRect{0, 0, width, 88}, screen_->documentViewerStyle()->fileSharingFolderCount(),
      screen_->documentViewerStyle()->fileSharingFileCount(), [host, recordId](ZuDocumentFileSharingView&) {
        auto screen = host.lock();
        auto navigation = screen ? screen->navigationController() : nullptr;
        auto services = ZuAppServices::installed();
        if (!navigation || !services) return;
        if (auto shared = services->makeSharedFilesScreen(recordId))
          navigation->pushViewControllerAnimated(shared, true);
      }));
  addDocumentTopicSubview(unit);
}

// --- Input buttons ----------------------------------------------------------------------

void ZuDocumentPageBuilder::addInputButtonsToView(const UIView& view) {
  auto bar = ZuDocumentTopicSubview::customSubviewWithFrame({0, 0, availableWidth(view), 55});
  bar->setDocumentElementLocation(2);
  // The topic index counts from 1. On topic 1 of 3 the bar shows Next, on topic 2 Previous and
  // Next, and on topic 3 Previous and Send. A single topic shows Send alone, without a counter.
  if (screen_->topicIndex() >= 2) bar->addSubview(getInputButtonWithTypeForView(kPreviousButton, view));
  if (screen_->topicIndex() < screen_->topicCount()) {
    bar->addSubview(getInputButtonWithTypeForView(kNextButton, view));
  } else {
    // The send button is also kept in a member, so it can be reached after the bar is built;
    // resetForBuild lets go of it.
    inputSendButton_ = getInputButtonWithTypeForView(kSendButton, view);
    bar->addSubview(inputSendButton_);
  }
  if (screen_->topicCount() >= 2) {
    // Between the buttons, where it shows centred, so that it covers neither.
    constexpr CGFloat kButtonRoom = 138;
    auto counter = std::make_shared<UILabel>(CGRect{kButtonRoom, 0, bar->width() - 2 * kButtonRoom, bar->height()});
    counter->setText(std::to_string(screen_->topicIndex()) + "/" + std::to_string(screen_->topicCount()));
    counter->setTextAlignment(NSTextAlignment::Center);
    counter->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", ZuDocumentIdiom::tabletOr(19, 15)));
    counter->setTextColor(KemColor::darkGrayTextColor());
    bar->addSubview(counter);
  }
  addDocumentTopicSubview(bar);
}

// Builds one of the three buttons. Next and Send share the right-hand place, which works because
// addInputButtonsToView adds only one of them.
std::shared_ptr<UIButton> ZuDocumentPageBuilder::getInputButtonWithTypeForView(std::int32_t type, const UIView& view) {
  const CGFloat W = availableWidth(view);
  const auto& style = *screen_->documentViewerStyle();
  const bool previous = type == kPreviousButton;
  auto button = UIButton::buttonWithType(UIButtonType::Custom);
  button->setFrame({previous ? 8 : W - 138, 3, 130, 44});
  button->layer()->setCornerRadius(3);
  button->setClipsToBounds(true);
  std::shared_ptr<UIColor> titleColor = KemColor::whiteBackgroundColor();
  // Previous uses the style's button colour for its title and not for its background. On a white
  // page a white button would not stand out, so it gets the default background colour there.
  if (previous) {
    const auto white = UIColor::colorFromHex("ffffff");
    const bool whitePage = style.backgroundColor() && white && style.backgroundColor()->isEqual(*white);
    button->setBackgroundColor(whitePage ? KemColor::defaultBackgroundColor() : KemColor::whiteBackgroundColor());
    titleColor = style.buttonBackgroundColor();
  } else {
    button->setBackgroundColor(style.buttonBackgroundColor());
  }
  static constexpr std::array<const char*, 3> kTitles = {"Previous", "Next", "Send"};
  // The type doubles as the index into the titles. Clamping keeps an unexpected type inside the
  // array, so 5 would read the last title.
  const auto index = static_cast<std::size_t>(std::clamp(type, 0, 2));
  button->setTitleForState(ZuVapraSettings::localizedString(kTitles[index]), UIControlStateNormal);
  button->setTitleColorForState(titleColor, UIControlStateNormal);
  // Send has no arrow, so it is finished here.
  if (type == kSendButton) {
    button->addTargetActionForControlEvents(shared_from_this(), &ZuDocumentPageBuilder::sendInputAnswers,
                                            UIControlEventTouchUpInside);
    return button;
  }
  // The arrow keeps 15 points from the outer edge on either side, as 101 + 14 + 15 makes the
  // button's width of 130. Vertically, 10.5 + 23 + 10.5 makes its height of 44.
  auto arrow = std::make_shared<UIImageView>(CGRect{previous ? 15.0 : 101.0, 10.5, 14, 23});
  if (previous) {
    arrow->setImageNamed("IconDocumentInputButtonArrowLeft");
    arrow->imageViewWithColor(titleColor);
    button->addTargetActionForControlEvents(shared_from_this(), &ZuDocumentPageBuilder::toPreviousTopic,
                                            UIControlEventTouchUpInside);
  } else {
    arrow->setImageNamed("IconDocumentInputButtonArrowRight");
    button->addTargetActionForControlEvents(shared_from_this(), &ZuDocumentPageBuilder::toNextTopic,
                                            UIControlEventTouchUpInside);
  }
  button->addSubview(arrow);
  return button;
}
