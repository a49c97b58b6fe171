/*
 * Storyboards are looked up by name in a registry that belongs to the current environment, and
 * each one turns scene identifiers into new screens through stored makers. The initial scene, the
 * lookup by storyboard name and the segues all go through instantiateViewControllerWithIdentifier,
 * which marks the screen with its storyboard and scene. A later segue lookup depends on that mark,
 * because it combines the source's scene identifier with the segue's own. A storyboard must be
 * owned by a shared_ptr before it makes screens, since it hands out shared_from_this().
 */
#include "platform/uikit/UIStoryboard.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuException.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"

namespace {

// The registry is created on first use in the current environment, so another environment starts
// with its own empty map.
std::map<std::string, std::shared_ptr<UIStoryboard>>& registry() {
  return ZuEnvironment::current()->slot<UIStoryboardRegistry>().getOrMake([] { return std::make_shared<UIStoryboardRegistry>(); })->byName;
}

}  // namespace

std::shared_ptr<UIStoryboard> UIStoryboard::storyboardWithName(const std::string& name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

std::shared_ptr<UIStoryboard> UIStoryboard::mainStoryboard() {
  auto file = NSBundle::mainBundle()->objectForInfoDictionaryKey("UIMainStoryboardFile");
  // A missing key, a value that is not a string and a name nobody registered all end at the
  // storyboard named "Main".
  const std::string* name = file ? file->getIf<std::string>() : nullptr;
  auto named = name ? storyboardWithName(*name) : nullptr;
  return named ? named : storyboardWithName("Main");
}

void UIStoryboard::registerStoryboard(std::shared_ptr<UIStoryboard> storyboard) {
  // std::move is just a cast here; the pointer is emptied inside the assignment, after name() has
  // been read for the key.
  if (storyboard) registry()[storyboard->name()] = std::move(storyboard);
}

void UIStoryboard::addSceneWithIdentifier(const std::string& identifier, Factory factory) {
  // An empty factory is passed on as an empty maker. Wrapped in the lambda it would look callable,
  // be stored as a scene and throw std::bad_function_call when used.
  addSceneWithIdentifierMadeByStoryboard(identifier, factory ? StoryboardFactory([factory = std::move(factory)](
                                                                    UIStoryboard&) { return factory(); })
                                                              : StoryboardFactory());
}

void UIStoryboard::addSceneWithIdentifierMadeByStoryboard(const std::string& identifier, StoryboardFactory factory) {
  // An empty maker leaves a scene that cannot be made.
  if (factory) {
    scenes_[identifier] = std::move(factory);
  } else {
    scenes_.erase(identifier);
  }
}

std::shared_ptr<UIStoryboard> UIStoryboard::copyWithName(std::string name) const {
  auto copy = std::make_shared<UIStoryboard>(std::move(name));
  // The maps are copied, so later changes to either storyboard leave the other alone. Copied
  // makers receive the storyboard that calls them, so a scene made from the copy builds its
  // further scenes from the copy too. The copy is not registered here.
  copy->scenes_ = scenes_;
  copy->initialScene_ = initialScene_;
  copy->segues_ = segues_;
  return copy;
}

void UIStoryboard::addSegue(const std::string& sourceScene, const std::string& identifier,
                            const std::string& destinationScene, UIStoryboardSegueKind kind) {
  // A second segue with the same source and identifier replaces the first. The scene names are not
  // checked here; an unknown destination raises when the segue is made.
  segues_[{sourceScene, identifier}] = {destinationScene, kind};
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateViewControllerWithIdentifier(const std::string& identifier) {
  auto it = scenes_.find(identifier);
  // An unknown identifier and a maker that returns null raise the same exception.
  std::shared_ptr<UIViewController> controller = it == scenes_.end() ? nullptr : it->second(*this);
  if (!controller) {
    ZuException::throwExceptionWithNameReason(
        "NSInvalidArgumentException",
        "Storyboard '" + name_ + "' doesn't contain a view controller with identifier '" + identifier + "'");
  }
  // Set after the maker has returned, so code running inside the maker, such as the screen's
  // constructor, does not yet see these values.
  controller->storyboard_ = shared_from_this();
  controller->sceneIdentifier_ = identifier;
  return controller;
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateViewControllerOfStoryboardWithNameIdentifier(
    const std::string& name, const std::string& identifier) {
  auto storyboard = storyboardWithName(name);
  if (!storyboard) return nullptr;
  // This also turns a ZuException raised inside the scene's maker into an empty result; other
  // exception types pass through.
  try {
    return storyboard->instantiateViewControllerWithIdentifier(identifier);
  } catch (const ZuException&) {
    return nullptr;
  }
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateInitialViewController() {
  return initialScene_ ? instantiateViewControllerWithIdentifier(*initialScene_) : nullptr;
}

std::shared_ptr<UIStoryboardSegue> UIStoryboard::segueWithIdentifierFromViewController(
    const std::string& identifier, const std::shared_ptr<UIViewController>& source) {
  auto it = segues_.find({source->sceneIdentifier(), identifier});
  if (it == segues_.end()) {
    ZuException::throwExceptionWithNameReason("NSInvalidArgumentException",
                                              "Receiver has no segue with identifier '" + identifier + "'");
  }
  // The scene mark goes on this inner screen, not on the navigation controller that may wrap it
  // below, so segues from the inner screen are still found.
  std::shared_ptr<UIViewController> destination = instantiateViewControllerWithIdentifier(it->second.destinationScene);
  if (it->second.kind == UIStoryboardSegueKind::NewNavigationController ||
      it->second.kind == UIStoryboardSegueKind::SlidingTop) {
    destination = std::make_shared<UINavigationController>(destination);
  }
  return std::make_shared<UIStoryboardSegue>(identifier, source, destination, it->second.kind);
}
