#pragma once
// ZuDocumentAdvertisementListViewDelegate: what a list advertisement tells
// the list it stands in, once its images are in and its height is final.

#include <memory>

#include "platform/uikit/NSIndexPath.h"

class ZuDocumentAdvertisementListView;

class ZuDocumentAdvertisementListViewDelegate {
 public:
  virtual ~ZuDocumentAdvertisementListViewDelegate() = default;
  // The row at the position should be drawn again at the view's height.
  virtual void onRefreshedAdvertisementListViewAtIndexPathAdvertisementListView(
      const NSIndexPath& indexPath, const std::shared_ptr<ZuDocumentAdvertisementListView>& advertisementListView) = 0;
};
