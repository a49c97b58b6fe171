/*
 * Builds a rounded button that fits its title and switches between two sets of colours. It starts
 * deselected, and setSelectedBackgroundColor later changes the flag and both colours together.
 */
#include "documents/components/ZuDocumentButton.h"

#include "settings/KemColor.h"

ZuDocumentButton::ZuDocumentButton(CGRect frame, std::string selectValue, std::string selectName,
                                   std::shared_ptr<UIColor> selectedBackgroundColor)
    : UIButton(frame, UIButtonType::Custom),
      selectValue_(std::move(selectValue)),
      selectName_(std::move(selectName)),
      selectedBackgroundColor_(std::move(selectedBackgroundColor)) {
  // The title must be set before sizeToFit below, which measures it. The width passed in the frame
  // is therefore only a placeholder, and the 16 extra points come on top of the measured width.
  setTitleForState(selectName_, UIControlStateNormal);
  setTitleColorForState(KemColor::documentButtonListButtonDeselectedForegroundColor(), UIControlStateNormal);
  layer()->setCornerRadius(3);
  setClipsToBounds(true);
  setBackgroundColor(KemColor::documentButtonListButtonDeselectedBackgroundColor());
  sizeToFit();
  setWidth(width() + 16);
}

std::shared_ptr<ZuDocumentButton> ZuDocumentButton::buttonWithFrameSelectValueSelectNameSelectedBackgroundColor(
    CGRect frame, std::string selectValue, std::string selectName, std::shared_ptr<UIColor> selectedBackgroundColor) {
  return std::make_shared<ZuDocumentButton>(frame, std::move(selectValue), std::move(selectName),
                                            std::move(selectedBackgroundColor));
}

// Shows selection by changing the background and the title colour of the normal state, so both
// must be set in each direction or a deselected button would keep one of its selected colours.
void ZuDocumentButton::setSelectedBackgroundColor(bool selected) {
  selected_ = selected;
  setBackgroundColor(selected ? selectedBackgroundColor_ : KemColor::documentButtonListButtonDeselectedBackgroundColor());
  setTitleColorForState(selected ? KemColor::appDocumentButtonListButtonSelectedForegroundColor()
                                 : KemColor::documentButtonListButtonDeselectedForegroundColor(),
                        UIControlStateNormal);
}
