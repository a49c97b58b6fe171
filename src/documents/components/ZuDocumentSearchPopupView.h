#pragma once
// ZuDocumentSearchPopupView: the frame that the document inputs' search
// popups share: a view over the whole application window with a dark
// blurred background and a rounded container that springs up from below,
// holding a header bar (a search bar and "Done"), the list of results
// ("NoResults" under an empty one) and a "Cancel" footer. A tap on the
// background or "Cancel" closes it without a result; what the search
// lists and what "Done" delivers are the subclass's. While the keyboard is
// up the container springs to the middle of the room above it.
//
//   popup->show();                      // over the application's window
//   ZuUIDriver::typeText(popup->searchBar()->searchTextField(), "ro");
//   popup->doneButtonPressed();
//
// The container is 310 points wide on a screen of at most 640 points and
// 60 points narrower than the popup otherwise, and half the popup high.
// Main thread only.

#include <memory>
#include <optional>

#include "platform/foundation/NSNotification.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"

class NSTimer;
class UIButton;
class ZuTableViewFooterView;

class ZuDocumentSearchPopupView : public UIView,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UISearchBarDelegate {
 public:
  static constexpr CGFloat kBarHeight = 44;

  // Puts the popup over the application's window and springs the container
  // in.
  void show();
  // Springs the container out and fades the background; the popup leaves
  // the window once the fade is done.
  void hide();
  // "Done".
  virtual void doneButtonPressed() = 0;
  // "Cancel" and a tap on the background.
  void cancelButtonPressed() { hide(); }

  const std::shared_ptr<UIColor>& barTintColor() const { return barTintColor_; }
  const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<UITableView>& tableView() const { return tableView_; }
  const std::shared_ptr<UIView>& containerView() const { return containerView_; }
  const std::shared_ptr<UIView>& backgroundDimmingView() const { return backgroundDimmingView_; }
  const std::shared_ptr<UIButton>& doneButton() const { return doneButton_; }
  const std::shared_ptr<UIButton>& cancelButton() const { return cancelButton_; }
  bool isKeyboardVisible() const { return isKeyboardVisible_; }
  // A search bar's text as searched: trimmed of spaces and tabs, not of
  // line breaks.
  static std::string trimmedOfBlanks(const std::string& text);
  // Reloads the list; a search bar that holds the keyboard gives it up
  // meanwhile and takes it back.
  static void reloadTableViewKeepingKeyboardOfSearchBar(UITableView& tableView, UISearchBar& searchBar);

  // The keyboard's notifications, which the popup observes from creation
  // until it leaves the window.
  void keyboardDidShow(const NSNotification& notification);
  void keyboardWillHide(const NSNotification& notification);

  // "NoResults" under an empty list; nothing under a list with rows.
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, std::int64_t section) override;
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, std::int64_t section) override;

 protected:
  // `frame`: the main screen's bounds. "Cancel" takes `cancelTitleColor`.
  ZuDocumentSearchPopupView(CGRect frame, std::shared_ptr<UIColor> barTintColor,
                            std::shared_ptr<UIColor> cancelTitleColor);
  // Builds the background, container, header, list and footer; once, after
  // the popup is made.
  void setupSubviews();
  // Runs `fire` once after the delay, in place of any pending run.
  void resetSearchTimer(ZuDuration delay, std::function<void(ZuDocumentSearchPopupView&)> fire);
  // Springs the container to the popup's middle, or to the middle of the
  // room above the keyboard while it is up.
  void performContainerAnimation();
  // Reloads the list, keeping the keyboard on the search bar.
  void reloadTableViewData();

 private:
  std::shared_ptr<UIColor> barTintColor_;
  std::shared_ptr<UIColor> cancelTitleColor_;
  std::shared_ptr<UIView> backgroundDimmingView_;
  std::shared_ptr<UIView> containerView_;
  std::shared_ptr<UIView> tableViewHeaderView_;
  std::shared_ptr<UISearchBar> searchBar_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIView> footerview_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<ZuTableViewFooterView> noResultsView_;
  std::shared_ptr<NSTimer> searchTimer_;
  double animationDuration_ = 0.5;
  bool isKeyboardVisible_ = false;
  CGFloat keyboardHeight_ = 0;
};
