/*
 * Hands each touch phase on unchanged, so it climbs the chain until an override handles it or the
 * chain ends, where it is dropped.
 */
#include "platform/uikit/UIResponder.h"

void UIResponder::touchesBegan(UITouch& touch) {
  if (auto next = nextResponder()) next->touchesBegan(touch);
}

void UIResponder::touchesMoved(UITouch& touch) {
  if (auto next = nextResponder()) next->touchesMoved(touch);
}

void UIResponder::touchesEnded(UITouch& touch) {
  if (auto next = nextResponder()) next->touchesEnded(touch);
}

void UIResponder::touchesCancelled(UITouch& touch) {
  if (auto next = nextResponder()) next->touchesCancelled(touch);
}
