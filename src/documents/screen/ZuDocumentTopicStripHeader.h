#pragma once
// ZuDocumentTopicStripHeader: what shows over or under the document
// screen's strip of pages which page is on screen. A document of topic
// header mode 0 gets a slider of the shown topics' names above the strip,
// the current one darker; mode 1 a row of bullets under the pages, the
// current one in the style's button colour.
//
//   auto header = std::make_shared<ZuDocumentTopicStripHeader>(*screen);
//   header->setTopicSlider();                       // after the pages are built
//   header->setTopicPositionForViewAtPosX(x);       // after the strip moved
//
// Main thread only; lives exactly as long as its screen, which owns it.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/uikit/CGGeometry.h"

class UIView;
class ZuDocumentDefaultViewer;

class ZuDocumentTopicStripHeader {
 public:
  // The slider's height.
  static constexpr std::int32_t kSliderHeight = 44;

  // Does not take ownership of the screen.
  explicit ZuDocumentTopicStripHeader(ZuDocumentDefaultViewer& screen);

  // The bullets of the shown pages, made afresh; mode 1 and two pages or more only.
  void setTopicBullets();
  // The slider of the shown topics' names, made afresh, the strip moved
  // under it; mode 0 and two pages or more only.
  void setTopicSlider();
  // Marks the page the strip shows at x.
  void setTopicPositionForViewAtPosX(std::int32_t x);
  // The first page laid out after a build puts the bullets just above its
  // footer, `bottom` being the footer's top.
  void placeBulletsAboveFooterAt(CGFloat bottom);
  // A build starts: the bullets find their place again.
  void resetForBuild() { topicBulletsViewFrame_.reset(); }
  void removeBullets();
  void removeSlider();

  const std::shared_ptr<UIView>& topicSliderItems() const { return topicSliderItems_; }
  const std::shared_ptr<UIView>& topicBulletsView() const { return topicBulletsView_; }

 private:
  ZuDocumentDefaultViewer* screen_;
  std::shared_ptr<UIView> topicSliderBackground_;
  std::shared_ptr<UIView> topicSliderItems_;
  std::int32_t topicItemWidth_ = 0;
  std::shared_ptr<UIView> topicBulletsView_;
  // Fixed by the first page laid out after a build.
  std::optional<CGRect> topicBulletsViewFrame_;
};
