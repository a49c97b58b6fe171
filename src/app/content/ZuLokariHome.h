#pragma once
// ZuLokariHome: the screen on which a person finds an organisation: by
// typing its code, which the server validates and the store then reads, or
// by searching the organisations the device already keeps, by code or name.
// The organisation-independent "HomeScreen" document sits above both.
// Choosing an organisation selects it and opens it: through "toOrganisation"
// on the next pass of the main loop when the document store already holds
// its documents, else through "toLoadOrganisation". A stored organisation is
// deleted by swiping its row.
//
//   auto home = std::make_shared<ZuLokariHome>();
//   navigation->pushViewControllerAnimated(home, false);
//   ZuUIDriver::typeText(home->textFieldOrganisationCode(), "ACME\n");
//
// While it shows, the document store asks for no organisation; left by
// back or the side menu, the store is on the organisation open before (or
// the one chosen here) again.
// Its managers come from the composition root when the view loads. The
// screen listens to the organisation store while it is on screen. Main loop
// only.

#include <memory>
#include <string>
#include <vector>

#include "organisations/model/ZuOrganisationManager.h"
#include "platform/uikit/UISearchBarDelegate.h"
#include "platform/uikit/UITableViewDataSource.h"
#include "platform/uikit/UITableViewDelegate.h"
#include "platform/uikit/UITextFieldDelegate.h"
#include "ui/ZuViewController.h"

class UISearchBar;
class UITableView;
class UITextField;
class ZuDocumentManager;
class ZuDocumentViewer;
class ZuTableViewFooterView;
template <class Owner>
class ZuWeakOrganisationsUpdateHandler;

class ZuLokariHome : public ZuViewController,
                     public ZuOrganisationsUpdateHandler,
                     public UITextFieldDelegate,
                     public UISearchBarDelegate,
                     public UITableViewDataSource,
                     public UITableViewDelegate {
 public:
  using Organisations = std::vector<std::shared_ptr<ZuOrganisation>>;
  static constexpr CGFloat kRowHeight = 78;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) override;

  // Builds the search bar, the list footers and the document viewer.
  void setUI();
  // Stacks the three areas: the document, the code field 5 points up into
  // it, and the list below the code field.
  void setUIFrames();
  // The viewer laid its document out again.
  void onUIRefreshFinished();

  // The organisation-code field.
  bool textFieldShouldReturn(UITextField& textField) override;
  // The organisation store's reports.
  void onValidOrganisationCode(bool valid) override;
  void onReadOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) override;

  // Selects the organisation and, while the screen is in a window, opens it.
  void goToOrganisation(const std::shared_ptr<ZuOrganisation>& organisation);

  // The search bar.
  void searchBarSearchButtonClicked(UISearchBar& searchBar) override;
  // Lets the search key work on an empty text.
  void searchBarTextDidBeginEditing(UISearchBar& searchBar) override;

  // The list.
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
  std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
      UITableView& tableView, const NSIndexPath& indexPath) override;
  void tableViewCommitEditingStyleForRowAtIndexPath(UITableView& tableView, UITableViewCellEditingStyle editingStyle,
                                                    const NSIndexPath& indexPath) override;

  // ---- The areas and what is in them

  const std::shared_ptr<UIView>& viewDocument() const { return viewDocument_; }
  const std::shared_ptr<UIView>& viewOrganisationCode() const { return viewOrganisationCode_; }
  const std::shared_ptr<UIView>& viewOrganisations() const { return viewOrganisations_; }
  const std::shared_ptr<UITextField>& textFieldOrganisationCode() const { return textFieldOrganisationCode_; }
  const std::shared_ptr<UITableView>& tableViewOrganisations() const { return tableViewOrganisations_; }
  const std::shared_ptr<UISearchBar>& tableViewSearchBar() const { return tableViewSearchBar_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }
  const std::shared_ptr<ZuTableViewFooterView>& noResultsView() const { return noResultsView_; }
  const std::shared_ptr<ZuTableViewFooterView>& noItemsView() const { return noItemsView_; }
  const Organisations& organisations() const { return organisations_; }
  const std::string& searchValue() const { return searchValue_; }

 private:
  // The areas a storyboard would lay out: the document on top, the code
  // field, the search bar and the list.
  void buildAreas();
  void search();
  std::shared_ptr<ZuLokariHome> self();
  // The footer of an empty list: nothing stored, or nothing found.
  const std::shared_ptr<ZuTableViewFooterView>& emptyListFooter() const {
    return searchValue_.empty() ? noItemsView_ : noResultsView_;
  }

  std::shared_ptr<UIView> viewDocument_;
  std::shared_ptr<UIView> viewOrganisationCode_;
  std::shared_ptr<UIView> viewOrganisations_;
  std::shared_ptr<UITextField> textFieldOrganisationCode_;
  std::shared_ptr<UITableView> tableViewOrganisations_;
  std::shared_ptr<UISearchBar> tableViewSearchBar_;
  std::shared_ptr<ZuTableViewFooterView> noResultsView_;
  std::shared_ptr<ZuTableViewFooterView> noItemsView_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::shared_ptr<ZuOrganisationManager> organisationManager_;
  std::shared_ptr<ZuDocumentManager> documentManager_;
  // What the store holds while the screen listens to it.
  std::shared_ptr<ZuWeakOrganisationsUpdateHandler<ZuLokariHome>> organisationsHandler_;
  std::string organisationCode_;
  // The organisation the store's content requests go back to when the screen
  // is left without a screen over it (back, or another row of the side menu):
  // the one open before, or the one chosen here.
  std::string organisationCodeOnLeaving_;
  std::string searchValue_;
  Organisations organisations_;
};
