#pragma once
// ScrollTab: a strip of text tabs that scrolls when they do not fit, one of
// them selected, drawn from a ScrollTabConfig. A tap selects a tab and hands
// its title and index to onDidSelectTab.
//
//   auto strip = std::make_shared<ScrollTab>(CGRect{0, 64, 320, 40});
//   strip->setConfig(config);                     // shows the tabs
//   strip->setOnDidSelectTab([](const std::string& title, std::int64_t index) { ... });
//
// Before setConfig() the strip shows nothing. The block runs on a tap and on
// setConfig(), never on setIndex().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UICollectionView.h"
#include "ui/ScrollTabCell.h"
#include "ui/ScrollTabConfig.h"

class ScrollTab : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
 public:
  using OnDidSelectTab = std::function<void(const std::string& title, std::int64_t index)>;
  static constexpr const char* kCellId = "kCollectionViewCellId";

  explicit ScrollTab(CGRect frame = CGRectZero);

  const std::shared_ptr<UICollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<UICollectionViewFlowLayout>& layout() const { return layout_; }
  std::int64_t index() const { return index_; }
  // Selects the tab and renders; calls no block.
  void setIndex(std::int64_t index);
  const std::shared_ptr<ScrollTabConfig>& config() const { return config_; }
  // Renders with the configuration, then hands the title at the current
  // index to the block when one is set and the index is within the titles.
  void setConfig(std::shared_ptr<ScrollTabConfig> config);
  void setOnDidSelectTab(OnDidSelectTab block) { onDidSelectTab_ = std::move(block); }

  // The grid's questions.
  std::int64_t collectionViewNumberOfItemsInSection(UICollectionView& collectionView, std::int64_t section) override;
  std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                             const NSIndexPath& indexPath) override;
  std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                   UICollectionViewFlowLayout& layout,
                                                                   const NSIndexPath& indexPath) override;
  void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;

  void layoutSubviews() override;

 private:
  void render();
  // Gives a cell the configuration, selection and title of the row.
  void fillCell(ScrollTabCell& cell, std::int64_t row) const;
  bool hasTitleAt(std::int64_t row) const;

  std::shared_ptr<UICollectionViewFlowLayout> layout_;
  std::shared_ptr<UICollectionView> collectionView_;
  std::int64_t index_ = 0;
  std::shared_ptr<ScrollTabConfig> config_;
  OnDidSelectTab onDidSelectTab_;
};
