#pragma once
// ZuJovRallyPopup: the run screen's short message on a dimmed background: a
// picture, a title and a description. Type 0 congratulates (after a quiz and
// at the finish), type 1 agrees (after a scored node).
//
//   auto popup = ZuJovRallyPopup::rallyPopupWithPopupType(ZuJovRallyPopup::kAgreed);
//   popup->setTitleSubtitle("Navigation point completed:", "You scored 40 points");
//   ZuDimmedBackgroundView::dimmedBackgroundViewWithContainerView(popup)->showWithDuration(3);
//
// Main loop only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UIImageView;
class UILabel;

class ZuJovRallyPopup : public UIView {
 public:
  static constexpr std::int32_t kCongratulations = 0;
  static constexpr std::int32_t kAgreed = 1;

  // A popup of the type with a zero frame; the background that shows it lays it out.
  static std::shared_ptr<ZuJovRallyPopup> rallyPopupWithPopupType(std::int32_t popupType);
  ZuJovRallyPopup(CGRect frame, std::int32_t popupType);
  explicit ZuJovRallyPopup(CGRect frame) : ZuJovRallyPopup(frame, kAgreed) {}

  std::int32_t popupType() const { return popupType_; }
  const std::shared_ptr<UIImageView>& popupImageView() const { return popupImageView_; }
  const std::shared_ptr<UILabel>& popupTitleLabel() const { return popupTitleLabel_; }
  const std::shared_ptr<UILabel>& popupDescriptionLabel() const { return popupDescriptionLabel_; }

  // Both lines, the title in bold 16 and the description in bold 18.
  void setTitleSubtitle(const std::string& title, const std::string& subtitle);
  // Only the description, in bold 14; the title is emptied and hidden.
  void setDescription(const std::string& description);
  void setTitle(const std::string& title);
  void setSubtitle(const std::string& subtitle);

  CGSize intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  void commonInit();
  // The labels' heights at the given width.
  CGFloat textHeight(const UILabel& label, CGFloat width) const;

  std::int32_t popupType_;
  std::shared_ptr<UIImageView> popupImageView_;
  std::shared_ptr<UILabel> popupTitleLabel_;
  std::shared_ptr<UILabel> popupDescriptionLabel_;
};
