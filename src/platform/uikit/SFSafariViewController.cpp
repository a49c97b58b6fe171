#include "platform/uikit/SFSafariViewController.h"

void SFSafariViewController::finish() {
  auto self = shared_from_this();
  if (auto presenter = presentingViewController()) presenter->dismissViewControllerAnimatedCompletion(true, nullptr);
  if (auto delegate = delegate_.lock()) delegate->safariViewControllerDidFinish(*this);
}
