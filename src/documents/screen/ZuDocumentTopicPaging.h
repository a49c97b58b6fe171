#pragma once
// ZuDocumentTopicPaging: moves the document screen's strip of pages, one
// page W wide, by its buttons, by index and by a drag of the host's view,
// and keeps where the strip may stand and the back steps of the pages.
//
//   auto paging = std::make_shared<ZuDocumentTopicPaging>(*screen);
//   paging->updateStripLimits();              // after the strip changed width
//   paging->toTopicAtIndex(2);                // the second shown page
//   if (paging->toBackStepOfCurrentTopic()) return;   // the back button moved inside
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class UIPanGestureRecognizer;
class UIView;
class ZuDocumentDefaultViewer;

class ZuDocumentTopicPaging : public std::enable_shared_from_this<ZuDocumentTopicPaging> {
 public:
  // Does not take ownership of the screen.
  explicit ZuDocumentTopicPaging(ZuDocumentDefaultViewer& screen);

  // 1-based, among the shown pages.
  std::int32_t currentVisibleTopicIndex() const;
  // 1-based, among all built pages.
  std::int32_t currentActualTopicIndex() const;
  std::int32_t getVisibleTopicIndexWithCount(std::int32_t count) const;
  void toPreviousTopic();
  void toNextTopic() { toNextTopicWithValidation(true); }
  // With validation the topic on screen is checked first (mode 1).
  void toNextTopicWithValidation(bool validate);
  // A visible index, 1-based; clamped to the shown pages.
  void toTopicAtIndex(std::int32_t index);
  // The drag of the host's view: the strip follows the finger, at most one
  // page in the finger's direction, and ends on the nearest page within
  // the strip's limits.
  void onUserIsDragging(UIPanGestureRecognizer& recognizer);
  // Follows the drags of that view (made once, kept for the next build).
  void attachDragRecognizerToView(UIView& view);
  // Stops following them and lets the recognizer go.
  void detachDragRecognizer();
  // The host view's drag recognizer; none until a build attaches it.
  const std::shared_ptr<UIPanGestureRecognizer>& dragRecognizer() const { return dragRecognizer_; }

  // The strip stands between (page width − its width) and 0.
  void updateStripLimits();
  std::int32_t topicViewerMinX() const { return topicViewerMinX_; }
  std::int32_t topicViewerMaxX() const { return topicViewerMaxX_; }

  // The page being built steps back by the count (negative) instead of
  // closing when its back button is pressed.
  void setBackStepOfBuiltTopicWithCount(std::int32_t count);
  // Takes the back step of the page on screen; NO when it has none.
  bool toBackStepOfCurrentTopic();
  void removeBackSteps() { topicBackButtons_.clear(); }

 private:
  // Moves the strip to x within its limits, animated or not.
  void moveStripTo(float x, bool animated);

  ZuDocumentDefaultViewer* screen_;
  std::int32_t topicViewerMinX_ = 0;
  std::int32_t topicViewerMaxX_ = 0;
  // Where the strip stood when the drag began, and the farthest x it may go.
  double topicViewerFirstX_ = 0;
  double topicViewerFirstY_ = 0;
  double topicViewerMaxPageX_ = 0;
  std::shared_ptr<UIPanGestureRecognizer> dragRecognizer_;
  // Back steps by the 1-based position of their page.
  std::map<std::string, std::string> topicBackButtons_;
};
