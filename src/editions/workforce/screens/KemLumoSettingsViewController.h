#pragma once
// KemLumoSettingsViewController: the workforce settings, which the more
// menu opens: the company filter offers the general and the activation
// settings documents before the three companies, and the area below shows
// the picked one (a company shows the organisation settings document).
// The general settings show at once, without a tap.
//
//   navigation->pushViewControllerAnimated(std::make_shared<KemLumoSettingsViewController>(), true);

#include <memory>

#include "editions/workforce/screens/KemLumoCompanyFilterViewController.h"

class ZuDocumentViewer;

class KemLumoSettingsViewController : public KemLumoCompanyFilterViewController {
 public:
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  const std::shared_ptr<UIView>& documentView() const { return documentView_; }
  const std::shared_ptr<ZuDocumentViewer>& documentViewer() const { return documentViewer_; }
  // The folder document id of the document on show.
  const std::string& shownFolderDocumentId() const { return shownFolderDocumentId_; }

 protected:
  KemLumoCompanyFilter::Items companyTabItems() const override;
  void didSelectTab(const KemLumoCompanyFilterTabItem& item) override;

 private:
  std::shared_ptr<UIView> documentView_;
  std::shared_ptr<ZuDocumentViewer> documentViewer_;
  std::string shownFolderDocumentId_;
  std::shared_ptr<KemLumoCompanyFilterTabItem> shownTab_;
  // The size the viewer was made at.
  CGSize documentViewerSize_;
};
