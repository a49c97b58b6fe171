/*
 * Drives the file input through its real row, picker reports and alerts, and compares what the
 * answer store holds before and after. The fixture supplies a window, a temporary home for the
 * files and a context that records what the input asks of its screen. Most checks go through
 * stored(), which puts the bytes' size and the name into one text. The last test repeats a pick
 * with a file fault at each stored change, to show which mixtures of old and new can remain.
 */
#include "documents/screen/ZuDocumentFileInputUnit.h"

#include <gtest/gtest.h>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/components/ZuDocumentFileUploadView.h"
#include "documents/components/ZuDocumentPickerViewController.h"
#include "documents/screen/internal/ZuDocumentTestUnitContext.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuFileFaults.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuDocumentFileInputUnitTest : public ::testing::Test {
 protected:
  // The store is opened before any input is built, because building files answers in it. The
  // window is made key and visible so that the driver has a screen on which to find rows and
  // alerts.
  ZuDocumentFileInputUnitTest() {
    context_.openAnswerStore();
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
  }

  std::shared_ptr<ZuDocumentFileInputUnit> fileInput(const std::string& settings = "", std::int32_t displayMode = 0) {
    auto element = ZuDocumentTestUnitContext::inputElement({.documentPropertyCode = "Attachment",
                                                            .documentPropertyName = "Attachment",
                                                            .documentPropertyType = 12,
                                                            .documentPropertyValue = settings,
                                                            .documentPropertyDisplayMode = displayMode});
    auto unit = ZuDocumentFileInputUnit::addInputFileToViewElementProperty(
        element, element->documentProperties().front(), context_, 320);
    // The view tree keeps the unit alive after the caller drops its pointer. The input's callbacks
    // hold it only weakly, so without this a pick on a temporary could end before its answers are
    // written.
    if (unit) root_->view()->addSubview(unit);
    return unit;
  }
  // A file of that many bytes, named as given, in the test's home.
  std::string file(const std::string& name, std::size_t size) {
    const std::string path = (home_.path() / name).string();
    EXPECT_TRUE(NSData::writeToFileAtomically(Bytes(size, 'x'), path));
    return path;
  }
  // "<bytes> | <name answer>" as stored; "none" for no bytes.
  std::string stored() {
    // The text tells an empty name from a missing one: "none | " means that the name answer exists
    // without a value, "none | no name answer" that it is gone.
    auto store = context_.answerStore();
    auto data = store->getAnswerWithPropertyTypeCode("Attachment");
    auto name = store->getAnswerWithPropertyTypeCode("Attachment_FileName");
    const auto bytes = data ? data->inputAnswerValueAsData() : std::nullopt;
    return (bytes ? std::to_string(bytes->size()) : "none") + " | " +
           (name ? name->inputAnswerValue().value_or("") : "no name answer");
  }
  std::string alertMessage() const {
    auto alert = ZuUIDriver::presentedAlert();
    return alert ? alert->message().value_or("") : "none";
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuDocumentTestUnitContext context_;
  std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRect{0, 0, 320, 480});
  std::shared_ptr<UIViewController> root_ = std::make_shared<UIViewController>();
};

TEST_F(ZuDocumentFileInputUnitTest, PickedNamesAndLimits) {
  EXPECT_EQ(ZuDocumentFileInputUnit::fileNameOfPickedPath("/in/Report.pages.zip"), "Report.pages");
  EXPECT_EQ(ZuDocumentFileInputUnit::fileNameOfPickedPath("/in/Slides.key.zip"), "Slides.key");
  EXPECT_EQ(ZuDocumentFileInputUnit::fileNameOfPickedPath("/in/Archive.zip"), "Archive.zip");
  EXPECT_EQ(ZuDocumentFileInputUnit::fileNameOfPickedPath("/in/report.pdf"), "report.pdf");
  struct Case {
    std::size_t size;
    std::int32_t limit;
    bool fits;
  };
  // 103423 bytes are 100 KiB and 1023 bytes, the largest size that a limit of 100 accepts; one
  // byte more makes 101 KiB. Limits 0 and -1 accept any size.
  for (const Case& c : {Case{103423, 100, true}, Case{103424, 100, false}, Case{50'000'000, 0, true},
                        Case{50'000'000, -1, true}, Case{0, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
    EXPECT_EQ(ZuDocumentFileInputUnit::fileSizeFitsLimit(c.size, c.limit), c.fits);
  }
}

TEST_F(ZuDocumentFileInputUnitTest, APickedFileWithinTheLimitBecomesTheAnswerAndItsName) {
  auto input = fileInput("<Class><FileType><FileTypeMaximumLength>100</FileTypeMaximumLength></FileType></Class>");
  ASSERT_TRUE(input);
  EXPECT_EQ(input->height(), 100) << "empty";
  EXPECT_EQ(stored(), "none | ") << "both answers filed empty";

  ASSERT_TRUE(ZuUIDriver::tap(input->uploadView()->viewFileUnavailable()->subviews().back()));
  EXPECT_EQ(context_.reports(), std::vector<std::string>{"present"});
  auto picker = std::dynamic_pointer_cast<ZuDocumentPickerViewController>(context_.reporter().presented);
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->documentTypes(), std::vector<std::string>{"public.content"});
  EXPECT_EQ(picker->documentPickerMode(), UIDocumentPickerMode::Import);

  // One byte over what the limit of 100 KiB accepts. The picker object is used again further down,
  // which works because its callback stays valid while the input lives.
  picker->pickDocumentsAtPaths({file("Big.pdf", 103424)});
  env_.runUntilIdle();
  // The expected message is the text's key, which is what the lookup gives in this test.
  EXPECT_EQ(alertMessage(), "DVInputFileSizeLimitExceeded");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  // Gives the closed alert time to leave the screen before the next one is due.
  env_.fastForwardBy(std::chrono::seconds(1));
  // Calls the report method directly with a path where no file was written, to reach the branch
  // for unreadable files.
  input->pickedDocumentAtPath((home_.path() / "missing.pdf").string());
  env_.runUntilIdle();
  EXPECT_EQ(alertMessage(), "DVInputFileSaveFailed");
  ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
  env_.fastForwardBy(std::chrono::seconds(1));
  EXPECT_EQ(stored(), "none | ") << "refused files change nothing";

  // The first file has the largest size that still fits, and a name that loses its ".zip". The
  // second must be ignored, though it would fit as well.
  picker->pickDocumentsAtPaths({file("Report.pages.zip", 103423), file("Other.pdf", 1)});
  env_.runUntilIdle();
  EXPECT_EQ(stored(), "103423 | Report.pages") << "only the first file";
  EXPECT_EQ(context_.answerStore()->getAnswerWithPropertyTypeCode("Attachment")->inputAnswerDisplayValue(),
            "Report.pages");
  EXPECT_EQ(input->height(), 62);
  // The row shows the name without its package ending, while the stored name keeps "Report.pages".
  EXPECT_EQ(input->uploadView()->labelFileName()->text(), "Report");
  // The visibility report comes last, since the rules run after the bytes, the name and the height
  // are in place.
  EXPECT_EQ(context_.reports().back(), "visibility Attachment");

  ASSERT_TRUE(ZuUIDriver::tapText("Report"));
  EXPECT_EQ(context_.reports().back(), "preview Report.pages 103423");

  // Built again, the page shows the stored file.
  auto again = fileInput();
  ASSERT_TRUE(again);
  // This input was never given a file by hand, so the height of 62 comes from the answers read
  // while building.
  EXPECT_EQ(again->height(), 62);
  EXPECT_EQ(again->uploadView()->fileName(), "Report.pages");
}

TEST_F(ZuDocumentFileInputUnitTest, DeletingAsksFirstThenClearsTheFileAndItsName) {
  auto input = fileInput();
  input->pickedDocumentAtPath(file("notes.txt", 10));
  env_.runUntilIdle();
  ASSERT_EQ(stored(), "10 | notes.txt");
  // Cancelling comes first on purpose: the second round can only tap the delete button if the
  // first one left the file in place.
  for (const char* answer : {"Annuleren", "Verwijderen"}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(ZuUIDriver::tap(input->uploadView()->deleteButton()));
    EXPECT_EQ(alertMessage(), "Weet u zeker dat u uw gekozen bestand wilt verwijderen?");
    ASSERT_TRUE(ZuUIDriver::tapAlertButton(answer));
    env_.fastForwardBy(std::chrono::seconds(1));
  }
  EXPECT_EQ(stored(), "none | no name answer");
  EXPECT_EQ(input->height(), 100);
  EXPECT_FALSE(input->uploadView()->fileName());
}

TEST_F(ZuDocumentFileInputUnitTest, AReadOnlyInputWithoutAFileLeavesNoTrace) {
  // Taken before the attempt, to show that a refused input uses up no number.
  const std::int32_t tag = context_.inputCount();
  EXPECT_FALSE(fileInput("", 1));
  EXPECT_EQ(context_.inputCount(), tag);
  EXPECT_TRUE(context_.answerStore()->getAnswers().empty());

  // Stores a file through an editable input of the same property, so that the read-only one has
  // something to show and is built this time.
  fileInput()->pickedDocumentAtPath(file("plan.pdf", 3));
  env_.runUntilIdle();
  auto readOnly = fileInput("", 1);
  ASSERT_TRUE(readOnly);
  EXPECT_FALSE(readOnly->uploadView()->deleteButton()) << "display only";
}

// A pick stores the bytes with their name as one answer, then the name's
// own answer: at any stored change a full disk or the app's end leaves the
// bytes whole or as they were, and the name's answer never names a file
// the bytes are not.
TEST_F(ZuDocumentFileInputUnitTest, APickIsKeptWholeOrNotAtAllAtAnyStoredChange) {
  // Both files are written before any fault is set, so the faults can only hit the input's own
  // changes. Their sizes, 5 and 7, make old and new bytes easy to tell apart in stored().
  const std::string first = file("first.txt", 5);
  const std::string second = file("second.txt", 7);
  // Builds a new input for each pick, so every round starts from the stored answers and not from a
  // row left by the round before.
  const auto pick = [&](const std::string& path) {
    fileInput()->pickedDocumentAtPath(path);
    env_.runUntilIdle();
  };
  pick(first);
  // Change number 0 never comes up, as the changes count from 1, so this object fails nothing and
  // only counts.
  auto counter = std::make_shared<ZuFileFaults>(0, ZuFileFaults::Fault::kFail);
  ZuEnvironment::current()->fileFaults.set(counter);
  // Counted while replacing an existing file, as in the loop below, so that the count matches the
  // changes made there.
  pick(second);
  ZuEnvironment::current()->fileFaults.set(nullptr);
  const std::int64_t changes = counter->changeCount();
  // With fewer than two changes the loop could not stop between the bytes and the name, which is
  // the case that matters most.
  ASSERT_GE(changes, 2) << "the bytes and the name";
  for (std::int64_t k = 1; k <= changes; ++k) {
    for (ZuFileFaults::Fault fault : {ZuFileFaults::Fault::kStop, ZuFileFaults::Fault::kFail}) {
      SCOPED_TRACE(std::string(fault == ZuFileFaults::Fault::kStop ? "ended" : "full") + " at change " +
                   std::to_string(k) + " of " + std::to_string(changes));
      // Runs without a fault and puts the starting state back, whatever the round before left
      // behind.
      pick(first);
      ASSERT_EQ(stored(), "5 | first.txt");
      ZuEnvironment::current()->fileFaults.set(std::make_shared<ZuFileFaults>(k, fault));
      pick(second);
      // Switched off before the alerts are closed and the store is opened again, so that the check
      // itself meets no fault.
      ZuEnvironment::current()->fileFaults.set(nullptr);
      // Whether an alert appears depends on the change that was hit, so none is required, but one
      // left open would get in the way of the next round.
      while (ZuUIDriver::presentedAlert()) {
        ASSERT_TRUE(ZuUIDriver::tapAlertButton("OK"));
        env_.fastForwardBy(std::chrono::seconds(1));
      }
      // Opening the store again makes the check read what reached the disk, not what was still in
      // memory.
      context_.openAnswerStore();  // as a restart reads it
      const std::string value = stored();
      // The three results are nothing changed, only the bytes changed, and both changed. "7 |
      // first.txt" is the state between the two writes. "5 | second.txt" is not accepted, since it
      // would mean that the name was stored ahead of its bytes.
      EXPECT_TRUE(value == "5 | first.txt" || value == "7 | first.txt" || value == "7 | second.txt") << value;
    }
  }
}

}  // namespace
