#pragma once
// ZuDocumentMediaList: what the media lists share (the music album's
// tracks, the music library and the video book): the 1-point line above and
// below a list, the search field scrolled out of view above it, and the
// search rule, a name that contains the searched text in any letter case.
//
//   auto bar = ZuDocumentMediaList::searchBar(width, self);
//   auto table = ZuDocumentMediaList::table(frame, self, bar);
//   if (ZuDocumentMediaList::nameMatches(topic->documentTopicName(), searchValue)) ...
//
// Main thread only.

#include <memory>
#include <string>

#include "platform/uikit/CGGeometry.h"

class UISearchBar;
class UISearchBarDelegate;
class UITableView;
class UITableViewDataSource;
class UITableViewDelegate;
class UIView;

class ZuDocumentMediaList {
 public:
  // The search bar's height, which the list starts scrolled past.
  static constexpr CGFloat kSearchBarHeight = 44;

  // The main screen's width and height.
  static CGFloat screenWidth();
  static CGFloat screenHeight();
  // A line as wide as the screen and 1 point high, grey at half alpha.
  static std::shared_ptr<UIView> sectionLine();
  // An empty text matches every name.
  static bool nameMatches(const std::string& name, const std::string& searchText);
  // The search field (placeholder "Search") with its delegate.
  static std::shared_ptr<UISearchBar> searchBar(CGFloat width, const std::shared_ptr<UISearchBarDelegate>& delegate);
  // The search key also works without text, which ends a search.
  static void allowEmptySearch(UISearchBar& searchBar);
  // A list with the search bar as its header, scrolled out of view.
  static std::shared_ptr<UITableView> table(CGRect frame, const std::shared_ptr<UITableViewDataSource>& dataSource,
                                            const std::shared_ptr<UITableViewDelegate>& delegate,
                                            const std::shared_ptr<UISearchBar>& searchBar);
};
