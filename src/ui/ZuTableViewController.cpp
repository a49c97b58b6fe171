/*
 * Gives paged list screens the behaviour that ZuBaseScreen keeps in shared functions. Each appear,
 * disappear and load step calls UITableViewController first and the shared step second, naming
 * that base directly so that the stateful list's own versions are skipped.
 */
#include "ui/ZuTableViewController.h"

#include "ui/ZuBaseScreen.h"

void ZuTableViewController::viewWillAppear(bool animated) {
  UITableViewController::viewWillAppear(animated);
  // shared_from_this yields a pointer to a base type, hence the cast; the screen must already be
  // owned by a shared pointer.
  ZuBaseScreen::willAppear(std::static_pointer_cast<ZuTableViewController>(shared_from_this()));
}

void ZuTableViewController::viewWillDisappear(bool animated) {
  UITableViewController::viewWillDisappear(animated);
  ZuBaseScreen::willDisappear(*this);
}

void ZuTableViewController::viewDidLoad() {
  UITableViewController::viewDidLoad();
  ZuBaseScreen::handOverNavigationController(*this);
  ZuBaseScreen::styleBarButtonItems(*this);
}

void ZuTableViewController::onOpenFolderDocument(const NSNotification& notification) {
  ZuBaseScreen::openDocument(*this, notification, false);
}

void ZuTableViewController::onOpenPushedDocument(const NSNotification& notification) {
  // The flag is the only difference from the folder case.
  ZuBaseScreen::openDocument(*this, notification, true);
}

bool ZuTableViewController::shouldAutorotate() const { return ZuBaseScreen::shouldAutorotate(); }

std::uint32_t ZuTableViewController::supportedInterfaceOrientations() const {
  return ZuBaseScreen::supportedInterfaceOrientations();
}

std::shared_ptr<UIResponder> ZuTableViewController::nextResponder() {
  ZuBaseScreen::recordUserInput();
  return UIViewController::nextResponder();
}
