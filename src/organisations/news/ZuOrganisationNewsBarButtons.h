#pragma once
// ZuOrganisationNewsBarButtons: the content overview's buttons in the
// navigation bar: search, the tag filter when the list has a tag type,
// mark-all-read where the folder type shows it and nothing narrows the
// list, and the conversation of the one listed folder once its unread
// count arrives ("IconChat" for none, "IconChatNewMessage" otherwise).
// As one of a tab bar's pages the overview puts them in the tab bar's
// bar, which the other tabs share, so they leave with the page.
//
//   news->barButtons().rebuildBarButtons();   // after a load
//   news->barButtons().leaveTabBar();         // as the page goes
//
// Main loop only; lives exactly as long as its overview, which owns it.

#include <cstdint>
#include <memory>
#include <optional>

class UINavigationItem;
class ZuOrganisationNews;

class ZuOrganisationNewsBarButtons {
 public:
  // Does not take ownership of the overview.
  explicit ZuOrganisationNewsBarButtons(ZuOrganisationNews& news) : news_(&news) {}

  // Places the bar buttons, then asks the folder conversation's unread
  // count, whose answer places them again with the conversation button.
  void rebuildBarButtons();
  // Nothing while the page is away from its tab bar; the buttons are
  // disabled while the overview's loading cover shows.
  void placeBarButtons();
  // One listed folder whose type allows public conversations.
  bool hasFolderConversation() const;
  // The enclosing tab bar's navigation item when the overview is one of
  // its tabs, else the overview's own.
  std::shared_ptr<UINavigationItem> barButtonsNavigationItem() const;
  // The page goes: a shared bar loses the buttons until it comes back.
  void leaveTabBar();
  void returnToTabBar() { awayFromTabBar_ = false; }

 private:
  ZuOrganisationNews* news_;
  // The folder conversation's unread count, once the server has told it.
  std::optional<std::int32_t> threadUnreadCount_;
  // Off the tab bar it shares a bar with: a load or an answer ending then
  // leaves the other tabs' bar alone.
  bool awayFromTabBar_ = false;
};
