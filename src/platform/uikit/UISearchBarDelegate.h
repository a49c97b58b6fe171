#pragma once
// UISearchBarDelegate: what a search bar tells the object that follows its
// editing. Every operation is optional.

#include <string>

class UISearchBar;

class UISearchBarDelegate {
 public:
  virtual ~UISearchBarDelegate() = default;
  // Editing of the bar's text has begun.
  virtual void searchBarTextDidBeginEditing(UISearchBar& /*searchBar*/) {}
  // A person changed the bar's text (typing or deleting).
  virtual void searchBarTextDidChange(UISearchBar& /*searchBar*/, const std::string& /*searchText*/) {}
  // The keyboard's search key was pressed.
  virtual void searchBarSearchButtonClicked(UISearchBar& /*searchBar*/) {}
};
