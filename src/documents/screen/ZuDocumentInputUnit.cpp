/*
 * Turns one property of a form element into the rows a page shows for it, and gives the editors of
 * all kinds their common base. The static factory picks the editor class by input kind and puts a
 * label row before it where the label position asks for one. While an editor is built, its
 * constructor takes its tag and surroundings from the context, and storeAnswerWithValue files the
 * answer and moves the tag counter on, so editors must be built one after another. Later edits go
 * through the write methods, which find the target list item at the time of the write, and the
 * completions then have the screen run its rules. Store, screen and autocomplete control are held
 * weakly, so a late edit or completion does nothing once they are gone.
 */
#include "documents/screen/ZuDocumentInputUnit.h"

#include "documents/components/ZuDocumentAutocompleteControl.h"

#include <utility>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/components/ZuDocumentAutocompleteView.h"
#include "documents/components/ZuDocumentInfoButton.h"
#include "documents/components/ZuDocumentViewerStyle.h"
#include "documents/screen/ZuDocumentBoolInputUnit.h"
#include "documents/screen/ZuDocumentCanvasInputUnit.h"
#include "documents/screen/ZuDocumentDateInputUnit.h"
#include "documents/screen/ZuDocumentFileInputUnit.h"
#include "documents/screen/ZuDocumentImageInputUnit.h"
#include "documents/screen/ZuDocumentInputContext.h"
#include "documents/screen/ZuDocumentInputDelegate.h"
#include "documents/screen/ZuDocumentInputLabelUnit.h"
#include "documents/screen/ZuDocumentInputListSubview.h"
#include "documents/screen/ZuDocumentMultiSelectButtonListInputUnit.h"
#include "documents/screen/ZuDocumentMultiSelectInputUnit.h"
#include "documents/screen/ZuDocumentNumberInputUnit.h"
#include "documents/screen/ZuDocumentRangeInputUnit.h"
#include "documents/screen/ZuDocumentStringInputUnit.h"
#include "documents/screen/ZuDocumentTextInputUnit.h"
#include "documents/screen/ZuDocumentVideoInputUnit.h"
#include "documents/screen/internal/ZuDocumentElementText.h"
#include "documents/screen/internal/ZuDocumentIdiom.h"
#include "platform/uikit/UIButton.h"
#include "ui/ZuLinkTextView.h"

// The rows come back in display order, label before editor. Building an editor also files its
// answer and uses up a tag, so calling this twice for one property does more than make a second
// set of views. A null element or property gives no rows.
ZuDocumentInputUnit::Units ZuDocumentInputUnit::unitsWithElementPropertyContextWidth(
    const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
    ZuDocumentInputContext& context, CGFloat width) {
  if (!element || !property) return {};
  Units units;
  const std::int32_t kind = property->documentPropertyType();
  // The bool editor shows its name in its own row.
  const bool labelled = kind == kInteger || kind == kFloat || kind == kString || kind == kText || kind == kDateTime ||
                        kind == kDate || kind == kTime;
  // These kinds push their editor without checking it for null, so their label can go in before
  // the editor is made. Kinds whose factory may give none go through labelledIfBuilt instead.
  if (labelled && hasTopLabel(*property)) {
    units.push_back(ZuDocumentInputLabelUnit::addInputTopLabelWithNameViewElementDocumentProperty(*element, *property,
                                                                                                  context, width));
  }
  // Settings that give no editor take no row, so no label either.
  const auto labelledIfBuilt = [&](std::shared_ptr<ZuDocumentInputUnit> editor) {
    // The editor is already built when this runs, since it is the argument, yet its label is
    // pushed first. Without the null check a property with unusable settings would leave a label
    // with nothing under it.
    if (!editor) return;
    if (hasTopLabel(*property)) {
      // Of the multi-select forms only the buttons repeat the info in the label.
      const bool buttons = std::dynamic_pointer_cast<ZuDocumentMultiSelectButtonListInputUnit>(editor) != nullptr;
      // The info text is passed for the button list alone; for other editors the empty text keeps
      // the label row free of it.
      units.push_back(ZuDocumentInputLabelUnit::addInputTopLabelWithNameViewElementDocumentPropertyInfoText(
          *element, *property, context, width, buttons ? property->documentPropertyInfoText() : ""));
    }
    units.push_back(std::move(editor));
  };
  switch (kind) {
    case kBool:
      units.push_back(ZuDocumentBoolInputUnit::addInputBoolToViewElementProperty(element, property, context, width));
      break;
    case kInteger:
      units.push_back(
          ZuDocumentNumberInputUnit::addInputIntegerToViewElementProperty(element, property, context, width));
      break;
    case kFloat:
      units.push_back(ZuDocumentNumberInputUnit::addInputFloatToViewElementProperty(element, property, context, width));
      break;
    case kString:
      units.push_back(
          ZuDocumentStringInputUnit::addInputStringToViewElementProperty(element, property, context, width));
      break;
    case kText:
      units.push_back(ZuDocumentTextInputUnit::addInputTextToViewElementProperty(element, property, context, width));
      break;
    case kMultiSelect:
      labelledIfBuilt(
          ZuDocumentMultiSelectInputUnit::addInputMultiSelectToViewElementProperty(element, property, context, width));
      break;
    case kRange:
      labelledIfBuilt(ZuDocumentRangeInputUnit::addInputRangeToViewElementProperty(element, property, context, width));
      break;
    case kDateTime:
    case kDate:
    case kTime:
      units.push_back(ZuDocumentDateInputUnit::addInputDateToViewElementPropertyIsDateTimeIsTime(element, property,
                                                                                                 context, width));
      break;
    case kImage:
      // Every label position but 0 gives a top label, on tablets too.
      if (property->documentPropertyLabelPosition() != 0) {
        units.push_back(ZuDocumentInputLabelUnit::addInputTopLabelWithNameViewElementDocumentProperty(
            *element, *property, context, width));
      }
      // Drawings and pictures share the image kind, so the property itself has to tell them apart.
      // The label above is the same for both.
      if (ZuDocumentCanvasInputUnit::isCanvasProperty(*property)) {
        units.push_back(ZuDocumentCanvasInputUnit::unitWithElementPropertyContextWidth(element, property, context, width));
      } else {
        units.push_back(
            ZuDocumentImageInputUnit::addInputImageToViewElementProperty(element, property, context, width));
      }
      break;
    case kFile:
      labelledIfBuilt(ZuDocumentFileInputUnit::addInputFileToViewElementProperty(element, property, context, width));
      break;
    case kVideo:
      // A video input may consist of several rows. They are taken over in the order given, and no
      // label is added here.
      for (auto& unit :
           ZuDocumentVideoInputUnit::addInputVideoToViewElementProperty(element, property, context, width)) {
        units.push_back(std::move(unit));
      }
      break;
    default:
      // Kinds whose editors are not built yet take no row and no tag.
      break;
  }
  return units;
}

// Together with hasLeftLabel() this splits position 1 by device: on a tablet the name stands at
// the left, on a phone above. At most one of the two is true for a property, and at position 0
// neither is.
bool ZuDocumentInputUnit::hasTopLabel(const ZuDocumentProperty& property) {
  const std::int32_t position = property.documentPropertyLabelPosition();
  return position == 2 || (position == 1 && !ZuDocumentIdiom::isTablet());
}

// Copies what the editor needs from the context, as the context moves on to other inputs, topics
// and list items afterwards. Element and property must not be null, as the base class initialiser
// already reads them. The tag is the current input count, which is only read here: until
// storeAnswerWithValue raises it, another editor built from the same context would get the same
// tag.
ZuDocumentInputUnit::ZuDocumentInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                                         const std::shared_ptr<ZuDocumentProperty>& property,
                                         ZuDocumentInputContext& context, CGFloat width)
    : ZuDocumentElementUnit(*element, {0, 0, width, 44}, property->documentPropertyType(),
                            property->documentPropertyCode()),
      answerStore_(context.answerStore()),
      delegate_(context.inputDelegate()),
      element_(element),
      property_(property),
      style_(context.documentViewerStyle()),
      existingAnswer_(context.getInputAnswerWithDocumentPropertyCodeTopicIndex(property->documentPropertyCode(),
                                                                               context.topicIndex())),
      effectiveDisplayMode_(context.getDocumentPropertyDisplayModeWithDocumentProperty(property.get())),
      topicIndex_(context.topicIndex()),
      inputTag_(context.inputCount()),
      builtInputListPosition_(context.activeInputListPosition()),
      inputLeftLabelWidth_(context.inputLeftLabelWidth()),
      availableWidth_(width),
      textColor_(context.textColor()),
      listMode_(context.listMode()),
      linkTextViewDelegate_(context.linkTextViewDelegate()) {
  setLabelPosition(property->documentPropertyLabelPosition());
  setDisplayMode(property->documentPropertyDisplayMode());
}

// Judged by the mode found at build time, which may differ from the property's own mode given to
// the base class. A later change of mode in the context does not reach an editor already built.
bool ZuDocumentInputUnit::isReadOnly() const { return effectiveDisplayMode_ == ZuDocumentInputContext::kReadOnly; }

const std::string& ZuDocumentInputUnit::propertyCode() const { return property_->documentPropertyCode(); }

bool ZuDocumentInputUnit::hasLeftLabel() const {
  return property_->documentPropertyLabelPosition() == 1 && ZuDocumentIdiom::isTablet();
}

// The left margin moves the row and the total margin narrows it. With a width of 320, a left
// margin of 15 and a total margin of 30, the row is 290 wide and spans x 15 to 305. The caller has
// to add the row to a view.
std::shared_ptr<UIView> ZuDocumentInputUnit::inputRowWithHeight(CGFloat height) const {
  auto row = std::make_shared<UIView>(
      CGRect{style_->inputPropertyMarginLeft(), 0, availableWidth_ - style_->inputPropertyTotalMargin(), height});
  row->setBackgroundColor(style_->inputPropertyBackgroundColor());
  return row;
}

// The position is in the row's own coordinates. The line lies above the subviews the row already
// has, so the order in which a row is filled matters.
void ZuDocumentInputUnit::addBorderLineToRow(UIView& row, CGFloat x, CGFloat y, CGFloat width) const {
  auto line = std::make_shared<UIView>(CGRect{x, y, width, 1});
  line->setBackgroundColor(style_->inputPropertyBorderColor());
  row.addSubview(line);
}

void ZuDocumentInputUnit::addLeftLabelToRow(UIView& row) const {
  // The label starts half a point above the row's top edge and ends at 37.5.
  addLeftLabelToRowWithFrame(row, {15, -0.5, inputLeftLabelWidth_, 38});
}

void ZuDocumentInputUnit::addLeftLabelToRowWithFrame(UIView& row, CGRect frame) const {
  // The text view is made for the frame's width, then setFrame replaces its size, so a long name
  // does not make the label taller than the frame.
  auto label = ZuDocumentElementText::getTextViewWithStringTextAlignmentMaxWidth(
      property_->documentPropertyName(), NSTextAlignment::Right, frame.size.width, textColor_, listMode_,
      linkTextViewDelegate_);
  label->setFrame(frame);
  row.addSubview(label);
}

// Callers must check the result before adding it to a view, as an empty text gives null.
std::shared_ptr<UIButton> ZuDocumentInputUnit::getInfoButtonWithInfoText(const std::string& infoText) {
  if (infoText.empty()) return nullptr;
  return ZuDocumentInfoButton::documentInfoButtonWithFrameTextPopupColor({0, 0, 35, 35}, infoText,
                                                                         UIColor::blackColor());
}

// Files the answer at the end of building. The value counts only for a new answer: when one was
// found, the store gets just the element and property to refresh it with, so what the user entered
// earlier is not replaced by an initial value.
void ZuDocumentInputUnit::storeAnswerWithValue(const std::optional<std::string>& value,
                                               ZuDocumentInputContext& context,
                                               const std::string& stringTypeConstraint) {
  auto store = answerStore_.lock();
  // Inside an input-list item nothing is filed, as a second answer for the same property would
  // stand beside the one the item holds.
  if (store && !builtInputListPosition_) {
    if (existingAnswer_) {
      store->updateAnswerElementProperty(existingAnswer_, element_, property_);
    } else {
      auto answer = newAnswerWithTypeCode(property_->documentPropertyCode());
      if (value) answer->setInputAnswerValue(*value);
      if (!stringTypeConstraint.empty()) answer->setInputAnswerStringTypeConstraint(stringTypeConstraint);
      // The editor's kind completes the answer before addAnswer, so the store never receives it
      // half filled.
      prepareNewAnswer(*answer);
      store->addAnswer(answer);
    }
  }
  // Runs in every case, also for list items and without a store, so tags stay distinct. An editor
  // with tag 4 sets the count to 5, which the next editor reads as its tag.
  context.setInputCount(inputTag_ + 1);
}

// Only creates the answer; filing it is up to the caller. The type code is a parameter and may
// differ from the property's own code, while requirement, type and name are taken from the
// property.
std::shared_ptr<ZuDocumentElementInputAnswer> ZuDocumentInputUnit::newAnswerWithTypeCode(
    const std::string& typeCode) const {
  return std::make_shared<ZuDocumentElementInputAnswer>(typeCode, topicIndex_, inputTag_,
                                                        property_->documentPropertyRequirementType(),
                                                        property_->documentPropertyType(),
                                                        property_->documentPropertyName(), element_, property_);
}

void ZuDocumentInputUnit::writeStringValue(const std::optional<std::string>& value,
                                           std::function<void()> onStored) const {
  stringWriter()(value, std::move(onStored));
}

// Decides where a write goes, at the time it happens. Outside lists the handler is left as the
// caller made it, empty, and the write goes ahead. For an editor built in a list item, the finder
// gives the item's position, or false when the write must be dropped.
ZuDocumentInputUnit::HandlerFinder ZuDocumentInputUnit::handlerFinder() const {
  // While the unit is being made it is not yet anyone's: its writes go to
  // the item it is built in.
  const bool beingMade = weak_from_this().expired();
  // Captures the unit weakly, as the finder may outlive it. The beingMade flag is fixed when the
  // finder is made: one made in a constructor, before a shared pointer owns the unit, keeps
  // writing to the item the editor was built in.
  return [unit = weak_from_this(), built = builtInputListPosition_, beingMade](ZuDocumentAnswerStore::Handler& handler) {
    if (!built) return true;
    if (beingMade) {
      handler = built;
      return true;
    }
    // A destroyed unit has no list position any more, so the write is refused rather than sent to
    // an item that may have changed since.
    auto view = unit.lock();
    if (!view) return false;
    // A placed unit is looked up anew each time, so its writes follow the item's current position.
    // Without a superview it is not placed yet and the position it was built with still holds.
    handler = view->superview() ? ZuDocumentInputListSubview::inputListPositionOfView(*view) : built;
    return handler.has_value();
  };
}

// Holds the weak store, the code and the finder, but not the unit itself, so a control can keep
// the writer without keeping its editor alive.
ZuDocumentInputUnit::StringWriter ZuDocumentInputUnit::stringWriter() const {
  return [weakStore = answerStore_, code = propertyCode(), findHandler = handlerFinder()](
             const std::optional<std::string>& value, std::function<void()> onStored) {
    ZuDocumentAnswerStore::Handler handler;
    auto store = weakStore.lock();
    // A dropped write does not run onStored either, so callers must not count on the completion to
    // undo something they began.
    if (!store || !findHandler(handler)) return;
    store->setStringValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(value, code, handler, std::move(onStored));
  };
}

// The finder is made and used in the same call, so a unit under construction writes to the item it
// is built in, and a placed one to where it stands now.
void ZuDocumentInputUnit::writeDateValue(const std::optional<std::chrono::system_clock::time_point>& value,
                                         std::function<void()> onStored) const {
  ZuDocumentAnswerStore::Handler handler;
  auto store = answerStore_.lock();
  if (!store || !handlerFinder()(handler)) return;
  store->setDateValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(value, propertyCode(), handler,
                                                                     std::move(onStored));
}

void ZuDocumentInputUnit::writeDataValue(const std::optional<Bytes>& value,
                                         const std::optional<std::string>& displayValue,
                                         std::function<void()> onStored) const {
  ZuDocumentAnswerStore::Handler handler;
  auto store = answerStore_.lock();
  if (!store || !handlerFinder()(handler)) return;
  store->setDataValueStringDisplayValueForAnswerWithPropertyCodeHandlerOnAnswerChanged(value, displayValue,
                                                                                       propertyCode(), handler,
                                                                                       std::move(onStored));
}

// The code and the rule are copied now, so the completion works after the unit is gone. Without
// refreshRule the copied rule is empty and the second step falls away. Visibility is asked for
// before the refresh rule.
std::function<void()> ZuDocumentInputUnit::visibilityCompletion(bool refreshRule) const {
  return [delegate = delegate_, code = propertyCode(),
          rule = refreshRule ? property_->documentPropertyRefreshRuleCode() : std::string()] {
    auto screen = delegate.lock();
    if (!screen) return;
    screen->setElementVisibilitiesWithPropertyCode(code);
    if (!rule.empty()) screen->performRefreshRuleWithRefreshRuleCode(rule);
  };
}

// Only the visibility pass is put off. The refresh rule is asked for at once, so here it does not
// wait for the visibilities as it does in visibilityCompletion.
std::function<void()> ZuDocumentInputUnit::delayedVisibilityCompletion() const {
  return [delegate = delegate_, code = propertyCode(), rule = property_->documentPropertyRefreshRuleCode()] {
    auto screen = delegate.lock();
    if (!screen) return;
    screen->setElementVisibilitiesAfterDelayWithPropertyCode(code);
    if (!rule.empty()) screen->performRefreshRuleWithRefreshRuleCode(rule);
  };
}

// The local pointer to the screen holds it until the end of the completion. Without it, closing
// the viewer could release the last owner, and the steps after it would have no screen to work on.
std::function<void()> ZuDocumentInputUnit::savedTextCompletion(bool refreshHeaders) const {
  return [delegate = delegate_, completion = visibilityCompletion(true), refreshHeaders] {
    auto screen = delegate.lock();
    if (!screen) return;
    screen->closeDocumentViewerAfterSave();
    if (refreshHeaders) screen->refreshHeaderCompletionStateViews();
    completion();
  };
}

// The context's control is remembered even when it is null, which also clears an earlier one. As
// the link is weak, the control's owner has to keep it alive.
std::shared_ptr<UIView> ZuDocumentInputUnit::useAutocompleteControlOf(const ZuDocumentInputContext& context) {
  auto control = context.documentAutocompleteControl();
  autocompleteControl_ = control;
  if (!control) return nullptr;
  return control->documentAutocompleteView();
}

// Does nothing for an input that never called useAutocompleteControlOf, or whose control is gone,
// so editors can call it without a check.
void ZuDocumentInputUnit::autocompleteDidBeginEditing(const std::shared_ptr<UIView>& input) const {
  if (auto control = autocompleteControl_.lock()) {
    control->setSelectedDocumentPropertyCodeDocumentPropertyView(propertyCode(), input);
  }
}

// The text is remembered for the property selected in autocompleteDidBeginEditing, as no code is
// passed here, so the two calls belong together in that order.
void ZuDocumentInputUnit::autocompleteDidEndEditing(const std::string& text) const {
  if (auto control = autocompleteControl_.lock()) control->didEndEditingWithDocumentPropertyValue(text);
}
