#pragma once
// ZuVamoHomeViewController: the Vamo edition's home: eight tiles in two
// columns filling the screen under the edition's logo, the list chosen by
// the build's application code. A tile opens the vacancies, a rule's list,
// a folder or a document of the organisation, or the user's profile; the
// counting tiles ask again each time the home comes back.
//
//   auto home = std::make_shared<ZuVamoHomeViewController>();
//   navigation->setViewControllers({home});
//
// Main loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/ZuViewController.h"

class UIImageView;
class ZuOrganisation;
class ZuVamoDashboardItem;
class ZuVamoDashboardView;

class ZuVamoHomeViewController : public ZuViewController {
 public:
  using Items = std::vector<std::shared_ptr<ZuVamoDashboardItem>>;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The logo, the background and the grid of tiles.
  void setupView();
  void updateUnreadCountBadges();

  // The list of the build's application code, new on each call.
  static Items getDashboardItems();
  static Items getDefaultDashboardItems();
  static Items getDruvenhalDashboardItems();
  static Items getOrrinDashboardItems();
  static Items getBrakmoDashboardItems();
  static Items getVeldaDashboardItems();

  // What a tile of that model opens; nothing for an unknown type.
  void openDashboardItem(const ZuVamoDashboardItem& item);
  void openFolderWithFolderTypeCode(const std::string& folderTypeCode);
  void openQueryByRuleWithViewTitleRuleCode(const std::string& viewTitle, const std::string& ruleCode);
  void openFolderDocumentWithFolderTypeCodeDocumentCode(const std::string& folderTypeCode,
                                                        const std::string& documentCode);
  void openUserPropertySheet();

  const std::shared_ptr<ZuOrganisation>& organisation() const { return organisation_; }
  const std::vector<std::shared_ptr<ZuVamoDashboardView>>& dashboardViews() const { return dashboardViews_; }
  const std::shared_ptr<UIImageView>& logoView() const { return logoView_; }

 private:
  void push(const std::shared_ptr<UIViewController>& screen);

  std::shared_ptr<ZuOrganisation> organisation_;
  std::vector<std::shared_ptr<ZuVamoDashboardView>> dashboardViews_;
  std::shared_ptr<UIImageView> logoView_;
};
