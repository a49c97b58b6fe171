/*
 * Drives the image input as a user would: it builds units from settings, taps them, and answers
 * the sheets and alerts that appear. A filed answer decides whether a unit starts with a picture,
 * so the tests call filePicture before building the units that need one. What the unit asks of the
 * screen is read from the context's reports, and what it stores from the answer store.
 */
#include "documents/screen/ZuDocumentImageInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"
#include "ui/ZuFAB.h"

namespace {

// Wraps single settings in the nesting that the unit's settings reader is given, with ImageType
// inside Class.
std::string imageSettings(const std::string& settings) { return "<Class><ImageType>" + settings + "</ImageType></Class>"; }

class ZuDocumentImageInputUnitTest : public ::testing::Test {
 protected:
  // The answer store must be open before a unit is built, as the constructor files an answer. The
  // visible window gives sheets and alerts something to be presented on.
  ZuDocumentImageInputUnitTest() {
    context_.openAnswerStore();
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
  }

  // Each unit is built for the same code, "Photo", so units built later find the answer filed by
  // earlier steps. Display mode 1 makes the input read-only, and the rule "R" shows up in the
  // reports when it runs.
  std::shared_ptr<ZuDocumentImageInputUnit> imageInput(const std::string& settings = "", std::int32_t displayMode = 0) {
    auto element = ZuDocumentTestUnitContext::inputElement({.documentPropertyCode = "Photo",
                                                            .documentPropertyName = "Photo",
                                                            .documentPropertyType = 11,
                                                            .documentPropertyValue = settings,
                                                            .documentPropertyDisplayMode = displayMode,
                                                            .documentPropertyRefreshRuleCode = "R"});
    auto unit = ZuDocumentImageInputUnit::addInputImageToViewElementProperty(
        element, element->documentProperties().front(), context_, 320);
    root_->view()->addSubview(unit);
    return unit;
  }
  // Files a 40 x 30 picture as the answer.
  void filePicture() {
    auto answer = std::make_shared<ZuDocumentElementInputAnswer>("Photo", 1, 0, 0, 11, "Photo", nullptr, nullptr);
    // Four bytes a pixel, 4800 in all, encoded as JPEG because the unit decodes the answer as
    // JPEG.
    answer->setInputAnswerValueAsData(UIImageJPEGRepresentation(UIImage(40, 30, Bytes(40 * 30 * 4, 0x80)), 1));
    context_.answerStore()->addAnswer(answer);
  }
  // Gives an empty list when nothing is presented, so a missing sheet fails the comparison and not
  // the helper.
  std::vector<std::string> sheetTitles() const {
    std::vector<std::string> titles;
    if (auto sheet = ZuUIDriver::presentedAlert()) {
      for (const auto& action : sheet->actions()) titles.push_back(action->title().value_or(""));
    }
    return titles;
  }
  // Taps a button and lets a second of test time pass, so that the dismissal and whatever the
  // handler presents are done before the next step. A failed assertion here ends only this helper,
  // not the calling test.
  void answer(const std::string& button) {
    ASSERT_TRUE(ZuUIDriver::tapAlertButton(button));
    env_.fastForwardBy(std::chrono::seconds(1));
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> root_ = std::make_shared<UIViewController>();
};

// The editable sizes are checked before a picture is filed, the read-only ones after.
TEST_F(ZuDocumentImageInputUnitTest, TheFormatAndModeSizeThePicture) {
  struct Case {
    const char* name;
    std::string settings;
    std::int32_t displayMode;
    CGSize picture;
    CGFloat height;
  };
  // In a width of 320 the picture has 290 to fill. Format 0 makes it 163.125 high and the input
  // 223.125; the square and the circle are 150 and the input 210, each with 60 of margins.
  for (const Case& c : {Case{"full width", "", 0, {290, 290.0 * 9 / 16}, 290.0 * 9 / 16 + 60},
                        Case{"square", imageSettings("<ImageTypeViewFormat>1</ImageTypeViewFormat>"), 0, {150, 150}, 210},
                        Case{"circle", imageSettings("<ImageTypeViewFormat>2</ImageTypeViewFormat>"), 0, {150, 150}, 210}}) {
    SCOPED_TRACE(c.name);
    auto input = imageInput(c.settings, c.displayMode);
    ASSERT_TRUE(input->pictureView());
    EXPECT_EQ(input->pictureView()->frame().size.width, c.picture.width);
    EXPECT_DOUBLE_EQ(input->pictureView()->frame().size.height, c.picture.height);
    EXPECT_DOUBLE_EQ(input->height(), c.height);
    EXPECT_EQ(input->pictureView()->imageName(), "IconDefaultImageSquare");
    EXPECT_TRUE(input->editButton());
  }
  filePicture();
  auto readOnly = imageInput(imageSettings("<ImageTypeViewFormat>1</ImageTypeViewFormat>"), 1);
  EXPECT_EQ(readOnly->pictureView()->frame().size, (CGSize{290, 290})) << "a read-only square takes the width";
  // 290 for the picture and 15 above and below.
  EXPECT_EQ(readOnly->height(), 320);
  EXPECT_FALSE(readOnly->editButton());
  auto readOnlyWide = imageInput("", 1);
  EXPECT_DOUBLE_EQ(readOnlyWide->pictureView()->frame().height(), 290.0 * 30 / 40) << "the picture's own aspect";
}

// The first unit shows the text and the second the profile picture. Neither has a picture view, as
// both are read-only and no picture is filed.
TEST_F(ZuDocumentImageInputUnitTest, AReadOnlyInputWithoutAPictureShowsItsDefaultRepresentation) {
  auto text = imageInput(imageSettings("<ImageTypeDefaultRepresentation>1</ImageTypeDefaultRepresentation>"), 1);
  EXPECT_EQ(text->height(), 30);
  EXPECT_FALSE(text->pictureView());
  EXPECT_TRUE(ZuUIDriver::findViewWithText("DVInputImageEmpty", text));
  auto profile = imageInput("", 1);
  // The height of the 9:16 area, 163.125, and margins of 30 make 193.125.
  EXPECT_DOUBLE_EQ(profile->height(), 290.0 * 9 / 16 + 30);
  EXPECT_FALSE(profile->pictureView());
  const auto answer = context_.answerStore()->getAnswerWithPropertyTypeCode("Photo");
  ASSERT_TRUE(answer) << "filed without a value";
  EXPECT_FALSE(answer->hasValue());
}

// Goes through the sheet twice: for an input built empty, then for one built with a picture. The
// steps depend on each other, since the last report and the stored answer carry over.
TEST_F(ZuDocumentImageInputUnitTest, TheSheetOffersPreviewAndDeleteOnlyForAPictureAsBuilt) {
  auto empty = imageInput();
  ASSERT_TRUE(ZuUIDriver::tap(empty->control()));
  EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"DVImagePickerSelectImage", "DVImagePickerCreateImage", "Cancel"}));
  answer("Cancel");
  EXPECT_TRUE(context_.reports().empty()) << "a cancel does nothing";
  ASSERT_TRUE(ZuUIDriver::tap(empty->control()));
  answer("DVImagePickerCreateImage");
  // Source type 1 is the camera, and 1024 is the limit used when the settings give none.
  EXPECT_EQ(context_.reports(), std::vector<std::string>{"image picker 1 Photo 1024"});
  // Plays the picker's part by calling the finish action that the unit passed on.
  context_.reporter().onImagePicked();
  EXPECT_EQ(context_.reports().back(), "rule R") << "the finish action runs the refresh rule";

  filePicture();
  // Takes the empty input off the page, so that the new one is the only input there.
  root_->view()->subviews().front()->removeFromSuperview();
  auto shown = imageInput(imageSettings("<ImageTypeMaximumLength>50</ImageTypeMaximumLength>"));
  // A width of 40 pixels shows that the filed bytes were decoded, not the default picture.
  EXPECT_EQ(shown->pictureView()->image()->pixelWidth(), 40u);
  ASSERT_TRUE(ZuUIDriver::tap(shown->control()));
  // Four choices and Cancel.
  EXPECT_EQ(sheetTitles().size(), 5u);
  answer("DVImagePickerSelectImage");
  EXPECT_EQ(context_.reports().back(), "image picker 0 Photo 50");
  ASSERT_TRUE(ZuUIDriver::tap(shown->control()));
  answer("DVImagePickerPreviewImage");
  EXPECT_TRUE(context_.reports().back().starts_with("full screen ")) << context_.reports().back();

  // Cancel comes first and must leave the input usable, so the same path can be taken again to the
  // deletion.
  for (const char* choice : {"Cancel", "Delete"}) {
    SCOPED_TRACE(choice);
    ASSERT_TRUE(ZuUIDriver::tap(shown->control()));
    answer("DVImagePickerDeleteImage");
    EXPECT_EQ(ZuUIDriver::presentedAlert()->message(), "DVImagePickerDeleteImageConfirmation");
    answer(choice);
  }
  EXPECT_EQ(shown->pictureView()->imageName(), "IconDefaultImageSquare");
  // The answer itself stays in the store; only its data is gone.
  EXPECT_FALSE(context_.answerStore()->getAnswerWithPropertyTypeCode("Photo")->inputAnswerValueAsData());
  EXPECT_EQ(context_.reports().back(), "rule R");
}

}  // namespace
