/*
 * Lists the selected organisation's news and shows the chosen document in the detail beside it.
 * reloadNews fills two lists: newsDocuments_ keeps the news documents as the source for searching,
 * and newsItems_ holds the rows, each a topic with its document. The table callbacks read
 * newsItems_, so whoever changes it has to reload the table. A cell without its picture asks the
 * store to load it; the store's report comes back through the forwarder and runs reloadNews again.
 */
#include "organisations/news/ZuOrganisationNewsList.h"

#include <utility>

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/lists/ZuDocumentListDocumentView.h"
#include "organisations/model/ZuOrganisation.h"
#include "organisations/news/ZuOrganisationNewsDetail.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UISplitViewController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"
#include "ui/ZuTableViewFooterView.h"

namespace {

// Serves as both the bar's height and the first scroll offset, so the list opens with the bar just
// out of sight.
constexpr CGFloat kNewsListSearchBarHeight = 44;

// Hands the document store's reports to the list without keeping it alive:
// the store's registry holds its handlers strongly.
class ZuNewsListDocumentForwarder : public ZuDocumentUpdateHandler {
 public:
  explicit ZuNewsListDocumentForwarder(std::weak_ptr<ZuOrganisationNewsList> list) : list_(std::move(list)) {}
  void onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>& document) override {
    // A report that comes after the list has gone finds nothing to lock and is dropped.
    if (auto list = list_.lock()) list->onLoadDocumentImagesReadyWithDocument(success, document);
  }

 private:
  std::weak_ptr<ZuOrganisationNewsList> list_;
};

}  // namespace

std::shared_ptr<ZuOrganisationNewsList> ZuOrganisationNewsList::self() {
  return std::dynamic_pointer_cast<ZuOrganisationNewsList>(shared_from_this());
}

// Works only while the list is a direct child of the split controller. The last controller counts
// as the detail, and when it is of another class the cast gives none and selections show nowhere.
std::shared_ptr<ZuOrganisationNewsDetail> ZuOrganisationNewsList::newsDetail() const {
  auto split = std::dynamic_pointer_cast<UISplitViewController>(parentViewController());
  if (!split || split->viewControllers().empty()) return nullptr;
  return std::dynamic_pointer_cast<ZuOrganisationNewsDetail>(split->viewControllers().back());
}

void ZuOrganisationNewsList::viewDidLoad() {
  UITableViewController::viewDidLoad();
  if (auto lokari = ZuStatic::lokari()) documentManager_ = lokari->getDocumentManager();
  if (documentManager_) {
    // Registered before the first reloadNews, so that the picture loads its cells ask for are
    // heard.
    documentManager_->registerUpdateHandler(std::make_shared<ZuNewsListDocumentForwarder>(self()));
  }
  auto table = tableView();
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  // Made before the table gets its delegate, because the footer callbacks hand this view out and
  // read its frame.
  noResultsView_ = std::make_shared<ZuTableViewFooterView>(CGRect{0, 0, kViewWidth, 1},
                                                           ZuVapraSettings::localizedString("NoResults"));
  tableViewSearchBar_ = std::make_shared<UISearchBar>(
      CGRect{0, 0, table->bounds().size.width, kNewsListSearchBarHeight});
  tableViewSearchBar_->setDelegate(self());
  tableViewSearchBar_->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  table->setSeparatorInset({0, 0, 0, 0});
  table->setTableHeaderView(tableViewSearchBar_);
  table->setContentOffset({0, kNewsListSearchBarHeight});
  table->setDataSource(self());
  table->setDelegate(self());
  reloadNews();
}

void ZuOrganisationNewsList::reloadNews() {
  organisation_ = ZuVariables::getSelectedOrganisation();
  newsDocuments_.clear();
  newsItems_.clear();
  // Without a manager or a selected organisation there are no documents, which ends in the same
  // alert as an organisation without news.
  const auto documents =
      documentManager_ && organisation_
          ? documentManager_->getDocumentsForOrganisationWithCode(organisation_->organisationCode.value_or(""))
          : std::nullopt;
  for (const auto& document : documents.value_or(std::vector<std::shared_ptr<ZuDocument>>{})) {
    if (!document || document->documentTypeCode() != "News") continue;
    newsDocuments_.push_back(document);
    for (const auto& topic : document->documentTopics()) {
      if (topic && topic->documentTopicTypeCode() == "List") {
        newsItems_.push_back({topic, document});
        // One row for each document: the first topic of type "List" stands for it.
        break;
      }
    }
  }
  // This counts rows, not documents: news documents without a "List" topic lead to the alert as
  // well.
  if (newsItems_.empty()) {
    ZuSupportFunctions::showAlertWithTitleAndText("", "No news available");
    return;
  }
  tableView()->reloadData();
  // Picture reports call reloadNews again and again; without the flag each one would throw the
  // reader's choice back to the first document.
  if (!firstLoadFinished_ && !newsDocuments_.empty()) {
    selectedNewsItem_ = newsDocuments_.front();
    showInDetail(selectedNewsItem_);
    firstLoadFinished_ = true;
  }
}

void ZuOrganisationNewsList::onLoadDocumentImagesReadyWithDocument(bool success, const std::shared_ptr<ZuDocument>&) {
  // A failed load changes nothing to draw, and reloading for it would make the cells ask for the
  // same pictures again.
  if (success) reloadNews();
}

void ZuOrganisationNewsList::showInDetail(const std::shared_ptr<ZuDocument>& document) {
  // The detail is looked up at each call and not stored, so a changed split controller is
  // followed; without a detail nothing happens.
  if (auto detail = newsDetail()) detail->showDocumentFolderId(document, "");
}

void ZuOrganisationNewsList::searchBarSearchButtonClicked(UISearchBar& searchBar) {
  searchValue_ = searchBar.text();
  const std::string wanted = NSString::lowercaseString(searchValue_);
  // Rows are rebuilt from newsDocuments_, not from the rows shown, so a second search is not
  // narrowed by the first. Each matching topic gets its own row here, so a document with two can
  // appear twice.
  newsItems_.clear();
  for (const auto& document : newsDocuments_) {
    for (const auto& topic : document->documentTopics()) {
      if (!topic || topic->documentTopicTypeCode() != "List") continue;
      // Both sides are in lower case and the match may lie anywhere: "Sport" finds "Watersport".
      // An empty text lets each "List" topic through.
      if (wanted.empty() || NSString::lowercaseString(topic->documentTopicName()).find(wanted) != std::string::npos) {
        newsItems_.push_back({topic, document});
      }
    }
  }
  searchBar.resignFirstResponder();
  tableView()->reloadData();
}

void ZuOrganisationNewsList::searchBarTextDidBeginEditing(UISearchBar& searchBar) {
  // Keeps the search key enabled for an empty text, since searching for nothing is how the reader
  // gets the full list back.
  searchBar.searchTextField()->inputTraits().enablesReturnKeyAutomatically = false;
}

std::int64_t ZuOrganisationNewsList::tableViewNumberOfRowsInSection(UITableView&, std::int64_t) {
  return static_cast<std::int64_t>(newsItems_.size());
}

std::shared_ptr<UITableViewCell> ZuOrganisationNewsList::tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                                      const NSIndexPath& indexPath) {
  // Each call makes a new cell, so the content view added below never lies over one from an
  // earlier row.
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "cell");
  cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
  cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
  // A row outside the items gets the bare cell: with 5 items, row 5 stops here before the index is
  // used.
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(newsItems_.size())) return cell;
  const auto& item = newsItems_[indexPath.row];
  std::shared_ptr<UIImage> image;
  for (const auto& element : item.topic->documentElements()) {
    // The first element of type 2 supplies the picture; the break at the end of the loop body
    // leaves any later ones unread.
    if (!element || element->documentElementType() != 2) continue;
    // The store keeps a loaded picture beside the document, not in it.
    auto data = element->documentElementData();
    // The element's own data goes first, then the store's copy. When both are missing, the row is
    // drawn without a picture and a later report redraws it.
    if (!data && documentManager_) data = documentManager_->getImageWithDocumentElementId(element->documentElementId());
    if (data) {
      image = UIImage::imageWithData(*data);
    } else if (documentManager_) {
      // Not downloaded while the document was never opened: the store loads
      // it once, and the list hears it is ready.
      documentManager_->loadImagesForDocument(item.document);
    }
    break;
  }
  cell->contentView()->addSubview(std::make_shared<ZuDocumentListDocumentView>(
      CGRect{0, 0, tableView.bounds().size.width, kRowHeight}, image, item.document->documentVersionPublishTime(),
      item.topic->documentTopicName(), "", item.document->documentUserOpened()));
  return cell;
}

std::optional<CGFloat> ZuOrganisationNewsList::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  // The same constant sizes the content view in the cell, so the two heights stay equal.
  return kRowHeight;
}

std::optional<CGFloat> ZuOrganisationNewsList::tableViewHeightForHeaderInSection(UITableView&, std::int64_t) {
  // Matches the one-point line that the header view draws.
  return 1;
}

std::shared_ptr<UIView> ZuOrganisationNewsList::tableViewViewForHeaderInSection(UITableView&, std::int64_t) {
  auto line = std::make_shared<UIView>(CGRect{0, 0, kViewWidth, 1});
  line->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(200.0 / 255, 199.0 / 255, 204.0 / 255, 0.5));
  return line;
}

std::optional<CGFloat> ZuOrganisationNewsList::tableViewHeightForFooterInSection(UITableView& tableView,
                                                                                std::int64_t section) {
  // Measures the very view the footer will show, so the height follows the switch between the thin
  // line and the no-results text.
  return tableViewViewForFooterInSection(tableView, section)->frame().size.height;
}

std::shared_ptr<UIView> ZuOrganisationNewsList::tableViewViewForFooterInSection(UITableView&, std::int64_t) {
  // searchValue_ holds the last search carried out, not the text being typed, so this message
  // appears only after the search button was pressed.
  if (!searchValue_.empty() && newsItems_.empty()) return noResultsView_;
  auto line = std::make_shared<UIView>(CGRect{0, 0, view()->bounds().size.width, 1});
  line->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.698, 0.5));
  return line;
}

void ZuOrganisationNewsList::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(newsItems_.size())) return;
  // The row counts within the rows as filtered, so the document is taken from newsItems_; the same
  // row in newsDocuments_ can be another document.
  selectedNewsItem_ = newsItems_[indexPath.row].document;
  showInDetail(selectedNewsItem_);
}
