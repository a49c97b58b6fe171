#pragma once
// ZuDocumentMoodstocksScannerViewController: the screen kept for the scan
// code inputs' image scanner. It holds the text field it was made for and
// shows nothing; no screen opens it, since the scan button of those inputs
// does nothing.
//
//   auto scanner = std::make_shared<ZuDocumentMoodstocksScannerViewController>(codeField);
//
// The text field belongs to the document screen and is held weakly. Main
// thread only.

#include <memory>

#include "ui/ZuViewController.h"

class UITextField;

class ZuDocumentMoodstocksScannerViewController : public ZuViewController {
 public:
  explicit ZuDocumentMoodstocksScannerViewController(std::weak_ptr<UITextField> moodstockTextfield);

  // None once the document screen has let go of it.
  std::shared_ptr<UITextField> moodstockTextfield() const { return moodstockTextfield_.lock(); }

 private:
  std::weak_ptr<UITextField> moodstockTextfield_;
};
