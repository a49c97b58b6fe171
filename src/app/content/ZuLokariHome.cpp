/*
 * Lets the user choose an organisation, by typing its code or from a searchable list, below a
 * document shown at the top. A typed code is validated and then read through the organisation
 * manager, whose answers come back through the registered handler; a tapped row is looked up
 * directly. Both ways end in goToOrganisation, which records the choice and opens the
 * organisation, or the loading screen when none of its documents are cached. The document
 * manager's organisation code is shared state: it is emptied while this screen loads and set again
 * on choosing or leaving.
 */
#include "app/content/ZuLokariHome.h"

#include <cmath>
#include <utility>

#include "app/ZuInternetConnection.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "app/ZuLokari.h"
#include "organisations/model/ZuWeakOrganisationsUpdateHandler.h"
#include "content/loading/ZuLokariLoadOrganisation.h"
#include "documents/ZuDocumentManager.h"
#include "documents/viewer/ZuDocumentViewer.h"
#include "documents/viewer/ZuWeakDocumentViewerUpdateHandler.h"
#include "organisations/ZuOrganisationView.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UIStoryboardSegue.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

const char* const kCellIdentifier = "cell";
const char* const kNoConnectionText =
    "Om gebruik te maken van deze functie heeft u een werkende internetverbinding nodig.";
// 12 points above the field, 40 for the field and 12 below it.
constexpr CGFloat kCodeAreaHeight = 64;

}  // namespace

// shared_from_this returns the base type, hence the cast. It needs a shared_ptr that already owns
// the screen, so it cannot be used in the constructor.
std::shared_ptr<ZuLokariHome> ZuLokariHome::self() {
  return std::static_pointer_cast<ZuLokariHome>(shared_from_this());
}

void ZuLokariHome::viewDidLoad() {
  if (ZuStatic::hasActiveLokari()) {
    auto lokari = ZuStatic::lokari();
    documentManager_ = lokari->getDocumentManager();
    organisationManager_ = lokari->getOrganisationManager();
  }
  // Content requests are made for no organisation here.
  if (documentManager_) {
    // Read before it is overwritten, since viewWillDisappear has to put this code back.
    organisationCodeOnLeaving_ = documentManager_->organisationCode();
    documentManager_->setOrganisationCode("");
  }
  if (organisationManager_) organisations_ = organisationManager_->getOrganisations();
  searchValue_ = "";
  // buildAreas has to run before setUI, which hangs the search bar in the table and starts the
  // viewer with the document area's frame. The organisation code is already empty by then, so the
  // viewer's first request is made without one.
  buildAreas();
  setUI();
  ZuViewController::viewDidLoad();
}

void ZuLokariHome::viewWillAppear(bool animated) {
  ZuViewController::viewWillAppear(animated);
  // Again on every return, so that a code typed then is still answered.
  if (!organisationManager_) return;
  // Made once and kept, so that viewWillDisappear unregisters the same object that was registered
  // here.
  if (!organisationsHandler_) {
    organisationsHandler_ = std::make_shared<ZuWeakOrganisationsUpdateHandler<ZuLokariHome>>(self());
  }
  organisationManager_->registerUpdateHandler(organisationsHandler_);
}

void ZuLokariHome::viewWillDisappear(bool animated) {
  ZuViewController::viewWillDisappear(animated);
  if (organisationManager_ && organisationsHandler_) organisationManager_->unregisterUpdateHandler(organisationsHandler_);
  // Popped, or replaced by the side menu: the screens that follow read the
  // open organisation's documents. A screen pushed over this one (the chosen
  // organisation) keeps the store as it is.
  auto navigation = navigationController();
  // Without a navigation controller the screen counts as not covered, and the code is put back.
  const bool covered = navigation && navigation->topViewController().get() != this;
  if (documentManager_ && !covered) documentManager_->setOrganisationCode(organisationCodeOnLeaving_);
}

void ZuLokariHome::buildAreas() {
  const CGFloat width = view()->width();
  // One point high for now; setUIFrames gives it the viewer's frame.
  viewDocument_ = std::make_shared<UIView>(CGRect{0, 0, width, 1});
  viewOrganisationCode_ = std::make_shared<UIView>(CGRect{0, 0, width, kCodeAreaHeight});
  textFieldOrganisationCode_ = std::make_shared<UITextField>(CGRect{15, 12, width - 30, 40});
  textFieldOrganisationCode_->setBorderStyle(UITextBorderStyle::RoundedRect);
  textFieldOrganisationCode_->setBackgroundColor(UIColor::whiteColor());
  textFieldOrganisationCode_->setPlaceholder(ZuVapraSettings::localizedString("OrganisationCode"));
  textFieldOrganisationCode_->inputTraits().autocapitalizationType = UITextAutocapitalizationType::AllCharacters;
  textFieldOrganisationCode_->inputTraits().autocorrectionType = UITextAutocorrectionType::No;
  textFieldOrganisationCode_->inputTraits().returnKeyType = UIReturnKeyType::Go;
  textFieldOrganisationCode_->setDelegate(self());
  viewOrganisationCode_->addSubview(textFieldOrganisationCode_);
  // Never negative, even for a view lower than the code area: a height of 480 gives 416, one of 50
  // gives 0.
  const CGFloat listHeight = std::max<CGFloat>(view()->height() - kCodeAreaHeight, 0);
  viewOrganisations_ = std::make_shared<UIView>(CGRect{0, kCodeAreaHeight, width, listHeight});
  tableViewOrganisations_ = std::make_shared<UITableView>(CGRect{0, 0, width, listHeight});
  // The table calls this factory when it has no cell to reuse; the dequeue in
  // tableViewCellForRowAtIndexPath relies on the identifier registered here.
  tableViewOrganisations_->registerClassForCellReuseIdentifier(
      [] { return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier); },
      kCellIdentifier);
  tableViewOrganisations_->setDataSource(self());
  tableViewOrganisations_->setDelegate(self());
  viewOrganisations_->addSubview(tableViewOrganisations_);
  view()->addSubview(viewDocument_);
  view()->addSubview(viewOrganisationCode_);
  view()->addSubview(viewOrganisations_);
}

void ZuLokariHome::setUI() {
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  const CGFloat width = view()->width();
  noResultsView_ = std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, width, 1},
                                                           ZuVapraSettings::localizedString("NoResults"));
  noItemsView_ = std::make_shared<ZuTableViewFooterView>(
      CGRect{0, 0, width, 1}, ZuVapraSettings::localizedString("OrganisationsNoOrganisationsAvailable"));

  tableViewSearchBar_ = std::make_shared<UISearchBar>(CGRect{0, 0, UIScreen::mainScreen()->bounds().size.width, 44});
  tableViewSearchBar_->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.788, 0.788, 0.808, 1));
  tableViewSearchBar_->setOpaque(true);
  tableViewSearchBar_->setDelegate(self());
  tableViewSearchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  // The bar heads the list.
  tableViewOrganisations_->setTableHeaderView(tableViewSearchBar_);

  // Asks for the document by its code, with no folder id. The viewer does not scroll by itself;
  // the areas below are placed by its height instead.
  documentViewer_ = ZuDocumentViewer::
      initWithFrameDocumentCodeFolderIdInsertPropertiesScrollableFullWidthImagesShowImagesOnlyViewTypeAutoRefreshViewControllerStyle(
          viewDocument_->frame(), "HomeScreen", "", {}, false, true, false, 0, true, shared_from_this(),
          ZuStatic::getDocumentViewerStyle());
  // The handler gets a weak pointer because the screen owns the viewer: a shared one could make
  // the two keep each other alive. Its call arrives in onUIRefreshFinished.
  documentViewer_->registerUpdateHandler(
      std::make_shared<ZuWeakDocumentViewerUpdateHandler<ZuLokariHome>>(std::weak_ptr<ZuLokariHome>(self())));
  // Added to the screen itself and after the other areas, so the viewer covers the few points
  // where the code area reaches under it.
  view()->addSubview(documentViewer_);
  setUIFrames();
}

// Stacks the areas by the viewer's present height, so it has to run again after each refresh. The
// code area starts 5 points above the viewer's end, cut to a whole point: a height of 200.6 gives
// 195, and the list then starts at 195 + 64 = 259.
void ZuLokariHome::setUIFrames() {
  viewDocument_->setFrame(documentViewer_->frame());
  CGRect code = viewOrganisationCode_->frame();
  code.origin.y = std::trunc(documentViewer_->height() - 5);
  viewOrganisationCode_->setFrame(code);
  CGRect list = viewOrganisations_->frame();
  list.origin.y = code.origin.y + code.size.height;
  viewOrganisations_->setFrame(list);
}

void ZuLokariHome::onUIRefreshFinished() { setUIFrames(); }

// ---- The code

bool ZuLokariHome::textFieldShouldReturn(UITextField& textField) {
  auto connectivity = ZuStatic::hasActiveLokari() ? ZuStatic::lokari()->getInternetConnectionManager() : nullptr;
  // A value of 1 means no connection. The keyboard stays up and the code kept from an earlier
  // attempt is not replaced.
  if (connectivity && connectivity->connection() == 1) {
    ZuSupportFunctions::showAlertWithTitleAndText("", kNoConnectionText);
    return true;
  }
  // Kept in a member because the validation answers with a bool alone, and onValidOrganisationCode
  // needs the code to read the organisation. An empty code asks nothing and just closes the
  // keyboard.
  organisationCode_ = textField.text();
  if (!organisationCode_.empty() && organisationManager_) organisationManager_->validateOrganisationCode(organisationCode_);
  textField.resignFirstResponder();
  return true;
}

// Second step of a typed code: an invalid one ends in an alert, a valid one is read, and
// onReadOrganisation then opens it. The manager needs no null check, as the answer comes through
// the handler registered with it.
void ZuLokariHome::onValidOrganisationCode(bool valid) {
  if (!valid) {
    ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString("NoResults"));
    return;
  }
  organisationManager_->readOrganisationWithOrganisationCode(organisationCode_);
}

void ZuLokariHome::onReadOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) {
  if (organisation) goToOrganisation(organisation);
}

// ---- Opening

void ZuLokariHome::goToOrganisation(const std::shared_ptr<ZuOrganisation>& organisation) {
  if (!organisation) return;
  const std::string code = organisation->organisationCode.value_or("");
  // Replaces the code saved in viewDidLoad, so that leaving this screen keeps the chosen
  // organisation instead of going back to the former one.
  organisationCodeOnLeaving_ = code;
  if (documentManager_) documentManager_->setOrganisationCode(code);
  ZuVariables::setSelectedOrganisation(organisation);
  // An answer can come when the screen is no longer in a window. The choice is then recorded, but
  // nothing is opened.
  if (!isViewLoaded() || !view()->window()) return;
  const auto cached = documentManager_ ? documentManager_->getDocumentsForOrganisationWithCode(code) : std::nullopt;
  // No entry for the code and an entry without documents are treated alike: both go through the
  // loading screen.
  if (!cached || cached->empty()) {
    performSegueWithIdentifierSender("toLoadOrganisation", shared_from_this());
    return;
  }
  std::weak_ptr<ZuLokariHome> weak = self();
  // Runs on a later turn of the main loop, after the current event is done, and holds the screen
  // weakly until then. The segue comes before the update check, so the cached documents open
  // without waiting for it.
  NSRunLoop::mainRunLoop()->postTask([weak] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->performSegueWithIdentifierSender("toOrganisation", screen->shared_from_this());
    if (screen->documentManager_) screen->documentManager_->checkForUpdates();
  });
}

void ZuLokariHome::prepareForSegueSender(UIStoryboardSegue& segue, const std::any& sender) {
  ZuViewController::prepareForSegueSender(segue, sender);
  if (segue.identifier() != "toLoadOrganisation") return;
  // The loading screen loads the organisation chosen here, not the
  // configured one.
  auto loading = std::dynamic_pointer_cast<ZuLokariLoadOrganisation>(segue.destinationViewController());
  // Already set by goToOrganisation before it performed the segue. Other segues leave this method
  // above and need nothing set.
  auto selected = ZuVariables::getSelectedOrganisation();
  if (loading && selected) loading->setCustomOrganisationCode(selected->organisationCode.value_or(""));
}

// ---- Search

void ZuLokariHome::searchBarSearchButtonClicked(UISearchBar& searchBar) {
  searchValue_ = searchBar.text();
  tableViewSearchBar_->resignFirstResponder();
  search();
}

// Reads the list anew from the manager with the last submitted text, so it also serves to refresh
// the list after a deletion. Without a manager the list becomes empty.
void ZuLokariHome::search() {
  organisations_ = organisationManager_ ? organisationManager_->getOrganisationsWithCodeOrName(searchValue_)
                                        : Organisations{};
  tableViewOrganisations_->reloadData();
}

// Looks for the text field among the children of the bar's first subview. Switching the trait off
// keeps the Search key enabled for an empty field, so that an empty text can be submitted too.
void ZuLokariHome::searchBarTextDidBeginEditing(UISearchBar& searchBar) {
  if (searchBar.subviews().empty()) return;
  for (const auto& subview : searchBar.subviews().front()->subviews()) {
    if (auto field = std::dynamic_pointer_cast<UITextField>(subview)) {
      field->inputTraits().enablesReturnKeyAutomatically = false;
    }
  }
}

// ---- The list

std::int64_t ZuLokariHome::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(organisations_.size());
}

std::shared_ptr<UITableViewCell> ZuLokariHome::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                              const NSIndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifierForIndexPath(kCellIdentifier, indexPath);
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  cell->setAccessoryType(UITableViewCellAccessoryType::None);
  // A reused cell still holds the view of its former row. The loop runs over a copy of the list,
  // because removing a view changes the list it is in.
  for (const auto& old : std::vector<std::shared_ptr<UIView>>(cell->contentView()->subviews())) old->removeFromSuperview();
  // A row outside the list gives an empty cell instead of reading past the end.
  if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(organisations_.size())) {
    cell->contentView()->addSubview(std::make_shared<ZuOrganisationView>(
        CGRect{0, 0, UIScreen::mainScreen()->bounds().size.width, kRowHeight}, organisations_[indexPath.row]));
  }
  return cell;
}

std::optional<CGFloat> ZuLokariHome::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kRowHeight;
}

// An empty list gets a message as its footer, any other a half-transparent line one point high.
// The height method below makes the same choice, and the two have to agree.
std::shared_ptr<UIView> ZuLokariHome::tableViewViewForFooterInSection(UITableView&, std::int64_t) {
  if (organisations_.empty()) return emptyListFooter();
  auto line = std::make_shared<UIView>(CGRect{0, 0, 320, 1});
  line->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(200.0 / 255, 199.0 / 255, 0.8, 0.5));
  return line;
}

std::optional<CGFloat> ZuLokariHome::tableViewHeightForFooterInSection(UITableView&, std::int64_t) {
  if (organisations_.empty()) return emptyListFooter()->height();
  return 1;
}

void ZuLokariHome::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(organisations_.size())) return;
  if (!organisationManager_) return;
  // The row supplies just the code; the organisation itself is fetched from the manager. If that
  // returns null, goToOrganisation does nothing.
  goToOrganisation(
      organisationManager_->getOrganisationWithCode(organisations_[indexPath.row]->organisationCode.value_or("")));
}

// Every row can be edited, which is what offers the delete button handled below.
bool ZuLokariHome::tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath&) { return true; }

std::optional<std::string> ZuLokariHome::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView&, const NSIndexPath&) {
  return ZuVapraSettings::localizedString("Delete");
}

void ZuLokariHome::tableViewCommitEditingStyleForRowAtIndexPath(UITableView&, UITableViewCellEditingStyle editingStyle,
                                                               const NSIndexPath& indexPath) {
  if (editingStyle != UITableViewCellEditingStyle::Delete || !organisationManager_) return;
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(organisations_.size())) return;
  organisationManager_->removeOrganisationWithCode(organisations_[indexPath.row]->organisationCode.value_or(""));
  // Rebuilds the list from the manager under the same search text and reloads the table, so that
  // the row count matches organisations_ again after the removal.
  search();
}
