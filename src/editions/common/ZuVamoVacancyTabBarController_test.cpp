// The vacancy tab bar against the demo organisation's "Vacatures" folder
// (three vacancies, none read yet), and the vacancy row's markers and
// colours for new, opened and expired vacancies, with pictures of both
// tabs looked at.

#include "editions/common/ZuVamoVacancyTabBarController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "content/ZuFolderDocumentManager.h"
#include "documents/ZuDocumentManager.h"
#include "editions/common/ZuVamoVacancyTableViewCell.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "settings/KemColor.h"

namespace {

// Has to be a folder the demo serves: selectOrganisationWithVacancies waits until a folder with
// this id is known and fails if none turns up.
const char* const kVacanciesFolder = "{00000000-0000-0000-0000-0000000000c1}";

// A vacancy with the four texts of its list row; a property given as
// std::nullopt is left out.
std::shared_ptr<ZuDocument> vacancy(const std::string& folderDocumentId, std::optional<std::string> location,
                                    bool expired, bool opened) {
  ZuDocumentElement::Properties properties;
  // Writes into properties by reference, so each call has to come before the list is moved into
  // the element below.
  auto add = [&](const std::string& code, const std::string& value) {
    properties.push_back(std::make_shared<ZuDocumentProperty>(
        ZuDocumentProperty::Fields{.documentPropertyCode = code, .documentPropertyValue = value}));
  };
  // The codes are the keys the row looks its texts up by; with another code the row would show an
  // empty text, or a dash for the location.
  add("VacatureTitel", "Night porter");
  add("VacatureOmschrijving", "Keeping the front desk at night.");
  add("VacatureUrenPerWeek", "36");
  if (location) add("VacatureLocatie", *location);
  auto element = std::make_shared<ZuDocumentElement>(ZuDocumentElement::kConfiguration, 1, std::move(properties),
                                                     std::nullopt, ZuDocumentTopic::Expressions{});
  auto topic = std::make_shared<ZuDocumentTopic>("Vacancy", "Page", 0, "", ZuDocumentTopic::Elements{element},
                                                 ZuDocumentTopic::Links{}, 0, ZuDocumentTopic::Expressions{});
  auto document = std::make_shared<ZuDocument>(folderDocumentId, "VACANCY-X", kVacanciesFolder, "", "Night porter",
                                               "Vacancy", 1, std::chrono::sys_days{std::chrono::year{2025} / 6 / 1},
                                               ZuDocument::Topics{topic}, 2);
  // Expired and opened are set apart from each other, so that a test can combine them freely.
  document->setDocumentIsExpired(expired);
  document->setDocumentUserOpened(opened);
  return document;
}

// No alpha is ever -1, so a missing colour fails the comparison instead of crashing the test.
CGFloat alphaOf(const std::shared_ptr<UIColor>& color) { return color ? color->alpha() : -1; }

class ZuVamoVacancyTest : public ZuSignInTest {
 protected:
  // Each test starts with the new-version indicator on and the marker colours E2007A and FFFFFF; a
  // test that needs another indicator sets the key itself before it makes a row.
  void SetUp() override {
    ZuSignInTest::SetUp();
    auto catalog = std::make_shared<UIAssetCatalog>();
    catalog->addImagesInFolder(std::string(ZU_DEVSERVER_DEMO) + "/bundle/Images");
    // Set before a row or tab bar is made, since both ask for their images by name while they are
    // being built.
    UIAssetCatalog::setMainCatalog(catalog);
    bundle_.setVapraSetting({"CalvioSettings", "IsCalvioApp"}, true);
    bundle_.setObjectForInfoDictionaryKey("ContentNewVersionIndicator", true);
    bundle_.setVapraSetting({"GeneralSettings", "NewItemIndicatorBackgroundColor"}, "E2007A");
    bundle_.setVapraSetting({"GeneralSettings", "NewItemIndicatorForegroundColor"}, "FFFFFF");
  }

  // A row as the folder content list makes it.
  static std::shared_ptr<ZuVamoVacancyTableViewCell> row(const std::shared_ptr<ZuDocument>& document) {
    auto made = std::make_shared<ZuVamoVacancyTableViewCell>();
    made->setDocument(document);
    // setDocument only marks the row for layout. The frames the tests measure, such as the width
    // of the unread bar, are set in layoutSubviews, so layout is forced here.
    made->layoutIfNeeded();
    return made;
  }

  // Signed on anonymously, the demo's folders known and the organisation's
  // "Vacatures" folder named, as the edition's menu finds it.
  void selectOrganisationWithVacancies() {
    // A failed ASSERT leaves this helper only; the test that called it runs on.
    ASSERT_TRUE(logOnAnonymously());
    auto folders = ZuStatic::lokari()->getFolderDocumentManager();
    // The folders arrive some time after the query, so the next line waits for the one that is
    // needed.
    folders->queryFoldersWithLanguages({});
    ASSERT_TRUE(waitFor([&] { return folders->getFolderInfoForFolderWithId(kVacanciesFolder) != nullptr; }));
    auto organisation = std::make_shared<ZuOrganisation>();
    organisation->organisationRootFolderId = "{00000000-0000-0000-0000-000000000001}";
    organisation->organisationCustomFolders->push_back({"Vacatures", kVacanciesFolder});
    // Has to happen before a test makes the tab bar controller, which reads the selected
    // organisation in its constructor.
    ZuVariables::setSelectedOrganisation(organisation);
  }

  // An index without a tab throws through at(); a tab of another class gives null.
  static std::shared_ptr<ZuOrganisationNews> tab(const ZuVamoVacancyTabBarController& tabs, std::size_t index) {
    return std::dynamic_pointer_cast<ZuOrganisationNews>(tabs.viewControllers().at(index));
  }

  // The vacancy rows the list shows.
  static std::vector<std::shared_ptr<ZuVamoVacancyTableViewCell>> vacancyRows(const std::shared_ptr<ZuOrganisationNews>& list) {
    std::vector<std::shared_ptr<ZuVamoVacancyTableViewCell>> rows;
    // Layout goes first, so that the visible cells match the rows the list holds by now. Rows
    // scrolled out of view are not counted, and cells of other classes are passed over.
    list->tableView()->layoutIfNeeded();
    for (const auto& cell : list->tableView()->visibleCells()) {
      if (auto vacancyRow = std::dynamic_pointer_cast<ZuVamoVacancyTableViewCell>(cell)) rows.push_back(vacancyRow);
    }
    return rows;
  }
};

// The two states act on different markers: opened takes the bar away, while expired keeps the
// corner visible and decides its text and colours.
TEST_F(ZuVamoVacancyTest, AnExpiredVacancyOpenedFadesWithoutBarAndReadsExpired) {
  auto shown = row(vacancy("{V1}", "Harbour", true, true));
  EXPECT_TRUE(shown->unreadView()->isHidden());
  EXPECT_EQ(shown->unreadViewWidth(), 0);
  EXPECT_EQ(shown->unreadView()->frame().size.width, 0);
  EXPECT_FALSE(shown->unreadCornerView()->isHidden());
  EXPECT_EQ(shown->unreadCornerLabel()->text(), "Expired");
  EXPECT_TRUE(shown->unreadCornerLabel()->textColor()->isEqual(*UIColor::whiteColor()));
  EXPECT_TRUE(shown->unreadCornerView()->backgroundColor()->isEqual(*KemColor::grayBackgroundColor()));
  EXPECT_EQ(shown->unreadCornerInset(), 15);
  for (const auto& label : {shown->vacancyTitleLabel(), shown->vacancyDateLabel(), shown->vacancyDescriptionLabel(),
                            shown->vacancyHourCountLabel(), shown->vacancyLocationLabel()}) {
    // 0.18 is the row's kExpiredAlpha, which has to reach all five texts.
    EXPECT_DOUBLE_EQ(alphaOf(label->textColor()), 0.18) << label->text();
  }
}

TEST_F(ZuVamoVacancyTest, TheNewMarkerFollowsTheBundlesIndicator) {
  struct Row {
    std::optional<bool> indicator;
    bool opened;
    CGFloat bar;
    const char* marker;
  };
  // Only the first case has the indicator on and the vacancy unopened, which gives the 8 wide bar
  // and "New". In the other three the row counts the vacancy as opened, even where its own flag
  // says it is not.
  for (const Row& c : {Row{true, false, 8, "New"}, Row{true, true, 0, ""}, Row{std::nullopt, false, 0, ""},
                       Row{false, false, 0, ""}}) {
    SCOPED_TRACE(std::string(c.indicator ? (*c.indicator ? "indicator" : "no indicator") : "absent") +
                 (c.opened ? ", opened" : ", new"));
    if (c.indicator) {
      bundle_.setObjectForInfoDictionaryKey("ContentNewVersionIndicator", *c.indicator);
    } else {
      // The empty value replaces the true that SetUp stored under this key.
      bundle_.setObjectForInfoDictionaryKey("ContentNewVersionIndicator", ZuValue());
    }
    // The row reads the indicator while it takes its document, so it is made after the key has
    // changed.
    auto shown = row(vacancy("{V2}", "Harbour", false, c.opened));
    EXPECT_EQ(shown->unreadViewWidth(), c.bar);
    EXPECT_EQ(shown->unreadView()->frame().size.width, c.bar);
    EXPECT_EQ(shown->unreadView()->isHidden(), c.bar == 0);
    EXPECT_EQ(shown->unreadCornerLabel()->text(), c.marker);
    EXPECT_EQ(shown->unreadCornerView()->isHidden(), c.bar == 0);
    if (c.bar > 0) {
      EXPECT_TRUE(shown->unreadView()->backgroundColor()->isEqual(*UIColor::colorFromHex("E2007A")));
      EXPECT_TRUE(shown->unreadCornerView()->backgroundColor()->isEqual(*UIColor::colorFromHex("E2007A")));
      EXPECT_TRUE(shown->unreadCornerLabel()->textColor()->isEqual(*UIColor::colorFromHex("FFFFFF")));
    }
    // Holds for all four cases: only expiry fades the title, not having been opened.
    EXPECT_DOUBLE_EQ(alphaOf(shown->vacancyTitleLabel()->textColor()), 1);
  }
}

TEST_F(ZuVamoVacancyTest, AnEmptyOrAbsentLocationShowsADash) {
  // The two cases take different ways to the same dash: the first has the property with an empty
  // value, the second has no such property at all.
  for (const auto& location : {std::optional<std::string>(""), std::optional<std::string>()}) {
    EXPECT_EQ(row(vacancy("{V3}", location, false, true))->vacancyLocationLabel()->text(), "-");
  }
  EXPECT_EQ(row(vacancy("{V3}", "Harbour", false, true))->vacancyLocationLabel()->text(), "Harbour");
}

TEST_F(ZuVamoVacancyTest, TheTabsShowTheFoldersVacanciesAndTheFavouritesWithTheirOwnImages) {
  selectOrganisationWithVacancies();
  auto tabs = std::make_shared<ZuVamoVacancyTabBarController>();
  auto navigation = show(tabs);
  // No tab has been tapped yet, so this title is the one the constructor set.
  EXPECT_EQ(tabs->navigationItem()->title().value_or(""), "VamoVacancies");
  const auto& items = tabs->tabBar()->items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->title.value_or(""), "VamoVacancies");
  EXPECT_EQ(items[1]->title.value_or(""), "VamoFavoriteVacancies");
  // Compares pointers, not pictures, so it relies on imageNamed giving the same object each time
  // for one name.
  EXPECT_EQ(items[0]->image, UIImage::imageNamed("tabbar-favoriet"));
  EXPECT_EQ(items[1]->image, UIImage::imageNamed("tabbar-vacature"));
  EXPECT_EQ(ZuVamoVacancyTabBarController::getTabBarItemTitleWithIndex(2), "");
  EXPECT_FALSE(ZuVamoVacancyTabBarController::getTabBarItemImageWithIndex(2));
  EXPECT_FALSE(tabs->tabBar()->isTranslucent());
  ASSERT_TRUE(tabs->tabBar()->unselectedItemTintColor());
  // The colours are compared by value: two separate objects of the same colour would fail here.
  EXPECT_NE(*tabs->tabBar()->unselectedItemTintColor(), *tabs->tabBar()->tintColor())
      << "the chosen tab stands out";

  auto vacancies = tab(*tabs, 0);
  // The list fills only after its documents have arrived, so the count is polled instead of read
  // once.
  ASSERT_TRUE(waitFor([&] { return vacancyRows(vacancies).size() == 3; }));
  auto rows = vacancyRows(vacancies);
  EXPECT_EQ(rows[0]->vacancyTitleLabel()->text(), "Warehouse employee");
  // Needs both the indicator from SetUp and a vacancy without the opened flag.
  EXPECT_EQ(rows[0]->unreadCornerLabel()->text(), "New") << "never opened";
  EXPECT_EQ(rows[2]->vacancyLocationLabel()->text(), "-");
  // 174 is the row's kRowHeight; a list that gives no height at all becomes 0 and fails too.
  EXPECT_EQ(vacancies->tableViewHeightForRowAtIndexPath(*vacancies->tableView(), {0, 0}).value_or(0), 174);
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/vamo-vacancies.png"));
  EXPECT_EQ(ZuLayoutCheck::problems(*delegate_->window()), "");
}

TEST_F(ZuVamoVacancyTest, AFavouriteTheServerWithdrewShowsExpiredInTheFavouritesTab) {
  selectOrganisationWithVacancies();
  auto documents = ZuStatic::lokari()->getDocumentManager();
  // Kept while it was published; its folder document is gone from the folder since.
  documents->archiveDocument(vacancy("{00000000-0000-0000-0031-000000000099}", "Beach post 7", false, true));
  // Made after the vacancy went into the archive, because the constructor already reads the
  // archive for the favourites.
  auto tabs = std::make_shared<ZuVamoVacancyTabBarController>();
  auto navigation = show(tabs);
  // A button put there by hand, so that the test can look for exactly this object after the change
  // of tab. The check counts this one only and leaves room for buttons of the favourites list
  // itself.
  auto vacanciesButton = std::make_shared<UIBarButtonItem>(std::string("Search"), UIBarButtonItemStyle::Plain);
  tabs->navigationItem()->setRightBarButtonItems({vacanciesButton});
  ASSERT_TRUE(ZuUIDriver::tapTab("VamoFavoriteVacancies"));
  EXPECT_EQ(tabs->navigationItem()->title().value_or(""), "VamoFavoriteVacancies");
  const auto buttons = tabs->navigationItem()->rightBarButtonItems();
  EXPECT_EQ(std::count(buttons.begin(), buttons.end(), vacanciesButton), 0) << "the vacancies' buttons leave with their tab";
  auto favourites = tab(*tabs, 1);
  // The vacancy was archived with expired set to false, so its "Expired" marker depends on a
  // change that comes later and has to be waited for.
  ASSERT_TRUE(waitFor([&] {
    auto rows = vacancyRows(favourites);
    return rows.size() == 1 && rows[0]->unreadCornerLabel()->text() == "Expired";
  }));
  // The faded title shows that the row was coloured as expired and did not just get the marker
  // text.
  EXPECT_DOUBLE_EQ(alphaOf(vacancyRows(favourites)[0]->vacancyTitleLabel()->textColor()), 0.18);
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/vamo-favourite-vacancies.png"));
  EXPECT_EQ(ZuLayoutCheck::problems(*delegate_->window()), "");
}

// Back from the favourites the bar reads "Vacancies" again, so that a
// vacancy opened from it has a back button with words; the chosen tab's
// title stands out from the other's, which reads on the white bar.
TEST_F(ZuVamoVacancyTest, BackOnTheVacanciesTabTheBarKeepsItsTitleAndShowsTheChosenTab) {
  selectOrganisationWithVacancies();
  auto tabs = std::make_shared<ZuVamoVacancyTabBarController>();
  auto navigation = show(tabs);
  // Reads the colours from the bar's buttons afresh on each call, since they change with the
  // chosen tab.
  auto titleColours = [&] {
    std::vector<std::shared_ptr<UIColor>> colours;
    for (const auto& view : tabs->tabBar()->subviews()) {
      if (auto button = std::dynamic_pointer_cast<UIButton>(view)) {
        colours.push_back(button->titleColorForState(UIControlStateNormal));
      }
    }
    return colours;
  };
  // Goes round twice, so that the return to the vacancies, whose list has no title of its own, is
  // checked more than once.
  for (const char* title : {"VamoFavoriteVacancies", "VamoVacancies", "VamoFavoriteVacancies", "VamoVacancies"}) {
    SCOPED_TRACE(title);
    ASSERT_TRUE(ZuUIDriver::tapTab(title));
    // Lets work queued by the tap finish before the title and colours are read.
    env_.runUntilIdle();
    EXPECT_EQ(tabs->navigationItem()->title().value_or(""), title);
    const auto colours = titleColours();
    ASSERT_EQ(colours.size(), 2u);
    ASSERT_TRUE(colours[0] && colours[1]);
    EXPECT_NE(*colours[0], *colours[1]);
  }
  auto vacancies = tab(*tabs, 0);
  ASSERT_TRUE(waitFor([&] { return vacancyRows(vacancies).size() == 3; }));
  // The loop ended on the vacancies tab, so the contrast is checked with that tab chosen and the
  // favourites' title in the unselected colour.
  EXPECT_EQ(ZuLayoutCheck::lowContrastTexts(*tabs->tabBar()), "");
}

}  // namespace
