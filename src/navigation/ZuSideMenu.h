#pragma once
// ZuSideMenu: the list screen in the sliding container's left drawer: the
// menu of ZuSideMenuItems as a table under a branded header (the
// organisation's images, the signed-in user, the organisation's name), one
// row cell per row with its unread badge, the selected row highlighted.
// Selecting a row opens what its segue names in the container's top
// position (a folder row the content overview of its folders); a row whose
// segue is "xib." and an interface file's name pushes that plain screen over
// the top screen (this build's interface files are the storyboard "Main"'s
// scenes of that name). The screens this build does not have yet go through
// ZuPendingScreens, which says so in the device log.
//
//   main->addSceneWithIdentifier("ZuSideMenu", [] { return std::make_shared<ZuSideMenu>(); });
//   main->addSegue("ZuSideMenu", "toInbox", "ZuInbox", UIStoryboardSegueKind::SlidingTop);
//   ZuStatic::getSideMenu();                      // registered once loaded
//   menu->openSideMenuItemWithSegueIdentifier("toInbox");
//
// It rebuilds its menu on "refreshMenu". Main loop only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ZuSideMenuItemsSource.h"
#include "app/ZuUnifiedFolderOpener.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/ZuValue.h"
#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UITableViewController.h"

struct NSNotification;
class UIColor;
class UIStoryboardSegue;
class ZuFolderInfo;
class ZuOrganisation;
class ZuSideMenuTableViewCell;

class ZuSideMenu : public UITableViewController, public ZuSideMenuItemsSource, public ZuUnifiedFolderOpener {
 public:
  static constexpr CGFloat kRowHeight = 50;

  ZuSideMenu();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The configured list, or none.
  std::optional<ZuValue::Array> getSideMenuItems() const override;
  // Rebuilds the menu and reloads the table; with "SideMenuItemsOverruled"
  // the menu is that list as it stands. Without a stored organisation of
  // the configured code the menu stays as it was.
  void setSideMenuItems();
  const ZuValue::Array& sideMenuItems() const { return sideMenuItems_; }
  // ---- Folder rows and their header documents

  // YES when the document store holds the folder's header document; else
  // fetches it (loadFolderDocument) and answers NO. NO without one.
  bool hasFolderHeaderDocumentForFolder(const ZuFolderInfo& folder);
  // Waits for the header document: 1.0 s later it is fetched once the
  // selected organisation's content is loaded, else the wait starts again.
  // Its arrival rebuilds the menu.
  void loadFolderDocument(const std::string& folderDocumentId);
  const std::vector<std::string>& folderHeaderDocumentIds() const { return folderHeaderDocumentIds_; }
  // The list text of the folder's header document when the store holds it,
  // else the folder's name.
  std::string getFolderDisplayNameForFolder(const ZuFolderInfo& folder) const;
  // The first list picture of the held header document (its pictures asked
  // for at 44 by 44 points), else empty data.
  Bytes getFolderIconDataForFolder(const ZuFolderInfo& folder) const;
  // The store's answers: each waited-for header document that arrives
  // rebuilds the menu once, as do documents that arrive while a folder
  // document row waits for its document; pictures that arrive rebuild it.
  void onLoadFolderDocumentsWithFolderDocumentIds(const std::vector<std::string>& folderDocumentIds);
  void onLoadDocumentImagesReady(bool success);
  // Whether a configured folder document row is left out for want of its
  // document.
  bool hidesAFolderDocumentRow() const;

  // The folder id of a folder type code: the stored folder tree first,
  // depth first, then the folder store's folder of that type; "" for none.
  std::string getFolderIdForFolderWithTypeCode(const std::string& typeCode) const;

  // ---- Opening rows

  const std::optional<NSIndexPath>& selectedIndexPath() const { return selectedIndexPath_; }
  bool hasToHideHeaderDocument() const { return hasToHideHeaderDocument_; }
  // Row 0 of section 0 is the selected row.
  bool homeIsOpen() const;
  // Selects the first row when its segue is not empty.
  void openHomeViewController();
  // With "Nebri", "Tellaro" or "HasUnifiedFolder": selects the first row.
  void openUnifiedViewController() override;
  // The first row, in order, whose segue is that identifier; nothing when none is.
  void openSideMenuItemWithSegueIdentifier(const std::string& identifier);
  // Counts rows over all sections from 0; nothing past the last row.
  void openSideMenuItemWithIndex(std::int64_t index);
  // The first screen of a stack on top (the container's first one, and each
  // the menu puts there) gets the bar button that slides the menu open
  // again; without it the menu could not be reached.
  void giveMenuButton(UINavigationController& navigation);
  // Pushes the plain screen of the interface file that the identifier names
  // from its fifth character on ("xib.ZuSharingViewController") over the
  // top screen, animated.
  void showNibWithIdentifier(const std::string& identifier);

  // ---- Table

  std::int64_t numberOfSectionsInTableView(UITableView& tableView) override;
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  // The routing of a row: a person's tap, and the open operations.
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  void prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) override;

  // The current device orientation's mask.
  std::uint32_t supportedInterfaceOrientations() const override;
  bool shouldAutorotate() const override;

  // The height of the header above the first section.
  static CGFloat headerHeight();
  // The colour of the bar of a coloured-bar row at that index of its section.
  static std::shared_ptr<UIColor> barColorForRow(std::int64_t row);

 private:
  void refreshMenu(const NSNotification& notification);
  const ZuValue::Array* rowAt(const NSIndexPath& indexPath) const;
  // NO when the person taps a row while the screen on top would not let back
  // leave it either (it then asks its question, and the drawer closes).
  bool mayLeaveTopScreen();
  void selectRow(const NSIndexPath& indexPath);
  // Performs the storyboard segue, or says in the device log that the
  // screen is not in this build.
  void performMenuSegue(const std::string& identifier);
  // A "toCustomFolderDocument" row: its document in the project screen, when
  // a custom folder of its type holds it; NO otherwise.
  bool openCustomFolderDocument(const ZuValue::Array& row);
  // The content overview of a folder row, with the options the row and the
  // bundle give it.
  void openContentOverview(const ZuValue::Array& row, const std::string& segue);
  void menuButtonPressed();
  void highlightRow(const NSIndexPath& indexPath);
  void highlightCell(ZuSideMenuTableViewCell& cell) const;
  void addBadge(ZuSideMenuTableViewCell& cell, const ZuValue::Array& row) const;
  std::int64_t unreadCountOfFolderRow(const ZuValue::Array& row) const;
  // The folders a "Unified" row gathers: those of the type codes of its
  // element 4 that are found, or in the editions that have one, the
  // organisation's news, blogs and backgrounds (and "Stories").
  std::vector<std::string> unifiedFolderIdsOfCodes(const ZuValue::Array& row) const;
  std::vector<std::string> editionUnifiedFolderIds() const;
  ZuValue::Array folderRow(const ZuFolderInfo& folder);

  std::vector<std::string> folderHeaderDocumentIds_;
  ZuValue::Array sideMenuItems_;
  std::optional<NSIndexPath> selectedIndexPath_;
  std::shared_ptr<UIColor> backgroundColor_;
  std::shared_ptr<UIColor> iconColor_;
  std::shared_ptr<ZuOrganisation> organisation_;
  bool hasToHideHeaderDocument_ = false;
  std::string fullRenderFolderId_;
};
