#pragma once
// ScrollTabAttributedItem: one tab title of a ScrollTab as two attributed
// texts, the one shown while the tab is selected and the one shown while it
// is not.
//
//   ScrollTabAttributedItem item(NSAttributedString("North", bold), NSAttributedString("North"));
//   config->setAttributedItems({item});

#include "platform/uikit/NSAttributedString.h"

class ScrollTabAttributedItem {
 public:
  ScrollTabAttributedItem(NSAttributedString selected, NSAttributedString unSelected)
      : selected_(std::move(selected)), unSelected_(std::move(unSelected)) {}

  const NSAttributedString& selected() const { return selected_; }
  const NSAttributedString& unSelected() const { return unSelected_; }

 private:
  NSAttributedString selected_;
  NSAttributedString unSelected_;
};
