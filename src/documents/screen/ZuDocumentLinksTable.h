#pragma once
// ZuDocumentLinksTable: the table of a page's links to other documents, a
// unit of the page's footer. One row of 46 points per link, named by the
// link, with a one-point line above and below; the table does not scroll,
// it is as high as its rows. Selecting a row hands its link to the screen,
// which opens the linked document.
//
//   auto table = ZuDocumentLinksTable::linksTableWithWidthLinksOnSelectLink(
//       320, links, [](const ZuDocumentLink& link) { open(link.folderDocumentId()); });
//   screen->addDocumentTopicSubview(table);   // 5 links: 232 high
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "documents/screen/ZuDocumentTopicSubview.h"
#include "platform/uikit/UITableView.h"

class ZuDocumentLink;

class ZuDocumentLinksTable : public ZuDocumentTopicSubview, public UITableViewDataSource, public UITableViewDelegate {
 public:
  using Links = std::vector<std::shared_ptr<ZuDocumentLink>>;
  using OnSelectLink = std::function<void(const ZuDocumentLink&)>;

  static constexpr CGFloat kRowHeight = 46;
  static constexpr const char* kCellIdentifier = "LinkCell";

  static std::shared_ptr<ZuDocumentLinksTable> linksTableWithWidthLinksOnSelectLink(CGFloat width, Links links,
                                                                                    OnSelectLink onSelectLink);
  // Use linksTableWithWidthLinksOnSelectLink, which also fills the table.
  ZuDocumentLinksTable(CGFloat width, Links links, OnSelectLink onSelectLink);

  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  const Links& links() const { return links_; }

  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                          const NSIndexPath& indexPath) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

 private:
  Links links_;
  OnSelectLink onSelectLink_;
  std::shared_ptr<UITableView> tableView_;
};
