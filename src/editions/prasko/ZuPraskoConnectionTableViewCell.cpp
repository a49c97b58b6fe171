#include "editions/prasko/ZuPraskoConnectionTableViewCell.h"

#include <algorithm>

#include "runtime/NSString.h"
#include "runtime/ZuDateFormatter.h"
#include "ui/ZuAppServices.h"
#include "ui/ZuBadge.h"

namespace {

constexpr CGFloat kPraskoBadgeInset = 15;

}  // namespace

ZuPraskoConnectionTableViewCell::ZuPraskoConnectionTableViewCell() : rightView_(std::make_shared<UIView>()) {
  contentView()->addSubview(rightView_);
}

std::string ZuPraskoConnectionTableViewCell::connectionTimeLine(const std::string& wireDateTime) {
  const auto connected = NSString::toDateTime(wireDateTime);
  if (!connected) return "";
  using Style = ZuDateFormatter::Style;
  return "Connectie sinds " +
         ZuDateFormatter::localizedStringFromDateDateStyleTimeStyle(*connected, Style::Short, Style::Short);
}

void ZuPraskoConnectionTableViewCell::setFolderDocumentObject(const std::shared_ptr<ZuFolderDocumentObject>& record) {
  const Values values(record.get());
  fillMember(record, values["RelationUserName"], values["RelationUserFunctionDescription"],
             connectionTimeLine(values["RelationCreateTime"]), values["UserId"]);
  setThreadId(values["ThreadId"]);
}

void ZuPraskoConnectionTableViewCell::setThreadId(const std::string& threadId) {
  threadId_ = threadId;
  // The badge of the record shown before goes at once, and its count still coming with it.
  startFill();
  showUnreadCount(0);
  if (threadId.empty()) return;
  auto services = ZuAppServices::installed();
  if (!services) return;
  services->unreadThreadItemCount(
      threadId, [current = currentFill<ZuPraskoConnectionTableViewCell>()](std::int32_t count) {
        if (auto self = current()) self->showUnreadCount(count);
      });
}

void ZuPraskoConnectionTableViewCell::showUnreadCount(std::int32_t count) {
  const auto badges = rightView_->subviews();
  for (const auto& badge : badges) badge->removeFromSuperview();
  rightViewWidth_ = 0;
  if (count > 0) {
    auto badge = std::make_shared<ZuBadge>(count);
    rightViewWidth_ = badge->frame().width() + 2 * kPraskoBadgeInset;
    rightView_->addSubview(badge);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void ZuPraskoConnectionTableViewCell::layoutSubviews() {
  ZuPraskoMemberTableViewCell::layoutSubviews();
  const CGRect bounds = contentView()->bounds();
  rightView_->setFrame({bounds.width() - rightViewWidth_, 0, rightViewWidth_, bounds.height()});
  for (const auto& badge : rightView_->subviews()) {
    const CGSize size = badge->frame().size;
    badge->setFrame({kPraskoBadgeInset, std::max<CGFloat>(0, (bounds.height() - size.height) / 2),
                     std::max<CGFloat>(0, rightViewWidth_ - 2 * kPraskoBadgeInset), size.height});
  }
}
