#pragma once
// ZuDocumentButtonList: the choices of an input as buttons in rows that
// wrap: each row starts at x 15, a button that would end past the list's
// width less 30 starts the next row 40 points lower, and the list is as
// high as its last row's y plus 32. Choosing a button selects it alone and
// reports its value.
//
//   auto list = ZuDocumentButtonList::listWithFrameSelectValuesMultiSelectValuesButtonBackgroundColorOnSelectedValueChanged(
//       {0, 0, 320, 0}, {ZuDocumentButtonList::Choice{"fall", "A fall"}}, {}, blue,
//       [](const std::string& value) { ... });
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/uikit/UIView.h"

class UIButton;
class ZuDocumentButton;

class ZuDocumentButtonList : public UIView {
  struct Passkey {};

 public:
  struct Choice {
    std::string value;
    std::string name;
  };
  // A choice, or an info button placed after the choices before it.
  using Entry = std::variant<Choice, std::shared_ptr<UIButton>>;
  using OnSelectedValueChanged = std::function<void(const std::string& value)>;

  // Builds the buttons, which call the list back, so the list is made by
  // the class operation.
  static std::shared_ptr<ZuDocumentButtonList>
  listWithFrameSelectValuesMultiSelectValuesButtonBackgroundColorOnSelectedValueChanged(
      CGRect frame, std::vector<Entry> selectValues, std::vector<std::string> multiSelectValues,
      std::shared_ptr<UIColor> buttonBackgroundColor, OnSelectedValueChanged onSelectedValueChanged);

  ZuDocumentButtonList(Passkey, CGRect frame, std::vector<Entry> selectValues, std::vector<std::string> multiSelectValues,
                       std::shared_ptr<UIColor> buttonBackgroundColor, OnSelectedValueChanged onSelectedValueChanged);

  // The buttons' action: the pressed button becomes the only selected one.
  void didSelectButton(ZuDocumentButton& button);
  bool isSelected(const std::string& value) const;
  // The value buttons only; an info button stays usable.
  void setEnabled(bool enabled);
  const std::vector<Entry>& selectValues() const { return selectValues_; }
  const std::string& selectedValue() const { return selectedValue_; }
  const std::vector<std::shared_ptr<ZuDocumentButton>>& buttons() const { return buttons_; }

 private:
  void buildButtonList();

  std::vector<Entry> selectValues_;
  std::vector<std::string> multiSelectValues_;
  std::string selectedValue_;
  std::shared_ptr<UIColor> buttonBackgroundColor_;
  OnSelectedValueChanged onSelectedValueChanged_;
  std::vector<std::shared_ptr<ZuDocumentButton>> buttons_;
};
