/*
 * Builds a list row in code and fills it from a record. The constructor hands the subviews to the
 * content view and keeps weak pointers to them; the getters lock these on each use. Setting a
 * record turns its values into a map, writes the three labels and forces a layout, which places
 * two lines from the top and leaves the provider line to ZuJovRallyRowParts.
 */
#include "editions/rally/ZuJovRallySerieTableViewCell.h"

#include <initializer_list>

#include "editions/rally/ZuJovRallyRowParts.h"
#include "editions/common/ZuEditionRowViews.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "records/ZuFolderDocumentObject.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kSerieMargin = 15;

}  // namespace

ZuJovRallySerieTableViewCell::ZuJovRallySerieTableViewCell(std::optional<std::string> reuseIdentifier)
    : ZuRecordTableViewCell(std::move(reuseIdentifier)) {
  auto name = ZuEditionRowViews::labelWithSizeColorBold(17, KemColor::blackTextColor(), true);
  auto location = ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::grayTextColor());
  auto provider = ZuEditionRowViews::labelWithSizeColorBold(14, KemColor::grayTextColor());
  auto icon = ZuEditionRowViews::imageViewWithImageName("IconContactPersonDepartment");
  // The content view must take the views before the constructor returns: the locals are the strong
  // references here, and the members are weak. The element type is spelled out because labels and
  // image view differ in class.
  for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{name, location, provider, icon}) {
    contentView()->addSubview(view);
  }
  rallySerieNameLabel_ = name;
  rallySerieLocationLabel_ = location;
  rallySerieProviderNameLabel_ = provider;
  rallyProviderIconImageView_ = icon;
  setFrame({0, 0, 375, kRowHeight});
  awakeFromNib();
}

void ZuJovRallySerieTableViewCell::awakeFromNib() {
  if (auto icon = rallyProviderIconImageView()) ZuJovRallyRowParts::tintProviderIcon(*icon);
}

void ZuJovRallySerieTableViewCell::setFolderDocumentObject(
    const std::shared_ptr<ZuFolderDocumentObject>& folderDocumentObject) {
  // A null record gives an empty map, so each label is still overwritten and a reused row keeps no
  // text from its previous record.
  const auto values = folderDocumentObject ? ZuJovRallyRowParts::valuesOf(*folderDocumentObject)
                                           : std::map<std::string, std::string>{};
  rallySerieNameLabel()->setText(ZuJovRallyRowParts::valueOf(values, "RallySeriesName"));
  rallySerieLocationLabel()->setText(ZuJovRallyRowParts::valueOf(values, "RegionName"));
  rallySerieProviderNameLabel()->setText(
      ZuJovRallyRowParts::providerText(ZuJovRallyRowParts::valueOf(values, "RallyProviderName")));
  // Marking the layout as needed first makes layoutIfNeeded run it now, not in a later pass.
  setNeedsLayout();
  layoutIfNeeded();
}

void ZuJovRallySerieTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat width = bounds().size.width - 2 * kSerieMargin;
  rallySerieNameLabel()->setFrame({kSerieMargin, kSerieMargin - 4, width, 22});
  rallySerieLocationLabel()->setFrame({kSerieMargin, kSerieMargin + 20, width, 18});
  ZuJovRallyRowParts::layoutProviderLine(*rallyProviderIconImageView(), *rallySerieProviderNameLabel(),
                                         bounds().size.width, bounds().size.height);
}
