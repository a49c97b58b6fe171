#pragma once
// KemDashboardMenuViewController: what the editions' dashboard menus share:
// a header image with the edition's logo over a scrolling grid of tiles, two
// to a row unless the edition says otherwise, all of one width, and the screens a tile opens by name (a custom folder of the
// organisation, one document of a folder, the shared files, the profile),
// pushed onto the menu's navigation controller. An edition's menu lists its
// tiles and runs their actions.
//
//   class KemSolvikMenuViewController : public KemDashboardMenuViewController { ... };
//
// One tile opens at a time: a tap holds the others until the menu is shown
// again, or at once when it opened nothing. Main loop only.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navigation/KemDashboardItem.h"
#include "navigation/KemDashboardItemView.h"
#include "ui/ZuViewController.h"

class UIImageView;
class UIScrollView;
class ZuOrganisation;

class KemDashboardMenuViewController : public ZuViewController {
 public:
  using Items = std::vector<std::shared_ptr<KemDashboardItem>>;

  static constexpr CGFloat kMargin = 15;
  static constexpr CGFloat kTileHeight = 90;
  static constexpr CGFloat kHeaderHeight = 160;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // A tile of a menu's table: its type, localised title and image, and
  // whether it counts unread items.
  struct DashboardTile {
    std::int64_t type;
    std::string title;
    const char* image;
    bool unread = false;
  };
  // New tiles of the table, each with a new id and its image tinted.
  static Items dashboardItems(std::initializer_list<DashboardTile> tiles);

  // The menu's tiles, new on each call.
  virtual Items getDashboardItems() const = 0;
  // Runs the tile's action, unless a tile is already opening.
  void didSelectDashboardItem(const std::shared_ptr<KemDashboardItem>& item);
  void updateUnreadCountBadges();

  void openFolderWithFolderTypeCode(const std::string& folderTypeCode);
  void
  openFolderWithFolderTypeCodeFilterDocumentTypeCodeDocumentLabelsDocumentTypeCodeDocumentTagsDocumentTypeCodeFolderSectionTitleDocumentSectionTitle(
      const std::string& folderTypeCode, const std::optional<std::string>& filterDocumentTypeCode,
      const std::optional<std::string>& documentLabelsDocumentTypeCode,
      const std::optional<std::string>& documentTagsDocumentTypeCode,
      const std::optional<std::string>& folderSectionTitle, const std::optional<std::string>& documentSectionTitle);
  void openFileSharingWithFolderTypeCode(const std::string& folderTypeCode);
  void openFolderDocumentWithFolderTypeCodeDocumentCode(const std::string& folderTypeCode,
                                                        const std::string& documentCode);
  void openUserPropertySheet();

  // A new screen of that scene of the storyboard "Main", or none.
  static std::shared_ptr<UIViewController> mainScene(const std::string& identifier);
  // The settings scene without its menu button, or none.
  static std::shared_ptr<UIViewController> settingsScene();
  // The folder document id of the one document of that type (letter case
  // ignored) in the folders of that type (all of them, or only the first):
  // of several, the first of the user's first active language, else the
  // first for every language. Empty when there is none.
  static std::string folderDocumentIdWithFolderTypeCodeDocumentTypeCode(const std::string& folderTypeCode,
                                                                        const std::string& documentTypeCode,
                                                                        bool allFolders);

  bool hasSelectedDashboardItem() const { return hasSelectedDashboardItem_; }
  const std::vector<std::shared_ptr<KemDashboardItemView>>& dashboardViews() const { return dashboardViews_; }
  const std::shared_ptr<UIImageView>& headerBackgroundImageView() const { return headerBackgroundImageView_; }
  const std::shared_ptr<UIImageView>& headerLogoImageView() const { return headerLogoImageView_; }
  const std::shared_ptr<UIScrollView>& menuItemsScrollView() const { return menuItemsScrollView_; }
  const std::shared_ptr<UIView>& menuItemsView() const { return menuItemsView_; }

 protected:
  // The tile's action; push(nullptr) when it opens nothing.
  virtual void openDashboardItem(const KemDashboardItem& item) = 0;
  // Tiles a row.
  virtual std::size_t numberOfColumns() const { return 2; }
  // Whether the header shows above the tiles.
  virtual bool hasHeader() const { return true; }
  // The tile view of an item, in the edition's colours.
  virtual std::shared_ptr<KemDashboardItemView> makeDashboardItemView(
      const std::shared_ptr<KemDashboardItem>& item, KemDashboardTileView::OnSelected onSelected) const;
  // The header's images: the bundle's header picture and logo, each only
  // when it exists.
  virtual void setupHeader();

  // Pushes the screen, or frees the guard when there is none.
  void push(const std::shared_ptr<UIViewController>& screen);
  const std::shared_ptr<ZuOrganisation>& organisation() const { return organisation_; }

 private:
  void setupView();

  std::shared_ptr<ZuOrganisation> organisation_;
  std::vector<std::shared_ptr<KemDashboardItemView>> dashboardViews_;
  bool hasSelectedDashboardItem_ = false;
  std::shared_ptr<UIImageView> headerBackgroundImageView_;
  std::shared_ptr<UIView> headerBackgroundOverlayView_;
  std::shared_ptr<UIImageView> headerLogoImageView_;
  std::shared_ptr<UIScrollView> menuItemsScrollView_;
  std::shared_ptr<UIView> menuItemsView_;
};
