#pragma once
// ZuDocumentMusicTrackCellView: one track in the music library's list of
// all songs: its title over its artist.
//
//   cell->contentView()->addSubview(std::make_shared<ZuDocumentMusicTrackCellView>(frame, *trackTopic, albumName));

#include <string>

#include "platform/uikit/UIView.h"

class ZuDocumentTopic;

class ZuDocumentMusicTrackCellView : public UIView {
 public:
  // The album's name is given for the cell but not shown: the list's rows
  // stay one title and one artist each.
  ZuDocumentMusicTrackCellView(CGRect frame, const ZuDocumentTopic& topic, const std::string& albumName);
};
