#pragma once
// UIResponder: a link in the chain along which the toolkit routes user input:
// a view passes on to its screen (when it is a screen's root view) or its
// superview, a screen to its view's superview, the window to the application.
//
// A touch goes to the view it began in; a responder that does not handle a
// touch phase passes it on to its next responder, as the base class does.

#include <memory>

class UITouch;
class UIView;

class UIResponder {
 public:
  virtual ~UIResponder() = default;

  // The next link of the chain, or empty at its end.
  virtual std::shared_ptr<UIResponder> nextResponder() = 0;

  // Touch phases; the base passes each on to the next responder.
  virtual void touchesBegan(UITouch& touch);
  virtual void touchesMoved(UITouch& touch);
  virtual void touchesEnded(UITouch& touch);
  virtual void touchesCancelled(UITouch& touch);

  // Keyboard focus. The base cannot take it.
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder() { return false; }
  virtual bool resignFirstResponder() { return true; }
  virtual bool isFirstResponder() const { return false; }
  // The bar that rides on top of the keyboard while this responder has the
  // focus; none by default.
  virtual std::shared_ptr<UIView> inputAccessoryView() const { return nullptr; }
};
