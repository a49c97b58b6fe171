#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"

#include <utility>

#include "documents/viewer/ZuDocumentViewer.h"

void ZuFolderDocumentObjectsTableViewConfig::resetConfigItems() {
  for (const auto& item : configItems) {
    item->folderDocumentObjects.reset();
    // The next record's list pages from its own first page: the paging of
    // the list before (another record's level) does not carry over.
    item->skipRowCount = 0;
    item->isLoadingMore = true;
    item->canLoadMore = true;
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
