#pragma once
// KemDocumentTagTableViewCell: a row of a tag category's screen: the tag's
// name and a switch that says whether it is selected. Moving the switch, or
// selecting the row (didSelectCell), reports the new state.
//
//   row->setOnSelectionChanged([store](const auto& tag, bool on) { store->setSelectedDocumentTagSelected(tag, on); });
//   row->setDocumentTagIsSelected(tag, store->isSelectedDocumentTag(*tag));

#include <functional>
#include <memory>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableViewCell.h"

class ZuDocumentTag;

class KemDocumentTagTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "KemDocumentTagTableViewCell";
  using OnSelectionChanged = std::function<void(const std::shared_ptr<ZuDocumentTag>& tag, bool selected)>;

  KemDocumentTagTableViewCell();

  void setDocumentTagIsSelected(const std::shared_ptr<ZuDocumentTag>& documentTag, bool isSelected);
  // Flips the switch and reports it, as moving it does.
  void didSelectCell();
  // The switch's value-changed action.
  void onSelectionChanged();
  void setOnSelectionChanged(OnSelectionChanged block) { onSelectionChanged_ = std::move(block); }

  const std::shared_ptr<ZuDocumentTag>& documentTag() const { return documentTag_; }
  const std::shared_ptr<UILabel>& documentTagNameLabel() const { return documentTagNameLabel_; }
  const std::shared_ptr<UISwitch>& documentTagSwitch() const { return documentTagSwitch_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZuDocumentTag> documentTag_;
  OnSelectionChanged onSelectionChanged_;
  std::shared_ptr<UILabel> documentTagNameLabel_;
  std::shared_ptr<UISwitch> documentTagSwitch_;
  bool actionAttached_ = false;
};
