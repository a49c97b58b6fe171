#pragma once
// UITableView: a scrolling list of rows in sections, with optional section
// headers and footers and a header and footer view for the whole table.
//
// The table does not own its data source or delegate. It asks the data source
// for counts and heights when it reloads, and for cells only for the rows in
// view; cells that scroll out go to a pool per reuse identifier, from which
// dequeueReusableCellWithIdentifier() hands them out again.
//
//   table->registerClassForCellReuseIdentifier([] { return std::make_shared<UITableViewCell>(
//       UITableViewCellStyle::Default, "Row"); }, "Row");
//   table->setDataSource(screen);
//   table->setDelegate(screen);
//   table->reloadData();
//   table->layoutIfNeeded();        // cells for the rows in view
//
// A person's tap on a row selects it (the previous one is deselected first)
// and tells the delegate; a swipe on a row the data source lets be edited
// shows the buttons the delegate configures for that edge, else (to the
// left) a delete button, whose tap commits the deletion.
//
// Geometry, top to bottom: the table header view, then per section its header
// (the delegate's height, else sectionHeaderHeight when the section has a
// header view or title, else 0), its rows (the delegate's height, else
// rowHeight) and its footer (alike), then the table footer view.
//
// A row of UITableViewAutomaticDimension sizes itself: it counts with the
// estimated row height until it first comes into view, when its cell tells
// the height its content needs (UITableViewCell::systemLayoutSizeFittingSize)
// and the rows below move by the difference. A cell whose content changes
// later asks for a new measure (UITableViewCell::invalidateIntrinsicContentSize).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/internal/ZuSelection.h"

enum class UITableViewStyle { Plain = 0, Grouped = 1 };
enum class UITableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class UITableViewCellSeparatorStyle { None = 0, SingleLine = 1 };
enum class UITableViewRowAnimation { Fade = 0, Right = 1, Left = 2, Top = 3, Bottom = 4, None = 5, Middle = 6,
                                     Automatic = 100 };

// A row height the row's own content decides.
inline constexpr CGFloat UITableViewAutomaticDimension = -1;

class UITableView : public UIScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<UITableViewCell>()>;

  explicit UITableView(CGRect frame = CGRectZero, UITableViewStyle style = UITableViewStyle::Plain);

  UITableViewStyle style() const { return style_; }

  std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource);
  std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<UITableViewDelegate> delegate);

  CGFloat rowHeight() const { return rowHeight_; }
  void setRowHeight(CGFloat height);
  // What a row of automatic height counts for before it shows; 0 takes 44.
  CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(CGFloat height);
  CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(CGFloat height);
  CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(CGFloat height);

  const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<UIView> view);
  const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<UIView> view);
  // Fills the table behind the rows.
  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<UIView> view);

  UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(UITableViewCellSeparatorStyle style) { separatorStyle_ = style; }
  const std::shared_ptr<UIColor>& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(std::shared_ptr<UIColor> color) { separatorColor_ = std::move(color); }
  // Where each row's separator line begins and ends, from the row's edges:
  // 15 points on the left by default, as the platform's.
  UIEdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(UIEdgeInsets inset) { separatorInset_ = inset; }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }

  // --- Cells --------------------------------------------------------------------

  void registerClassForCellReuseIdentifier(CellFactory factory, const std::string& identifier);
  // A pooled cell of that identifier, prepared for reuse, or empty.
  std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // A pooled cell, else a new one from the registered factory. Raises
  // "NSInternalInconsistencyException" when nothing is registered under it.
  std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifierForIndexPath(const std::string& identifier,
                                                                                 const NSIndexPath& indexPath);

  // Forgets the rows and the selection and asks the data source again at the
  // next layout.
  void reloadData();
  // Asks the data source again for these rows' heights and, for those in
  // view, their cells, at the next layout; the other rows keep their cells.
  // The animation is kept for whoever checks it (lastRowAnimation).
  void reloadRowsAtIndexPathsWithRowAnimation(const std::vector<NSIndexPath>& indexPaths,
                                              UITableViewRowAnimation animation);
  std::optional<UITableViewRowAnimation> lastRowAnimation() const { return lastRowAnimation_; }
  // Bracket changes made together; the table applies each change as it comes.
  void beginUpdates() {}
  void endUpdates() {}

  std::int64_t numberOfSections();
  std::int64_t numberOfRowsInSection(std::int64_t section);
  // In the table's content coordinates; zero outside the rows.
  CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath);
  CGRect rectForHeaderInSection(std::int64_t section);
  std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point);

  // The cell of a row in view, or empty.
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
  std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell) const;
  // Top to bottom.
  std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
  std::vector<NSIndexPath> indexPathsForVisibleRows() const;
  // The header view of a section in view, or empty.
  std::shared_ptr<UIView> headerViewForSection(std::int64_t section) const;

  // Moves the content so that the row shows at that position, within the
  // content's limits.
  void scrollToRowAtIndexPathAtScrollPositionAnimated(const NSIndexPath& indexPath, UITableViewScrollPosition position,
                                                      bool animated);

  // --- Selection ------------------------------------------------------------------

  // Selects the row without telling the delegate.
  void selectRowAtIndexPathAnimatedScrollPosition(const NSIndexPath& indexPath, bool animated,
                                                  UITableViewScrollPosition position);
  void deselectRowAtIndexPathAnimated(const NSIndexPath& indexPath, bool animated);
  // The first selected row, or empty.
  std::optional<NSIndexPath> indexPathForSelectedRow() const;
  std::vector<NSIndexPath> indexPathsForSelectedRows() const;

  // --- Swipe actions -------------------------------------------------------------

  // A person swiped the row to the left: shows its delete button when the
  // data source lets the row be edited, the delegate configures no trailing
  // actions and its editing style is Delete. Answers the button, or empty.
  // The row must be in view.
  std::shared_ptr<UIButton> swipeRowAtIndexPathToDelete(const NSIndexPath& indexPath);
  // A person swiped the row to the left (or right) of an editable row: shows
  // the buttons of the delegate's trailing (leading) actions at that edge,
  // the first nearest it; to the left without such actions the delete
  // button. Answers the buttons shown, none when the row offers nothing. A
  // tap on an action's button runs its handler, whose completion hides them.
  std::vector<std::shared_ptr<UIButton>> swipeRowAtIndexPathToTheLeft(const NSIndexPath& indexPath, bool toTheLeft);
  // The delete button shown now, or empty.
  const std::shared_ptr<UIButton>& deleteConfirmationButton() const { return deleteButton_; }
  // The action buttons shown now, the first nearest its edge.
  const std::vector<std::shared_ptr<UIButton>>& swipeActionButtons() const { return actionButtons_; }

  void layoutSubviews() override;
  // A tap on a row selects it; while a delete button shows, a tap elsewhere
  // hides it.
  void touchesEnded(UITouch& touch) override;
  void touchesBegan(UITouch& touch) override;

 private:
  struct SectionGeometry {
    CGFloat headerY = 0;
    CGFloat headerHeight = 0;
    std::vector<CGFloat> rowY;
    std::vector<CGFloat> rowHeight;
    std::vector<bool> rowAutomatic;
    CGFloat footerY = 0;
    CGFloat footerHeight = 0;
  };

  // Asks the data source and delegate for counts and heights when a reload
  // is pending.
  void ensureGeometry();
  // Gives the rows in view their cells and frames, and those of automatic
  // height their measure; answers whether a measure moved the rows below.
  bool placeRows(std::vector<std::pair<NSIndexPath, std::shared_ptr<UITableViewCell>>>& appearing);
  // The row's height changes by `change`; everything below it moves with it,
  // without asking the data source again.
  void moveRowsBelow(const NSIndexPath& indexPath, CGFloat change);
  // The row of the cell in view is measured again at the next layout when
  // its height is automatic.
  friend class UITableViewCell;
  void measureRowOfCellAgain(const UITableViewCell& cell);
  void relayoutLater();
  bool isValid(const NSIndexPath& indexPath);
  void recycle(const std::shared_ptr<UITableViewCell>& cell);
  std::shared_ptr<UITableViewCell> cellFromDataSource(const NSIndexPath& indexPath);
  std::shared_ptr<UIView> sectionView(std::int64_t section, bool header);
  void showRowSelected(const NSIndexPath& indexPath, bool selected);
  void hideDeleteConfirmation();
  void commitDeleteConfirmation();
  // Shows the actions' buttons on the row's cell from that edge inwards.
  void showSwipeActions(const NSIndexPath& indexPath, const UISwipeActionsConfiguration& configuration,
                        bool trailing);
  void performSwipeAction(UIButton& button);

  UITableViewStyle style_;
  std::weak_ptr<UITableViewDataSource> dataSource_;
  std::weak_ptr<UITableViewDelegate> delegate_;
  CGFloat rowHeight_ = 44;
  CGFloat estimatedRowHeight_ = 0;
  CGFloat sectionHeaderHeight_ = 28;
  CGFloat sectionFooterHeight_ = 28;
  std::shared_ptr<UIView> tableHeaderView_;
  std::shared_ptr<UIView> tableFooterView_;
  std::shared_ptr<UIView> backgroundView_;
  UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::SingleLine;
  std::shared_ptr<UIColor> separatorColor_;
  UIEdgeInsets separatorInset_{0, 15, 0, 0};
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;

  std::map<std::string, CellFactory> factories_;
  std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> pool_;
  bool reloadPending_ = true;
  std::vector<SectionGeometry> sections_;
  // The heights the cells of automatic rows asked for, until the rows reload.
  std::map<NSIndexPath, CGFloat> measuredRowHeights_;
  std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> visibleCells_;
  std::map<std::pair<std::int64_t, bool>, std::shared_ptr<UIView>> sectionViews_;
  // The labels of the sections shown by their titles.
  std::map<std::pair<std::int64_t, bool>, std::shared_ptr<UILabel>> titleLabels_;
  ZuSelection selection_{[this](const NSIndexPath& path, bool selected) { showRowSelected(path, selected); }};
  // The row whose delete or action buttons show.
  std::optional<NSIndexPath> deleteRow_;
  std::shared_ptr<UIButton> deleteButton_;
  std::vector<std::shared_ptr<UIButton>> actionButtons_;
  std::vector<std::shared_ptr<UIContextualAction>> swipeActions_;  // beside their buttons
  std::optional<UITableViewRowAnimation> lastRowAnimation_;
};
