/*
 * Runs the loader against a fake HTTP client and lets the main loop work through its tasks with
 * runUntilIdle. The fixture's load() adds one entry to heard_ per completion, so that string shows
 * order, number and outcome at once, while the client's list of requests shows which loads asked
 * the server. In the first test each step builds on the view and the kept file the steps before it
 * left.
 */
#include "platform/uikit/ZuImageLoader.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIImageJPEG.h"
#include "platform/uikit/UIImageView.h"
#include "testing/ZuFakeHttpClient.h"
#include "testing/ZuTaskEnvironment.h"
#include "testing/ZuTestBundle.h"
#include "testing/ZuTestHome.h"

namespace {

class ZuImageLoaderTest : public ::testing::Test {
 protected:
  // Loads the address into the view and records what the completion heard.
  void load(const std::string& url, std::uint32_t options = 0) {
    ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
        url, view_, "loading-image-icon", options,
        [this, url](const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error) {
          heard_ += url + (image ? " image" : "") + (error ? " failed" : "") + ";";
        });
  }

  // The width tells pictures apart: JPEG may alter the pixels but not the size.
  static Bytes jpeg(std::size_t width) {
    return UIImageJPEGRepresentation(UIImage(width, 2, Bytes(width * 2 * 4, 0xff)), 0.8);
  }

  ZuTaskEnvironment env_;
  ZuTestHome home_;
  ZuFakeHttpClient http_;
  std::shared_ptr<UIImageView> view_ = std::make_shared<UIImageView>(CGRect{0, 0, 100, 100});
  std::string heard_;
};

TEST_F(ZuImageLoaderTest, ALaterLoadStopsTheEarlierAndAKeptPictureIsCheckedWithItsTime) {
  load("http://host/a.jpg");
  EXPECT_EQ(view_->imageName(), "loading-image-icon");
  // One reply for two loads: a.jpg is stopped before the loop runs, so b.jpg receives it.
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, jpeg(3)));
  load("http://host/b.jpg");
  env_.runUntilIdle();
  EXPECT_EQ(heard_, "http://host/b.jpg image;") << "the first load is stopped and says nothing";
  ASSERT_TRUE(view_->image());
  EXPECT_EQ(view_->image()->size().width, 3);
  ASSERT_EQ(http_.requests().size(), 2u);
  EXPECT_FALSE(http_.requests()[1].valueForHTTPHeaderField("If-Modified-Since"));

  // Kept: shown without asking, or, refreshed, asked with its time; 304 keeps it.
  load("http://host/b.jpg");
  env_.runUntilIdle();
  EXPECT_EQ(http_.requests().size(), 2u);
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(304, {}));
  load("http://host/b.jpg", ZuImageLoader::kRefreshCached);
  env_.runUntilIdle();
  ASSERT_EQ(http_.requests().size(), 3u);
  EXPECT_TRUE(http_.requests()[2].valueForHTTPHeaderField("If-Modified-Since"));
  // The 304 reply had an empty body, so a width of 3 can only come from the kept file.
  EXPECT_EQ(view_->image()->size().width, 3);
  EXPECT_EQ(heard_, "http://host/b.jpg image;http://host/b.jpg image;http://host/b.jpg image;");

  // Log-off forgets it: the next load asks without a time.
  ZuImageLoader::removeKeptPictures();
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, jpeg(3)));
  load("http://host/b.jpg", ZuImageLoader::kRefreshCached);
  env_.runUntilIdle();
  ASSERT_EQ(http_.requests().size(), 4u);
  EXPECT_FALSE(http_.requests()[3].valueForHTTPHeaderField("If-Modified-Since"));

  // A newer picture replaces it; a refusal fails and leaves the placeholder.
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, jpeg(5)));
  load("http://host/b.jpg", ZuImageLoader::kRefreshCached);
  env_.runUntilIdle();
  // The 200 answer won over the kept picture of width 3.
  EXPECT_EQ(view_->image()->size().width, 5);
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(404, {'n', 'o'}));
  heard_.clear();
  load("http://host/c.jpg");
  env_.runUntilIdle();
  EXPECT_EQ(heard_, "http://host/c.jpg failed;");
  EXPECT_EQ(view_->imageName(), "loading-image-icon");

  // A view that goes stops its load.
  http_.setHandler([](const NSURLRequest&) { return std::nullopt; });
  load("http://host/d.jpg");
  // The handler gives no reply, so the transfer stays open until something cancels it.
  EXPECT_EQ(http_.openTransferCount(), 1u);
  // The fixture has the only lasting reference to the view, as the loader's callbacks hold it
  // weakly. Its end therefore destroys the load, whose destructor cancels the transfer.
  view_.reset();
  EXPECT_EQ(http_.openTransferCount(), 0u);
}

TEST_F(ZuImageLoaderTest, APicturePastTheImageMaximumFailsAndIsNotKept) {
  ZuTestBundle bundle;
  const Bytes picture = jpeg(3);
  // One byte less than the picture needs, the smallest excess that must fail.
  bundle.setObjectForInfoDictionaryKey("ZuMaximumImageDownloadSize", static_cast<std::int64_t>(picture.size()) - 1);
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, picture, 16));
  load("http://host/big.jpg");
  env_.runUntilIdle();
  EXPECT_EQ(heard_, "http://host/big.jpg failed;");
  EXPECT_EQ(view_->imageName(), "loading-image-icon");
  EXPECT_EQ(http_.openTransferCount(), 0u);

  // Within the maximum it shows, and was not kept before: it is asked again.
  bundle.setObjectForInfoDictionaryKey("ZuMaximumImageDownloadSize", static_cast<std::int64_t>(picture.size()));
  http_.enqueueReply(ZuFakeHttpClient::Reply::withStatus(200, picture, 16));
  load("http://host/big.jpg");
  env_.runUntilIdle();
  // Had the first attempt been kept, this load, made without kRefreshCached, would have shown it
  // and the count would still be 1.
  EXPECT_EQ(http_.requests().size(), 2u);
  EXPECT_EQ(heard_, "http://host/big.jpg failed;http://host/big.jpg image;");
}

}  // namespace
