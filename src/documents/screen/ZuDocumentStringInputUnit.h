#pragma once
// ZuDocumentStringInputUnit: the editor of a string input (kind 5): a
// validating one-line text field whose settings ("StringType") give a
// character-count rule, a capitalisation and a constraint kind: a postal
// code, e-mail address, phone number, bank account or web address must
// match its pattern; a password is typed hidden; a generated code fills the
// field with fresh random digits each time the page is built; a scanned
// code gets a camera button beside the field, and a barcode's button opens
// the scanner, whose code becomes the text and the answer (a read-only
// barcode input too). It shows the
// answer's text, or the default value without an answer; a user-defaults
// value overrides both. A new answer keeps the constraint, so that sign-in
// buttons can find the e-mail and password inputs. With a search rule
// ("StringTypeSearchRuleCode") an editable field is covered by a button
// that presents the modal rule search; the chosen item's name becomes the
// text and its id the answer of the code followed by ".id".
//
//   auto editor = ZuDocumentStringInputUnit::addInputStringToViewElementProperty(element, property, *screen, 320);
//   ZuUIDriver::typeText(editor->control(), "ann@example.org\n");
//
// Main thread only.

#include "documents/screen/ZuDocumentTextFieldInputUnit.h"
#include "platform/foundation/NSError.h"

class UIButton;
class ZuSearchItemSource;

class ZuDocumentStringInputUnit : public ZuDocumentTextFieldInputUnit {
 public:
  // The code of the answer that keeps the chosen search item's id.
  static std::string searchItemIdCodeWithPropertyCode(const std::string& propertyCode);
  static std::shared_ptr<ZuDocumentStringInputUnit> addInputStringToViewElementProperty(
      const std::shared_ptr<ZuDocumentElement>& element, const std::shared_ptr<ZuDocumentProperty>& property,
      ZuDocumentInputContext& context, CGFloat width);

  // Use addInputStringToViewElementProperty, which also makes the unit the
  // field's delegate.
  ZuDocumentStringInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                            const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                            CGFloat width);

  // The "StringTypeConstraint" of a settings text; "" without one.
  static std::string getInputStringConstraintWithDocumentPropertyValue(const std::string& settings);
  // The least and most characters of a text: a negative bound counts as
  // 0, and a maximum below the minimum becomes the minimum plus `spread`.
  struct CharacterLimits {
    std::int64_t lo;
    std::int64_t hi;
    // The whole-text pattern "^.{lo,hi}$".
    std::string pattern() const;
    // The localised "DVCharacterLimit" with the two counts in it.
    std::string message() const;
  };
  // None when neither bound is set (a maximum above 0 or a minimum of 1 or
  // more).
  static std::optional<CharacterLimits> characterLimits(std::int32_t minimum, std::int32_t maximum,
                                                        std::int32_t spread);

  // The button over the field that starts the rule search; none without a
  // search rule or when read-only.
  const std::shared_ptr<UIButton>& searchButton() const { return searchButton_; }
  // Presents the modal rule search over the screen.
  void showRuleSearch();
  // The camera button of a scanned code or a barcode (constraints "8" and
  // "12"); none otherwise.
  const std::shared_ptr<UIButton>& scanButton() const { return scanButton_; }
  // Pushes the barcode scanner onto the host's navigation; nothing without
  // one.
  void showBarcodeScanner();

 private:
  // A code becomes the text; the text is stored. An error is shown and
  // changes nothing.
  void onBarcodeScanned(const std::optional<std::string>& code, const std::optional<NSError>& error);
  // The name becomes the text and the answer; then the id answer follows.
  void onSearchItemSelected(const std::optional<std::string>& searchItemId,
                            const std::optional<std::string>& searchItemName);
  // Stores, replaces or removes the id answer, then runs the rules.
  void storeSearchItemId(const std::optional<std::string>& searchItemId);

  std::string searchRuleCode_;
  std::int32_t searchRuleMode_ = -1;
  std::shared_ptr<ZuSearchItemSource> searchItemSource_;
  std::shared_ptr<UIButton> searchButton_;
  std::shared_ptr<UIButton> scanButton_;
  // Whether the camera button opens the scanner.
  bool scansBarcodes_ = false;
};
