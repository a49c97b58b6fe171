#pragma once
// ZuDocumentButtonTaps: runs the taps of the document screen's button
// elements: the pressed action is remembered for the record lists, a
// persisted setting is applied, the validation mode is set and, 0.05 s
// later (after a "Yes" when the button asks first), the action's family
// (ZuDocumentButtonActionTable) runs it.
//
//   screen->buttonTaps().buttonElementTapped(*button);
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class UIButton;
class ZuDocumentDefaultViewer;

class ZuDocumentButtonTaps {
 public:
  // Does not take ownership of the screen.
  explicit ZuDocumentButtonTaps(ZuDocumentDefaultViewer& screen);

  // The tap on the button of a button unit; other buttons are ignored.
  void buttonElementTapped(UIButton& control);
  // Runs one action; the button stays disabled until the action enables it
  // again. The completion runs when the action finishes. Absent texts are
  // none; the topic count is the step of actions that go to a topic.
  void performButtonActionWithButtonButtonActionButtonNameButtonUrlButtonRuleCodeButtonTargetFolderDocumentIdButtonValidationModeButtonPropertyCodeButtonPropertyValueButtonTopicCountOnFinished(
      const std::shared_ptr<UIButton>& button, std::int32_t buttonAction, const std::string& buttonName,
      const std::optional<std::string>& buttonUrl, const std::optional<std::string>& buttonRuleCode,
      const std::optional<std::string>& buttonTargetFolderDocumentId, std::int32_t buttonValidationMode,
      const std::optional<std::string>& buttonPropertyCode, const std::optional<std::string>& buttonPropertyValue,
      std::int32_t buttonTopicCount, std::function<void()> onFinished);

 private:
  ZuDocumentDefaultViewer* screen_;
};
