#pragma once
// ZuDocumentViewerUpdateHandler: what a listener of one document viewer
// container hears of the viewer. Every operation is optional. Called on the
// main loop, by the container's ZuDocumentUpdateManager.
//
//   viewer->registerUpdateHandler(std::make_shared<PlayerScreenListener>(screen));

class ZuDocumentViewerUpdateHandler {
 public:
  virtual ~ZuDocumentViewerUpdateHandler() = default;

  // The container finished laying out its documents.
  virtual void onUIRefreshFinished() {}
  // A music album row was selected.
  virtual void onDidSelectMusicAlbum() {}
  // A music album or track row was selected.
  virtual void onDidSelectMusicTrack() {}
  // A video row was selected.
  virtual void onDidSelectVideo() {}
  // A photo cell was selected.
  virtual void onDidSelectPhoto() {}
  // The answers are being posted, and have been posted.
  virtual void onInputDocumentAnswersSend() {}
  virtual void onInputDocumentAnswersSent() {}
  // The document's anonymous continuation was chosen.
  virtual void onLogonAnonymousPressed() {}
};
