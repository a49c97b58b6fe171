#pragma once
// ZuDocumentVideoCellView: one entry of a video book's list: the entry's
// thumbnail (the landscape placeholder "IconNoImageLandscape" without one)
// beside its title on one line.
//
//   cell->contentView()->addSubview(std::make_shared<ZuDocumentVideoCellView>(frame, image, "Harbour tour"));

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

class UIImage;

class ZuDocumentVideoCellView : public UIView {
 public:
  ZuDocumentVideoCellView(CGRect frame, std::shared_ptr<UIImage> image, const std::string& title);
};
