#pragma once
// ZuJovHomeViewController: the rally club's first screen, at the root of the
// edition's navigation stack: a green header with the organisation's name,
// the member's round picture, user name and total rally score, and below it
// a column of tiles. A signed-in member's tiles open the rallies, the
// car-of-the-day vote, the rankings and the club's general information; an
// anonymous visitor's the sign-in, the registration, the club's
// subscription site, the rankings and the general information.
//
//   rally->addSceneWithIdentifier("ZuJovHomeViewController",
//                                 [] { return std::make_shared<ZuJovHomeViewController>(); });
//
// The tiles are the list-style dashboard tiles (KemDashboardView). The
// member's picture is kept in user defaults and asked again at most every
// three hours. The header and tiles follow the logon state of the moment the
// screen loads. Main loop only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navigation/KemDashboardItem.h"
#include "navigation/KemDashboardView.h"
#include "platform/foundation/Bytes.h"
#include "ui/ZuViewController.h"

class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UIScrollView;
class ZuOrganisation;

class ZuJovHomeViewController : public ZuViewController {
 public:
  using Items = std::vector<std::shared_ptr<KemDashboardItem>>;

  static constexpr CGFloat kTileHeight = 60;
  static constexpr CGFloat kMargin = 15;
  static constexpr CGFloat kSecondTileGap = 30;
  static constexpr CGFloat kSettingsButtonSize = 52;
  static constexpr const char* kCachedUserPictureKey = "CachedUserPicture";
  static constexpr const char* kObtainedUserPictureDateKey = "ObtainedUserPictureDate";
  static constexpr std::chrono::seconds kUserPictureLifetime{10800};
  // The bundle's setting that names the host of the club's subscription site.
  static constexpr const char* kSubscriptionHostKey = "JovSubscriptionHost";

  // What a tile opens.
  static constexpr std::int64_t kLogin = 0;
  static constexpr std::int64_t kRegister = 1;
  static constexpr std::int64_t kRankings = 3;
  static constexpr std::int64_t kGeneralInfo = 4;
  static constexpr std::int64_t kNews = 5;
  static constexpr std::int64_t kMyRallies = 6;
  static constexpr std::int64_t kCarOfTheDay = 7;
  static constexpr std::int64_t kSettings = 8;
  static constexpr std::int64_t kSubscribe = 10;
  static constexpr std::int64_t kAmbassador = 11;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void setupView();
  // The anonymous visitor's tiles at logon state 1, the member's otherwise.
  static Items getDashboardItems();
  static Items getDefaultDashboardItems();
  static Items getAnonymousDashboardItems();
  void didSelectDashboardItem(const std::shared_ptr<KemDashboardItem>& item);
  void openFolderWithFolderTypeCode(const std::string& folderTypeCode);
  void openFolderDocumentWithFolderTypeCodeDocumentTypeCode(const std::string& folderTypeCode,
                                                            const std::string& documentTypeCode);
  void didPressSettingsButton();
  // "JovTotalScore: <total of the stored rallies>".
  void updateScore();

  // ---- The member's picture

  // Shows the cached picture, and asks the server when none is cached or
  // it is older than three hours.
  void getUserPicture();
  // The picture's centre square, or "IconProfileDefault" without a picture.
  void setUserPicture(const std::optional<Bytes>& picture);
  static std::optional<Bytes> getCachedUserPicture();
  // Stores the picture (none removes it) and the time of the fetch.
  static void setCachedUserPicture(const std::optional<Bytes>& picture);
  static bool hasToObtainUserPicture();
  // The centred square whose side is the smaller of width and height.
  static std::shared_ptr<UIImage> imageByCroppingImage(const std::shared_ptr<UIImage>& image);

  // The club's subscription site for the first active language: "/" for
  // Dutch, "/de/" German, "/fr/" French, "/en/" otherwise; none when the
  // host setting is missing or no plain host name.
  static std::optional<std::string> subscriptionAddress();

  const std::shared_ptr<ZuOrganisation>& organisation() const { return organisation_; }
  const std::shared_ptr<UIImageView>& userImageView() const { return userImageView_; }
  const std::shared_ptr<UILabel>& pointCountLabel() const { return pointCountLabel_; }
  const std::shared_ptr<UILabel>& organisationTitleLabel() const { return organisationTitleLabel_; }
  const std::shared_ptr<UILabel>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<UIButton>& settingsButton() const { return settingsButton_; }
  const std::shared_ptr<UIView>& headerContainerView() const { return headerContainerView_; }
  const std::vector<std::shared_ptr<KemDashboardView>>& tileViews() const { return tileViews_; }

 private:
  void push(const std::shared_ptr<UIViewController>& screen);
  void addHeader(UIView& content, bool anonymous);

  std::shared_ptr<ZuOrganisation> organisation_;
  std::shared_ptr<UIImageView> userImageView_;
  std::shared_ptr<UILabel> pointCountLabel_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UIView> headerContainerView_;
  std::shared_ptr<UIImageView> headerImageView_;
  std::shared_ptr<UILabel> organisationTitleLabel_;
  std::shared_ptr<UIButton> settingsButton_;
  std::shared_ptr<UIView> pictureRingView_;
  std::shared_ptr<UIView> pictureClipView_;
  std::shared_ptr<UILabel> userNameLabel_;
  std::vector<std::shared_ptr<KemDashboardView>> tileViews_;
};
