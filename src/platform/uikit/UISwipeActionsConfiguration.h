#pragma once
// UISwipeActionsConfiguration: the buttons one edge of a swiped table row
// offers, the first nearest the edge.
//
//   return UISwipeActionsConfiguration::configurationWithActions({done});

#include <memory>
#include <vector>

#include "platform/uikit/UIContextualAction.h"

class UISwipeActionsConfiguration {
 public:
  using Actions = std::vector<std::shared_ptr<UIContextualAction>>;

  explicit UISwipeActionsConfiguration(Actions actions) : actions_(std::move(actions)) {}
  static std::shared_ptr<UISwipeActionsConfiguration> configurationWithActions(Actions actions) {
    return std::make_shared<UISwipeActionsConfiguration>(std::move(actions));
  }

  const Actions& actions() const { return actions_; }

 private:
  Actions actions_;
};
