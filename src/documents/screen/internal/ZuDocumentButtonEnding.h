#pragma once
// ZuDocumentButtonEnding: the two ways a document button's action ends.
// Releasing enables the button again; finishing also calls the action's
// completion, when there is one. An action that does neither leaves the
// button disabled.
//
//   ZuDocumentButtonEnding::release(button);
//   ZuDocumentButtonEnding::finish(button, onFinished);

#include <functional>
#include <memory>

#include "platform/uikit/UIButton.h"

namespace ZuDocumentButtonEnding {

inline void release(const std::shared_ptr<UIButton>& button) {
  if (button) button->setEnabled(true);
}

inline void finish(const std::shared_ptr<UIButton>& button, const std::function<void()>& onFinished) {
  release(button);
  if (onFinished) onFinished();
}

}  // namespace ZuDocumentButtonEnding
