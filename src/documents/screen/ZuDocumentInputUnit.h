#pragma once
// ZuDocumentInputUnit: the wrapper of one input's editor on a document
// page. An input-property element carries one property per input; each
// property gets the editor of its input kind (bool, date and time, float,
// integer, multi-select, range, string, text), one class per kind, and, by its label position, a label
// row before it. Every editor takes the same steps: it finds the input's
// answer, lets a user-defaults value replace the initial value, builds its
// row in the style's margins and colours, puts its answer into the store,
// gives its control the next tag, and after each stored edit has the
// screen run the visibility rules again.
//
//   for (const auto& unit : ZuDocumentInputUnit::unitsWithElementPropertyContextWidth(element, property, *screen, W))
//     screen->addDocumentTopicSubview(unit);
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/ZuDocumentAnswerStore.h"
#include "documents/screen/ZuDocumentElementUnit.h"
#include "platform/uikit/UIButton.h"

class UIColor;
class UITextViewDelegate;
class ZuDocumentAutocompleteControl;
class ZuDocumentElementInputAnswer;
class ZuDocumentInputContext;
class ZuDocumentInputDelegate;
class ZuDocumentProperty;
class ZuDocumentViewerStyle;

class ZuDocumentInputUnit : public ZuDocumentElementUnit {
 public:
  using Units = std::vector<std::shared_ptr<ZuDocumentTopicSubview>>;

  // Input kinds with an editor here.
  static constexpr std::int32_t kInteger = 1;
  static constexpr std::int32_t kMultiSelect = 2;
  static constexpr std::int32_t kRange = 3;
  static constexpr std::int32_t kFloat = 4;
  static constexpr std::int32_t kString = 5;
  static constexpr std::int32_t kText = 6;
  static constexpr std::int32_t kBool = 7;
  static constexpr std::int32_t kDateTime = 8;
  static constexpr std::int32_t kDate = 9;
  static constexpr std::int32_t kTime = 10;
  static constexpr std::int32_t kImage = 11;
  static constexpr std::int32_t kFile = 12;
  static constexpr std::int32_t kVideo = 13;

  // The rows of the property's input, in order: its top label row when it
  // has one, then its editor; none for an input kind without an editor
  // (which takes no tag).
  static Units unitsWithElementPropertyContextWidth(const std::shared_ptr<ZuDocumentElement>& element,
                                                    const std::shared_ptr<ZuDocumentProperty>& property,
                                                    ZuDocumentInputContext& context, CGFloat width);
  // Label position 2, and 1 on a phone, put the name on a row of its own.
  static bool hasTopLabel(const ZuDocumentProperty& property);

  CGFloat spaceAfter(bool firstOfArea, const ZuDocumentTopicSubview* next) const override {
    return ZuDocumentTopicSubview::spaceAfter(firstOfArea, next);
  }

  // The control (or text view) that carries the editor's tag.
  virtual std::shared_ptr<UIView> control() const = 0;
  // The effective display mode when the editor was built.
  std::int32_t effectiveDisplayMode() const { return effectiveDisplayMode_; }
  bool isReadOnly() const;

 protected:
  // Reads the answer of the property's code (in the topic being built) and
  // the effective display mode; the wrapper is W wide and 44 high, and
  // carries the property's own display mode.
  ZuDocumentInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                      const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                      CGFloat width);

  const ZuDocumentProperty& property() const { return *property_; }
  const std::string& propertyCode() const;
  const ZuDocumentViewerStyle& style() const { return *style_; }
  // The answer found when the editor was built; none when there was none.
  const std::shared_ptr<ZuDocumentElementInputAnswer>& existingAnswer() const { return existingAnswer_; }
  // W: the width the editor may take.
  CGFloat availableWidth() const { return availableWidth_; }
  // A left label: label position 1 on a tablet.
  bool hasLeftLabel() const;
  float inputLeftLabelWidth() const { return inputLeftLabelWidth_; }

  // The input row: at the style's left margin, W less the style's margins
  // wide, in the style's input background.
  std::shared_ptr<UIView> inputRowWithHeight(CGFloat height) const;
  // A line of the style's border colour, 1 high.
  void addBorderLineToRow(UIView& row, CGFloat x, CGFloat y, CGFloat width) const;
  // The name, right-aligned, in the left-label width at x 15: the screen's
  // text view of the name at most that wide, in the page's text colour.
  void addLeftLabelToRow(UIView& row) const;
  // The same name in the frame the editor's form gives it.
  void addLeftLabelToRowWithFrame(UIView& row, CGRect frame) const;

 public:
  // The 35 x 35 button that shows the text in a bubble; none for an empty
  // text. The name's row above an input shows it too.
  static std::shared_ptr<UIButton> getInfoButtonWithInfoText(const std::string& infoText);

 protected:

  // Refreshes the found answer, or files a new one with that value, the tag
  // and a string input's constraint; inside an input-list item the item
  // holds the answer already. Then the tag counter moves on. Called once,
  // after the control has its tag.
  void storeAnswerWithValue(const std::optional<std::string>& value, ZuDocumentInputContext& context,
                            const std::string& stringTypeConstraint = "");
  // A new answer of that type code for the editor's property, in the topic
  // and with the tag the editor was built with.
  std::shared_ptr<ZuDocumentElementInputAnswer> newAnswerWithTypeCode(const std::string& typeCode) const;
  // Gives a new answer what the editor's kind adds, before it is filed.
  virtual void prepareNewAnswer(ZuDocumentElementInputAnswer& /*answer*/) const {}
  // The tag the control carries.
  std::int32_t inputTag() const { return inputTag_; }

  // Queued writes of the store, into the input-list item the editor stands
  // in at the time of the write; a store that is gone, or an item editor no
  // longer in its list, takes nothing. `onStored` runs on the main loop
  // once the write is done.
  using StringWriter = std::function<void(const std::optional<std::string>& value, std::function<void()> onStored)>;
  void writeStringValue(const std::optional<std::string>& value, std::function<void()> onStored) const;
  // The same write for a control's action, which may outlive the unit.
  StringWriter stringWriter() const;
  void writeDateValue(const std::optional<std::chrono::system_clock::time_point>& value,
                      std::function<void()> onStored) const;
  // The bytes of the answer, with the display text when one is given.
  void writeDataValue(const std::optional<Bytes>& value, const std::optional<std::string>& displayValue,
                      std::function<void()> onStored) const;
  // A completion that has the screen run the visibility rules for the
  // property and, with `refreshRule`, its refresh rule; nothing once the
  // screen is gone.
  std::function<void()> visibilityCompletion(bool refreshRule) const;
  // The same with the visibility pass once quick edits have settled.
  std::function<void()> delayedVisibilityCompletion() const;
  // The completion of a typed text's write: the screen closes when it is
  // set to close after a save, refreshes its completion headers when asked,
  // then runs the rules and the refresh rule.
  std::function<void()> savedTextCompletion(bool refreshHeaders) const;
  // Where a write of the editor goes: the list position of the unit, none
  // outside lists; false when the editor of an item is no longer in one.
  using HandlerFinder = std::function<bool(ZuDocumentAnswerStore::Handler& handler)>;
  HandlerFinder handlerFinder() const;

  // Text and number inputs offer the values typed before: the context's
  // control, kept weakly from then on. Gives the control's strip, which
  // the input carries above the keyboard; none without a control. A
  // password input never calls this.
  std::shared_ptr<UIView> useAutocompleteControlOf(const ZuDocumentInputContext& context);
  // Editing of the control begins: the strip shows the property's values.
  void autocompleteDidBeginEditing(const std::shared_ptr<UIView>& input) const;
  // Editing ends with that text: it is remembered.
  void autocompleteDidEndEditing(const std::string& text) const;

  std::weak_ptr<ZuDocumentAnswerStore> answerStore_;
  std::weak_ptr<ZuDocumentInputDelegate> delegate_;

 private:
  std::shared_ptr<ZuDocumentElement> element_;
  std::shared_ptr<ZuDocumentProperty> property_;
  std::shared_ptr<ZuDocumentViewerStyle> style_;
  std::shared_ptr<ZuDocumentElementInputAnswer> existingAnswer_;
  std::weak_ptr<ZuDocumentAutocompleteControl> autocompleteControl_;
  std::int32_t effectiveDisplayMode_;
  std::int32_t topicIndex_;
  std::int32_t inputTag_;
  // The item the editor was built in; a write before the unit is placed
  // goes there.
  ZuDocumentAnswerStore::Handler builtInputListPosition_;
  float inputLeftLabelWidth_;
  CGFloat availableWidth_;
  // What the left label's text view takes from the page it was built on.
  std::shared_ptr<UIColor> textColor_;
  bool listMode_;
  std::weak_ptr<UITextViewDelegate> linkTextViewDelegate_;
};
