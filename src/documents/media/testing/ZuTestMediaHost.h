#pragma once
// ZuTestMediaHost: what a media viewer stands in for its tests: a superview
// that keeps the selection, as the viewer container does, and an update
// registry whose events it writes down.
//
//   ZuTestMediaHost host;
//   auto viewer = ZuDocumentPhotoViewer::initWithFrameDocumentUpdateManager(frame, document, host.updateManager);
//   host.view->addSubview(viewer);
//   ...                                  // host.view->selectedElement, host.events->heard == "photo "

#include <memory>
#include <string>

#include "documents/ZuDocumentUpdateManager.h"
#include "documents/ZuDocumentViewerSelection.h"
#include "documents/ZuDocumentViewerUpdateHandler.h"
#include "platform/uikit/UIView.h"

struct ZuTestMediaHost {
  class SelectionView : public UIView, public ZuDocumentViewerSelection {
   public:
    SelectionView() : UIView(CGRect{0, 0, 320, 568}) {}
    void setSelectedDocument(std::shared_ptr<ZuDocument> document) override { selectedDocument = std::move(document); }
    void setSelectedDocumentTopic(std::shared_ptr<ZuDocumentTopic> topic) override { selectedTopic = std::move(topic); }
    void setSelectedDocumentElement(std::shared_ptr<ZuDocumentElement> element) override {
      selectedElement = std::move(element);
    }
    std::shared_ptr<ZuDocument> selectedDocument;
    std::shared_ptr<ZuDocumentTopic> selectedTopic;
    std::shared_ptr<ZuDocumentElement> selectedElement;
  };

  class Events : public ZuDocumentViewerUpdateHandler {
   public:
    void onDidSelectMusicAlbum() override { heard += "album "; }
    void onDidSelectMusicTrack() override { heard += "track "; }
    void onDidSelectPhoto() override { heard += "photo "; }
    void onDidSelectVideo() override { heard += "video "; }
    std::string heard;
  };

  ZuTestMediaHost() { updateManager->registerUpdateHandlerViewer(events, true); }

  std::shared_ptr<SelectionView> view = std::make_shared<SelectionView>();
  std::shared_ptr<Events> events = std::make_shared<Events>();
  std::shared_ptr<ZuDocumentUpdateManager> updateManager = std::make_shared<ZuDocumentUpdateManager>();
};
