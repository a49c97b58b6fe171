#pragma once
// ZuEmojiKeyboardDelegate: what the emoji keyboard asks and tells its
// owner. Both operations are optional; tags come in parentheses, "(LS)".

#include <string>

class ZuEmojiKeyboardDelegate {
 public:
  virtual ~ZuEmojiKeyboardDelegate() = default;

  // Before an emoji goes into the text; NO keeps it out.
  virtual bool canAddEmojiToTextViewWithTag(const std::string& /*tag*/) { return true; }
  // After an emoji went into the text.
  virtual void onAddedEmojiToTextViewWithTag(const std::string& /*tag*/) {}
};
