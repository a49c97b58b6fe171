/*
 * Gives a family without its own check a default that builds its button.
 */
#include "documents/screen/ZuDocumentButtonAction.h"

bool ZuDocumentButtonAction::prepareButtonOnScreenWithSettings(ZuDocumentDefaultViewer&,
                                                               const ZuDocumentButtonSettings&) const {
  return true;
}
