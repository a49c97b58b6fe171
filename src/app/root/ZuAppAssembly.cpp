/*
 * Runs the start-up steps one after another: three installs, then a class registration.
 */
#include "app/root/ZuAppAssembly.h"

#include <memory>

#include "app/root/ZuAppAssemblyServices.h"
#include "app/root/ZuAppDelegate.h"
#include "app/root/ZuAppStoryboard.h"
#include "app/root/ZuLokariBuilder.h"
#include "platform/uikit/UIApplication.h"

void ZuAppAssembly::assemble() {
  ZuLokariBuilder::install();
  ZuAppStoryboard::install();
  ZuAppServices::install(std::make_shared<ZuAppAssemblyServices>());
  // Registers a maker under the name; the delegate itself is made when asked for by that name.
  UIApplication::sharedApplication()->registerDelegateClassWithName("ZuAppDelegate",
                                                                    [] { return std::make_shared<ZuAppDelegate>(); });
}
