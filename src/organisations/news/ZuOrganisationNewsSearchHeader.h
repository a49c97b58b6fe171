#pragma once
// ZuOrganisationNewsSearchHeader: the strip the content overview puts over
// its list while a person searches: the search bar and, at its right, the
// "Cancel" button that puts the strip away.
//
//   auto header = std::make_shared<ZuOrganisationNewsSearchHeader>(width);
//   header->searchBar()->setDelegate(overview);
//   table->setTableHeaderView(header);
//
// Main loop only.

#include <memory>

#include "platform/uikit/UIView.h"

class UIButton;
class UISearchBar;

class ZuOrganisationNewsSearchHeader : public UIView {
 public:
  static constexpr CGFloat kHeight = 44;

  explicit ZuOrganisationNewsSearchHeader(CGFloat width);

  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<UIButton>& cancelButton() const { return cancelButton_; }

 private:
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<UIButton> cancelButton_;
};
