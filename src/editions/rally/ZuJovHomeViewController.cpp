/*
 * Builds the home screen for the logon state found on loading, and refreshes its score each time
 * it appears. viewDidLoad must set organisation_ before it calls setupView, because the header
 * reads the name from it; setupView then makes the header, one view per tile item, and starts the
 * picture load. Frames come later from viewDidLayoutSubviews. A tap runs from the tile's callback
 * through didSelectDashboardItem to a pushed screen or an opened address. The picture bytes and
 * the time of their fetch live in user defaults, so a later home can show them before any request
 * is made.
 */
#include "editions/rally/ZuJovHomeViewController.h"

#include <algorithm>
#include <cctype>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuUser.h"
#include "app/ZuVariables.h"
#include "app/onboarding/ZuRegisterViewController.h"
#include "app/signin/ZuLoginViewController.h"
#include "content/loading/ZuLokariLanguage.h"
#include "content/loading/ZuLokariManager.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "editions/dashboard/KemDashboardMenuViewController.h"
#include "editions/dashboard/KemDashboardScreens.h"
#include "editions/rally/ZuJovCarOfTheDayOverviewViewController.h"
#include "editions/rally/ZuJovRalliesViewController.h"
#include "editions/rally/ZuJovRallyManager.h"
#include "editions/rally/ZuJovRankingsViewController.h"
#include "library/MapLibraryManager.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIScrollView.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kTitleTop = 25;
constexpr CGFloat kTitleHeight = 44;
constexpr CGFloat kRingSide = 70;
constexpr CGFloat kRingTop = 30;
constexpr CGFloat kClipSide = 68;
constexpr CGFloat kUserNameTop = 15;
constexpr CGFloat kUserNameHeight = 21;
constexpr CGFloat kScoreTop = 5;
constexpr CGFloat kScoreHeight = 15;
constexpr CGFloat kScoreBottom = 60;

// The language numbers of the club's site.
constexpr std::int32_t kDutch = 0;
constexpr std::int32_t kGerman = 2;
constexpr std::int32_t kFrench = 3;

// Gives null while no lokari is active, so callers test the result before they ask it for a
// manager.
std::shared_ptr<ZuLokari> lokari() { return ZuStatic::hasActiveLokari() ? ZuStatic::lokari() : nullptr; }

// Without a lokari or a library the state counts as logged off. getDashboardItems tests for
// kAnonymous alone, so a logged-off user gets the same tiles as a member.
std::int32_t logonState() {
  auto root = lokari();
  // One branch is nullptr, so the conditional yields a temporary; binding it to the const
  // reference keeps it alive to the end of the function.
  const auto& library = root ? root->getMapLibraryManager() : nullptr;
  return library ? library->state() : MapLibraryManager::kLoggedOff;
}

std::shared_ptr<UILabel> headerLabel(CGFloat size, bool medium) {
  auto label = std::make_shared<UILabel>();
  label->setFont(medium ? UIFont::fontWithNameSize("System-Medium", size) : UIFont::systemFontOfSize(size));
  label->setTextColor(UIColor::whiteColor());
  label->setTextAlignment(NSTextAlignment::Center);
  return label;
}

std::shared_ptr<KemDashboardItem> tile(const char* titleKey, const char* imageName, std::int64_t type) {
  // The key serves twice, as the item's id and as the key of its localized title.
  return KemDashboardItem::dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemType(
      titleKey, ZuVapraSettings::localizedString(titleKey), imageName, type);
}

// A host name, optionally with a port: letters, digits, dots, dashes and one colon.
bool isPlainHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  // The host is pasted between the scheme and the path, so a slash, question mark, space or at
  // sign must not get through: it could change which part of the address is the host. The
  // parameter is unsigned because std::isalnum is undefined for negative values, which a plain
  // char can hold for bytes above 127.
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':';
  }) && std::count(host.begin(), host.end(), ':') <= 1;
}

}  // namespace

void ZuJovHomeViewController::viewDidLoad() {
  ZuViewController::viewDidLoad();
  navigationItem()->setHidesBackButton(true);
  navigationItem()->setLeftBarButtonItem(nullptr);
  organisation_ = ZuVariables::getSelectedOrganisation();
  setupView();
}

void ZuJovHomeViewController::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // The screen draws its own header in place of the bar. The bar is hidden on every appearance,
  // not once on loading, because viewWillDisappear brings it back for the screen that follows.
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(true, false);
  // Read afresh here, so that a total changed while another screen was on top shows on the return.
  updateScore();
}

void ZuJovHomeViewController::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHiddenAnimated(false, false);
}

void ZuJovHomeViewController::setupView() {
  auto root = view();
  root->setBackgroundColor(KemColor::defaultBackgroundColor());
  scrollView_ = std::make_shared<UIScrollView>();
  root->addSubview(scrollView_);
  const bool anonymous = logonState() == MapLibraryManager::kAnonymous;
  addHeader(*scrollView_, anonymous);

  // The screen owns its tile views, so a strong pointer in their callbacks would close a cycle and
  // keep the screen alive. shared_from_this also needs a shared_ptr to own the controller already,
  // so this cannot run from a constructor.
  std::weak_ptr<ZuJovHomeViewController> weak = std::static_pointer_cast<ZuJovHomeViewController>(shared_from_this());
  const Items items = getDashboardItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto view = KemDashboardView::initWithFrameDashboardItemOnSelected(
        CGRect{}, items[i], [weak](const std::shared_ptr<KemDashboardItem>& item) {
          if (auto self = weak.lock()) self->didSelectDashboardItem(item);
        });
    // The first tile stands alone and keeps 3. The second opens the group below it with 1, the
    // last closes the group with 2, and those between get 0: four items give 3, 1, 0, 2 and five
    // give 3, 1, 0, 0, 2.
    std::int32_t corners = 3;
    if (i == 1) {
      corners = 1;
    } else if (i > 1) {
      corners = i + 1 == items.size() ? 2 : 0;
    }
    view->setRoundedCorners(corners);
    scrollView_->addSubview(view);
    // The views stay in item order, because viewDidLayoutSubviews puts the gap before index 1. The
    // move comes last, as it leaves the local pointer empty.
    tileViews_.push_back(std::move(view));
  }
  // Has to follow addHeader: until that has made the image view, setUserPicture returns without
  // showing anything.
  getUserPicture();
  // The mark makes layoutIfNeeded run a pass now instead of leaving it to a later turn of the
  // loop.
  root->setNeedsLayout();
  root->layoutIfNeeded();
}

void ZuJovHomeViewController::addHeader(UIView& content, bool anonymous) {
  headerImageView_ = std::make_shared<UIImageView>();
  headerImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
  // Aspect fill lets the image reach beyond its frame in one direction; clipping cuts it off at
  // the header's foot, where it would otherwise run on behind the tiles.
  headerImageView_->setClipsToBounds(true);
  if (auto image = UIImage::imageNamed("HeaderImageJovGreen")) headerImageView_->setImage(image);
  content.addSubview(headerImageView_);
  headerContainerView_ = std::make_shared<UIView>();
  // The image was added first and lies behind this container, so the background has to be clear
  // for it to show.
  headerContainerView_->setBackgroundColor(UIColor::clearColor());
  content.addSubview(headerContainerView_);

  organisationTitleLabel_ = headerLabel(18, true);
  // Both the organisation and its name may be absent; the title is then empty.
  organisationTitleLabel_->setText(organisation_ ? organisation_->organisationName.value_or("") : "");
  headerContainerView_->addSubview(organisationTitleLabel_);
  // For an anonymous visitor settingsButton_ stays null, and viewDidLayoutSubviews tests it before
  // placing it.
  if (!anonymous) {
    settingsButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    if (auto image = UIImage::imageNamed("instellingen-wit")) settingsButton_->setImageForState(image, UIControlStateNormal);
    // The margins shrink the image, not the touch area: 52 - 2 * 15 leaves 22 points for the image
    // in a 52-point button.
    settingsButton_->setImageEdgeInsets({kMargin, kMargin, kMargin, kMargin});
    settingsButton_->setAccessibilityLabel(ZuVapraSettings::localizedString("Settings"));
    settingsButton_->addTargetActionForControlEvents(
        std::static_pointer_cast<ZuJovHomeViewController>(shared_from_this()),
        &ZuJovHomeViewController::didPressSettingsButton, UIControlEventTouchUpInside);
    headerContainerView_->addSubview(settingsButton_);
  }
  pictureRingView_ = std::make_shared<UIView>();
  pictureRingView_->setBackgroundColor(UIColor::whiteColor());
  // A radius of half the side turns a square view into a circle: 35 for this ring, 34 for the clip
  // view inside it.
  pictureRingView_->layer()->setCornerRadius(kRingSide / 2);
  headerContainerView_->addSubview(pictureRingView_);
  pictureClipView_ = std::make_shared<UIView>();
  pictureClipView_->layer()->setCornerRadius(kClipSide / 2);
  // A corner radius by itself rounds the view's own background and not its subviews, so the
  // picture would keep its square corners without this.
  pictureClipView_->setClipsToBounds(true);
  pictureRingView_->addSubview(pictureClipView_);
  userImageView_ = std::make_shared<UIImageView>();
  userImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
  userImageView_->layer()->setCornerRadius(kRingSide / 2);
  pictureClipView_->addSubview(userImageView_);
  userNameLabel_ = headerLabel(18, true);
  userNameLabel_->setText(ZuUser::getUsername().value_or(""));
  headerContainerView_->addSubview(userNameLabel_);
  pointCountLabel_ = headerLabel(12, false);
  // Hidden rather than left out, so updateScore and viewDidLayoutSubviews can treat the label
  // alike in both logon states.
  pointCountLabel_->setHidden(anonymous);
  headerContainerView_->addSubview(pointCountLabel_);
}

void ZuJovHomeViewController::viewDidLayoutSubviews() {
  ZuViewController::viewDidLayoutSubviews();
  // A layout pass may come before setupView has run. The other header views are made in the same
  // call as the scroll view, so this one test covers them too.
  if (!scrollView_) return;
  const CGRect bounds = view()->bounds();
  const CGFloat width = bounds.size.width;
  scrollView_->setFrame(bounds);
  // The header adds up from top to bottom: the ring starts at 25 + 44 + 30 = 99, the name at 99 +
  // 70 + 15 = 184, the score at 184 + 21 + 5 = 210, and the header ends at 210 + 15 + 60 = 285.
  const CGFloat ringTop = kTitleTop + kTitleHeight + kRingTop;
  const CGFloat nameTop = ringTop + kRingSide + kUserNameTop;
  const CGFloat scoreTop = nameTop + kUserNameHeight + kScoreTop;
  const CGFloat headerHeight = scoreTop + kScoreHeight + kScoreBottom;
  headerContainerView_->setFrame({0, 0, width, headerHeight});
  headerImageView_->setFrame({0, 0, width, headerHeight});
  organisationTitleLabel_->setFrame({kMargin, kTitleTop, width - 2 * kMargin, kTitleHeight});
  if (settingsButton_) {
    // The button is taller than the title row and is centred on it, so it starts at 25 + (44 - 52)
    // / 2 = 21. It touches the right edge, and its insets bring the image back to the margin.
    settingsButton_->setFrame({width - kSettingsButtonSize, kTitleTop + (kTitleHeight - kSettingsButtonSize) / 2,
                               kSettingsButtonSize, kSettingsButtonSize});
  }
  pictureRingView_->setFrame({(width - kRingSide) / 2, ringTop, kRingSide, kRingSide});
  // (70 - 68) / 2 leaves 1 point on each side, which is the white rim seen round the picture.
  const CGFloat clipInset = (kRingSide - kClipSide) / 2;
  pictureClipView_->setFrame({clipInset, clipInset, kClipSide, kClipSide});
  userImageView_->setFrame({0, 0, kClipSide, kClipSide});
  userNameLabel_->setFrame({kMargin, nameTop, width - 2 * kMargin, kUserNameHeight});
  pointCountLabel_->setFrame({kMargin, scoreTop, width - 2 * kMargin, kScoreHeight});

  // Half of the first tile overlaps the header, so it starts at 285 - 30 = 255, still 30 below the
  // score line. The second follows at 255 + 60 + 30 = 345 and the others 60 apart. Four tiles end
  // at 525, which makes the content 540 high with the bottom margin.
  CGFloat top = headerHeight - kTileHeight / 2;
  for (std::size_t i = 0; i < tileViews_.size(); ++i) {
    if (i == 1) top += kSecondTileGap;
    tileViews_[i]->setFrame({kMargin, top, width - 2 * kMargin, kTileHeight});
    tileViews_[i]->layoutIfNeeded();
    top += kTileHeight;
  }
  scrollView_->setContentSize({width, top + kMargin});
}

ZuJovHomeViewController::Items ZuJovHomeViewController::getDashboardItems() {
  return logonState() == MapLibraryManager::kAnonymous ? getAnonymousDashboardItems() : getDefaultDashboardItems();
}

ZuJovHomeViewController::Items ZuJovHomeViewController::getDefaultDashboardItems() {
  // The order matters here and in the anonymous list: the first item becomes the tile set across
  // the header's foot, the others form the group under the gap.
  return {tile("JovMyRallies", "mijn_rally-groen", kMyRallies),
          tile("JovCarOfTheDay", "vote_car_of_the_day-grijs", kCarOfTheDay),
          tile("JovRankings", "ranglijst-grijs", kRankings),
          tile("JovGeneralInfo", "algemene_info-grijs", kGeneralInfo)};
}

ZuJovHomeViewController::Items ZuJovHomeViewController::getAnonymousDashboardItems() {
  return {tile("JovLogin", "login-grijs", kLogin), tile("Register", "login-grijs", kRegister),
          tile("JovSubscribe", "subscribe-grijs", kSubscribe), tile("JovRankings", "ranglijst-grijs", kRankings),
          tile("JovGeneralInfo", "algemene_info-grijs", kGeneralInfo)};
}

void ZuJovHomeViewController::didSelectDashboardItem(const std::shared_ptr<KemDashboardItem>& item) {
  if (!item) return;
  switch (item->dashboardItemType) {
    case kLogin: {
      auto login = std::make_shared<ZuLoginViewController>();
      login->setShouldShowBackButton(true);
      push(login);
      break;
    }
    case kRegister: {
      auto registration = std::make_shared<ZuRegisterViewController>();
      registration->setShouldShowBackButton(true);
      push(registration);
      break;
    }
    case kRankings:
      push(std::make_shared<ZuJovRankingsViewController>());
      break;
    case kGeneralInfo:
      openFolderDocumentWithFolderTypeCodeDocumentTypeCode("Root", "AppGeneralInfo");
      break;
    case kNews:
      openFolderWithFolderTypeCode("News");
      break;
    case kMyRallies:
      push(std::make_shared<ZuJovRalliesViewController>());
      break;
    case kCarOfTheDay:
      push(std::make_shared<ZuJovCarOfTheDayOverviewViewController>());
      break;
    case kSettings:
      push(KemDashboardMenuViewController::settingsScene());
      break;
    case kSubscribe:
      // Without a usable host setting there is no address, and the tap has no effect. Otherwise
      // the address opens outside the navigation stack, and the home stays on top.
      if (auto address = subscriptionAddress()) UIApplication::sharedApplication()->openURL(*address);
      break;
    case kAmbassador:
      openFolderDocumentWithFolderTypeCodeDocumentTypeCode("Root", "AppAmbassador");
      break;
    default:
      break;
  }
}

void ZuJovHomeViewController::push(const std::shared_ptr<UIViewController>& screen) {
  auto navigation = navigationController();
  // Callers pass on what a scene factory returns without a test, so a null screen ends here, as
  // does a push while the home is in no navigation controller.
  if (screen && navigation) navigation->pushViewControllerAnimated(screen, true);
}

void ZuJovHomeViewController::openFolderWithFolderTypeCode(const std::string& folderTypeCode) {
  push(KemDashboardScreens::customFolder(organisation_.get(), folderTypeCode));
}

void ZuJovHomeViewController::openFolderDocumentWithFolderTypeCodeDocumentTypeCode(const std::string& folderTypeCode,
                                                                                   const std::string& documentTypeCode) {
  const std::string id =
      KemDashboardMenuViewController::folderDocumentIdWithFolderTypeCodeDocumentTypeCode(folderTypeCode,
                                                                                         documentTypeCode, false);
  // An empty id means there is no document to show, and the home stays as it is.
  if (!id.empty()) push(std::make_shared<ZuOrganisationDocument>(id));
}

void ZuJovHomeViewController::didPressSettingsButton() { push(KemDashboardMenuViewController::settingsScene()); }

void ZuJovHomeViewController::updateScore() {
  if (!pointCountLabel_) return;
  pointCountLabel_->setText(ZuVapraSettings::localizedString("JovTotalScore") + ": " +
                            std::to_string(ZuJovRallyManager::sharedManager()->getTotalRallyScore()));
}

void ZuJovHomeViewController::getUserPicture() {
  const std::optional<Bytes> cached = getCachedUserPicture();
  // Comes before any request, so the view has a picture, if just the default one, while the answer
  // is awaited.
  setUserPicture(cached);
  // The age alone would not do: setCachedUserPicture stores the time even when the server has no
  // picture, so an empty cache can look fresh. Testing cached as well makes each newly loaded home
  // ask again in that case.
  if (cached && !hasToObtainUserPicture()) return;
  auto root = lokari();
  const auto& library = root ? root->getMapLibraryManager() : nullptr;
  if (!library) return;
  std::weak_ptr<ZuJovHomeViewController> weak = std::static_pointer_cast<ZuJovHomeViewController>(shared_from_this());
  // The answer may arrive after the screen has gone. setCachedUserPicture is static and needs no
  // screen, so the cache is updated regardless and the view just if it still exists.
  library->obtainUserPicture([weak](const std::optional<Bytes>& picture, const MapLibraryManager::Failure& error) {
    // A failure changes neither the cache nor its time, so an outdated picture stays on show and
    // the next home to load asks again.
    if (error) return;
    setCachedUserPicture(picture);
    if (auto self = weak.lock()) self->setUserPicture(picture);
  });
}

void ZuJovHomeViewController::setUserPicture(const std::optional<Bytes>& picture) {
  if (!userImageView_) return;
  auto image = picture ? imageByCroppingImage(UIImage::imageWithData(*picture)) : nullptr;
  // imageByCroppingImage passes a null image through, so missing bytes and bytes that yield no
  // image both end at the default picture.
  userImageView_->setImage(image ? image : UIImage::imageNamed("IconProfileDefault"));
}

std::optional<Bytes> ZuJovHomeViewController::getCachedUserPicture() {
  auto stored = NSUserDefaults::standardUserDefaults()->objectForKey(kCachedUserPictureKey);
  // A stored value that is not Bytes gives a null pointer and counts as no cached picture.
  const Bytes* bytes = stored ? stored->getIf<Bytes>() : nullptr;
  if (!bytes) return std::nullopt;
  return *bytes;
}

void ZuJovHomeViewController::setCachedUserPicture(const std::optional<Bytes>& picture) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  if (picture) {
    defaults->setObjectForKey(*picture, kCachedUserPictureKey);
  } else {
    defaults->removeObjectForKey(kCachedUserPictureKey);
  }
  // Written after a removal too, so the date tells when the server last answered, not that a
  // picture exists. It is wall time because it must still compare correctly after the app is
  // started again.
  defaults->setObjectForKey(NSRunLoop::mainRunLoop()->wallNow(), kObtainedUserPictureDateKey);
}

bool ZuJovHomeViewController::hasToObtainUserPicture() {
  auto stored = NSUserDefaults::standardUserDefaults()->objectForKey(kObtainedUserPictureDateKey);
  const ZuValue::Date* obtained = stored ? stored->getIf<ZuValue::Date>() : nullptr;
  // A missing date counts as out of date. The comparison is strict: a picture fetched at 12:00:00
  // still serves at 15:00:00 and is out of date after that.
  return !obtained || *obtained + kUserPictureLifetime < NSRunLoop::mainRunLoop()->wallNow();
}

std::shared_ptr<UIImage> ZuJovHomeViewController::imageByCroppingImage(const std::shared_ptr<UIImage>& image) {
  if (!image) return nullptr;
  // The side is the smaller dimension, so neither unsigned subtraction below can wrap. A 300 by
  // 200 image gives side 200 at x 50, y 0, and a 30 by 90 one gives side 30 at x 0, y 30; an odd
  // remainder is rounded down.
  const std::size_t side = std::min(image->pixelWidth(), image->pixelHeight());
  return image->imageByCroppingToPixelRect((image->pixelWidth() - side) / 2, (image->pixelHeight() - side) / 2, side,
                                           side);
}

std::optional<std::string> ZuJovHomeViewController::subscriptionAddress() {
  const std::string host = ZuVapraSettings::bundleString(kSubscriptionHostKey).value_or("");
  // Tested before the languages are looked up, so an unfit host gives no address whatever language
  // is active.
  if (!isPlainHost(host)) return std::nullopt;
  auto root = lokari();
  const auto& languages = root ? root->getLokariManager() : nullptr;
  const auto active = languages ? languages->getActiveLanguages() : ZuLokariManager::Languages{};
  // The English path is the starting value, so it stands when there is no manager, no active
  // language, a null first entry or a language without a case below.
  std::string path = "/en/";
  if (!active.empty() && active.front()) {
    switch (active.front()->language()) {
      case kDutch:
        path = "/";
        break;
      case kGerman:
        path = "/de/";
        break;
      case kFrench:
        path = "/fr/";
        break;
      default:
        break;
    }
  }
  return "https://" + host + path;
}
