#pragma once
// ZuDocumentMusicAlbumCellView: one album in the music library's list: its
// cover beside its title and artist.
//
//   cell->contentView()->addSubview(std::make_shared<ZuDocumentMusicAlbumCellView>(frame, *albumTopic));

#include "platform/uikit/UIView.h"

class ZuDocumentTopic;

class ZuDocumentMusicAlbumCellView : public UIView {
 public:
  ZuDocumentMusicAlbumCellView(CGRect frame, const ZuDocumentTopic& topic);
};
