#pragma once
// ZuOstraStatusOverview: the signed-in user's matches in the matching
// edition, in three groups chosen with a segmented control: swipes, matches
// and completed matches. A row shows the other party (a vacancy and its
// company to an employee, an employee to a company) with a picture and the
// match state's icon, and opens the match's document. The bar offers the
// tour, a filter that adds the denied matches, and their removal. A group
// that cannot be asked for is told in an alert, the rows shown staying.
//
//   auto status = std::make_shared<ZuOstraStatusOverview>();
//   status->setVacancyObject(vacancy);     // optional: one vacancy's matches
//   navigation->pushViewControllerAnimated(status, true);
//
// An employee whose profile is not visible sees only a placeholder. Main
// loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ZuException.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "editions/ostra/ZuOstraOverviewViews.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "ui/ZuViewController.h"

class UISegmentedControl;
class UISwitch;
class UITableView;
class ZuDimmedBackgroundView;
class ZuDocument;
class ZuDocumentManager;
class ZuFolderDocumentObject;
class ZuFolderDocumentObjectManager;
class ZuLoadingView;
class ZuNoItemsView;
class ZuOstraStatusOverviewCell;

class ZuOstraStatusOverview : public ZuViewController, public UITableViewDataSource, public UITableViewDelegate {
 public:
  using Records = std::vector<std::shared_ptr<ZuFolderDocumentObject>>;
  static constexpr const char* kReuseIdentifier = "StatusOverviewCell";

  // The match states a group asks for on the user's side, the denied ones
  // after the others when they are shown; none outside 0 to 2.
  static std::vector<std::int32_t> statesOfGroup(std::int64_t viewMode, const std::string& userType,
                                                 bool showRejectedMatches);
  // The name of the select value `value` of the input `code` in the
  // document; "" without a document or a match.
  static std::string getEnumerateValueForFolderDocumentObjectCodeFolderDocumentObjectValueDocument(
      const std::string& code, const std::string& value, const std::shared_ptr<ZuDocument>& document);

  const std::shared_ptr<ZuFolderDocumentObject>& vacancyObject() const { return vacancyObject_; }
  // Limits the company side's lists to this vacancy's matches.
  void setVacancyObject(std::shared_ptr<ZuFolderDocumentObject> vacancy) { vacancyObject_ = std::move(vacancy); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  // The segmented control's action.
  void setViewMode();
  // Makes the group current and asks for its matches.
  void updateViewMode(std::int64_t viewMode);
  void obtainMatches();
  void openTourDocument();
  // A new content view of the filter popup: a heading and a switch row.
  std::shared_ptr<UIView> getFilterView();
  // The filter switch's action.
  void toggleRejectedMatches();
  // The bar's buttons: the filter popup, and the question before removing
  // the denied matches.
  void showFilter();
  void closeFilter();
  void askToDeleteDeniedMatches();
  void deleteDeniedMatches();

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

  std::int64_t viewMode() const { return viewMode_; }
  bool showRejectedMatches() const { return showRejectedMatches_; }
  const std::string& ruleCode() const { return ruleCode_; }
  const ZuFolderDocumentObjectPropertyValue::Values& ruleProperties() const { return ruleProperties_; }
  const Records& folderDocumentObjects() const { return folderDocumentObjects_; }
  // How many group answers the list has taken in.
  std::int64_t answerCount() const { return answerCount_; }
  const std::shared_ptr<UITableView>& tableView() const { return views_.tableView; }
  const std::shared_ptr<UISegmentedControl>& segmentedControl() const { return views_.segmentedControl; }
  const std::shared_ptr<UIView>& stateSegmentedControlView() const { return views_.band; }
  const std::shared_ptr<ZuNoItemsView>& noItemsView() const { return noItemsView_; }
  const std::shared_ptr<ZuDimmedBackgroundView>& filterView() const { return filterView_; }
  const std::shared_ptr<UISwitch>& filterSwitch() const { return filterSwitch_; }

 private:
  bool isAvailable() const;
  void setupViews();
  void setNavigationBarButtons();
  // The "VacancyId" of the vacancy on the company side "1", else nothing.
  std::shared_ptr<ZuFolderDocumentObjectPropertyValue> vacancyProperty() const;
  void fillRow(ZuOstraStatusOverviewCell& row, const std::shared_ptr<ZuFolderDocumentObject>& record);

  ZuOstraOverviewViews views_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  std::shared_ptr<ZuFolderDocumentObjectManager> folderDocumentObjectManager_;
  std::shared_ptr<ZuDocument> folderDocumentObjectDocument_;
  std::string ruleCode_;
  ZuFolderDocumentObjectPropertyValue::Values ruleProperties_;
  std::int64_t viewMode_ = 0;
  Records folderDocumentObjects_;
  std::shared_ptr<ZuNoItemsView> noItemsView_;
  std::shared_ptr<ZuLoadingView> loadingView_;
  std::string userType_;
  std::shared_ptr<ZuDimmedBackgroundView> filterView_;
  std::shared_ptr<UISwitch> filterSwitch_;
  bool showRejectedMatches_ = false;
  std::shared_ptr<ZuFolderDocumentObject> vacancyObject_;
  std::int64_t answerCount_ = 0;
};
