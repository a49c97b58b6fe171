#pragma once
// ZuDocumentMultipleSelectImageButton: the toggle of a choice that comes
// with its own two pictures (image files as hexadecimal texts): the
// unselected one while off, the selected one while on. It is half the
// larger picture's pixel size (narrowed to the given width, keeping the
// aspect) plus 10 points of height; a press flips it and reports the new
// state.
//
//   auto toggle = ZuDocumentMultipleSelectImageButton::buttonWithFrameSelectedImageHexStringUnselectedImageHexStringSelectedOnPressed(
//       {0, 0, 290, 0}, onHex, offHex, false, [](ZuDocumentMultipleSelectImageButton&, bool selected) { ... });
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"

class ZuDocumentMultipleSelectImageButton : public UIButton {
 public:
  using OnPressed = std::function<void(ZuDocumentMultipleSelectImageButton& button, bool selected)>;

  // A text that gives no picture leaves that state without one.
  ZuDocumentMultipleSelectImageButton(CGRect frame, const std::string& selectedImageHexString,
                                      const std::string& unselectedImageHexString, bool selected, OnPressed onPressed);
  // Wires the button's own press, so the button is made by the class
  // operation.
  static std::shared_ptr<ZuDocumentMultipleSelectImageButton>
  buttonWithFrameSelectedImageHexStringUnselectedImageHexStringSelectedOnPressed(
      CGRect frame, const std::string& selectedImageHexString, const std::string& unselectedImageHexString,
      bool selected, OnPressed onPressed);

  // Sets the state, then reports it.
  void setSelected(bool selected) override;
  // Sets the state without reporting it, for changes the input makes.
  void updateSelected(bool selected);

 private:
  void pressed();

  OnPressed onPressed_;
};
