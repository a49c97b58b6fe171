/*
 * Asks the main screen for its idiom on each call; whatever is not a Pad gets the phone size.
 */
#include "documents/screen/internal/ZuDocumentIdiom.h"

#include "platform/uikit/UIScreen.h"

namespace ZuDocumentIdiom {

bool isTablet() { return UIScreen::mainScreen()->userInterfaceIdiom() == UIUserInterfaceIdiom::Pad; }

CGFloat tabletOr(CGFloat tablet, CGFloat phone) { return isTablet() ? tablet : phone; }

}  // namespace ZuDocumentIdiom
