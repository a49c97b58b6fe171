#pragma once
// UIStoryboardSegue: one transition of a storyboard from a source screen to a
// new destination screen.
//
// A "show" segue pushes the destination onto the source's navigation stack
// (or presents it when the source has none); a "present" segue presents it;
// a "new navigation controller" segue presents a new navigation controller
// whose root screen is the destination scene, and that navigation controller
// is the segue's destination. A "sliding top" segue wraps the destination
// scene in a new navigation controller too and makes it the top screen of
// the sliding container the source sits in (UISlidingViewController.h).

#include <memory>
#include <string>

class UIViewController;

enum class UIStoryboardSegueKind { Show, Present, NewNavigationController, SlidingTop };

class UIStoryboardSegue {
 public:
  UIStoryboardSegue(std::string identifier, std::shared_ptr<UIViewController> source,
                    std::shared_ptr<UIViewController> destination, UIStoryboardSegueKind kind);

  const std::string& identifier() const { return identifier_; }
  const std::shared_ptr<UIViewController>& sourceViewController() const { return source_; }
  const std::shared_ptr<UIViewController>& destinationViewController() const { return destination_; }
  UIStoryboardSegueKind kind() const { return kind_; }

  // Shows the destination, animated.
  void perform();

 private:
  std::string identifier_;
  std::shared_ptr<UIViewController> source_;
  std::shared_ptr<UIViewController> destination_;
  UIStoryboardSegueKind kind_;
};
