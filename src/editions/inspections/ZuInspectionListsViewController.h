#pragma once
// ZuInspectionListsViewController: the inspection and maintenance screens:
// a host of one record list that drills from the objects of a tree rule
// (buildings) through their item types (kinds of installation) to the
// tasks of an item type, whose form a tap opens. The four screens of the
// Welmar and Merivo editions differ only in their title, tree rule and
// whether a task's form offers the task's shared files.
//
//   auto screen = std::make_shared<ZuWelmarInspectionsViewController>();
//   navigation->pushViewControllerAnimated(screen, true);
//
// Choosing an object keeps "code - address name" as the custom title of the
// history records made afterwards. Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "records/list/ZuFolderDocumentObjectsHostViewController.h"

class ZuFolderDocumentObject;
class ZuFolderDocumentObjectsHeaderViewConfig;

class ZuInspectionListsViewController : public ZuFolderDocumentObjectsHostViewController {
 public:
  static constexpr const char* kTaskRuleCode = "AppObtainInspectionTaskList";
  static constexpr const char* kEmptyTasksText = "U heeft momenteel geen taken meer";

  struct Member {
    const char* titleKey;
    const char* treeRuleCode;
    // The task value naming the task's shared files; none for maintenance.
    const char* fileSharingDocumentPropertyCode;
  };
  static constexpr Member kInspections{"SideMenuRowInspections", "AppObtainInspectionTree", "InspectionProjectTaskId"};
  static constexpr Member kMaintenance{"SideMenuRowMaintenance", "AppObtainMaintenanceTree", nullptr};

  explicit ZuInspectionListsViewController(Member member) : member_(member) {}

  // Each builder makes a new configuration and the levels below it.
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> getInspectionObjectsConfig() const;
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> getInspectionTypesConfig() const;
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> getInspectionTasksConfig() const;
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> getInspectionObjectHeaderViewConfig();
  static std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> getProjectObjectTaskHeaderViewConfig();

  // "code - address name" of the object, each part only when given.
  static std::string historicTitleOfObject(const ZuFolderDocumentObject& object);

 protected:
  std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> makeConfig() override {
    return getInspectionObjectsConfig();
  }

 private:
  Member member_;
};
