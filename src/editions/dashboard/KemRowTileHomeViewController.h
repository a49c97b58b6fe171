#pragma once
// KemRowTileHomeViewController: the home screen of the editions that open on
// a column of row tiles (Quenta, Ovu): a coloured header with the edition's
// logo and a settings button, and below it the tiles stacked into one
// rounded block whose first tile overlaps the header's lower edge. An
// edition's home lists its tiles, runs their actions and may read what the
// tiles depend on before it builds them (preloadData).
//
//   class KemQuentaHomeViewController : public KemRowTileHomeViewController { ... };
//
// The header and tiles exist only once setupView has run. One tile opens at
// a time: a tap holds the others until the home is shown again, or frees
// them at once when it opened nothing. Main loop only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editions/dashboard/KemDashboardMenuViewController.h"
#include "navigation/KemDashboardView.h"
#include "ui/ZuViewController.h"

class UIButton;
class UIColor;
class UIImageView;
class UIScrollView;
class ZuOrganisation;

class KemRowTileHomeViewController : public ZuViewController {
 public:
  using Items = KemDashboardMenuViewController::Items;

  static constexpr CGFloat kHeaderHeight = 220;
  static constexpr CGFloat kTileHeight = 52;
  static constexpr CGFloat kMargin = 15;
  static constexpr CGFloat kSettingsButtonSize = 52;
  static constexpr CGFloat kSettingsButtonTop = 30;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // What the tiles need before they are built; then setupView.
  virtual void preloadData();
  // The header and the tiles of getDashboardItems.
  void setupView();
  // The home's tiles, new on each call.
  virtual Items getDashboardItems() const = 0;
  // Runs the tile's action, unless a tile is already opening.
  void didSelectDashboardItem(const std::shared_ptr<KemDashboardItem>& item);

  // The settings scene of the storyboard "Main" (the header's button).
  void showSettings();
  void didPressSettingsButton();
  // The profile, saved when it closes.
  void showUserPropertySheet();
  void showFolderDocumentWithFolderDocumentId(const std::string& folderDocumentId);
  // The organisation's custom folder of that type; frees the tile guard
  // when the organisation has none.
  void showFolderWithFolderTypeCode(const std::string& folderTypeCode);
  // Pushes the one document of that type in the folders of that type (of
  // several, the one of the user's language); frees the tile guard when
  // there is none.
  void showFolderDocumentWithFolderTypeCodeDocumentTypeCode(const std::string& folderTypeCode,
                                                            const std::string& documentTypeCode);

  bool isTransitioningToDashboardItem() const { return isTransitioningToDashboardItem_; }
  // By tile id; tileViews in tile order.
  const std::map<std::string, std::shared_ptr<KemDashboardView>>& dashboardViews() const { return dashboardViews_; }
  const std::vector<std::shared_ptr<KemDashboardView>>& tileViews() const { return tileViews_; }
  const std::shared_ptr<UIView>& headerView() const { return headerView_; }
  const std::shared_ptr<UIButton>& settingsButton() const { return settingsButton_; }
  const std::shared_ptr<UIImageView>& logoImageView() const { return logoImageView_; }
  const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<UIView>& contentView() const { return contentView_; }
  // The secondary line colour of the home's record lists.
  const std::shared_ptr<UIColor>& defaultGrayColor() const { return defaultGrayColor_; }
  const std::shared_ptr<ZuOrganisation>& organisation() const { return organisation_; }

 protected:
  // The tile's action; push(nullptr) when it opens nothing.
  virtual void openDashboardItem(const KemDashboardItem& item) = 0;
  // The header's logo: its image, size and distance from the header's top.
  virtual std::string logoImageName() const = 0;
  virtual CGSize logoSize() const = 0;
  virtual CGFloat logoTop() const = 0;
  // Whether a document by folder type looks in every folder of the type,
  // or in the first only.
  virtual bool looksInEveryFolderOfType() const { return true; }
  // Pushes the screen, or frees the guard when there is none.
  void push(const std::shared_ptr<UIViewController>& screen);

 private:
  std::shared_ptr<ZuOrganisation> organisation_;
  std::shared_ptr<UIColor> defaultGrayColor_;
  bool isTransitioningToDashboardItem_ = false;
  std::map<std::string, std::shared_ptr<KemDashboardView>> dashboardViews_;
  std::vector<std::shared_ptr<KemDashboardView>> tileViews_;
  std::shared_ptr<UIView> containerView_;
  std::shared_ptr<UIView> headerView_;
  std::shared_ptr<UIButton> settingsButton_;
  std::shared_ptr<UIImageView> logoImageView_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UIView> contentView_;
};
