#include "platform/uikit/UISwipeGestureRecognizer.h"

#include <algorithm>

#include "platform/foundation/ZuEnvironment.h"

namespace {

struct AttachedSwipeRecognizers {
  std::vector<std::shared_ptr<UISwipeGestureRecognizer>> recognizers;
};

// The attached recognizers of every view, the environment's; those of views
// gone are let go whenever the list is used, so it holds no more than the
// live views'.
std::vector<std::shared_ptr<UISwipeGestureRecognizer>>& attached() {
  auto& recognizers = ZuEnvironment::current()
                          ->slot<AttachedSwipeRecognizers>()
                          .getOrMake([] { return std::make_shared<AttachedSwipeRecognizers>(); })
                          ->recognizers;
  std::erase_if(recognizers, [](const auto& recognizer) { return !recognizer->view(); });
  return recognizers;
}

}  // namespace

void UISwipeGestureRecognizer::addToView(const std::shared_ptr<UIView>& view,
                                         const std::shared_ptr<UISwipeGestureRecognizer>& recognizer) {
  if (!view || !recognizer) return;
  auto& recognizers = attached();
  std::erase(recognizers, recognizer);
  recognizer->view_ = view;
  recognizers.push_back(recognizer);
}

std::vector<std::shared_ptr<UISwipeGestureRecognizer>> UISwipeGestureRecognizer::recognizersOfView(const UIView& view) {
  std::vector<std::shared_ptr<UISwipeGestureRecognizer>> found;
  for (const auto& recognizer : attached()) {
    if (recognizer->view().get() == &view) found.push_back(recognizer);
  }
  return found;
}

bool UISwipeGestureRecognizer::recognize(UISwipeGestureRecognizerDirection direction) {
  if (!enabled_ || !(direction_ & direction)) return false;
  // An action may add to the list while it runs.
  auto actions = actions_;
  for (const auto& action : actions) action();
  return true;
}
