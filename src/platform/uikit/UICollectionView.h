#pragma once
// UICollectionView: a scrolling grid of items in sections, placed by its flow
// layout. Like the table view, it asks its data source for counts when it
// reloads and for cells only for the items in view, pools the cells that
// scroll out per reuse identifier, and tells its delegate when a person
// selects an item. A section's header and footer, where the flow layout
// gives them a size, come from the data source likewise, pooled per kind and
// reuse identifier.
//
//   auto layout = std::make_shared<UICollectionViewFlowLayout>();
//   layout->setItemSize({40, 40});
//   auto grid = std::make_shared<UICollectionView>(CGRect{0, 0, 320, 200}, layout);
//   grid->registerClassForCellWithReuseIdentifier([] { return std::make_shared<EmojiCell>(); }, "Emoji");
//   grid->setDataSource(keyboard);
//   grid->setDelegate(keyboard);
//
// Neither the data source nor the delegate is owned.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/UICollectionViewDataSource.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/internal/ZuSelection.h"

class UICollectionView : public UIScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>()>;
  using SupplementaryViewFactory = std::function<std::shared_ptr<UICollectionReusableView>()>;

  static constexpr const char* kElementKindSectionHeader = "UICollectionElementKindSectionHeader";
  static constexpr const char* kElementKindSectionFooter = "UICollectionElementKindSectionFooter";

  UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewFlowLayout> layout);

  const std::shared_ptr<UICollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }

  std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource);
  std::shared_ptr<UICollectionViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate);

  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }

  void registerClassForCellWithReuseIdentifier(CellFactory factory, const std::string& identifier);
  // A pooled cell, else a new one from the registered factory. Raises
  // "NSInternalInconsistencyException" when nothing is registered under it.
  std::shared_ptr<UICollectionViewCell> dequeueReusableCellWithReuseIdentifierForIndexPath(
      const std::string& identifier, const NSIndexPath& indexPath);

  void registerClassForSupplementaryViewOfKindWithReuseIdentifier(SupplementaryViewFactory factory,
                                                                  const std::string& kind,
                                                                  const std::string& identifier);
  // A pooled view, else a new one from the registered factory. Raises
  // "NSInternalInconsistencyException" when nothing is registered under it.
  std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryViewOfKindWithReuseIdentifierForIndexPath(
      const std::string& kind, const std::string& identifier, const NSIndexPath& indexPath);
  // The header or footer of the index path's section while it shows.
  std::shared_ptr<UICollectionReusableView> supplementaryViewForElementKindAtIndexPath(
      const std::string& kind, const NSIndexPath& indexPath) const;
  // Its frame in the content's coordinates; zero for none.
  CGRect frameForSupplementaryElementOfKindAtIndexPath(const std::string& kind, const NSIndexPath& indexPath);

  // Forgets the items and the selection and asks again at the next layout.
  void reloadData();

  std::int64_t numberOfSections();
  std::int64_t numberOfItemsInSection(std::int64_t section);
  // The item's frame in the content's coordinates; zero for no such item.
  CGRect frameForItemAtIndexPath(const NSIndexPath& indexPath);
  std::optional<NSIndexPath> indexPathForItemAtPoint(CGPoint point);
  std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(const NSIndexPath& indexPath) const;
  std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells() const;
  std::vector<NSIndexPath> indexPathsForVisibleItems() const;

  // Moves the content so the item is in view, within the content's limits.
  void scrollToItemAtIndexPathAnimated(const NSIndexPath& indexPath, bool animated);

  // Selects the item without telling the delegate.
  void selectItemAtIndexPathAnimated(const NSIndexPath& indexPath, bool animated);
  void deselectItemAtIndexPathAnimated(const NSIndexPath& indexPath, bool animated);
  std::vector<NSIndexPath> indexPathsForSelectedItems() const { return selection_.paths(); }

  void layoutSubviews() override;
  // A tap on an item selects it and tells the delegate.
  void touchesBegan(UITouch& touch) override;
  void touchesEnded(UITouch& touch) override;

 private:
  // Asks the data source for the counts when a reload is pending.
  void ensureCounts();
  // Places the items again after a reload or a change of size.
  void ensureLayout();
  void recycle(const std::shared_ptr<UICollectionViewCell>& cell);
  void recycleSupplementaryView(const std::string& kind, const std::shared_ptr<UICollectionReusableView>& view);
  // Shows the headers and footers in view, takes back the others.
  void layoutSupplementaryViews(const CGRect& visible);
  void showItemSelected(const NSIndexPath& indexPath, bool selected);

  std::shared_ptr<UICollectionViewFlowLayout> layout_;
  std::weak_ptr<UICollectionViewDataSource> dataSource_;
  std::weak_ptr<UICollectionViewDelegate> delegate_;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  std::map<std::string, CellFactory> factories_;
  std::map<std::string, std::vector<std::shared_ptr<UICollectionViewCell>>> pool_;
  bool reloadPending_ = true;
  bool layoutPending_ = true;
  CGSize laidOutFor_;
  std::vector<std::int64_t> counts_;
  std::vector<std::vector<CGRect>> frames_;
  std::map<std::string, std::vector<CGRect>> supplementaryFrames_;  // by kind, per section
  std::map<std::pair<std::string, std::string>, SupplementaryViewFactory> supplementaryFactories_;
  std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<UICollectionReusableView>>>
      supplementaryPool_;
  std::map<std::pair<std::string, NSIndexPath>, std::shared_ptr<UICollectionReusableView>> visibleSupplementaryViews_;
  std::map<NSIndexPath, std::shared_ptr<UICollectionViewCell>> visibleCells_;
  ZuSelection selection_{[this](const NSIndexPath& path, bool selected) { showItemSelected(path, selected); }};
};
