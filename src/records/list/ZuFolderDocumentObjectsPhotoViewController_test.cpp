/*
 * Drives the photo pager through taps and swipes, against a demo server that records what it is
 * asked. The fixture signs in first, then pager() builds records, configures the screen and shows
 * it, and the tests read its labels and views back. Two tests use empty photo values, so paging is
 * checked apart from loading. The last two follow a picture from request to view and open the
 * pager from a list row.
 */
#include "records/list/ZuFolderDocumentObjectsPhotoViewController.h"

#include "app/root/testing/ZuSignInTest.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuUISwipeDriver.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectsTableView.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"

namespace {

// The demo's landscape JPEG.
constexpr const char* kPicture = "binaryid:{00000000-0000-0000-0006-000000000001},binarysize:4,filename:blocked exit.jpg";

// The number makes the record id, so 3 gives "{R3}". The photo text is filed under "Photo", the
// same code pager() hands to the screen; with another code there the screen would look for a
// property these records lack.
std::shared_ptr<ZuFolderDocumentObject> photoRecord(int n, const std::string& photo) {
  return std::make_shared<ZuFolderDocumentObject>(
      "{D}", "{R" + std::to_string(n) + "}", std::chrono::system_clock::time_point{},
      ZuFolderDocumentObject::Values{std::make_shared<ZuFolderDocumentObjectPropertyValue>("Photo", photo)});
}

class ZuFolderDocumentObjectsPhotoViewControllerTest : public ZuSignInTest {
 protected:
  // The base set-up runs first because signing in builds on it. A failed sign-in ends the set-up
  // here through the assertion.
  void SetUp() override {
    ZuSignInTest::SetUp();
    ASSERT_TRUE(logOnAnonymously());
  }

  // Records are numbered from 1 but start counts from 0, so a start of 4 among twelve photos shows
  // "5 of 12". The screen gets its records, start index and property code before show() puts it
  // up.
  std::shared_ptr<ZuFolderDocumentObjectsPhotoViewController> pager(std::vector<std::string> photos,
                                                                    std::int64_t start) {
    ZuFolderDocumentObjectsPhotoViewController::Records records;
    int n = 0;
    for (const auto& photo : photos) records.push_back(photoRecord(++n, photo));
    auto screen = std::make_shared<ZuFolderDocumentObjectsPhotoViewController>();
    screen->setFolderDocumentObjects(records);
    screen->setStartIndex(start);
    screen->setPhotoDocumentPropertyCode("Photo");
    show(screen);
    return screen;
  }

  // Adds the comparison itself, which counts 1 for a "Documents" request and 0 for another. The
  // total covers the whole test so far, so callers compare two readings.
  std::size_t pictureRequests() const {
    std::size_t count = 0;
    for (const auto& request : demo_.received()) count += request.operation == "Documents";
    return count;
  }
};

TEST_F(ZuFolderDocumentObjectsPhotoViewControllerTest, PagesWrapAroundBothEnds) {
  auto screen = pager(std::vector<std::string>(12, ""), 4);
  EXPECT_EQ(screen->indexLabel()->text(), "5 of 12");
  // From place 5, seven steps forward reach 12, one more wraps to 1, and one back wraps to 12
  // again.
  struct Step {
    const char* button;
    int times;
    const char* shown;
  } steps[] = {{"Next", 7, "12 of 12"}, {"Next", 1, "1 of 12"}, {"Previous", 1, "12 of 12"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.button);
    for (int i = 0; i < step.times; ++i) ASSERT_TRUE(ZuUIDriver::tapText(step.button));
    EXPECT_EQ(screen->indexLabel()->text(), step.shown);
  }
  // A record without a picture says so, its place already counted.
  EXPECT_FALSE(screen->errorView()->isHidden());
  EXPECT_EQ(screen->errorMessageLabel()->text(), "FDOPVImageNotFound");
  // With a single record the count must still read from 1.
  EXPECT_EQ(pager({""}, 0)->indexLabel()->text(), "1 of 1");
}

// Starts at place 2 of 3. Left moves on to 3 and wraps to 1, right goes back over the same edge to
// 3 and then 2, and an upward swipe leaves the place as it is.
TEST_F(ZuFolderDocumentObjectsPhotoViewControllerTest, SwipesPageAsTheButtonsDo) {
  auto screen = pager(std::vector<std::string>(3, ""), 1);
  struct Step {
    UISwipeGestureRecognizerDirection direction;
    const char* shown;
  } steps[] = {{UISwipeGestureRecognizerDirectionLeft, "3 of 3"},
               {UISwipeGestureRecognizerDirectionLeft, "1 of 3"},
               {UISwipeGestureRecognizerDirectionRight, "3 of 3"},
               {UISwipeGestureRecognizerDirectionRight, "2 of 3"},
               {UISwipeGestureRecognizerDirectionUp, "2 of 3"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.direction);
    ASSERT_TRUE(ZuUISwipeDriver::swipe(screen->view(), step.direction));
    EXPECT_EQ(screen->indexLabel()->text(), step.shown);
  }
}

TEST_F(ZuFolderDocumentObjectsPhotoViewControllerTest, APictureIsLoadedByItsFileIdWithoutBracesAndShown) {
  // Held, so that the picture is seen loading however fast the server answers.
  demo_.holdReplies();
  // Three kinds of value in paging order: one with file id and name, one with a name but no id,
  // and one with an id the server does not know and no name.
  auto screen = pager({kPicture, "filename:none.jpg", "binaryid:{00000000-0000-0000-0006-00000000dead}"}, 0);
  EXPECT_FALSE(screen->loadingView()->isHidden());
  EXPECT_EQ(screen->photoImageView()->imageName(), "loading-image-icon");
  demo_.releaseReplies();
  // The reply arrives some time after it is released, so the test waits for the view to change
  // before it reads the picture.
  ASSERT_TRUE(waitFor([&] { return !screen->photoImageView()->isHidden(); }));
  EXPECT_TRUE(screen->loadingView()->isHidden());
  // Asserted, not expected, because the next line dereferences the image.
  ASSERT_TRUE(screen->photoImageView()->image());
  EXPECT_EQ(screen->photoImageView()->image()->size().width, 600);
  auto asked = demo_.lastReceived("Documents");
  // The stored id stands in braces and the request must carry it without them, while the name
  // comes from the value's filename part.
  EXPECT_EQ(asked->attribute("FolderDocumentObjectId")->value(), "00000000-0000-0000-0006-000000000001");
  EXPECT_EQ(asked->attribute("Name")->value(), "blocked exit.jpg");
  EXPECT_EQ(asked->attribute("DocumentPropertyCode")->value(), "Photo");
  EXPECT_EQ(asked->attribute("ImageType")->value(), "Jpg");

  // No file id: nothing is asked.
  const auto before = pictureRequests();
  ASSERT_TRUE(ZuUIDriver::tapText("Next"));
  // Read straight after the tap with no wait, since without a file id there is no reply to wait
  // for.
  EXPECT_EQ(screen->errorMessageLabel()->text(), "FDOPVImageNotFound");
  EXPECT_EQ(pictureRequests(), before);

  // A file the server lacks: the loader's reason shows, and the name is the property code.
  ASSERT_TRUE(ZuUIDriver::tapText("Next"));
  ASSERT_TRUE(waitFor([&] { return !screen->errorView()->isHidden(); }));
  EXPECT_NE(screen->errorMessageLabel()->text().find("404"), std::string::npos) << screen->errorMessageLabel()->text();
  EXPECT_EQ(demo_.lastReceived("Documents")->attribute("Name")->value(), "Photo");
}

// Builds a rule reply of three records, opens the second row of the outer list, and expects the
// pager at the same place in that section, "2 of 3", titled with the nested item's display name.
TEST_F(ZuFolderDocumentObjectsPhotoViewControllerTest, ARowWhoseNestedListIsAPagerOpensItOnItsSection) {
  std::string xml = "<Class Name=\"Rules\"><Attribute Name=\"RuleCode\">PHOTOS</Attribute>"
                    "<ClassList Name=\"FolderDocumentObjects\">";
  // The records get a title but no "Picture" property, which is enough here because just the
  // pager's title and place are checked.
  for (int n = 1; n <= 3; ++n) {
    xml += "<Class Name=\"FolderDocumentObjects\"><Attribute Name=\"FolderDocumentId\">{D}</Attribute>"
           "<Attribute Name=\"FolderDocumentObjectId\">{P" + std::to_string(n) +
           "}</Attribute><Attribute Name=\"FolderDocumentObjectCreateTime\">2026/01/05 10:00:00:000</Attribute>"
           "<ClassList Name=\"DocumentPropertyValues\"><Class Name=\"DocumentPropertyValues\">"
           "<Attribute Name=\"DocumentPropertyCode\">Title</Attribute><Attribute Name=\"DocumentPropertyValue\">Photo " +
           std::to_string(n) + "</Attribute></Class></ClassList></Class>";
  }
  demo_.setRule(xml + "</ClassList></Class>");
  auto item = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
  item->ruleCode = "PHOTOS";
  auto photos = ZuFolderDocumentObjectsTableViewConfigItem::configItem();
  photos->displayMode = ZuFolderDocumentObjectsTableViewConfigItem::kDisplayModePhotoPager;
  photos->configItemDisplayName = "Photos";
  photos->photoDocumentPropertyCode = "Picture";
  item->config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({photos});
  auto screen = std::make_shared<ZuFolderDocumentObjectsViewController>(
      ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({item}));
  auto navigation = show(screen);
  // Rows come with the rule's reply, so selecting before all three are there could miss the second
  // row.
  ASSERT_TRUE(waitFor([&] { return screen->folderDocumentObjectsTableView()->folderDocumentObjects().size() == 3; }));
  ASSERT_TRUE(ZuUIDriver::selectRow(screen->folderDocumentObjectsTableView()->tableView(), {0, 1}));
  env_.runUntilIdle();
  // The cast gives null if another kind of screen was pushed, and the assertion below then stops
  // the test before the pointer is used.
  auto pager = std::dynamic_pointer_cast<ZuFolderDocumentObjectsPhotoViewController>(navigation->topViewController());
  ASSERT_TRUE(pager);
  EXPECT_EQ(pager->title(), "Photos");
  EXPECT_EQ(pager->indexLabel()->text(), "2 of 3");
}

}  // namespace
