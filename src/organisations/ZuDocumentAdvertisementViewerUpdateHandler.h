#pragma once
// ZuDocumentAdvertisementViewerUpdateHandler: what a full-screen
// advertisement tells whoever showed it.

class ZuDocumentAdvertisementViewerUpdateHandler {
 public:
  virtual ~ZuDocumentAdvertisementViewerUpdateHandler() = default;
  // The advertisement has been hidden: after its countdown, by the forced
  // close 5 seconds after it was made, or both (then twice).
  virtual void onAdvertisementShown() {}
};
