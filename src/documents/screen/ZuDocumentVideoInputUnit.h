#pragma once
// ZuDocumentVideoInputUnit: the editor of a video input (kind 13): the
// recorded-video player (ZuDocumentVideoPlayerView), as wide as the page
// and 1.25 times that high, over a file in the temporary folder. Recording
// opens the recorder screen (when the camera may be used) with the input's
// "VideoTypeMaximumDuration" or, without one, its "VideoTypeMaximumLength";
// the movie's bytes become the answer. Deleting asks first and clears the
// answer. A read-only input without a video takes no row.
//
//   for (const auto& unit : ZuDocumentVideoInputUnit::addInputVideoToViewElementProperty(
//       element, property, *screen, W))
//     screen->addDocumentTopicSubview(unit);
//
// Main thread only.

#include <memory>
#include <string>

#include "documents/screen/ZuDocumentInputUnit.h"

class ZuDocumentVideoPlayerView;

class ZuDocumentVideoInputUnit : public ZuDocumentInputUnit {
 public:
  static constexpr const char* kNoCameraAccess =
      "Er is geen toegang gegeven tot het gebruik van de camera. Ga naar de iOS instellingen om alsnog toegang te "
      "geven.";
  static constexpr const char* kDeleteConfirmation = "Weet u zeker dat u uw opgenomen video wilt verwijderen?";

  // The top label row when the input has one, then the editor; none for a
  // read-only input without a video.
  static Units addInputVideoToViewElementProperty(const std::shared_ptr<ZuDocumentElement>& element,
                                                  const std::shared_ptr<ZuDocumentProperty>& property,
                                                  ZuDocumentInputContext& context, CGFloat width);
  // Use addInputVideoToViewElementProperty, which also builds the player.
  ZuDocumentVideoInputUnit(const std::shared_ptr<ZuDocumentElement>& element,
                           const std::shared_ptr<ZuDocumentProperty>& property, ZuDocumentInputContext& context,
                           CGFloat width);

  std::shared_ptr<UIView> control() const override;
  const std::shared_ptr<ZuDocumentVideoPlayerView>& player() const { return player_; }
  // The temporary file the player plays: named by the answer's upload, else
  // by the document, the property and the version; a name unsafe as a file
  // name gives a name of its own.
  const std::string& videoFilePath() const { return videoFilePath_; }
  std::int32_t maximumDuration() const { return maximumDuration_; }
  std::int32_t maximumLength() const { return maximumLength_; }

 private:
  void build(ZuDocumentInputContext& context);
  void record();
  void confirmDelete();
  void recorded(const std::optional<std::string>& moviePath);
  void fitToPlayer();

  std::int32_t maximumDuration_ = -1;
  std::int32_t maximumLength_ = -1;
  std::string videoFilePath_;
  std::shared_ptr<ZuDocumentVideoPlayerView> player_;
};
