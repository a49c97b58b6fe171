#pragma once
// ZuPopupItem: one text row of a general in-app popup (ZuPopup). Rows of
// plain and alert popups show their text; a tap on a row tells the popup
// that holds it, which selects it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UILabel.h"
#include "ui/ZuView.h"

class ZuPopupItem : public ZuView {
 public:
  // A row of the popup's type with its text and index. Rows of types 0 and 1
  // take the height of their text.
  ZuPopupItem(CGRect frame, std::int32_t type, std::string itemText, std::int32_t itemCount);

  std::int32_t itemType() const { return itemType_; }
  const std::string& itemText() const { return itemText_; }
  void setItemText(std::string text) { itemText_ = std::move(text); }
  std::int32_t itemCount() const { return itemCount_; }
  bool isSelected() const { return selected_; }

  void select() { setSelected(true); }
  void deselect() { setSelected(false); }
  // Shows the background and lightens the text when selected.
  void setSelected(bool selected);
  // Reports the row to the popup that holds it (the superview of its
  // superview, the content area's).
  void itemSelected();

  // A tap selects the row.
  void touchesEnded(UITouch& touch) override;

 private:
  void setUI();
  void addViewForMessage();

  std::int32_t itemType_;
  std::string itemText_;
  std::int32_t itemCount_;
  std::shared_ptr<UIView> background_;
  bool selected_ = false;
};
