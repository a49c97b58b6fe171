#pragma once
// ZuEdition: what one edition adds to the app, so that the root installs
// every edition from one list (ZuAppEditions) without naming their classes:
// the storyboard its bundle names, the first screen that follows the
// organisation's loading, further scenes, the record rows its lists ask for
// by cell type and the rows its folders draw by document type.
//
//   auto gorlo = ZuEdition::named<KemGorloRootTabBarController>("Gorlo", "KemGorloRootTabBarController");
//   gorlo.recordRows[1] = ZuEdition::row<ZuGorloProjectTableViewCell>();
//
// A library that only draws rows (no storyboard of its own) leaves
// `storyboardName` empty.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class UIStoryboard;
class UITableViewCell;
class UIViewController;
class ZuDocument;

struct ZuEdition {
  using ScreenMaker = std::function<std::shared_ptr<UIViewController>()>;
  using RecordRowMaker = std::function<std::shared_ptr<UITableViewCell>()>;
  using DocumentRowMaker = std::function<std::shared_ptr<UITableViewCell>(const std::shared_ptr<ZuDocument>&)>;

  struct Scene {
    std::string identifier;
    ScreenMaker make;
  };

  // The storyboard's name as the bundle's "UIMainStoryboardFile" gives it.
  std::string storyboardName;
  // Shown in the root navigation controller once the organisation is loaded.
  Scene firstScene;
  // Called once the edition's storyboard is registered, for its own scenes
  // and routes.
  std::function<void(UIStoryboard&)> addScenes;
  std::map<std::int64_t, RecordRowMaker> recordRows;
  std::map<std::string, DocumentRowMaker> documentRows;

  // An edition of that storyboard whose first screen is a Screen.
  template <typename Screen>
  static ZuEdition named(std::string storyboard, std::string firstSceneIdentifier) {
    ZuEdition edition;
    edition.storyboardName = std::move(storyboard);
    edition.firstScene = {std::move(firstSceneIdentifier), [] { return std::make_shared<Screen>(); }};
    return edition;
  }

  template <typename Row>
  static RecordRowMaker row() {
    return [] { return std::make_shared<Row>(); };
  }

  // A row that shows the document it is given.
  template <typename Row>
  static DocumentRowMaker documentRow() {
    return [](const std::shared_ptr<ZuDocument>& document) {
      auto row = std::make_shared<Row>();
      row->setDocument(document);
      return row;
    };
  }
};
