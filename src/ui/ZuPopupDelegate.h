#pragma once
// ZuPopupDelegate: what an in-app popup tells the object that made it when a
// person presses one of its buttons. Both operations are optional.

class ZuPopupDelegate {
 public:
  virtual ~ZuPopupDelegate() = default;
  // The OK button (for a narrowcast, "to the messages") was pressed.
  virtual void okButtonPressed() {}
  // The cancel (close) button was pressed.
  virtual void cancelButtonPressed() {}
};
