#pragma once
// ZuImageLoader: loads a picture by its address into an image view, showing
// a placeholder of the bundle's artwork until it comes.
//
//   ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
//       "http://host/photo.jpg", photoView, "loading-image-icon", ZuImageLoader::kRefreshCached,
//       [weak](const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error) { ... });
//
// A new load into a view stops the one before it, and so does the view's
// end: a stopped load calls nothing. Pictures are kept in the caches folder
// "ZuImageLoader", one file per address. A kept picture is shown at once
// unless kRefreshCached asks to check it first: the server is then asked
// with the time it was kept (If-Modified-Since) and its 304 answer shows
// the kept copy. JPEG and PNG are read. The completion runs on the main
// loop, once, with the picture shown or the failure. Main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSError.h"
#include "platform/uikit/UIImage.h"

class UIImageView;

class ZuImageLoader {
 public:
  enum Options : std::uint32_t {
    kRefreshCached = 1 << 0,
  };
  using Completion = std::function<void(const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error)>;

  ZuImageLoader() = delete;

  static void loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      const std::string& url, const std::shared_ptr<UIImageView>& imageView, const std::string& placeholderImageName,
      std::uint32_t options, Completion completed);
  // Stops the view's load, if any; its completion is not called.
  static void cancelImageLoadOfImageView(UIImageView& imageView);
  // Forgets every kept picture: one user's pictures are never shown to the next.
  static void removeKeptPictures();
};
