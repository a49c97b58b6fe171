#pragma once
// UISegmentedControl: a row of equally wide segments, each with a title or an
// image, of which one (or none, -1) is selected. A tap on another segment
// selects it and sends ValueChanged (every tap, when momentary);
// setSelectedSegmentIndex() does not send anything.
//
// Each segment is a label subview spanning its share of the width. Made with
// titles, the control sizes itself to them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

class UISegmentedControl : public UIControl {
 public:
  static constexpr std::int64_t kNoSegment = -1;
  static constexpr CGFloat kHeight = 29;
  // Room around the widest title in every segment.
  static constexpr CGFloat kSegmentPadding = 20;

  explicit UISegmentedControl(const std::vector<std::string>& titles = {});

  std::int64_t numberOfSegments() const { return static_cast<std::int64_t>(segments_.size()); }
  std::int64_t selectedSegmentIndex() const { return selected_; }
  // kNoSegment, or an index of a segment; others are ignored.
  void setSelectedSegmentIndex(std::int64_t index);
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool momentary) { momentary_ = momentary; }

  // An index past the end appends.
  // The title colour of the selected segment, drawn on the tint: white unless set.
  const std::shared_ptr<UIColor>& selectedTitleColor() const { return selectedTitleColor_; }
  void setSelectedTitleColor(std::shared_ptr<UIColor> color);
  void insertSegmentWithTitleAtIndexAnimated(const std::string& title, std::int64_t index, bool animated);
  void removeSegmentAtIndexAnimated(std::int64_t index, bool animated);
  void removeAllSegments();
  std::optional<std::string> titleForSegmentAtIndex(std::int64_t index) const;
  void setTitleForSegmentAtIndex(const std::string& title, std::int64_t index);
  std::shared_ptr<UIImage> imageForSegmentAtIndex(std::int64_t index) const;
  void setImageForSegmentAtIndex(std::shared_ptr<UIImage> image, std::int64_t index);
  bool isEnabledForSegmentAtIndex(std::int64_t index) const;
  void setEnabledForSegmentAtIndex(bool enabled, std::int64_t index);

  // The segment's label, or empty.
  std::shared_ptr<UILabel> segmentViewAtIndex(std::int64_t index) const;

  // As many segments as there are, each as wide as the widest title plus
  // padding, 29 points high.
  CGSize sizeThatFits(CGSize size) const override;
  void layoutSubviews() override;
  void touchesEnded(UITouch& touch) override;
  std::string debugAttributes() const override;

 private:
  struct Segment {
    std::optional<std::string> title;
    std::shared_ptr<UIImage> image;
    bool enabled = true;
    std::shared_ptr<UILabel> label;
  };
  bool isIndex(std::int64_t index) const { return index >= 0 && index < numberOfSegments(); }
  void updateLabels();

  std::vector<Segment> segments_;
  std::int64_t selected_ = kNoSegment;
  std::shared_ptr<UIColor> selectedTitleColor_;
  bool momentary_ = false;
};
