#pragma once
// UISearchBarDelegate: what a search bar tells the object that follows its
// editing. Every operation is optional.

class UISearchBar;

class UISearchBarDelegate {
 public:
  virtual ~UISearchBarDelegate() = default;
  // Editing of the bar's text has begun.
  virtual void searchBarTextDidBeginEditing(UISearchBar& /*searchBar*/) {}
  // The keyboard's search key was pressed.
  virtual void searchBarSearchButtonClicked(UISearchBar& /*searchBar*/) {}
};
