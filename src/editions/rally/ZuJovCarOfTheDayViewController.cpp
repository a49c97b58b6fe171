/*
 * Shows whether one rally has been voted for and opens the form that casts the vote. The screen
 * keeps no vote state of its own: updateView() asks the shared rally manager, and runs at setup,
 * on each return to the screen and after the form has been sent. Sending the form first records
 * the vote with the manager and then refreshes the screen if it still exists. The rally id must be
 * set before the view loads, as setup already reads it.
 */
#include "editions/rally/ZuJovCarOfTheDayViewController.h"

#include <algorithm>
#include <utility>

#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/dashboard/KemDashboardMenuViewController.h"
#include "editions/rally/ZuJovRally.h"
#include "editions/rally/ZuJovRallyManager.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kVoteMargin = 20;
constexpr CGFloat kVoteTitleHeight = 30;
constexpr CGFloat kVoteButtonHeight = 44;

// A key missing from the bundle is passed on as an empty string, so the colour parser is given a
// string in either case.
std::shared_ptr<UIColor> bundleColor(const char* key) {
  return UIColor::colorFromHex(ZuVapraSettings::bundleString(key).value_or(""));
}

}  // namespace

void ZuJovCarOfTheDayViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  setupView();
}

void ZuJovCarOfTheDayViewController::viewWillAppear(bool animated) {
  // Back from a sent form the vote is remembered.
  if (hasViewAppeared()) updateView();
  ZuViewController::viewWillAppear(animated);
}

void ZuJovCarOfTheDayViewController::setupView() {
  navigationItem()->setTitle(ZuVapraSettings::localizedString("JovCarOfTheDayVote"));
  auto root = view();
  root->setBackgroundColor(KemColor::defaultBackgroundColor());
  votingTitleLabel_ = std::make_shared<UILabel>();
  votingTitleLabel_->setFont(UIFont::boldSystemFontOfSize(20));
  votingTitleLabel_->setTextAlignment(NSTextAlignment::Center);
  votingTitleLabel_->setTextColor(KemColor::blackTextColor());
  root->addSubview(votingTitleLabel_);
  votingDescriptionLabel_ = std::make_shared<UILabel>();
  votingDescriptionLabel_->setFont(UIFont::systemFontOfSize(15));
  votingDescriptionLabel_->setTextAlignment(NSTextAlignment::Center);
  votingDescriptionLabel_->setTextColor(KemColor::grayTextColor());
  // Zero lifts the limit on lines, so the description wraps and its measured height follows the
  // text.
  votingDescriptionLabel_->setNumberOfLines(0);
  root->addSubview(votingDescriptionLabel_);
  votingButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  votingButton_->setBackgroundColor(bundleColor("NavigationBarBackgroundColor"));
  votingButton_->setTitleColorForState(bundleColor("NavigationBarForegroundColor"), UIControlStateNormal);
  votingButton_->setTitleForState(ZuVapraSettings::localizedString("JovCarOfTheDayVoteNow"), UIControlStateNormal);
  votingButton_->addTargetActionForControlEvents(
      std::static_pointer_cast<ZuJovCarOfTheDayViewController>(shared_from_this()),
      &ZuJovCarOfTheDayViewController::toVoting, UIControlEventTouchUpInside);
  root->addSubview(votingButton_);
  // Comes last because it writes to both labels and the button, which must exist by then.
  updateView();
}

// Stacks the three views from the top. In a view 375 wide each is 335 wide; the title takes 20 to
// 50 and the description starts at 70. If that is 36 high it ends at 106, and the button takes 126
// to 170.
void ZuJovCarOfTheDayViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  // A layout pass before setupView() has nothing to place. The title label is checked for all
  // three views, as they are made together.
  if (!votingTitleLabel_) return;
  // A view narrower than both margins, 40 points, would otherwise give a negative width.
  const CGFloat width = std::max<CGFloat>(0, view()->bounds().size.width - 2 * kVoteMargin);
  votingTitleLabel_->setFrame({kVoteMargin, kVoteMargin, width, kVoteTitleHeight});
  const CGFloat descriptionHeight = votingDescriptionLabel_->sizeThatFits({width, 1000}).height;
  votingDescriptionLabel_->setFrame({kVoteMargin, 2 * kVoteMargin + kVoteTitleHeight, width, descriptionHeight});
  votingButton_->setFrame({kVoteMargin, votingDescriptionLabel_->frame().maxY() + kVoteMargin, width, kVoteButtonHeight});
}

void ZuJovCarOfTheDayViewController::updateView() {
  ZuSystemLog::write("[ZuJovCarOfTheDayViewController] Updating view");
  // The stored vote is asked for first, so it decides before the question whether voting is
  // allowed.
  if (ZuJovRallyManager::sharedManager()->hasVotedWithRallyId(rallyId_)) {
    votingTitleLabel_->setText(ZuVapraSettings::localizedString("JovCarOfTheDayVotingAlreadyVotedTitle"));
    votingDescriptionLabel_->setText(ZuVapraSettings::localizedString("JovCarOfTheDayVotingAlreadyVotedDescription"));
    votingButton_->setHidden(true);
  } else if (isVotingAllowed()) {
    votingTitleLabel_->setText(ZuVapraSettings::localizedString("JovCarOfTheDayVotingAvailableTitle"));
    votingDescriptionLabel_->setText(ZuVapraSettings::localizedString("JovCarOfTheDayVotingAvailableDescription"));
    // Shown again explicitly, because the same button may have been hidden by an earlier update.
    votingButton_->setHidden(false);
  }
  // The new description may have another height, and the button's position depends on it.
  view()->setNeedsLayout();
}

void ZuJovCarOfTheDayViewController::toVoting() {
  const std::string formId =
      KemDashboardMenuViewController::folderDocumentIdWithFolderTypeCodeDocumentTypeCode("Root", "AppCarOfTheDay", false);
  auto navigation = navigationController();
  if (formId.empty() || !navigation) return;
  auto manager = ZuJovRallyManager::sharedManager();
  // The manager may not know the rally; the form is then opened all the same, with mode 0.
  auto rally = manager->getRallyWithId(rallyId_);
  auto form = std::make_shared<ZuOrganisationDocument>(formId);
  form->folderDocumentObjectParentId = rallyId_;
  // Fills in the mode before the user sees the form, written as text: mode 2 becomes "2".
  form->folderDocumentObjectPropertyValues = ZuOrganisationDocument::PropertyValues{
      std::make_shared<ZuFolderDocumentObjectPropertyValue>("RallyCarOfDayMode",
                                                            std::to_string(rally ? rally->rallyCarOfDayMode : 0))};
  // The vote is the rally's, remembered even when the screen has gone; a
  // screen still shown (the form is sent as it closes) shows it at once.
  std::weak_ptr<ZuJovCarOfTheDayViewController> weak =
      std::static_pointer_cast<ZuJovCarOfTheDayViewController>(shared_from_this());
  form->onDidSendDocumentPropertyValues = [weak, rallyId = rallyId_](const std::string&,
                                                                     const std::optional<std::string>&) {
    // Must come before the refresh, since updateView() reads the vote back from the manager and
    // would otherwise still offer the button.
    ZuJovRallyManager::sharedManager()->didVoteWithRallyId(rallyId);
    if (auto self = weak.lock()) self->updateView();
  };
  navigation->pushViewControllerAnimated(form, true);
}
