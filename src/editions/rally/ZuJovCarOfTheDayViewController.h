#pragma once
// ZuJovCarOfTheDayViewController: the car-of-the-day vote for one rally: it
// says whether this device has voted for the rally already and, if not,
// opens the club's vote form (a document of type "AppCarOfTheDay" in the
// root folder) as a record of the rally. Once the form's values are sent
// (or queued to be sent) the rally manager remembers the vote, across
// restarts.
//
//   auto vote = std::make_shared<ZuJovCarOfTheDayViewController>();
//   vote->setRallyId("{R1}");          // before the screen loads
//   navigation->pushViewControllerAnimated(vote, true);
//
// Main loop only.

#include <memory>
#include <string>

#include "ui/ZuViewController.h"

class UIButton;
class UILabel;

class ZuJovCarOfTheDayViewController : public ZuViewController {
 public:
  void setRallyId(std::string rallyId) { rallyId_ = std::move(rallyId); }
  const std::string& rallyId() const { return rallyId_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void setupView();
  // The already-voted state, or the available state with the vote button.
  void updateView();
  bool isVotingAllowed() const { return true; }
  // Opens the vote form; nothing without one.
  void toVoting();

  const std::shared_ptr<UILabel>& votingTitleLabel() const { return votingTitleLabel_; }
  const std::shared_ptr<UILabel>& votingDescriptionLabel() const { return votingDescriptionLabel_; }
  const std::shared_ptr<UIButton>& votingButton() const { return votingButton_; }

 private:
  std::shared_ptr<UILabel> votingTitleLabel_;
  std::shared_ptr<UILabel> votingDescriptionLabel_;
  std::shared_ptr<UIButton> votingButton_;
  std::string rallyId_;
};
