#pragma once
// ChatInputViewController: the chat text-input screen of a published
// controller kit: a table above an input bar that holds a growing text view
// and a send button on its right. Subclasses answer the table's data-source
// and delegate operations and the kit's hooks.
//
//   class Chat : public ChatInputViewController {
//     std::int64_t tableViewNumberOfRowsInSection(UITableView&, std::int64_t) override { return items_.size(); }
//     void didPressRightButton(UIButton& sender) override { post(textView()->text()); ChatInputViewController::didPressRightButton(sender); }
//   };
//
// Inverted mode (on unless switched off) turns the table upside down, as
// chats show their newest message next to the input bar: row 0 of the
// subclass stands at the bottom, its section header below the rows and its
// footer above them, and rows that do not fill the table sit at its bottom.
// Headless, the stand-in draws the table in that order rather than turning
// it; cells need no turning back. The send button is enabled while the text
// view holds text; its press clears the text view. While the keyboard is up
// the input bar rides on it, the table ending above the bar.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/NSNotification.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UITextViewDelegate.h"
#include "platform/uikit/UIViewController.h"

class ChatInputViewController : public UIViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UITextViewDelegate {
 public:
  // The input bar's height.
  static constexpr CGFloat kInputbarHeight = 44;

  explicit ChatInputViewController(UITableViewStyle style = UITableViewStyle::Plain) : style_(style) {}
  ~ChatInputViewController() override;

  // Load the screen's view first when needed.
  std::shared_ptr<UITableView> tableView();
  std::shared_ptr<UITextView> textView();
  std::shared_ptr<UIButton> rightButton();
  // The bar that holds the text view and the send button.
  std::shared_ptr<UIView> textInputbar();

  bool isInverted() const { return inverted_; }
  // Reloads the table in the new order.
  void setInverted(bool inverted);
  bool isTextInputbarHidden() const { return inputbarHidden_; }
  // A hidden bar leaves its height to the table.
  void setTextInputbarHiddenAnimated(bool hidden, bool animated);

  // Reloads the subclass's rows, wherever the table shows them.
  void reloadRowsAtIndexPathsWithRowAnimation(const std::vector<NSIndexPath>& indexPaths,
                                              UITableViewRowAnimation animation);

  // Scrolls the rows to the newest, next to the input bar (inverted mode).
  void scrollToNewest();

  // Whether the scroll view was pulled beyond the far end of the content:
  // the end of the oldest rows, the top in inverted mode.
  bool isScrolledBeyondFarEnd(UIScrollView& scrollView) const;

  // The send button's press: clears the text view.
  virtual void didPressRightButton(UIButton& sender);
  // Every change is allowed.
  bool textViewShouldChangeTextInRangeReplacementText(UITextView& textView, NSRange range,
                                                      const std::string& text) override;
  void textViewDidChange(UITextView& textView) override;

  void loadView() override;

  // No rows until a subclass says otherwise.
  std::int64_t tableViewNumberOfRowsInSection(UITableView& tableView, std::int64_t section) override;
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                  const NSIndexPath& indexPath) override;

 private:
  class InvertingSource;
  // Lays the table and the bar out for the bar's state.
  void placeInputbar();
  void rightButtonPressed(UIButton& sender) { didPressRightButton(sender); }
  // The keyboard comes up over the screen shown, or goes down.
  void keyboardWillShow(const NSNotification& notification);
  void keyboardWillHide(const NSNotification& notification);

  UITableViewStyle style_;
  bool inverted_ = true;
  bool inputbarHidden_ = false;
  // What the keyboard covers of the view's foot.
  CGFloat keyboardCover_ = 0;
  std::shared_ptr<UITableView> tableView_;
  std::shared_ptr<UIView> inputbar_;
  std::shared_ptr<UITextView> textView_;
  std::shared_ptr<UIButton> rightButton_;
  std::shared_ptr<InvertingSource> source_;
};
