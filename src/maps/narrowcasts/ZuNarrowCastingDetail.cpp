/*
 * Shows the selected narrowcast in a scrolling page. makeViews sets the fixed layout first;
 * viewDidLoad then looks up the selected index in the library's present list and, if it finds a
 * message, shifts the views to suit the height its name takes. The order matters: the name is
 * fitted before the date, text and icon are placed from it, and the text is fitted before its
 * lower edge decides on scrolling.
 */
#include "maps/narrowcasts/ZuNarrowCastingDetail.h"

#include "app/ZuLokari.h"
#include "app/ZuStatic.h"
#include "app/ZuVariables.h"
#include "library/MapNarrowcast.h"
#include "library/MapNarrowcastManager.h"
#include "maps/narrowcasts/ZuNarrowCastView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "settings/KemColor.h"

namespace {

std::shared_ptr<UILabel> detailLabel(CGRect frame, const char* font, CGFloat size) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(UIFont::fontWithNameSize(font, size));
  label->setTextColor(UIColor::blackColor());
  return label;
}

}  // namespace

void ZuNarrowCastingDetail::makeViews() {
  view()->setBackgroundColor(KemColor::defaultBackgroundColor());
  messageScrollview_ = std::make_shared<UIScrollView>(view()->bounds());
  messageScrollview_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageIcon_ = std::make_shared<UIImageView>(CGRect{15, 20, 30, 30});
  messageName_ = detailLabel({60, 15, 245, 21}, "HelveticaNeue-Bold", 18);
  messageDate_ = detailLabel({60, 40, 245, 21}, "HelveticaNeue-Light", 13);
  messageDate_->setTextColor(UIColor::colorWithRedGreenBlueAlpha(165.0 / 255, 165.0 / 255, 165.0 / 255, 1));
  messageText_ = detailLabel({15, 85, 290, 21}, "HelveticaNeue-Light", 16);
  messageText_->setNumberOfLines(0);
  for (const auto& subview :
       std::initializer_list<std::shared_ptr<UIView>>{messageIcon_, messageName_, messageDate_, messageText_}) {
    messageScrollview_->addSubview(subview);
  }
  view()->addSubview(messageScrollview_);
}

void ZuNarrowCastingDetail::viewDidLoad() {
  makeViews();
  auto lokari = ZuStatic::lokari();
  auto library = lokari ? lokari->getNarrowcastManager() : nullptr;
  const auto narrowcasts =
      library ? library->narrowcasts().value_or(std::vector<std::shared_ptr<MapNarrowcast>>{})
              : std::vector<std::shared_ptr<MapNarrowcast>>{};
  const std::int32_t index = ZuVariables::getSelectedNarrowcastIndex();
  // With three messages, -1 and 3 both fail here and leave the labels as makeViews made them.
  if (index >= 0 && static_cast<std::size_t>(index) < narrowcasts.size()) {
    const auto& narrowcast = narrowcasts[static_cast<std::size_t>(index)];
    // Set before fitting, so that a long name can take its second line.
    messageName_->setNumberOfLines(2);
    messageName_->setText(narrowcast->messageName());
    messageName_->sizeToFit();
    const CGRect name = messageName_->frame();
    CGRect date = messageDate_->frame();
    // Right below the name: a label box starting inside another overlaps it.
    date.origin.y = name.origin.y + name.size.height;
    messageDate_->setFrame(date);
    messageDate_->setText(ZuNarrowCastView::dateText(narrowcast->messageCreateTime()));
    CGRect text = messageText_->frame();
    // The layout's text top of 85 moves by the name's height less 16: a name 22 high puts the text
    // at 91, one of 44 at 113.
    text.origin.y += name.size.height - 16;
    text.size.height = 0;
    messageText_->setFrame(text);
    messageText_->setText(narrowcast->messageText());
    messageText_->sizeToFit();
    ZuNarrowCastView::showLevelIcon(*messageIcon_, narrowcast->messageLevel());
    CGRect icon = messageIcon_->frame();
    // Moves the icon down as name and date grow. With a name 22 high the date runs from 37 to 58,
    // so (58 - 15 - 30) * 0.5 - 2 = 4.5, cut to 4, and the icon top goes from 20 to 24.
    icon.origin.y += static_cast<int>((date.origin.y + date.size.height - name.origin.y - icon.size.height) * 0.5 - 2);
    messageIcon_->setFrame(icon);
    const CGFloat textBottom = messageText_->frame().origin.y + messageText_->frame().size.height;
    // Text that ends inside the view sets no content size; text ending at 500 in a view of 480
    // gives 510.
    if (textBottom > view()->height()) messageScrollview_->setContentSize({320, textBottom + 10});
  }
  ZuViewController::viewDidLoad();
}
