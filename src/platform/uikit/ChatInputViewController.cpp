/*
 * Builds a screen of a table above an input bar and keeps the two fitted to each other as the
 * keyboard, the hidden flag and the order of rows change. The table does not ask the controller
 * directly: loadView gives it an InvertingSource, which translates section and row numbers and
 * passes each question on to the controller's overridable methods. Keyboard notifications and the
 * hidden flag are stored as state, and placeInputbar turns that state into frames. Until loadView
 * has run the subviews are null, so methods either load the view first or leave the table alone.
 */
#include "platform/uikit/ChatInputViewController.h"

#include <algorithm>

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

// Feeds the table for the controller, in reverse order when inverted: the
// subclass's last section and row first, its footers as headers, and the
// room the rows leave above them, so that they sit at the table's bottom.
class ChatInputViewController::InvertingSource : public UITableViewDataSource, public UITableViewDelegate {
 public:
  explicit InvertingSource(ChatInputViewController& owner) : owner_(owner) {}

  // The count is the same in both orders, so it needs no translation.
  std::int64_t numberOfSectionsInTableView(UITableView& table) override { return owner_.numberOfSectionsInTableView(table); }
  std::int64_t tableViewNumberOfRowsInSection(UITableView& table, std::int64_t section) override {
    return owner_.tableViewNumberOfRowsInSection(table, ownSection(table, section));
  }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& indexPath) override {
    return owner_.tableViewCellForRowAtIndexPath(table, ownPath(table, indexPath));
  }
  std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override {
    return owner_.tableViewHeightForRowAtIndexPath(table, ownPath(table, indexPath));
  }
  // In inverted mode the table's top section also carries the empty room as extra header height,
  // which pushes the rows down. With a table 500 high, rows of 180 and a footer of 20, the room is
  // 300 and this header 320, so header and rows fill the 500 exactly.
  std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& table, std::int64_t section) override {
    if (!owner_.isInverted()) return owner_.tableViewHeightForHeaderInSection(table, section);
    auto own = owner_.tableViewHeightForFooterInSection(table, ownSection(table, section));
    if (section != 0) return own;
    return own.value_or(0) + roomAboveRows(table);
  }
  // What the table draws below a section's rows is the subclass's header for that section, the
  // counterpart of the swap made for headers.
  std::optional<CGFloat> tableViewHeightForFooterInSection(UITableView& table, std::int64_t section) override {
    return owner_.isInverted() ? owner_.tableViewHeightForHeaderInSection(table, ownSection(table, section))
                               : owner_.tableViewHeightForFooterInSection(table, section);
  }
  std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& table, std::int64_t section) override {
    if (!owner_.isInverted()) return owner_.tableViewViewForHeaderInSection(table, section);
    auto own = owner_.tableViewViewForFooterInSection(table, ownSection(table, section));
    // The view has to match the height reported for the same header, so the room is added under
    // the same condition, for the table's section 0. Without room the subclass's footer view goes
    // out unwrapped.
    const CGFloat room = section == 0 ? roomAboveRows(table) : 0;
    if (room <= 0) return own;
    // The footer stands at the bottom of the room, right above the rows.
    const CGFloat ownHeight = owner_.tableViewHeightForFooterInSection(table, ownSection(table, section)).value_or(0);
    auto holder = std::make_shared<UIView>(CGRect{0, 0, table.bounds().width(), room + ownHeight});
    if (own) {
      own->setFrame({0, room, table.bounds().width(), ownHeight});
      holder->addSubview(own);
    }
    return holder;
  }
  std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& table, std::int64_t section) override {
    return owner_.isInverted() ? owner_.tableViewViewForHeaderInSection(table, ownSection(table, section))
                               : owner_.tableViewViewForFooterInSection(table, section);
  }
  void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override {
    owner_.tableViewDidSelectRowAtIndexPath(table, ownPath(table, indexPath));
  }
  void scrollViewDidScroll(UIScrollView& scrollView) override {
    // The offset is passed on as the table has it, not turned round. The call goes through the
    // delegate interface, so a subclass's override receives it.
    static_cast<UITableViewDelegate&>(owner_).scrollViewDidScroll(scrollView);
  }

  // The table's path of the subclass's row and the subclass's of the
  // table's: inverting is its own inverse.
  NSIndexPath ownPath(UITableView& table, const NSIndexPath& indexPath) {
    if (!owner_.isInverted()) return indexPath;
    const std::int64_t section = ownSection(table, indexPath.section);
    // Rows are counted in the subclass's section, since sections can differ in length. With 3
    // sections, the last holding 5 rows, the table's section 0, row 0 becomes the subclass's
    // section 2, row 4.
    const std::int64_t rows = owner_.tableViewNumberOfRowsInSection(table, section);
    return NSIndexPath::indexPathForRowInSection(rows - 1 - indexPath.row, section);
  }

 private:
  // With 3 sections, 0 becomes 2, 1 stays 1 and 2 becomes 0.
  std::int64_t ownSection(UITableView& table, std::int64_t section) {
    return owner_.isInverted() ? owner_.numberOfSectionsInTableView(table) - 1 - section : section;
  }
  // The table's height less everything it shows, as the table measures it.
  CGFloat roomAboveRows(UITableView& table) {
    // The sum is the same in either order, so the owner is asked with its own numbers and nothing
    // is translated. Each call walks all sections and rows, and the top header's height and view
    // both need it, so height methods in subclasses should be cheap.
    CGFloat used = 0;
    const std::int64_t sections = owner_.numberOfSectionsInTableView(table);
    for (std::int64_t section = 0; section < sections; ++section) {
      auto header = owner_.tableViewHeightForHeaderInSection(table, section);
      auto footer = owner_.tableViewHeightForFooterInSection(table, section);
      // A height the subclass leaves open falls back to the table's default, but for headers and
      // footers only if there is a view to show; otherwise it counts as 0.
      used += header.value_or(owner_.tableViewViewForHeaderInSection(table, section) ? table.sectionHeaderHeight() : 0);
      used += footer.value_or(owner_.tableViewViewForFooterInSection(table, section) ? table.sectionFooterHeight() : 0);
      const std::int64_t rows = owner_.tableViewNumberOfRowsInSection(table, section);
      for (std::int64_t row = 0; row < rows; ++row) {
        used += owner_.tableViewHeightForRowAtIndexPath(table, NSIndexPath::indexPathForRowInSection(row, section))
                    .value_or(table.rowHeight());
      }
    }
    // A table 600 high with 10 rows of 44 has 160 to spare; with 20 rows the content is taller
    // than the table and the room is 0, not negative.
    return std::max<CGFloat>(0, table.bounds().height() - used);
  }

  // A plain reference, because the controller holds this object in source_ and a shared pointer
  // back would keep both alive for good.
  ChatInputViewController& owner_;
};

ChatInputViewController::~ChatInputViewController() { NSNotificationCenter::defaultCenter()->removeObserver(this); }

// Here and in the next three accessors view() is called for its effect: it has loadView create the
// subviews, so the pointer returned is set.
std::shared_ptr<UITableView> ChatInputViewController::tableView() {
  view();
  return tableView_;
}

std::shared_ptr<UITextView> ChatInputViewController::textView() {
  view();
  return textView_;
}

std::shared_ptr<UIButton> ChatInputViewController::rightButton() {
  view();
  return rightButton_;
}

std::shared_ptr<UIView> ChatInputViewController::textInputbar() {
  view();
  return inputbar_;
}

// Needs the controller to be owned by a shared_ptr already, as shared_from_this throws otherwise;
// it cannot be made on the stack and then shown.
void ChatInputViewController::loadView() {
  const CGRect screen = UIScreen::mainScreen()->bounds();
  auto root = std::make_shared<UIView>(screen);
  root->setBackgroundColor(UIColor::whiteColor());
  tableView_ = std::make_shared<UITableView>(CGRect{0, 0, screen.width(), screen.height() - kInputbarHeight}, style_);
  // The table stretches while the bar keeps its distance to the bottom, so a resize of the root
  // leaves them adjacent without a call to placeInputbar.
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  source_ = std::make_shared<InvertingSource>(*this);
  tableView_->setDataSource(source_);
  tableView_->setDelegate(source_);
  root->addSubview(tableView_);

  inputbar_ = std::make_shared<UIView>(CGRect{0, screen.height() - kInputbarHeight, screen.width(), kInputbarHeight});
  inputbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  inputbar_->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.96, 1));
  constexpr CGFloat kButtonWidth = 60;
  // On a screen 320 wide the text view spans 8 to 252 and the button 256 to 316, which leaves 4
  // between them and 4 at the right edge.
  textView_ = std::make_shared<UITextView>(CGRect{8, 6, screen.width() - kButtonWidth - 16, kInputbarHeight - 12});
  textView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  textView_->setBackgroundColor(UIColor::whiteColor());
  auto self = std::static_pointer_cast<ChatInputViewController>(shared_from_this());
  textView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self));
  inputbar_->addSubview(textView_);
  rightButton_ = std::make_shared<UIButton>(
      CGRect{screen.width() - kButtonWidth - 4, 6, kButtonWidth, kInputbarHeight - 12}, UIButtonType::System);
  rightButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  rightButton_->setTitleForState("Send", UIControlStateNormal);
  // The text view starts empty, and textViewDidChange enables the button once there is text.
  rightButton_->setEnabled(false);
  // The press arrives at rightButtonPressed, which calls the virtual didPressRightButton, so a
  // subclass's override handles it.
  rightButton_->addTargetActionForControlEvents(self, &ChatInputViewController::rightButtonPressed,
                                                UIControlEventTouchUpInside);
  inputbar_->addSubview(rightButton_);
  root->addSubview(inputbar_);
  setView(root);
  auto center = NSNotificationCenter::defaultCenter();
  center->addObserverSelectorNameObject(self, &ChatInputViewController::keyboardWillShow,
                                        UIKeyboard::kWillShowNotification);
  center->addObserverSelectorNameObject(self, &ChatInputViewController::keyboardWillHide,
                                        UIKeyboard::kWillHideNotification);
}

void ChatInputViewController::keyboardWillShow(const NSNotification& notification) {
  auto root = view();
  // A chat behind another screen keeps its bar where it is.
  if (!root->window()) return;
  const CGRect keyboard = UIKeyboard::frameEndOfNotification(notification);
  // Both rectangles have to be in window coordinates before they are compared, since the view may
  // not reach the window's bottom. A view ending at 750 with the keyboard's top at 500 is covered
  // by 250; a keyboard wholly below the view gives 0.
  const CGRect shown = root->convertRectToView(root->bounds(), nullptr);
  keyboardCover_ = std::clamp<CGFloat>(shown.maxY() - keyboard.minY(), 0, shown.height());
  placeInputbar();
}

// There is no window check here, unlike in keyboardWillShow: a chat that left the window while its
// bar was raised must still bring it down. With nothing covered, the layout and a possible reload
// are skipped.
void ChatInputViewController::keyboardWillHide(const NSNotification& /*notification*/) {
  if (keyboardCover_ == 0) return;
  keyboardCover_ = 0;
  placeInputbar();
}

void ChatInputViewController::setInverted(bool inverted) {
  if (inverted == inverted_) return;
  inverted_ = inverted;
  // The source reads the flag at each question, so a reload is enough to change the order. Before
  // the view is loaded only the flag is kept, and the table's first load uses it.
  if (tableView_) tableView_->reloadData();
}

void ChatInputViewController::setTextInputbarHiddenAnimated(bool hidden, bool /*animated*/) {
  inputbarHidden_ = hidden;
  placeInputbar();
}

void ChatInputViewController::placeInputbar() {
  // Comes before view(), so that changing a flag does not load the screen.
  if (!tableView_) return;
  const CGRect bounds = view()->bounds();
  inputbar_->setHidden(inputbarHidden_);
  const CGFloat barHeight = inputbarHidden_ ? 0 : kInputbarHeight;
  // The foot is the lowest line the keyboard leaves free. In a view 800 high with 300 covered it
  // is 500: the table gets 456 and the bar starts at 456, or the table gets all 500 when the bar
  // is hidden.
  const CGFloat foot = bounds.height() - keyboardCover_;
  // Read before setFrame, which replaces it; the comparison below depends on the old value.
  const CGFloat oldHeight = tableView_->bounds().height();
  tableView_->setFrame({0, 0, bounds.width(), std::max<CGFloat>(0, foot - barHeight)});
  // The room above the rows follows the table's height, keeping the newest next to the bar.
  if (inverted_ && tableView_->bounds().height() != oldHeight) {
    // The room is part of the top header's height, so the table must ask for it again before
    // scrollToNewest measures the content. Equal heights skip both, which leaves the reader's
    // scroll position alone.
    tableView_->reloadData();
    scrollToNewest();
  }
  inputbar_->setFrame({0, foot - kInputbarHeight, bounds.width(), kInputbarHeight});
}

void ChatInputViewController::reloadRowsAtIndexPathsWithRowAnimation(const std::vector<NSIndexPath>& indexPaths,
                                                                     UITableViewRowAnimation animation) {
  // Loads the view if needed, which also creates source_ for the loop below.
  auto table = tableView();
  std::vector<NSIndexPath> shown;
  for (const auto& path : indexPaths) shown.push_back(source_->ownPath(*table, path));
  table->reloadRowsAtIndexPathsWithRowAnimation(shown, animation);
}

void ChatInputViewController::scrollToNewest() {
  if (!inverted_ || !tableView_) return;
  // Pending layout is done first, or contentSize could still describe the rows before a reload.
  tableView_->layoutIfNeeded();
  // Content of 1000 in a table 456 high gives an offset of 544; content shorter than the table
  // gives 0.
  const CGFloat end = tableView_->contentSize().height - tableView_->bounds().height();
  tableView_->setContentOffset({tableView_->contentOffset().x, std::max<CGFloat>(0, end)});
}

bool ChatInputViewController::isScrolledBeyondFarEnd(UIScrollView& scrollView) const {
  if (inverted_) return scrollView.contentOffset().y < 0;
  // With content of 1000 in a view 400 high, an offset of 600 is exactly the end and returns
  // false; 620 leaves -20 and returns true.
  return scrollView.contentSize().height - scrollView.bounds().height() - scrollView.contentOffset().y < 0;
}

void ChatInputViewController::didPressRightButton(UIButton& /*sender*/) {
  // An override must read the text before calling this. The button is disabled by hand because
  // setting text from code does not bring the change callback that typing does.
  textView_->setText("");
  rightButton_->setEnabled(false);
}

bool ChatInputViewController::textViewShouldChangeTextInRangeReplacementText(UITextView& /*textView*/,
                                                                             NSRange /*range*/,
                                                                             const std::string& /*text*/) {
  return true;
}

void ChatInputViewController::textViewDidChange(UITextView& textView) {
  // Any character counts, so a text of spaces enables the button too.
  rightButton_->setEnabled(!textView.text().empty());
}

std::int64_t ChatInputViewController::tableViewNumberOfRowsInSection(UITableView& /*tableView*/,
                                                                     std::int64_t /*section*/) {
  return 0;
}

std::shared_ptr<UITableViewCell> ChatInputViewController::tableViewCellForRowAtIndexPath(
    UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
  // With the default of 0 rows there is no cell to ask for; a subclass that reports rows has to
  // override this as well.
  return nullptr;
}
