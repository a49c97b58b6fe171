/*
 * Puts the refreshing mark ahead of the base control's own attributes.
 */
#include "platform/uikit/UIRefreshControl.h"

std::string UIRefreshControl::debugAttributes() const {
  return (refreshing_ ? " refreshing" : "") + UIControl::debugAttributes();
}
