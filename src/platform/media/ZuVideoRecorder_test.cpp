/*
 * Runs the recorder, its session and the barcode scanner against a simulated device, moving the
 * main loop's clock by hand instead of waiting. The first test follows one recording through
 * pause, limit, merge, a failed merge and a missing camera, so its steps depend on their order.
 * The second checks the camera permission and which codes reach the scanner's block.
 */
#include "platform/media/ZuVideoRecorder.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSData.h"
#include "platform/media/ZuBarcodeScanner.h"
#include "platform/media/ZuMovieFile.h"
#include "platform/uikit/ZuDeviceMedia.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestHome.h"

namespace {

// Counts samples and writes down completions, so a test can check both how often and at what
// length the recorder reported.
class RecorderLog : public ZuVideoRecorderDelegate {
 public:
  int samples = 0;
  std::string log;
  void recorderDidAppendVideoSampleBufferInSession(ZuVideoRecorder&, ZuRecordSession&) override { ++samples; }
  void recorderDidCompleteSession(ZuVideoRecorder&, ZuRecordSession& session) override {
    // to_string gives six decimals, so a length of 10 becomes "10.000000" and is cut to "10.0".
    log += "complete at " + std::to_string(session.duration().seconds()).substr(0, 4) + "\n";
  }
};

// GoogleTest builds a new fixture for each test, and env_ is declared first so that it exists
// before home_ and outlives it.
class ZuVideoRecorderTest : public ::testing::Test {
 protected:
  ZuTaskEnvironment env_;
  ZuTestHome home_;
};

TEST_F(ZuVideoRecorderTest, RecordsSegmentsUpToItsLimitAndMergesThemIntoAMovie) {
  auto recorder = ZuVideoRecorder::sharedRecorder();
  auto delegate = std::make_shared<RecorderLog>();
  auto session = std::make_shared<ZuRecordSession>();
  recorder->setSession(session);
  recorder->setDelegate(delegate);
  recorder->record();
  EXPECT_FALSE(recorder->isRecording()) << "records only once running";
  ASSERT_TRUE(recorder->startRunning());
  recorder->setMaxRecordDuration(CMTime::timeWithSeconds(10, 1));
  recorder->record();
  env_.fastForwardBy(std::chrono::seconds(4));
  recorder->pause();
  EXPECT_EQ(session->segments().size(), 1u);
  EXPECT_DOUBLE_EQ(session->duration().seconds(), 4);
  // Four seconds at one sample every 100 ms make about 40, and the bound of 39 leaves room for one
  // at the edge.
  EXPECT_GE(delegate->samples, 39);
  recorder->record();
  // Runs well past the 6 s that remain, so a recorder that ignored the limit would go on to 24 s.
  env_.fastForwardBy(std::chrono::seconds(20));
  EXPECT_EQ(delegate->log, "complete at 10.0\n") << "the limit pauses the recording";
  EXPECT_FALSE(recorder->isRecording());

  std::optional<std::string> merged;
  session->mergeSegmentsUsingPresetCompletionHandler(ZuRecordSession::kHighestQuality,
                                                     [&](const std::optional<std::string>& path,
                                                         const std::optional<NSError>&) { merged = path; });
  EXPECT_FALSE(merged) << "never during the call";
  env_.runUntilIdle();
  ASSERT_TRUE(merged);
  auto movie = NSData::dataWithContentsOfFile(*merged);
  ASSERT_TRUE(movie);
  // The 4 s and 6 s segments add up to the movie's 10 s.
  EXPECT_DOUBLE_EQ(ZuMovieFile::durationOfData(*movie)->seconds(), 10);

  std::optional<NSError> failure;
  // The earlier merge has already run, so only the next one meets this failure.
  session->setMergeFailure(NSError("Disk", 28, "full"));
  session->mergeSegmentsUsingPresetCompletionHandler(
      ZuRecordSession::kHighestQuality,
      [&](const std::optional<std::string>&, const std::optional<NSError>& error) { failure = error; });
  env_.runUntilIdle();
  EXPECT_TRUE(failure);

  // startRunning asks for the camera on each call, so removing it now makes the restart fail and
  // fill error().
  ZuDeviceMedia::shared()->setHasCamera(false);
  recorder->stopRunning();
  EXPECT_FALSE(recorder->startRunning());
  EXPECT_FALSE(recorder->error().empty());
}

TEST_F(ZuVideoRecorderTest, TheScannerAsksForTheCameraAndHandsOnWhatItSeesWhileScanning) {
  std::optional<bool> granted;
  ZuBarcodeScanner::requestCameraPermissionWithSuccess([&](bool answer) { granted = answer; });
  env_.runUntilIdle();
  EXPECT_EQ(granted, true);
  ZuBarcodeScanner scanner({});
  std::string seen;
  // No block is set yet, so this code must not show up in seen, nor may the one sent after
  // stopScanning.
  scanner.recognise({"early"});
  EXPECT_FALSE(scanner.startScanningWithResultBlock([&](const std::vector<std::string>& codes) { seen += codes[0]; }));
  scanner.recognise({"8712345678906"});
  scanner.stopScanning();
  scanner.recognise({"late"});
  EXPECT_EQ(seen, "8712345678906");
  // Changes the status after a granted request, so the second answer shows that it is read afresh.
  ZuDeviceMedia::shared()->setCameraAuthorizationStatus(ZuDeviceMedia::AuthorizationStatus::Denied);
  ZuBarcodeScanner::requestCameraPermissionWithSuccess([&](bool answer) { granted = answer; });
  env_.runUntilIdle();
  EXPECT_EQ(granted, false);
}

}  // namespace
