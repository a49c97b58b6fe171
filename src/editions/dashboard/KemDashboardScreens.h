#pragma once
// KemDashboardScreens: the screens that the editions' dashboards and homes
// open by name, made ready to push: an organisation's custom folder, one
// document of a folder, a rule's list and the user's profile. Each is
// nothing when the organisation, the folder, the document or the
// storyboard scene is not there.
//
//   if (auto screen = KemDashboardScreens::customFolder(organisation.get(), "FAQ")) navigation->push...;
//
// Main loop only.

#include <memory>
#include <string>

class UIViewController;
class ZuOrganisation;
class ZuOrganisationNews;

class KemDashboardScreens {
 public:
  KemDashboardScreens() = delete;

  // A new screen of that scene of the storyboard "Main", or none.
  static std::shared_ptr<UIViewController> mainScene(const std::string& identifier);
  // The content overview ("SBCustomFolder") of the organisation's custom
  // folder of that type, without the menu button.
  static std::shared_ptr<ZuOrganisationNews> customFolder(const ZuOrganisation* organisation,
                                                          const std::string& folderTypeCode);
  // The document of that code in the first folder of that type.
  static std::shared_ptr<UIViewController> folderDocument(const std::string& folderTypeCode,
                                                          const std::string& documentCode);
  // The rule's list ("SBQueryByRule") under that title, without the menu
  // button; none for an empty rule code.
  static std::shared_ptr<UIViewController> queryByRule(const std::string& title, const std::string& ruleCode);
  // The user's profile ("SBUserPropertySheet"), saved on closing, without
  // the menu button.
  static std::shared_ptr<UIViewController> userPropertySheet();
};
