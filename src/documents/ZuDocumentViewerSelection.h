#pragma once
// ZuDocumentViewerSelection: where a media viewer keeps what a person chose
// in it. The document viewer container adopts it; a photo, music or video
// viewer hands its choice to its superview when that adopts it, before it
// announces the choice to the container's handlers, which read it back.
//
//   if (auto* selection = dynamic_cast<ZuDocumentViewerSelection*>(superview())) {
//     selection->setSelectedDocument(document);
//   }
//
// Main thread only.

#include <memory>

class ZuDocument;
class ZuDocumentElement;
class ZuDocumentTopic;

class ZuDocumentViewerSelection {
 public:
  virtual ~ZuDocumentViewerSelection() = default;

  // Each only stores its choice.
  virtual void setSelectedDocument(std::shared_ptr<ZuDocument> document) = 0;
  virtual void setSelectedDocumentTopic(std::shared_ptr<ZuDocumentTopic> topic) = 0;
  virtual void setSelectedDocumentElement(std::shared_ptr<ZuDocumentElement> element) = 0;
};
