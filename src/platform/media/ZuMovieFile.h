#pragma once
// ZuMovieFile: what the headless media kits read of a movie file (MPEG-4,
// the phone's video format): its length, from the movie header box
// ("moov"/"mvhd"). The camera stand-in writes files of just that header,
// and so does the demo organisation, so that a player knows how long a
// video lasts without decoding a picture.
//
//   Bytes clip = ZuMovieFile::dataWithDuration(CMTime::timeWithSeconds(75, 600));
//   ZuMovieFile::durationOfData(clip);   // 45000 / 600

#include <optional>

#include "platform/foundation/Bytes.h"
#include "platform/media/CMTime.h"

class ZuMovieFile {
 public:
  // The length the movie header gives; none for data that is no movie
  // file, whose boxes run past its end or whose time scale is 0.
  static std::optional<CMTime> durationOfData(const Bytes& data);
  // A movie file of that length with no tracks: a file-type box and a
  // movie box holding the movie header.
  static Bytes dataWithDuration(CMTime duration);
};
