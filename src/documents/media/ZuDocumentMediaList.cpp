/*
 * Holds no state: the screen size is read afresh on each call, and the builders return new views
 * for the caller to place. A list screen makes its search bar first and passes it to the table,
 * which takes it as header and hides it by its starting offset.
 */
#include "documents/media/ZuDocumentMediaList.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "runtime/NSString.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

CGFloat ZuDocumentMediaList::screenWidth() { return UIScreen::mainScreen()->bounds().size.width; }

CGFloat ZuDocumentMediaList::screenHeight() { return UIScreen::mainScreen()->bounds().size.height; }

std::shared_ptr<UIView> ZuDocumentMediaList::sectionLine() {
  auto line = std::make_shared<UIView>(CGRect{0, 0, screenWidth(), 1});
  line->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.698, 0.5));
  return line;
}

bool ZuDocumentMediaList::nameMatches(const std::string& name, const std::string& searchText) {
  // Both sides are lowercased, so "LU" is found in "Blue" at position 1. Searching for an empty
  // string succeeds at position 0, which is why a cleared search brings back the whole list.
  return NSString::lowercaseString(name).find(NSString::lowercaseString(searchText)) != std::string::npos;
}

std::shared_ptr<UISearchBar> ZuDocumentMediaList::searchBar(CGFloat width,
                                                            const std::shared_ptr<UISearchBarDelegate>& delegate) {
  auto bar = std::make_shared<UISearchBar>(CGRect{0, 0, width, kSearchBarHeight});
  bar->setDelegate(delegate);
  bar->setPlaceholder(ZuVapraSettings::localizedString("Search"));
  return bar;
}

void ZuDocumentMediaList::allowEmptySearch(UISearchBar& searchBar) {
  // While this trait is true, UIKit disables the return key of an empty field, so a user who has
  // cleared the text could not submit it.
  searchBar.searchTextField()->inputTraits().enablesReturnKeyAutomatically = false;
}

std::shared_ptr<UITableView> ZuDocumentMediaList::table(CGRect frame,
                                                        const std::shared_ptr<UITableViewDataSource>& dataSource,
                                                        const std::shared_ptr<UITableViewDelegate>& delegate,
                                                        const std::shared_ptr<UISearchBar>& searchBar) {
  auto table = std::make_shared<UITableView>(frame);
  table->setDelegate(delegate);
  table->setDataSource(dataSource);
  table->setSeparatorInset({0, 0, 0, 0});
  table->setTableHeaderView(searchBar);
  // The offset equals the header's height, so the first row area starts at the top edge and
  // pulling down reveals the bar. A bar of another height would be hidden in part or leave rows
  // scrolled away.
  table->setContentOffset({0, kSearchBarHeight});
  table->setBackgroundColor(KemColor::defaultBackgroundColor());
  return table;
}
