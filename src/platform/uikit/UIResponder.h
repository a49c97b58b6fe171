#pragma once
// UIResponder: a link in the chain along which the toolkit routes user input:
// a view passes on to its screen (when it is a screen's root view) or its
// superview, a screen to its view's superview, the window to the application.

#include <memory>

class UIResponder {
 public:
  virtual ~UIResponder() = default;

  // The next link of the chain, or empty at its end.
  virtual std::shared_ptr<UIResponder> nextResponder() = 0;
};
