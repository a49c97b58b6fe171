/*
 * Shows a picture from the caches folder or downloads it, with the image view as the owner of the
 * load. The callbacks hold the load only weakly, so when the view drops it the transfer is
 * cancelled and the completion stays silent. A kept file is either the answer itself or, on a
 * refresh, the source of the date in a conditional request. Only a body that decodes as a picture
 * is written to the folder.
 */
#include "platform/uikit/ZuImageLoader.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSURLRequest.h"
#include "platform/foundation/ZuBoundedDownload.h"
#include "platform/foundation/ZuDownloadLimits.h"
#include "platform/foundation/ZuMD5.h"
#include "platform/uikit/UIImageView.h"

namespace {

constexpr auto kImageLoadTimeout = std::chrono::seconds(60);
constexpr int kNotModified = 304;

// A load under way; its end stops the transfer.
struct ZuImageLoad {
  // Stays null when a kept picture is shown without asking the server.
  std::shared_ptr<ZuBoundedDownload> download;
  ~ZuImageLoad() {
    if (download) download->cancel();
  }
};

std::filesystem::path keptPicturesFolder() {
  return std::filesystem::path(NSSearchPathForDirectoryInUserDomain(NSSearchPathDirectory::NSCachesDirectory)) /
         "ZuImageLoader";
}

// The digest turns an address with slashes, colons and a query into one plain file name of fixed
// length.
std::filesystem::path keptPictureOf(const std::string& url) {
  const Bytes address(url.begin(), url.end());
  return keptPicturesFolder() / ZuMD5::hexDigest(address);
}

// A file that cannot be read gives empty bytes, which the loader treats as nothing kept.
Bytes readKept(const std::filesystem::path& path) {
  return NSData::dataWithContentsOfFile(path).value_or(Bytes{});
}

// A cache: a picture that cannot be kept is loaded again next time.
void keepPicture(const std::filesystem::path& path, const Bytes& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  NSData::writeToFileAtomically(bytes, path.string(), false);
}

// The file's time as an HTTP date, "Tue, 15 Dec 2026 12:00:00 GMT"; "" when unknown.
std::string httpDateOf(const std::filesystem::path& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return "";
  // Through both clocks' present: the library has no conversion between them.
  const auto system = std::chrono::system_clock::now() +
                      std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          written - std::filesystem::file_time_type::clock::now());
  // A file written 90 seconds before its own clock's present becomes the system clock's present
  // less 90 seconds; whole seconds are all an HTTP date carries.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm utc{};
  if (!gmtime_r(&seconds, &utc)) return "";
  char text[64];
  return std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc) ? text : "";
}

}  // namespace

void ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
    const std::string& url, const std::shared_ptr<UIImageView>& imageView, const std::string& placeholderImageName,
    std::uint32_t options, Completion completed) {
  if (!imageView) return;
  // Comes first, so a late answer to the earlier load cannot replace the placeholder or the new
  // picture.
  cancelImageLoadOfImageView(*imageView);
  imageView->setImageNamed(placeholderImageName);
  const auto kept = keptPictureOf(url);
  auto keptPicture = UIImage::imageWithData(readKept(kept));
  std::weak_ptr<UIImageView> weakView = imageView;
  auto load = std::make_shared<ZuImageLoad>();
  std::weak_ptr<ZuImageLoad> weakLoad = load;
  // From here the view's reference alone keeps the load alive once this function returns; the
  // callbacks must not capture `load` itself.
  imageView->setImageLoad(load);
  if (keptPicture && !(options & kRefreshCached)) {
    imageView->setImage(keptPicture);
    // Posted, not called directly, so the caller gets control back before its completion runs, and
    // a load replaced in between says nothing.
    NSRunLoop::mainRunLoop()->postTask([weakLoad, completed = std::move(completed), keptPicture] {
      if (weakLoad.lock() && completed) completed(keptPicture, std::nullopt);
    });
    return;
  }
  NSURLRequest request(url, kImageLoadTimeout);
  if (keptPicture) {
    // Without a known date the request goes out unconditional and the server answers with the full
    // picture.
    if (auto date = httpDateOf(kept); !date.empty()) request.setValueForHTTPHeaderField(date, "If-Modified-Since");
  }
  auto finish = [weakView, completed](const std::shared_ptr<UIImage>& picture, const std::optional<NSError>& error) {
    if (auto view = weakView.lock(); view && picture) view->setImage(picture);
    if (completed) completed(picture, error);
  };
  // A picture is decoded from memory, so its size is bounded.
  load->download = ZuBoundedDownload::startInMemory(
      request, ZuDownloadLimits::maximumSizeOfKind(ZuDownloadLimits::Kind::kImage),
      [weakLoad, finish, kept, keptPicture](ZuBoundedDownload::Outcome& outcome) {
        // Checked before anything else: a stopped load neither shows its picture nor keeps it.
        if (!weakLoad.lock()) return;
        if (outcome.error) return finish(nullptr, outcome.error);
        // A 304 has no body, so the copy read before the request is used. Without such a copy a
        // 304 ends as a failure below.
        if (outcome.statusCode == kNotModified && keptPicture) return finish(keptPicture, std::nullopt);
        auto picture = outcome.statusCode >= 200 && outcome.statusCode < 300 ? UIImage::imageWithData(outcome.body) : nullptr;
        // A body that is no picture fails even with a good status; the error then carries that
        // status, such as 200, as its code.
        if (!picture) {
          return finish(nullptr, NSError("NSURLErrorDomain", outcome.statusCode,
                                         "The picture could not be loaded (HTTP " + std::to_string(outcome.statusCode) +
                                             ")."));
        }
        // Rewriting the file also renews its time, which the next refresh sends; a 304 leaves the
        // old time in place.
        keepPicture(kept, outcome.body);
        finish(picture, std::nullopt);
      });
}

void ZuImageLoader::cancelImageLoadOfImageView(UIImageView& imageView) { imageView.setImageLoad(nullptr); }

void ZuImageLoader::removeKeptPictures() {
  std::error_code error;
  std::filesystem::remove_all(keptPicturesFolder(), error);
}
