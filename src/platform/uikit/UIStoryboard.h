#pragma once
// UIStoryboard: the app's screens by name and the segues between them, as a
// registry of factories that the app (or a test) fills.
//
//   auto main = std::make_shared<UIStoryboard>("Main");
//   main->addSceneWithIdentifier("RootViewController", [] { return std::make_shared<Root>(); });
//   main->addSceneWithIdentifier("Details", [] { return std::make_shared<Details>(); });
//   main->addSegue("RootViewController", "showDetails", "Details", UIStoryboardSegueKind::Show);
//   main->setInitialSceneIdentifier("RootViewController");
//   UIStoryboard::registerStoryboard(main);
//
//   auto root = UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController();
//   root->performSegueWithIdentifierSender("showDetails", item);   // prepareForSegueSender, then shown
//
// The registered storyboards belong to the environment (ZuEnvironment.h).
// Only valid on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/uikit/UIStoryboardSegue.h"

class UIViewController;

class UIStoryboard : public std::enable_shared_from_this<UIStoryboard> {
 public:
  using Factory = std::function<std::shared_ptr<UIViewController>()>;
  // A maker given the storyboard that makes the screen, for a scene that
  // makes further scenes of that same storyboard (and so of its copies).
  using StoryboardFactory = std::function<std::shared_ptr<UIViewController>(UIStoryboard&)>;

  explicit UIStoryboard(std::string name) : name_(std::move(name)) {}

  // The registered storyboard of that name, or empty when the app has none.
  static std::shared_ptr<UIStoryboard> storyboardWithName(const std::string& name);
  // The app's storyboard: the one the bundle's "UIMainStoryboardFile" names
  // (an edition's own), else the one named "Main"; empty when neither is
  // registered.
  static std::shared_ptr<UIStoryboard> mainStoryboard();
  // Registers the storyboard under its name, replacing one of the same name.
  static void registerStoryboard(std::shared_ptr<UIStoryboard> storyboard);

  const std::string& name() const { return name_; }

  void addSceneWithIdentifier(const std::string& identifier, Factory factory);
  void addSceneWithIdentifierMadeByStoryboard(const std::string& identifier, StoryboardFactory factory);
  // A storyboard of that name with this one's scenes, segues and initial
  // scene, which the copy may then change: an edition's storyboard that
  // keeps the app's road to its first screen.
  std::shared_ptr<UIStoryboard> copyWithName(std::string name) const;
  void setInitialSceneIdentifier(std::string identifier) { initialScene_ = std::move(identifier); }
  void addSegue(const std::string& sourceScene, const std::string& identifier, const std::string& destinationScene,
                UIStoryboardSegueKind kind);

  // A new screen of the scene, knowing this storyboard and its scene. Raises
  // "NSInvalidArgumentException" for an unknown scene.
  std::shared_ptr<UIViewController> instantiateViewControllerWithIdentifier(const std::string& identifier);
  // A new screen of that scene of the registered storyboard of that name, or
  // empty when the app has no such storyboard or the screen cannot be made:
  // a build whose storyboard lacks a scene opens nothing.
  static std::shared_ptr<UIViewController> instantiateViewControllerOfStoryboardWithNameIdentifier(
      const std::string& name, const std::string& identifier);
  // A new screen of the initial scene, or empty when none is set.
  std::shared_ptr<UIViewController> instantiateInitialViewController();

  // The segue of that identifier from the screen's scene, with a new
  // destination. Raises "NSInvalidArgumentException" when there is none.
  std::shared_ptr<UIStoryboardSegue> segueWithIdentifierFromViewController(
      const std::string& identifier, const std::shared_ptr<UIViewController>& source);

 private:
  struct SegueTarget {
    std::string destinationScene;
    UIStoryboardSegueKind kind;
  };

  std::string name_;
  std::map<std::string, StoryboardFactory> scenes_;
  std::optional<std::string> initialScene_;
  std::map<std::pair<std::string, std::string>, SegueTarget> segues_;
};

// The storyboards registered in an environment, by name.
struct UIStoryboardRegistry {
  std::map<std::string, std::shared_ptr<UIStoryboard>> byName;
};
