#include "platform/uikit/ZuScreenRenderer.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numeric>

#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/NSStringDrawing.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISlider.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuLayoutCheck.h"
#include "platform/uikit/ZuUIDriver.h"
#include "platform/uikit/internal/ZuGlyphRasterizer.h"
#include "platform/uikit/internal/ZuTextShaper.h"
#include "testing/ZuTaskEnvironment.h"

namespace {

// The colour of the pixel at a point, as "r g b".
std::string pixelAt(const UIImage& image, CGPoint point) {
  const auto x = static_cast<std::size_t>(point.x * image.scale());
  const auto y = static_cast<std::size_t>(point.y * image.scale());
  const std::uint8_t* p = &image.pixels()[(y * image.pixelWidth() + x) * 4];
  return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

// Whether any pixel of the rectangle, as red, green, blue, passes.
bool anyPixel(const UIImage& image, CGRect rect, const std::function<bool(const std::uint8_t*)>& passes) {
  for (auto y = static_cast<std::size_t>(rect.minY() * image.scale()); y < rect.maxY() * image.scale(); ++y) {
    for (auto x = static_cast<std::size_t>(rect.minX() * image.scale()); x < rect.maxX() * image.scale(); ++x) {
      if (passes(&image.pixels()[(y * image.pixelWidth() + x) * 4])) return true;
    }
  }
  return false;
}

// Whether any pixel of the rectangle is darker than mid grey.
bool hasInk(const UIImage& image, CGRect rect) {
  return anyPixel(image, rect, [](const std::uint8_t* p) { return p[0] < 128; });
}

// Whether a pixel of the rectangle is mostly blue, and whether one is dark
// without being blue.
bool hasBlue(const UIImage& image, CGRect rect) {
  return anyPixel(image, rect, [](const std::uint8_t* p) { return p[2] > 200 && p[0] < 128; });
}
bool hasGreyInk(const UIImage& image, CGRect rect) {
  return anyPixel(image, rect, [](const std::uint8_t* p) { return p[0] < 128 && p[2] < 128; });
}

std::shared_ptr<UILabel> screenRendererLabel(CGRect frame, std::string text) {
  auto screenRendererLabel = std::make_shared<UILabel>(frame);
  screenRendererLabel->setFont(UIFont::systemFontOfSize(10));
  screenRendererLabel->setText(std::move(text));
  return screenRendererLabel;
}

class ZuScreenRendererTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuScreenRenderer renderer_{1};
};

TEST_F(ZuScreenRendererTest, BackgroundsCornersClippingAndText) {
  auto root = std::make_shared<UIView>(CGRect{0, 0, 100, 60});
  auto card = std::make_shared<UIView>(CGRect{10, 10, 40, 40});
  card->setBackgroundColor(UIColor::redColor());
  card->layer()->setCornerRadius(10);
  card->setClipsToBounds(true);
  auto overhang = std::make_shared<UIView>(CGRect{20, 20, 40, 40});  // reaches past the card's corner
  overhang->setBackgroundColor(UIColor::blueColor());
  card->addSubview(overhang);
  root->addSubview(card);
  root->addSubview(screenRendererLabel({60, 10, 30, 12}, "ab"));  // the text's width, the rest empty
  const CGFloat ab = NSString::widthWithFont("ab", *UIFont::systemFontOfSize(10));
  auto image = renderer_.imageOfView(*root);
  ASSERT_EQ(image->pixelWidth(), 100u);
  EXPECT_EQ(pixelAt(*image, {11, 11}), "255 255 255");  // outside the rounded corner
  EXPECT_EQ(pixelAt(*image, {20, 15}), "255 0 0");
  EXPECT_EQ(pixelAt(*image, {49, 49}), "255 255 255");  // the overhang's part past the rounded corner is clipped
  EXPECT_EQ(pixelAt(*image, {40, 40}), "0 0 255");
  EXPECT_EQ(pixelAt(*image, {55, 55}), "255 255 255");  // beyond the card
  EXPECT_TRUE(hasInk(*image, {60, 10, ab, 12}));        // text where the label measured it
  EXPECT_FALSE(hasInk(*image, {61 + ab, 10, 29 - ab, 12}));
}

// A dimming blur over the whole screen: the text beneath runs into its
// background past reading, the panel the blur carries stays sharp.
TEST_F(ZuScreenRendererTest, ADarkBlurLeavesTheTextBeneathPastReading) {
  auto root = std::make_shared<UIView>(CGRect{0, 0, 100, 60});
  root->setBackgroundColor(UIColor::whiteColor());
  root->addSubview(screenRendererLabel({10, 10, 40, 12}, "ab"));
  auto blur = std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Dark, CGRect{0, 0, 100, 60});
  root->addSubview(blur);
  root->addSubview(screenRendererLabel({10, 40, 40, 12}, "cd"));
  const CGFloat ab = NSString::widthWithFont("ab", *UIFont::systemFontOfSize(10));
  auto image = renderer_.imageOfView(*root);
  // The darkest and lightest red of the rectangle's pixels, apart.
  auto spread = [&](CGRect rect) {
    int least = 255;
    int most = 0;
    for (auto y = static_cast<std::size_t>(rect.minY()); y < rect.maxY(); ++y) {
      for (auto x = static_cast<std::size_t>(rect.minX()); x < rect.maxX(); ++x) {
        least = std::min<int>(least, image->pixels()[(y * image->pixelWidth() + x) * 4]);
        most = std::max<int>(most, image->pixels()[(y * image->pixelWidth() + x) * 4]);
      }
    }
    return most - least;
  };
  EXPECT_LT(spread({10, 10, ab, 12}), 16);
  EXPECT_TRUE(hasInk(*image, {10, 40, ab, 12}));
}

// A small marker under a card's blur leaves a faint wash, not its crisp
// outline; a wide band of colour still shows through.
TEST_F(ZuScreenRendererTest, ABlurSmearsWhatLiesBehindIt) {
  auto root = std::make_shared<UIView>(CGRect{0, 0, 100, 60});
  auto marker = std::make_shared<UIView>(CGRect{20, 20, 6, 8});
  marker->setBackgroundColor(UIColor::redColor());
  root->addSubview(marker);
  auto band = std::make_shared<UIView>(CGRect{0, 40, 100, 20});
  band->setBackgroundColor(UIColor::blueColor());
  root->addSubview(band);
  root->addSubview(std::make_shared<UIVisualEffectView>(UIBlurEffectStyle::Light, CGRect{0, 0, 100, 60}));
  auto image = renderer_.imageOfView(*root);
  const auto green = [&](CGPoint point) {
    return image
        ->pixels()[(static_cast<std::size_t>(point.y) * image->pixelWidth() + static_cast<std::size_t>(point.x)) * 4 +
                   1];
  };
  EXPECT_GE(green({23, 24}), green({70, 10}) - 12) << "the marker's middle reads almost as the card around it";
  const std::uint8_t* beneath = &image->pixels()[(58 * image->pixelWidth() + 50) * 4];
  EXPECT_GT(beneath[2] - beneath[0], 50) << "the band stays blue beneath";
}

// A pinned strip over a scroll view: what scrolled out of the scroll view's
// top stays hidden, also after a clipping view scrolled wholly out of sight.
TEST_F(ZuScreenRendererTest, AScrollViewHidesWhatScrolledPastItsTopBehindEveryClippedAwayView) {
  auto root = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
  root->setBackgroundColor(UIColor::whiteColor());
  auto scroll = std::make_shared<UIScrollView>(CGRect{0, 30, 100, 70});
  scroll->setContentSize({100, 300});
  auto gone = std::make_shared<UIView>(CGRect{0, 0, 100, 20});  // wholly above the top once scrolled
  gone->setClipsToBounds(true);
  gone->setBackgroundColor(UIColor::greenColor());
  auto cut = std::make_shared<UIView>(CGRect{0, 40, 100, 30});  // half above the top
  cut->setBackgroundColor(UIColor::blueColor());
  scroll->addSubview(gone);
  scroll->addSubview(cut);
  root->addSubview(scroll);
  scroll->setContentOffset({0, 55});
  auto image = renderer_.imageOfView(*root);
  EXPECT_EQ(pixelAt(*image, {50, 20}), "255 255 255") << "the part above the scroll view stays hidden";
  EXPECT_EQ(pixelAt(*image, {50, 35}), "0 0 255") << "the part inside shows";
}

TEST_F(ZuScreenRendererTest, AMaskRoundsOnlyItsCornersAndHidesWhatLiesOutside) {
  auto root = std::make_shared<UIView>(CGRect{0, 0, 60, 60});
  auto card = std::make_shared<UIView>(CGRect{10, 10, 40, 40});
  card->setBackgroundColor(UIColor::redColor());
  auto overhang = std::make_shared<UIView>(CGRect{30, 20, 20, 20});  // reaches past the mask's bottom edge
  overhang->setBackgroundColor(UIColor::blueColor());
  card->addSubview(overhang);
  auto mask = std::make_shared<CAShapeLayer>();
  mask->setPath(UIBezierPath::bezierPathWithRoundedRectByRoundingCornersCornerRadii(
      {0, 0, 40, 30}, UIRectCornerTopLeft | UIRectCornerTopRight, {10, 10}));
  card->layer()->setMask(mask);
  root->addSubview(card);
  auto image = renderer_.imageOfView(*root);
  EXPECT_EQ(pixelAt(*image, {11, 11}), "255 255 255");  // a rounded top corner
  EXPECT_EQ(pixelAt(*image, {48, 11}), "255 255 255");
  EXPECT_EQ(pixelAt(*image, {11, 38}), "255 0 0");  // a square bottom corner of the path
  EXPECT_EQ(pixelAt(*image, {45, 35}), "0 0 255");
  EXPECT_EQ(pixelAt(*image, {45, 45}), "255 255 255");  // below the path: neither background nor subview
}

TEST_F(ZuScreenRendererTest, CutTextEndsInAnEllipsisWithinTheLabel) {
  auto root = std::make_shared<UIView>(CGRect{0, 0, 100, 20});
  root->addSubview(screenRendererLabel({0, 0, 40, 12}, "abcdefghijklmnop"));
  auto image = renderer_.imageOfView(*root);
  EXPECT_TRUE(hasInk(*image, {30, 0, 10, 12}));
  EXPECT_FALSE(hasInk(*image, {41, 0, 59, 20}));
  EXPECT_EQ(ZuLayoutCheck::cutTexts(*root), "UILabel {0, 0, 40, 12} \"abcdefghijklmnop\" does not hold its text\n");
}

TEST_F(ZuScreenRendererTest, TemplateImagesTakeTheTint) {
  auto root = std::make_shared<UIView>(CGRect{0, 0, 20, 20});
  auto icon = std::make_shared<UIImageView>(std::make_shared<UIImage>(2, 2, Bytes(16, 0xff)));
  icon->setFrame({0, 0, 20, 20});
  icon->imageViewWithColor(UIColor::greenColor());
  root->addSubview(icon);
  EXPECT_EQ(pixelAt(*renderer_.imageOfView(*root), {10, 10}), "0 255 0");
}

// A picture of four columns, green, red, blue, green, twice as wide as high.
std::shared_ptr<UIImage> landscapePicture() {
  Bytes rgba;
  for (int row = 0; row < 2; ++row) {
    for (std::uint8_t column : {0, 1, 2, 0}) {
      const std::uint8_t pixel[] = {column == 1 ? std::uint8_t{255} : std::uint8_t{0},
                                    column == 0 ? std::uint8_t{255} : std::uint8_t{0},
                                    column == 2 ? std::uint8_t{255} : std::uint8_t{0}, 255};
      rgba.insert(rgba.end(), std::begin(pixel), std::end(pixel));
    }
  }
  return std::make_shared<UIImage>(4, 2, std::move(rgba));
}

// A clipping view's rounded corners cut its own picture as they cut its
// subviews: a round picture is round.
TEST_F(ZuScreenRendererTest, ARoundPictureIsCutByItsCorners) {
  auto root = std::make_shared<UIView>(CGRect{0, 0, 40, 40});
  auto picture = std::make_shared<UIImageView>(std::make_shared<UIImage>(2, 2, Bytes{255, 0, 0, 255, 255, 0, 0, 255,
                                                                                     255, 0, 0, 255, 255, 0, 0, 255}));
  picture->setFrame({0, 0, 40, 40});
  picture->layer()->setCornerRadius(20);
  picture->setClipsToBounds(true);
  root->addSubview(picture);
  auto image = renderer_.imageOfView(*root);
  EXPECT_EQ(pixelAt(*image, {1, 1}), "255 255 255");  // outside the circle
  EXPECT_EQ(pixelAt(*image, {38, 38}), "255 255 255");
  EXPECT_EQ(pixelAt(*image, {20, 20}), "255 0 0");
  EXPECT_EQ(pixelAt(*image, {20, 1}), "255 0 0");
}

// A wide picture in a square: fit letterboxes it whole, fill crops its ends
// within the view, to fill stretches it; none reaches past the view.
TEST_F(ZuScreenRendererTest, EachContentModeKeepsThePicturesAspectItsWay) {
  struct Case {
    UIViewContentMode mode;
    const char* top;    // a point in the middle of the square's top
    const char* left;   // near its left edge, halfway down
    const char* right;  // near its right edge, halfway down
  };
  const Case cases[] = {
      {UIViewContentMode::ScaleAspectFit, "255 255 255", "0 255 0", "0 255 0"},
      {UIViewContentMode::ScaleAspectFill, "255 0 0", "255 0 0", "0 0 255"},
      {UIViewContentMode::ScaleToFill, "255 0 0", "0 255 0", "0 255 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto root = std::make_shared<UIView>(CGRect{0, 0, 60, 40});
    auto picture = std::make_shared<UIImageView>(landscapePicture());
    picture->setFrame({20, 0, 20, 20});
    picture->setContentMode(c.mode);
    picture->setClipsToBounds(true);
    root->addSubview(picture);
    auto image = renderer_.imageOfView(*root);
    EXPECT_EQ(pixelAt(*image, {29, 1}), c.top);
    EXPECT_EQ(pixelAt(*image, {21, 10}), c.left);
    EXPECT_EQ(pixelAt(*image, {38, 10}), c.right);
    EXPECT_EQ(pixelAt(*image, {19, 10}), "255 255 255");  // beside the view
    EXPECT_EQ(pixelAt(*image, {41, 10}), "255 255 255");
  }
}

// A bar item's grey picture shows by its shape in the bar's tint; one that
// asks to keep its colours keeps them.
TEST_F(ZuScreenRendererTest, ABarItemsPictureTakesTheBarsTint) {
  auto grey = std::make_shared<UIImage>(2, 2, Bytes{90, 90, 90, 255, 90, 90, 90, 255, 90, 90, 90, 255, 90, 90, 90, 255});
  for (auto mode : {UIImageRenderingMode::Automatic, UIImageRenderingMode::AlwaysOriginal}) {
    SCOPED_TRACE(static_cast<int>(mode));
    auto root = std::make_shared<UIView>(CGRect{0, 0, 40, 40});
    root->setBackgroundColor(UIColor::colorFromHex("2d7f47"));
    root->setTintColor(UIColor::whiteColor());
    auto item = std::make_shared<UIBarButtonItem>(grey->imageWithRenderingMode(mode), UIBarButtonItemStyle::Plain);
    auto button = item->barView();
    button->setFrame({0, 0, 40, 40});
    root->addSubview(button);
    button->layoutIfNeeded();
    EXPECT_EQ(pixelAt(*renderer_.imageOfView(*root), {20, 20}),
              mode == UIImageRenderingMode::Automatic ? "255 255 255" : "90 90 90");
  }
}

TEST_F(ZuScreenRendererTest, LinksTakeTheLinkColourAndUnderlineTheTextDoesNot) {
  auto root = std::make_shared<UIView>(CGRect{0, 0, 300, 60});
  root->setBackgroundColor(UIColor::whiteColor());
  auto text = std::make_shared<UITextView>(CGRect{0, 0, 300, 60});
  text->setEditable(false);
  text->setDataDetectorTypes(UIDataDetectorTypePhoneNumber);
  text->setTextColor(UIColor::blackColor());
  text->setText("Call 020 1234567 today");
  root->addSubview(text);
  const CGRect link = text->firstRectForRange({5, 11});
  const CGRect plain = text->firstRectForRange({0, 4});
  ASSERT_GT(link.width(), 0);
  // Just under the text's baseline, where an underline goes.
  const UIFont& font = *text->font();
  auto under = [&](CGRect r) { return CGRect{r.minX(), r.minY() + font.ascender() + 0.5, r.width(), 2}; };

  auto image = renderer_.imageOfView(*root);
  EXPECT_FALSE(hasBlue(*image, link)) << "without link attributes a link is drawn as its text";
  EXPECT_TRUE(hasGreyInk(*image, link));

  NSAttributes attributes;
  attributes.foregroundColor = UIColor::blueColor();
  attributes.underlineStyle = NSUnderlineStyle::Single;
  text->setLinkTextAttributes(attributes);
  image = renderer_.imageOfView(*root);
  EXPECT_TRUE(hasBlue(*image, link));
  EXPECT_FALSE(hasGreyInk(*image, link)) << "the whole number in the link colour";
  EXPECT_TRUE(hasGreyInk(*image, plain));
  EXPECT_FALSE(hasBlue(*image, plain));
  // The underline runs along the whole link, and only under it.
  const CGRect line = under(link);
  for (CGFloat x = line.minX() + 1; x < line.maxX() - 1; x += 1) {
    ASSERT_TRUE(hasBlue(*image, {x, line.minY(), 1, line.height()})) << "no underline at x " << x;
  }
  EXPECT_FALSE(hasBlue(*image, under(plain)));
  EXPECT_FALSE(hasGreyInk(*image, {plain.minX() + 1, line.minY(), plain.width() - 2, line.height()}))
      << "the plain text is not underlined";
}

// The layout check finds a row's accessory where the cell says it lies; the
// renderer must draw it there and nowhere else in the row.
TEST_F(ZuScreenRendererTest, EachStandardAccessoryIsDrawnInTheBoxItsCellGives) {
  const struct {
    const char* name;
    UITableViewCellAccessoryType type;
  } rows[] = {
      {"chevron", UITableViewCellAccessoryType::DisclosureIndicator},
      {"checkmark", UITableViewCellAccessoryType::Checkmark},
      {"detail button", UITableViewCellAccessoryType::DetailButton},
      {"detail and chevron", UITableViewCellAccessoryType::DetailDisclosureButton},
      {"none", UITableViewCellAccessoryType::None},
  };
  const auto notWhite = [](const std::uint8_t* p) { return p[0] < 250 || p[1] < 250 || p[2] < 250; };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto root = std::make_shared<UIView>(CGRect{0, 0, 140, 90});
    root->setBackgroundColor(UIColor::whiteColor());
    auto cell = std::make_shared<UITableViewCell>();
    cell->setAccessoryType(row.type);
    cell->setFrame({10, 20, 100, 50});
    cell->layoutIfNeeded();
    root->addSubview(cell);
    const CGRect inCell = cell->standardAccessoryRect();
    auto image = renderer_.imageOfView(*root);
    const CGRect c = cell->frame();
    if (row.type == UITableViewCellAccessoryType::None) {
      EXPECT_TRUE(inCell.isEmpty());
      EXPECT_FALSE(anyPixel(*image, c, notWhite));
      continue;
    }
    ASSERT_TRUE(CGRectContainsRect(cell->bounds(), inCell)) << NSStringFromCGRect(inCell);
    EXPECT_GE(inCell.minX(), cell->contentView()->frame().maxX()) << "in the accessory's slot";
    const CGRect box = CGRectOffset(inCell, c.minX(), c.minY());
    EXPECT_TRUE(anyPixel(*image, box, notWhite));
    // The row around the box: left of it, right of it, above it, below it.
    for (const CGRect& around : {CGRect{c.minX(), c.minY(), box.minX() - c.minX(), c.height()},
                                 CGRect{box.maxX(), c.minY(), c.maxX() - box.maxX(), c.height()},
                                 CGRect{box.minX(), c.minY(), box.width(), box.minY() - c.minY()},
                                 CGRect{box.minX(), box.maxY(), box.width(), c.maxY() - box.maxY()}}) {
      EXPECT_FALSE(anyPixel(*image, around, notWhite)) << NSStringFromCGRect(around);
    }
  }
}

TEST_F(ZuScreenRendererTest, ControlsPictureForPeople) {
  auto window = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  auto screen = std::make_shared<UIViewController>();
  window->setRootViewController(screen);
  window->makeKeyAndVisible();
  auto view = screen->view();
  view->setBackgroundColor(UIColor::whiteColor());
  auto button = UIButton::buttonWithType(UIButtonType::System);
  button->setTitleForState("Save", UIControlStateNormal);
  button->sizeToFit();
  button->setOrigin({20, 40});
  auto bordered = UIButton::buttonWithType(UIButtonType::System);
  bordered->setTitleForState("Send", UIControlStateNormal);
  bordered->setFrame({120, 36, 90, 36});
  bordered->layer()->setCornerRadius(8);
  bordered->layer()->setBorderWidth(1);
  bordered->layer()->setBorderColor(bordered->tintColor());
  auto toggle = std::make_shared<UISwitch>();
  toggle->setOrigin({20, 90});
  toggle->setOn(true);
  auto off = std::make_shared<UISwitch>();
  off->setOrigin({90, 90});
  auto slider = std::make_shared<UISlider>(CGRect{20, 140, 280, 30});
  slider->setValue(0.3f);
  auto segments = std::make_shared<UISegmentedControl>(std::vector<std::string>{"Day", "Week", "Month"});
  segments->setFrame({20, 190, 280, UISegmentedControl::kHeight});
  segments->setSelectedSegmentIndex(1);
  auto field = std::make_shared<UITextField>(CGRect{20, 240, 280, 30});
  field->setBorderStyle(UITextBorderStyle::RoundedRect);
  field->setPlaceholder("Name");
  auto filled = std::make_shared<UITextField>(CGRect{20, 280, 280, 30});
  filled->setBorderStyle(UITextBorderStyle::RoundedRect);
  filled->setText("Ada Lovelace");
  auto notes = std::make_shared<UITextView>(CGRect{20, 320, 280, 60});
  notes->setText("Notes wrap inside the text view, line after line, as the toolkit measures them.");
  notes->layer()->setBorderWidth(0.5);
  auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
  spinner->setOrigin({20, 400});
  spinner->startAnimating();
  auto cut = std::make_shared<UILabel>(CGRect{60, 400, 240, 20});
  cut->setText("A label too short for all of its text is cut with an ellipsis");
  for (const auto& control : std::vector<std::shared_ptr<UIView>>{button, bordered, toggle, off, slider, segments,
                                                                  field, filled, notes, spinner, cut}) {
    view->addSubview(control);
  }
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/controls.png"));
  EXPECT_TRUE(std::filesystem::file_size(std::string(ZU_PICTURES_DIR) + "/controls.png") > 1000);
  // Readable by whoever the umask lets read a new file.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(ZuUIDriver::writeScreenPNG(std::string(ZU_PICTURES_DIR) + "/controls.png"));
  ::umask(mask);
  EXPECT_EQ(std::filesystem::status(std::string(ZU_PICTURES_DIR) + "/controls.png").permissions(),
            std::filesystem::perms(0644));
  EXPECT_EQ(
      ZuLayoutCheck::problems(*window),
      "UILabel {60, 400, 240, 20} \"A label too short for all of its text is cut with an ellipsis\" does not hold "
      "its text\n");
}

TEST(ZuGlyphRasterizerTest, FontsAreDrawnInTheWeightTheirNamesSay) {
  struct Row {
    const char* name;
    UIFontWeight weight;
  };
  const Row rows[] = {{"HelveticaNeue-UltraLight", UIFontWeight::Light}, {"HelveticaNeue-Light", UIFontWeight::Light},
                      {"HelveticaNeue", UIFontWeight::Regular},         {"System", UIFontWeight::Regular},
                      {"HelveticaNeue-Medium", UIFontWeight::Medium},   {"Avenir-Semibold", UIFontWeight::Semibold},
                      {"HelveticaNeue-Bold", UIFontWeight::Bold}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(UIFont(row.name, 12).weight(), row.weight);
  }
  // The system font of each weight is named so that it draws in that weight.
  for (const auto weight : {UIFontWeight::Light, UIFontWeight::Regular, UIFontWeight::Medium, UIFontWeight::Semibold,
                            UIFontWeight::Bold}) {
    SCOPED_TRACE(static_cast<int>(weight));
    EXPECT_EQ(UIFont::systemFontOfSizeWeight(14, weight)->weight(), weight);
  }
  // The ink of one glyph grows with the weight.
  ZuGlyphRasterizer glyphs;
  auto ink = [&](UIFontWeight weight) {
    const auto shaped = ZuTextShaper::shared().shape("H", *UIFont::systemFontOfSizeWeight(24, weight));
    const auto& glyph = glyphs.glyph(shaped.at(0).index, weight, 48, 0);
    return std::accumulate(glyph.coverage.begin(), glyph.coverage.end(), 0L);
  };
  EXPECT_LT(ink(UIFontWeight::Light), ink(UIFontWeight::Regular));
  EXPECT_LT(ink(UIFontWeight::Regular), ink(UIFontWeight::Medium));
  EXPECT_LT(ink(UIFontWeight::Medium), ink(UIFontWeight::Semibold));
  EXPECT_LT(ink(UIFontWeight::Semibold), ink(UIFontWeight::Bold));
}

}  // namespace
