/*
 * Shows the user's matches in three groups, picked with a segmented control, and lets the user
 * filter, delete denied ones and open a match. Loading the view reads the user type first, as the
 * rule, the texts and the availability depend on it. Picking a group, closing the filter or
 * reappearing goes through updateViewMode, which stores the request properties; obtainMatches
 * sends them and its answer replaces the records the table methods read. Deleting runs its own
 * rule and then repeats the stored request. Callbacks hold the screen weakly, so a late answer
 * does nothing once it is gone.
 */
#include "editions/ostra/ZuOstraStatusOverview.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/ostra/ZuOstra.h"
#include "editions/ostra/ZuOstraMatch.h"
#include "editions/ostra/ZuOstraOverviewViews.h"
#include "editions/ostra/ZuOstraStatusOverviewCell.h"
#include "organisations/model/ZuOrganisation.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableView.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/ZuFolderDocumentObjectManager.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuDimmedBackgroundView.h"
#include "ui/ZuFailureNotice.h"
#include "ui/ZuLoadingView.h"
#include "ui/ZuNoItemsView.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// The heading, the switch row and the close button share this width, so a change must also suit
// the fixed frames of the label and switch inside the row.
constexpr CGFloat kFilterWidth = 300;
// Leaves the main run loop a moment to draw the spinner of a tapped row before the push begins.
constexpr auto kOpenDelay = std::chrono::milliseconds(50);

std::string localized(const std::string& key) { return ZuVapraSettings::localizedString(key); }

}  // namespace

// Picks the states by group and side, then appends the denied ones on request. Group 1 for user
// type "0" with denied matches gives 3 to 9, 94, 102 and then 93; for the other side 93 and 94
// change places. An unknown group gives an empty list.
std::vector<std::int32_t> ZuOstraStatusOverview::statesOfGroup(std::int64_t viewMode, const std::string& userType,
                                                               bool showRejectedMatches) {
  const bool employee = ZuOstraMatch::isEmployeeSide(userType);
  std::vector<std::int32_t> states;
  std::vector<std::int32_t> denied;
  switch (viewMode) {
    case 0:
      // States 96 and 97 mirror each other: 97 is a regular state for the employee side and a
      // denied one for the company side, and 96 the reverse. Edit both lines together.
      states = employee ? std::vector<std::int32_t>{1, 97, 100} : std::vector<std::int32_t>{2, 96, 101};
      denied = employee ? std::vector<std::int32_t>{91, 96, 98} : std::vector<std::int32_t>{92, 97, 99};
      break;
    case 1:
      states = {3, 4, 5, 6, 7, 8, 9, employee ? 94 : 93, 102};
      denied = {employee ? 93 : 94};
      break;
    case 2:
      // This group has no denied states, so the filter switch makes no difference to it.
      states = {10, 11};
      break;
    default:
      break;
  }
  if (showRejectedMatches) states.insert(states.end(), denied.begin(), denied.end());
  return states;
}

// Looks up the display text of a selection value in the document. Without a document the result is
// "", which fillRow also takes as the sign to try another property code.
std::string ZuOstraStatusOverview::getEnumerateValueForFolderDocumentObjectCodeFolderDocumentObjectValueDocument(
    const std::string& code, const std::string& value, const std::shared_ptr<ZuDocument>& document) {
  return document ? document->getMultipleSelectDisplayValueForDocumentPropertyCodeDocumentPropertyValue(code, value)
                  : "";
}

// The company side may see the screen at all times; the employee side needs a visible profile. It
// reads userType_, so the answer counts from the point where viewDidLoad has set that field.
bool ZuOstraStatusOverview::isAvailable() const {
  return !ZuOstraMatch::isEmployeeSide(userType_) || ZuOstra::getUserProfileVisible();
}

// Sets the screen up in an order that matters: managers and user type, then the shared views, then
// the availability check, and last whatever an available screen needs.
void ZuOstraStatusOverview::viewDidLoad() {
  ZuViewController::viewDidLoad();
  // A screen opened for one vacancy drops the left bar items too, so vacancyObject_ has to be set
  // before the view loads.
  if (hideMenuButton() || vacancyObject_) navigationItem()->setLeftBarButtonItems({});
  auto root = ZuStatic::lokari();
  folderDocumentObjectManager_ = root->getFolderDocumentObjectManager();
  documentManager_ = root->getDocumentManager();
  // Must come before isAvailable, getFilterView and the rule code, which all choose by this value.
  userType_ = ZuOstraMatch::userType();
  setupViews();
  const CGRect bounds = view()->bounds();
  const CGRect placeholderFrame{0, 0, bounds.width(), 1};
  if (!isAvailable()) {
    // The early return leaves the filter, loading view, rule code and bar buttons unmade. Code
    // that can run on an unavailable screen must allow for that, as viewWillAppear does by sending
    // no request.
    noItemsView_ = views_.showUnavailable(*view());
    return;
  }
  views_.segmentedControl->setTitleForSegmentAtIndex(localized("OqvStatusSwipes"), 0);
  views_.segmentedControl->setTitleForSegmentAtIndex(localized("OqvStatusMatches"), 1);
  views_.segmentedControl->setTitleForSegmentAtIndex(localized("OqvStatusOstrad"), 2);
  // The popup is made once and keeps its switch while the screen lives.
  auto content = std::make_shared<UIView>(CGRect{0, 0, kFilterWidth, 0});
  auto filter = getFilterView();
  content->addSubview(filter);
  auto close = UIButton::buttonWithType(UIButtonType::System);
  close->setFrame({0, filter->frame().height() + 1, kFilterWidth, 44});
  close->setTitleForState(localized("Close"), UIControlStateNormal);
  close->setBackgroundColor(UIColor::whiteColor());
  close->addTargetActionForControlEvents(std::static_pointer_cast<ZuOstraStatusOverview>(shared_from_this()),
                                         &ZuOstraStatusOverview::closeFilter, UIControlEventTouchUpInside);
  content->addSubview(close);
  content->setFrame({0, 0, kFilterWidth, close->frame().maxY()});
  filterView_ = ZuDimmedBackgroundView::dimmedBackgroundViewWithContainerView(content);
  // Leaves the close button as the way out, and that button runs closeFilter, which fetches the
  // list with the new switch position. A dismissal by tapping outside would skip that request.
  filterView_->setTapBackgroundToDismiss(false);
  ruleCode_ = ZuOstraMatch::ruleCodeForUserType(userType_);
  noItemsView_ = std::make_shared<ZuNoItemsView>(placeholderFrame, localized("OqvStatusOverviewNoItems"));
  views_.tableView->setBackgroundColor(noItemsView_->backgroundColor());
  // Starts below the band, so the segments stay uncovered while a request runs. The 50 taken off
  // the height is the same band height and has to change with kSegmentsHeight.
  loadingView_ = ZuLoadingView::loadingViewWithFrame({0, ZuOstraMatch::kSegmentsHeight, bounds.width(), bounds.height() - 50});
  view()->addSubview(loadingView_);
  setNavigationBarButtons();
  hideNavigationBarBottomBorder();
}

void ZuOstraStatusOverview::setupViews() {
  // The three empty titles fix the number of segments; viewDidLoad fills in the texts once the
  // screen proves available. The number must match the groups statesOfGroup knows, since the
  // segment index is used as the group.
  views_ = ZuOstraOverviewViews::addToScreen(std::static_pointer_cast<ZuOstraStatusOverview>(shared_from_this()),
                                                 {"", "", ""}, &ZuOstraStatusOverview::setViewMode);
}

void ZuOstraStatusOverview::setNavigationBarButtons() {
  auto self = std::static_pointer_cast<ZuOstraStatusOverview>(shared_from_this());
  // A button drawn only by its image is read out by its label.
  auto button = [&](const char* image, const char* label, void (ZuOstraStatusOverview::*action)()) {
    auto item = std::make_shared<UIBarButtonItem>(UIImage::imageNamed(image), UIBarButtonItemStyle::Plain);
    item->setTargetAction(self, action);
    item->barView()->setAccessibilityLabel(ZuVapraSettings::localizedString(label));
    return item;
  };
  navigationItem()->setRightBarButtonItems(
      {button("IconNavigationBarHelp", "OqvStatusTour", &ZuOstraStatusOverview::openTourDocument),
       button("IconNavigationBarFilter", "OqvStatusFilter", &ZuOstraStatusOverview::showFilter),
       button("IconNavigationBarDelete", "OqvStatusDeleteDenied", &ZuOstraStatusOverview::askToDeleteDeniedMatches)});
}

void ZuOstraStatusOverview::viewWillAppear(bool animated) {
  // Not the base screen's step: its bar hiding and document observers do
  // not apply here.
  UIViewController::viewWillAppear(animated);
  // The request is repeated at every appearance, so coming back from an opened match fetches the
  // current group again.
  if (isAvailable()) updateViewMode(viewMode_);
}

void ZuOstraStatusOverview::viewDidAppear(bool animated) {
  ZuViewController::viewDidAppear(animated);
  // The tour opens by itself for an employee with a visible profile or for type "1" exactly. An
  // empty or other type counts as the company side elsewhere but gets no tour here.
  const bool eligible = (ZuOstraMatch::isEmployeeSide(userType_) && ZuOstra::getUserProfileVisible()) || userType_ == "1";
  // The first-time question comes second, so it is not asked at all for users who are not
  // eligible.
  if (eligible && ZuOstra::isOpeningStatusOverviewForTheFirstTime()) openTourDocument();
}

void ZuOstraStatusOverview::setViewMode() { updateViewMode(views_.segmentedControl->selectedSegmentIndex()); }

// Narrows a request to the vacancy the screen was opened for. The result is null for any type but
// "1" or without a vacancy, and callers then leave the property out.
std::shared_ptr<ZuFolderDocumentObjectPropertyValue> ZuOstraStatusOverview::vacancyProperty() const {
  if (userType_ != "1" || !vacancyObject_) return nullptr;
  return ZuFolderDocumentObjectPropertyValue::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(
      "VacancyId", vacancyObject_->folderDocumentObjectId());
}

// Rebuilds the whole request for a group and sends it. Group 0 for user type "0" without denied
// matches becomes "state:1", "state:97" and "state:100", followed by the vacancy if there is one.
void ZuOstraStatusOverview::updateViewMode(std::int64_t viewMode) {
  viewMode_ = viewMode;
  ZuFolderDocumentObjectPropertyValue::Values properties;
  for (std::int32_t state : statesOfGroup(viewMode, userType_, showRejectedMatches_)) {
    properties.push_back(ZuOstraMatch::statePropertyValue(state));
  }
  if (auto vacancy = vacancyProperty()) properties.push_back(vacancy);
  // Kept in a field so that obtainMatches can repeat the same request after a deletion without
  // knowing the group or the filter.
  ruleProperties_ = std::move(properties);
  obtainMatches();
}

// Sends the stored rule and properties and shows the answer. The loading view is shown before the
// request goes out, because the answer is what hides it.
void ZuOstraStatusOverview::obtainMatches() {
  if (!folderDocumentObjectManager_) return;
  if (loadingView_) loadingView_->show();
  std::weak_ptr<ZuOstraStatusOverview> weak = std::static_pointer_cast<ZuOstraStatusOverview>(shared_from_this());
  folderDocumentObjectManager_->queryByRulePropertiesOnQueriedByRule(
      ruleCode_, ruleProperties_,
      [weak](const std::string&, const Records& records, std::int64_t, bool, const std::optional<ZuException>& error) {
        auto self = weak.lock();
        if (!self) return;
        // Counted before the error check, so failed answers are included.
        ++self->answerCount_;
        if (self->loadingView_) self->loadingView_->hide();
        // A failure is told, not shown as a group without matches.
        if (error) {
          ZuFailureNotice::showAlert("MatchesLoadingFailed", "The matches could not be loaded. Pull the list down to try again.",
                                     *error, "[ZuOstraStatusOverview] Matches");
          // Leaves the earlier records in place, so the list keeps showing what it had.
          return;
        }
        // The records must be replaced before the reload, as the table asks the methods below for
        // its rows and footer from this field.
        self->folderDocumentObjects_ = records;
        self->views_.tableView->reloadData();
      });
}

// Serves both the help button and the automatic first opening. Without a document manager, a
// selected organisation or a navigation controller it does nothing.
void ZuOstraStatusOverview::openTourDocument() {
  auto organisation = ZuVariables::getSelectedOrganisation();
  auto root = ZuStatic::lokari();
  auto navigation = navigationController();
  if (!documentManager_ || !organisation || !navigation) return;
  // Without a language manager the search gets an empty language list.
  auto languages = root->getLokariManager() ? root->getLokariManager()->getActiveLanguagesAsNumbers()
                                            : std::vector<std::int32_t>{};
  for (const auto& document : documentManager_->getDocumentsWithTypeCodeDocumentLanguagesFolderId(
           "Tour", languages, organisation->organisationRootFolderId)) {
    if (document && document->documentCode() == "TourStatusOverview") {
      navigation->pushViewControllerAnimated(std::make_shared<ZuOrganisationDocument>(document->folderDocumentId()),
                                             true);
      // Stops at the first match so that a single tour is pushed, even if several documents carry
      // the code. If none does, the screen stays as it is.
      return;
    }
  }
}

// Builds the heading and the switch row of the popup. The result is 90 high: 50 for the heading,
// 39 for the row and 1 point left at the bottom. viewDidLoad places the close button by this
// height.
std::shared_ptr<UIView> ZuOstraStatusOverview::getFilterView() {
  auto heading = std::make_shared<UILabel>(CGRect{0, 0, kFilterWidth, 50});
  heading->setText("Filter");
  heading->setTextAlignment(NSTextAlignment::Center);
  heading->setFont(UIFont::fontWithNameSize("HelveticaNeue", 25));
  auto row = std::make_shared<UIView>(CGRect{0, 50, kFilterWidth, 39});
  row->setBackgroundColor(UIColor::whiteColor());
  // The label ends at 236 and the switch runs from 244 to 295, within the 300 of the row. Longer
  // texts shrink to fit the label.
  auto label = std::make_shared<UILabel>(CGRect{8, 4, 228, 31});
  label->setText(localized(ZuOstraMatch::isEmployeeSide(userType_) ? "OqvStatusFilterShowDeniedVacancies"
                                                                   : "OqvStatusFilterShowDeniedEmployees"));
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 16));
  label->setAdjustsFontSizeToFitWidth(true);
  // Held in a field because toggleRejectedMatches reads the position from it.
  filterSwitch_ = std::make_shared<UISwitch>(CGRect{244, 4, 51, 31});
  filterSwitch_->setOn(false);
  filterSwitch_->setAccessibilityIdentifier("ShowDeniedMatches");
  filterSwitch_->addTargetActionForControlEvents(std::static_pointer_cast<ZuOstraStatusOverview>(shared_from_this()),
                                                 &ZuOstraStatusOverview::toggleRejectedMatches,
                                                 UIControlEventValueChanged);
  row->addSubview(label);
  row->addSubview(filterSwitch_);
  auto content = std::make_shared<UIView>(CGRect{0, 0, kFilterWidth, row->frame().height() + 1 + heading->frame().height()});
  content->setBackgroundColor(UIColor::whiteColor());
  content->addSubview(heading);
  content->addSubview(row);
  return content;
}

// Just remembers the position; the list changes when closeFilter sends the next request. A missing
// switch counts as off.
void ZuOstraStatusOverview::toggleRejectedMatches() { showRejectedMatches_ = filterSwitch_ && filterSwitch_->isOn(); }

void ZuOstraStatusOverview::showFilter() {
  if (filterView_) filterView_->show();
}

// Sends the request even when the switch was not touched, with the group that was already
// selected.
void ZuOstraStatusOverview::closeFilter() {
  if (filterView_) filterView_->dismissDimmedBackgroundView();
  updateViewMode(viewMode_);
}

// Asks first and deletes from the "Delete" action alone; "Cancel" has no handler, so nothing
// follows it.
void ZuOstraStatusOverview::askToDeleteDeniedMatches() {
  auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
      "", localized("OqvStatusDeleteDeniedMatches"), UIAlertControllerStyle::Alert);
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(localized("Cancel"), UIAlertActionStyle::Cancel, nullptr));
  // The alert may still be open when the screen goes away, so its handler must not keep the screen
  // alive.
  std::weak_ptr<ZuOstraStatusOverview> weak = std::static_pointer_cast<ZuOstraStatusOverview>(shared_from_this());
  alert->addAction(UIAlertAction::actionWithTitleStyleHandler(localized("Delete"), UIAlertActionStyle::Default,
                                                              [weak](UIAlertAction&) {
                                                                if (auto self = weak.lock()) self->deleteDeniedMatches();
                                                              }));
  ZuSupportFunctions::presentAlert(alert);
}

// Runs the hiding rule of the user's side and then fetches the list again. The request names no
// states, just the vacancy if there is one, so the rule itself settles which matches are hidden
// and the current group and filter play no part.
void ZuOstraStatusOverview::deleteDeniedMatches() {
  if (!folderDocumentObjectManager_) return;
  ZuFolderDocumentObjectPropertyValue::Values properties;
  if (auto vacancy = vacancyProperty()) properties.push_back(vacancy);
  const std::string rule = ZuOstraMatch::isEmployeeSide(userType_) ? "HideVacancies" : "HideEmployees";
  std::weak_ptr<ZuOstraStatusOverview> weak = std::static_pointer_cast<ZuOstraStatusOverview>(shared_from_this());
  folderDocumentObjectManager_->queryByRulePropertiesOnQueriedByRule(
      rule, properties,
      [weak](const std::string&, const Records&, std::int64_t, bool, const std::optional<ZuException>& error) {
        auto self = weak.lock();
        if (!self) return;
        if (error) {
          // On failure the list is not fetched again and keeps its rows.
          ZuSupportFunctions::showAlertWithTitleAndText("", localized("OqvStatusFailedDeletingDeniedMatches"));
          return;
        }
        // Uses the stored properties, so the user stays in the same group with the same filter.
        self->obtainMatches();
      });
}

std::int64_t ZuOstraStatusOverview::numberOfSectionsInTableView(UITableView&) { return 1; }

std::int64_t ZuOstraStatusOverview::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(folderDocumentObjects_.size());
}

std::optional<CGFloat> ZuOstraStatusOverview::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return ZuOstraStatusOverviewCell::cellHeight();
}

std::optional<CGFloat> ZuOstraStatusOverview::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  return ZuOstraMatch::kNoHeight;
}

std::shared_ptr<UIView> ZuOstraStatusOverview::tableViewViewForHeaderInSection(UITableView&, std::int64_t) {
  return std::make_shared<UIView>();
}

std::optional<CGFloat> ZuOstraStatusOverview::tableViewHeightForFooterInSection(UITableView&, std::int64_t) {
  // With no records the footer grows to hold the placeholder. This condition must stay equal to
  // the one in the footer view method, or the placeholder would get no room or an empty view would
  // take its height.
  return folderDocumentObjects_.empty() && noItemsView_ ? noItemsView_->frame().height() : ZuOstraMatch::kNoHeight;
}

std::shared_ptr<UIView> ZuOstraStatusOverview::tableViewViewForFooterInSection(UITableView&, std::int64_t) {
  if (folderDocumentObjects_.empty() && noItemsView_) return noItemsView_;
  return std::make_shared<UIView>();
}

std::shared_ptr<UITableViewCell> ZuOstraStatusOverview::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                     const NSIndexPath& indexPath) {
  // An index outside the current records gets a plain cell instead of reading past the end of the
  // list.
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(folderDocumentObjects_.size())) {
    return std::make_shared<UITableViewCell>();
  }
  // The cast gives null both when no cell is waiting for reuse and when it is of another class;
  // either way a new one is made. Settings that are the same for all rows are made once there, and
  // fillRow sets the rest each time.
  auto row = std::dynamic_pointer_cast<ZuOstraStatusOverviewCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!row) {
    row = std::make_shared<ZuOstraStatusOverviewCell>("", "", tableView.frame().width(), kReuseIdentifier);
    row->setSelectionStyle(UITableViewCellSelectionStyle::None);
    row->setAccessoryType(UITableViewCellAccessoryType::None);
    row->setBackgroundColor(UIColor::whiteColor());
  }
  fillRow(*row, folderDocumentObjects_[indexPath.row]);
  return row;
}

// Fills a new or reused row from one record: picks the property codes for the user's side,
// collects their values and, for type "1", turns them into a readable name and experience. All
// four visible parts are set every time, so nothing of an earlier record remains in a reused row.
void ZuOstraStatusOverview::fillRow(ZuOstraStatusOverviewCell& row, const std::shared_ptr<ZuFolderDocumentObject>& record) {
  // Fetched once, from the first record that names a document, and then used for later rows
  // whatever document they name. It serves to translate selection values, so the records are
  // expected to share them. A lookup that finds nothing is tried again at the next row.
  if (!folderDocumentObjectDocument_ && documentManager_ && !record->folderDocumentId().empty()) {
    folderDocumentObjectDocument_ = documentManager_->getDocumentWithFolderDocumentId(record->folderDocumentId());
  }
  const bool employee = ZuOstraMatch::isEmployeeSide(userType_);
  const std::string titleCode = employee ? "VacancyTitle" : "UserGivenName";
  const std::string descriptionCode = employee ? "CompanyName" : "MatchExperience";
  const std::string pictureCode = employee ? "CompanyLogoId" : "UserPictureId";
  std::string title;
  std::string description;
  std::string picture;
  std::string insertions;
  std::string familyName;
  std::string matchState;
  // A property missing from the record leaves its text empty, and if a code occurs twice the last
  // value counts.
  for (const auto& value : record->documentPropertyValues()) {
    if (!value) continue;
    const std::string& code = value->documentPropertyCode();
    const std::string text = value->documentPropertyValue().value_or("");
    if (code == titleCode) title = text;
    if (code == descriptionCode) description = text;
    if (code == pictureCode) picture = text;
    if (code == "UserInsertions") insertions = text;
    if (code == "UserFamilyName") familyName = text;
    if (code == "MatchState") matchState = text;
  }
  // For the company side the description is still a selection value and the title just the given
  // name. The employee side already has its vacancy title and company name and skips this.
  if (userType_ == "1") {
    if (folderDocumentObjectDocument_ && !description.empty()) {
      std::string name = getEnumerateValueForFolderDocumentObjectCodeFolderDocumentObjectValueDocument(
          "MatchExperience", description, folderDocumentObjectDocument_);
      // The value may be defined under the other property code, so that one is tried next. If both
      // fail the description stays empty; the "unknown" text is for a missing value or document.
      if (name.empty()) {
        name = getEnumerateValueForFolderDocumentObjectCodeFolderDocumentObjectValueDocument(
            "VacancyExperience", description, folderDocumentObjectDocument_);
      }
      description = name;
    } else {
      description = localized("OqvExperienceUnknown");
    }
    title = ZuOstraMatch::fullName(title, insertions, familyName);
  }
  row.setCellTitle(title);
  row.setCellDescription(description);
  // This also takes away the spinner a tap has put in the same place, once the row is filled
  // again.
  row.setAccessoryView(ZuOstra::getMatchStateIconForStateUserType(matchState, userType_));
  // A record without a picture passes "" and gets "" back, which replaces the address of an
  // earlier record.
  row.setCellImageUrl(ZuOstraMatch::userPictureAddress(picture));
}

// Shows a spinner in the tapped row and opens the match's document shortly after.
void ZuOstraStatusOverview::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(folderDocumentObjects_.size())) return;
  // The table has no cell for a row that is out of sight; the document then opens without a
  // spinner.
  if (auto row = tableView.cellForRowAtIndexPath(indexPath)) {
    auto spinner = std::make_shared<UIActivityIndicatorView>(CGRect{0, 0, 24, 24});
    spinner->setColor(UIColor::grayColor());
    spinner->startAnimating();
    row->setAccessoryView(spinner);
  }
  // Taken now rather than by index later, because an answer arriving during the delay may replace
  // the records. The task holds the record itself, so the tapped match is the one that opens.
  auto record = folderDocumentObjects_[indexPath.row];
  std::weak_ptr<ZuOstraStatusOverview> weak = std::static_pointer_cast<ZuOstraStatusOverview>(shared_from_this());
  NSRunLoop::mainRunLoop()->postDelayedTask(kOpenDelay, [weak, record] {
    auto self = weak.lock();
    auto navigation = self ? self->navigationController() : nullptr;
    // Covers both a screen that is gone and one that has left its navigation controller in the
    // meantime.
    if (!navigation) return;
    auto document = std::make_shared<ZuOrganisationDocument>(record->folderDocumentId());
    // Set before the push, so the document screen knows which match it stands for by the time it
    // is shown.
    document->folderDocumentObjectId = record->folderDocumentObjectId();
    navigation->pushViewControllerAnimated(document, true);
  });
}
