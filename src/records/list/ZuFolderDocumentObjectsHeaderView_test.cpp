/*
 * Checks the record-list header from the outside: small records and line configurations go in, and
 * the tests read back texts, frames, images and button state. The helpers build the input, and the
 * fixture's shown method turns it into a header laid out at its own preferred height.
 * Configurations and lines are shared pointers, so a test can change one after the header is
 * built, or see what the header wrote into it. Picture tests wait for work that finishes later,
 * while the layout tests read their results at once.
 */
#include "records/list/ZuFolderDocumentObjectsHeaderView.h"

#include <gtest/gtest.h>

#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/UIAssetCatalog.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "testing/ZuTestLocale.h"
#include "ui/ZuFAB.h"

namespace {

using Line = ZuFolderDocumentObjectsHeaderViewConfigItem;
using LineType = ZuFolderDocumentObjectsHeaderViewConfigItemType;
using LineSubType = ZuFolderDocumentObjectsHeaderViewConfigItemSubType;
using HeaderConfig = ZuFolderDocumentObjectsHeaderViewConfig;

// Each record gets the same two ids and the epoch as its time, so only the properties passed in
// differ from test to test.
std::shared_ptr<ZuFolderDocumentObject> headerRecord(std::vector<std::pair<std::string, std::string>> values) {
  ZuFolderDocumentObject::Values properties;
  for (auto& [code, value] : values) properties.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  return std::make_shared<ZuFolderDocumentObject>("{D}", "{P}", std::chrono::system_clock::time_point{}, properties);
}

// Takes the code as an optional so that a line can be made without one, as the address line is,
// which names several codes instead.
std::shared_ptr<Line> headerLine(std::int64_t sequence, LineType type, std::optional<std::string> code) {
  auto line = Line::configItem();
  line->sequenceNumber = sequence;
  line->type = type;
  line->documentPropertyCode = std::move(code);
  return line;
}

// The texts of the header's lines, top to bottom.
std::string headerTexts(const ZuFolderDocumentObjectsHeaderView& header) {
  std::string out;
  for (const auto& line : header.lineViews()) {
    auto label = ZuUIDriver::findViewOfType<UILabel>(line);
    // A line without a label adds "?", so it shows up as a text mismatch instead of a null
    // dereference.
    out += (out.empty() ? "" : " | ") + (label ? label->text() : std::string("?"));
  }
  return out;
}

class ZuFolderDocumentObjectsHeaderViewTest : public ZuSignInTest {
 protected:
  void SetUp() override {
    ZuSignInTest::SetUp();
    // Both buffers hold four bytes a pixel: 24 * 24 * 4 for the icon and 2 * 2 * 4 = 16 for the
    // picture. The names must match those used in the tests' configurations.
    UIAssetCatalog::mainCatalog()->setImageNamed("locatie", UIImage(24, 24, Bytes(24 * 24 * 4, 0xff)));
    UIAssetCatalog::mainCatalog()->setImageNamed("project", UIImage(2, 2, Bytes(16, 0x80)));
  }

  std::shared_ptr<ZuFolderDocumentObjectsHeaderView> shown(std::shared_ptr<HeaderConfig> config,
                                                           std::shared_ptr<ZuFolderDocumentObject> record) {
    auto header = ZuFolderDocumentObjectsHeaderView::headerViewWithConfigFolderDocumentObject(std::move(config),
                                                                                              std::move(record));
    // The first pass uses the real width of 375 with a provisional height of 10. Only then is the
    // preferred height asked for, and the second pass lays the header out at it, so the frames
    // that the tests read belong to the final size.
    header->setFrame({0, 0, 375, 10});
    header->layoutIfNeeded();
    header->setFrame({0, 0, 375, header->preferredHeight()});
    header->layoutIfNeeded();
    return header;
  }
};

TEST_F(ZuFolderDocumentObjectsHeaderViewTest, LinesAreDrawnInSequenceAndStackedBesideNoImage) {
  auto config = HeaderConfig::config();
  // Added out of order on purpose: the text "one | two | three" comes out only if each addition
  // sorts the lines again.
  for (int sequence : {3, 1, 2}) {
    config->addConfigItem(headerLine(sequence, LineType::Detail, "Line" + std::to_string(sequence)));
  }
  // An image property with its values, but neither a default nor an image line: no image.
  config->imagePropertyCode = "Kind";
  // The record's Kind is "1", which does match an entry here, so the hidden image shows that a
  // matching value alone does not bring an image.
  config->imagePropertyValues = std::map<std::string, std::string>{{"1", "project"}};
  auto header = shown(config, headerRecord({{"Line1", "one"}, {"Line2", "two"}, {"Line3", "three"}, {"Kind", "1"}}));
  EXPECT_EQ(headerTexts(*header), "one | two | three");
  EXPECT_EQ(header->rightViewViewCount(), 3);
  EXPECT_TRUE(header->leftImageView()->isHidden());
  EXPECT_EQ(header->rightView()->frame().origin.x, 15) << "the lines start 15 points in";
  const auto& lines = header->lineViews();
  EXPECT_EQ(lines[0]->frame().origin.y, 15);
  // Lines are stacked with 8 points between them, and the view around them ends 30 points below
  // the last one.
  EXPECT_EQ(lines[1]->frame().origin.y, lines[0]->frame().maxY() + 8);
  EXPECT_EQ(header->rightView()->frame().height(), lines[2]->frame().maxY() + 30);
  EXPECT_FALSE(header->bottomDividerView()->isHidden());
}

TEST_F(ZuFolderDocumentObjectsHeaderViewTest, OneTitleBesideAnImageIsCentredOnItInAHeader132High) {
  auto config = HeaderConfig::configWithConfigItems({headerLine(0, LineType::Title, "Name")});
  // There is no line of type Image here, so the default name alone makes hasImage true.
  config->defaultImageName = "project";
  config->showBottomDividerView = false;
  auto header = shown(config, headerRecord({{"Name", "Canal house"}}));
  EXPECT_EQ(header->preferredHeight(), 132);
  EXPECT_EQ(header->leftImageView()->imageName(), "project");
  EXPECT_EQ(header->leftImageView()->layer()->cornerRadius(), 41) << "circular by default";
  const CGRect image = header->leftImageView()->frame();
  const CGRect title = header->lineViews().front()->frame();
  // Compares the vertical middles, origin plus half the height, so the check holds whatever height
  // the title's font gives it.
  EXPECT_EQ(title.origin.y + title.height() / 2, image.origin.y + image.height() / 2);
  EXPECT_TRUE(header->bottomDividerView()->isHidden());
}

TEST_F(ZuFolderDocumentObjectsHeaderViewTest, LineValuesComeFromFixedTextsPropertiesAndFormats) {
  // The expected date and amount below depend on this locale, so it must be in place before the
  // header is built and stay alive while it is.
  ZuTestLocale locale("Europe/Amsterdam", "en_US");
  // Has both a property code and a fixed text. The record's Name is "Ignored", so that word would
  // appear if the property won over the fixed text.
  auto fixed = headerLine(0, LineType::Title, "Name");
  fixed->staticValue = "Fixed";
  auto empty = headerLine(1, LineType::Title, "Missing");
  auto address = headerLine(2, LineType::Detail, std::nullopt);
  address->documentPropertyCodes = std::vector<std::string>{"ProjectAddressStreet", "ProjectAddressHouseNumber",
                                                            "ProjectAddressPostalCode", "ProjectAddressCity"};
  // The codes stand in the format as plain words and are replaced by their values, while the
  // spaces and the comma stay: "Keizersgracht 12, 1015 CS Amsterdam".
  address->documentPropertyValueFormat =
      "ProjectAddressStreet ProjectAddressHouseNumber, ProjectAddressPostalCode ProjectAddressCity";
  address->iconImageName = "locatie";
  auto date = headerLine(3, LineType::Description, "Start");
  date->subType = LineSubType::Date;
  auto budget = headerLine(4, LineType::Detail, "Budget");
  budget->subType = LineSubType::Currency;
  auto total = headerLine(5, LineType::Detail, "Count");
  // The record has no Count, so not even the fixed word "Total" may appear.
  total->documentPropertyValueFormat = "Total Count";
  auto config = HeaderConfig::configWithConfigItems({fixed, empty, address, date, budget, total});
  auto header = shown(config, headerRecord({{"Name", "Ignored"},
                                            {"ProjectAddressStreet", "Keizersgracht"},
                                            {"ProjectAddressHouseNumber", "12"},
                                            {"ProjectAddressPostalCode", "1015 CS"},
                                            {"ProjectAddressCity", "Amsterdam"},
                                            {"Start", "2020/05/04"},
                                            {"Budget", "1250.5"}}));
  // Six lines are configured and four are drawn: the ones for Missing and Count drop out.
  EXPECT_EQ(headerTexts(*header), "Fixed | Keizersgracht 12, 1015 CS Amsterdam | 5/4/20 | $1,250.50")
      << "an empty title and a format without values show no line";
  // The test and the header share this line object, so the check sees the list that building the
  // header stored in it.
  EXPECT_EQ(total->documentPropertyCodes, std::vector<std::string>{"Count"}) << "a code with a format becomes its one code";
  // Index 1 is the address, although its sequence number is 2, because the empty title before it
  // has no view.
  auto icon = ZuUIDriver::findViewOfType<UIImageView>(header->lineViews()[1]);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->frame().size, (CGSize{24, 24}));
  EXPECT_EQ(icon->tintColor()->description(), UIColor::colorFromHex("8c8c8c")->description());
}

TEST_F(ZuFolderDocumentObjectsHeaderViewTest, AnImageLineLoadsTheStoredPictureOrDecodesHexadecimalText) {
  auto picture = headerLine(0, LineType::Image, "Photo");
  auto config = HeaderConfig::configWithConfigItems({picture, headerLine(1, LineType::Title, "Name")});
  auto header = shown(config, headerRecord({{"Name", "Site"},
                                            {"Photo", "binaryid:{00000000-0000-0000-0008-000000000001},binarysize:4,"
                                                      "binaryversion:1,filename:exit.jpg"}}));
  ASSERT_TRUE(waitFor([&] { return demo_.lastReceived("Documents") != nullptr; }));
  auto asked = demo_.lastReceived("Documents");
  // The id is sent without the braces that surround it in the stored value.
  EXPECT_EQ(asked->attribute("FolderDocumentObjectId")->value(), "00000000-0000-0000-0008-000000000001");
  EXPECT_EQ(asked->attribute("DocumentPropertyCode")->value(), "Photo");
  // The name sent is the property code, not the stored filename exit.jpg.
  EXPECT_EQ(asked->attribute("Name")->value(), "Photo");

  // A PNG of one pixel, as hexadecimal text, decoded off the main loop.
  const std::string png =
      "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d49444154789c63f8cfc0f01f00"
      "050001ff89993d1d0000000049454e44ae426082";
  // The same configuration serves a second record, whose Photo holds the picture itself instead of
  // a reference to a stored file.
  auto hex = shown(config, headerRecord({{"Photo", png}}));
  ASSERT_TRUE(waitFor([&] { return hex->leftImageView()->image() != nullptr; }));
  EXPECT_EQ(hex->leftImageView()->image()->size(), (CGSize{1, 1}));
  // Valid hexadecimal text, but its two bytes are no picture, so decoding gives no image.
  auto broken = shown(config, headerRecord({{"Photo", "00ff"}}));
  // An image is put in place first, so that finding none afterwards proves the failed decoding
  // removed it. Without this the check could pass before anything had been decoded.
  broken->leftImageView()->setImage(std::make_shared<UIImage>(1, 1, Bytes(4, 0)));
  env_.runUntilIdle();
  ASSERT_TRUE(waitFor([&] { return broken->leftImageView()->image() == nullptr; })) << "no picture empties the image";
}

TEST_F(ZuFolderDocumentObjectsHeaderViewTest, TheCreateButtonShowsOnlyWhenAllowedAndComesBackWithARebuild) {
  auto config = HeaderConfig::configWithConfigItems({headerLine(0, LineType::Title, "Name")});
  auto header = shown(config, headerRecord({{"Name", "Site"}}));
  int pressed = 0;
  header->showCreateDocumentButtonWithOnPressedCreateDocumentButton([&pressed] { ++pressed; });
  EXPECT_FALSE(header->createDocumentButton()) << "not allowed by the configuration";
  // Calls the handler directly, as there is no button to press. The count stays 0 only if the
  // refused callback was not stored.
  header->didPressCreateDocumentButton();
  EXPECT_EQ(pressed, 0) << "and no callback kept";

  // Changes the configuration the header already holds, so the next call sees the permission
  // without a new header.
  config->showCreateDocumentButton = true;
  // Measured before the button exists, to serve as the base for the comparison. The extra 90
  // points cover the 15 point gap and the 60 point button checked below, with 15 left over.
  const CGFloat without = header->preferredHeight();
  header->showCreateDocumentButtonWithOnPressedCreateDocumentButton([&pressed] { ++pressed; });
  ASSERT_TRUE(header->createDocumentButton());
  EXPECT_EQ(header->preferredHeight(), without + 90) << "room for the button below the lines";
  header->setFolderDocumentObject(headerRecord({{"Name", "Other site"}}));
  // Rebuilds for the new record without handing over the callback again, so the button and its
  // action must survive from the earlier call.
  header->updateView();
  header->setFrame({0, 0, 375, header->preferredHeight()});
  header->layoutIfNeeded();
  ASSERT_TRUE(header->createDocumentButton());
  EXPECT_EQ(headerTexts(*header), "Other site");
  // The button keeps 15 points from the right edge: 375 - 15 - 60 puts its left side at 300.
  EXPECT_EQ(header->createDocumentButton()->frame(), (CGRect{375 - 15 - 60, header->rightView()->frame().maxY() + 15, 60, 60}));
  // Goes through the button itself this time, which shows that the button present after the
  // rebuild is wired to the stored callback, and that one press runs it once.
  header->createDocumentButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(pressed, 1);
}

}  // namespace
