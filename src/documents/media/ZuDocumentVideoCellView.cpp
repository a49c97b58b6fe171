/*
 * Lays out one row of a video list, a thumbnail on the left and a title on the right, at positions
 * fixed when the view is built.
 */
#include "documents/media/ZuDocumentVideoCellView.h"

#include "documents/media/ZuDocumentMediaList.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

ZuDocumentVideoCellView::ZuDocumentVideoCellView(CGRect frame, std::shared_ptr<UIImage> image,
                                                 const std::string& title)
    : UIView(frame) {
  auto thumbnail = std::make_shared<UIImageView>(CGRect{15, 8, 87, 49});
  thumbnail->setImage(image ? std::move(image) : UIImage::imageNamed("IconNoImageLandscape"));
  addSubview(thumbnail);
  // The width follows the screen, not the frame: on a 320-point screen it is 167, so the title
  // ends at 282 and leaves 38 points free.
  auto label = std::make_shared<UILabel>(CGRect{115, 0, ZuDocumentMediaList::screenWidth() - 153, 65});
  label->setText(title);
  label->setTextColor(UIColor::blackColor());
  label->setFont(UIFont::fontWithNameSize("HelveticaNeue", 17));
  label->setNumberOfLines(1);
  addSubview(label);
}
