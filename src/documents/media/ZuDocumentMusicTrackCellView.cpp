/*
 * Lays out a song row at fixed positions, filled once from the topic in the constructor.
 */
#include "documents/media/ZuDocumentMusicTrackCellView.h"

#include "documents/ZuDocumentTopic.h"
#include "documents/media/ZuDocumentMediaList.h"
#include "documents/media/ZuDocumentMusicReader.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

ZuDocumentMusicTrackCellView::ZuDocumentMusicTrackCellView(CGRect frame, const ZuDocumentTopic& topic,
                                                           const std::string& /*albumName*/)
    : UIView(frame) {
  const CGFloat W = ZuDocumentMediaList::screenWidth();
  // At a screen width of 320 this is 267 wide and ends at 282, the same right edge as the labels
  // of an album row.
  auto title = std::make_shared<UILabel>(CGRect{15, 11, W - 53, 19});
  title->setFont(UIFont::fontWithNameSize("HelveticaNeue", 17));
  title->setText(topic.documentTopicName());
  addSubview(title);
  auto artist = std::make_shared<UILabel>(CGRect{15, 36, W - 53, 16});
  artist->setFont(UIFont::fontWithNameSize("HelveticaNeue", 13));
  // If an element lists several artists, its first is shown, whereas the album row shows the last.
  artist->setText(ZuDocumentMusicReader::firstValueOfLastElementWith(topic, "Artist"));
  // Measures the text just set, so it must come after the font and the text.
  artist->sizeToFit();
  addSubview(artist);
}
