#pragma once
// ZuTableView: a settings-style table of a numbered type, whose rows are
// fixed by the kind of screen rather than by data (ZuTableViewValues lists
// the types). It owns the table the screen shows and is its data source and
// delegate; every request is answered afresh from the type and the source.
//
//   auto table = ZuTableView::initWithTypeFrameStyleScrollEnabledDelegate(
//       1, {0, 0, 320, 400}, UITableViewStyle::Grouped, true, screen, accountSource);
//   screen->view()->addSubview(table->tableView());
//   table->getTableViewHeight();
//
// The screen (`delegate`) receives the segues "toChangePassword" and
// "toNarrowcast" and follows the text fields of its rows; it usually owns
// the table, so the table holds it weakly. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"

class UIViewController;
class ZuTableViewSource;

class ZuTableView : public UITableViewDataSource,
                    public UITableViewDelegate,
                    public std::enable_shared_from_this<ZuTableView> {
 public:
  // Makes the inner table with that frame and style, clear and without a
  // background view, with this object as its data source and delegate.
  // `source` may be empty for types that show nothing of it.
  static std::shared_ptr<ZuTableView> initWithTypeFrameStyleScrollEnabledDelegate(
      std::int32_t type, CGRect frame, UITableViewStyle style, bool scrollEnabled,
      const std::shared_ptr<UIViewController>& delegate, std::shared_ptr<ZuTableViewSource> source = nullptr);

  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  std::int32_t tableViewType() const { return tableViewType_; }
  std::shared_ptr<UIViewController> delegate() const { return delegate_.lock(); }
  const std::string& surveyTopicTypeCode() const { return surveyTopicTypeCode_; }
  void setSurveyTopicTypeCode(std::string code) { surveyTopicTypeCode_ = std::move(code); }

  // Lays the inner table out; its content height.
  CGFloat getTableViewHeight();
  // For a survey table (each section one question): "- Vraag CODE" for each
  // required question without an answer among the rows on screen, in
  // section order.
  std::vector<std::string> emptyFields();

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void tableViewCommitEditingStyleForRowAtIndexPath(UITableView& tableView, UITableViewCellEditingStyle editingStyle,
                                                    const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
      UITableView& tableView, const NSIndexPath& indexPath) override;

  ZuTableView(std::int32_t type, std::shared_ptr<UITableView> tableView, const std::shared_ptr<UIViewController>& delegate,
              std::shared_ptr<ZuTableViewSource> source);

 private:
  std::shared_ptr<UITableView> tableView_;
  std::int32_t tableViewType_;
  std::weak_ptr<UIViewController> delegate_;
  std::shared_ptr<ZuTableViewSource> source_;
  std::string surveyTopicTypeCode_;
};
