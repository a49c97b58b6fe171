#pragma once
// UIActionSheetDelegate: told which button of an action sheet was tapped.

class UIActionSheet;

class UIActionSheetDelegate {
 public:
  virtual ~UIActionSheetDelegate() = default;
  virtual void actionSheetClickedButtonAtIndex(UIActionSheet& /*actionSheet*/, int /*buttonIndex*/) {}
};
