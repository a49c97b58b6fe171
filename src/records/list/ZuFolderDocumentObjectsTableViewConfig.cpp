#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"

#include <utility>

#include "documents/viewer/ZuDocumentViewer.h"

void ZuFolderDocumentObjectsTableViewConfig::resetConfigItems() {
  for (const auto& item : configItems) {
    item->folderDocumentObjects.reset();
    if (auto viewer = std::exchange(item->documentViewer, nullptr)) {
      viewer->viewWillDisappear();
      viewer->removeFromSuperview();
    }
  }
}

bool ZuFolderDocumentObjectsTableViewConfig::shouldRefreshParentFolderDocumentObjects() const {
  for (const auto& item : configItems) {
    if (!item->config) continue;
    for (const auto& nested : item->config->configItems) {
      if (nested->shouldRefreshParentFolderDocumentObjects) return true;
    }
  }
  return false;
}

void ZuFolderDocumentObjectsTableViewConfig::resetShouldRefreshParentFolderDocumentObjects() {
  for (const auto& item : configItems) {
    if (!item->config) continue;
    for (const auto& nested : item->config->configItems) nested->shouldRefreshParentFolderDocumentObjects = false;
  }
}
