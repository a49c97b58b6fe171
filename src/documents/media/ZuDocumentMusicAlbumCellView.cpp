/*
 * Lays out an album row at fixed positions, filled once in the constructor, so a changed topic
 * needs a new view.
 */
#include "documents/media/ZuDocumentMusicAlbumCellView.h"

#include "documents/ZuDocumentTopic.h"
#include "documents/media/ZuDocumentMediaList.h"
#include "documents/media/ZuDocumentMusicReader.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

ZuDocumentMusicAlbumCellView::ZuDocumentMusicAlbumCellView(CGRect frame, const ZuDocumentTopic& topic)
    : UIView(frame) {
  const CGFloat W = ZuDocumentMediaList::screenWidth();
  auto cover = std::make_shared<UIImageView>(CGRect{15, 15, 50, 50});
  const auto data = ZuDocumentMusicReader::lastDataOfType(topic, ZuDocumentMusicReader::kImage);
  // Without image data the cover stays empty and the labels keep their place beside it.
  cover->setImage(data ? UIImage::imageWithData(*data) : nullptr);
  addSubview(cover);
  // The width follows the screen, not the frame: at 320 points the label is 202 wide and ends at
  // 282, leaving 38 free on the right.
  auto title = std::make_shared<UILabel>(CGRect{80, 20, W - 118, 19});
  title->setFont(UIFont::fontWithNameSize("HelveticaNeue", 17));
  title->setText(topic.documentTopicName());
  addSubview(title);
  auto artist = std::make_shared<UILabel>(CGRect{80, 45, W - 118, 15});
  artist->setFont(UIFont::fontWithNameSize("HelveticaNeue", 13));
  artist->setTextColor(UIColor::colorWithWhiteAlpha(0.8, 1));
  // Here a property on an image element counts too, unlike in the album screen's header.
  artist->setText(ZuDocumentMusicReader::lastValue(topic, "Artist"));
  addSubview(artist);
}
