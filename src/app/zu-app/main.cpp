// zu-app: the app, headless, on the real clock, driven by a person's actions.
//
//   ZU_HOME=/tmp/home ZU_BUNDLE=tools/devserver/demo/bundle zu-app [--server HOST:PORT] [--script FILE]
//       [--skip-idle-time]
//
// ZU_HOME names the folder of the app's directories, ZU_BUNDLE the folder
// whose Info.plist is the edition's configuration. --server replaces the
// bundle's server address (the top-level "DefaultServer" and the connection
// settings' "ServerUrl"). The actions come one per line from FILE, or from
// standard input (tap "Title", type "text", select row 3, wait 2s,
// wait "Text", back, menu, tab "Title", open "Name", background, foreground,
// enter region "Id", leave region "Id", dump, picture "file.png", quit:
// platform/uikit/ZuUIScript.h), each read once the one before is done
// (platform/uikit/ZuUIScriptReader.h), and the screen is printed as text
// once the app first settles (a start-up advertisement counting down keeps it
// unsettled) and after each line; "open" knows the screens that nothing in the demo leads to yet
// ("Register", "UserPropertySheet", "Inbox", "Outbox", "Drafts", "History",
// "QueryByRule": the demo's incidents, "Paid": the payment provider's return
// of the running payment, paid, "Chat": the demo's support
// conversation, "Filters": the tag filter of its news, "Records": the record
// list of its inspections and tasks, "Narrowcasts": the server's messages to
// the device, "Overview": its News folder as a content overview, "News": its
// news list and detail, "Map": the map of its places, "Files": its folder of
// files, "Shared files": the application's share, "Team outing": a notice
// that owns a share, "Notifications": the server's notifications for the
// application, "Settings": the storyboard's plain settings screen). The app
// ends after the last line or "quit"; the exit status is 1 when a line
// could not be done, 2 for wrong options or a ZU_BUNDLE that names no
// folder with a readable Info.plist (said at once, before anything runs). --skip-idle-time, for scripted
// runs, moves the clock straight to the next timer whenever the app would
// only wait for it: no reply, background work or script line is on its way
// (platform/foundation/ZuIdleSkippingClock.h).

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ZuLokari.h"
#include "app/ZuPayNLManager.h"
#include "app/ZuStatic.h"
#include "app/content/ZuLokariQueryByRuleViewController.h"
#include "app/onboarding/ZuRegisterViewController.h"
#include "app/onboarding/ZuUserPropertySheetViewController.h"
#include "app/root/ZuAppAssembly.h"
#include "app/root/ZuAppDelegate.h"
#include "conversations/screens/ZuChat.h"
#include "documents/lists/KemDocumentTagCategoriesViewController.h"
#include "documents/lists/ZuDocumentHistoricTableViewController.h"
#include "documents/lists/ZuDrafts.h"
#include "documents/lists/ZuInbox.h"
#include "documents/lists/ZuOutbox.h"
#include "documents/viewer/ZuOrganisationDocument.h"
#include "files/screens/ZuFileViewController.h"
#include "library/MapLibraryManager.h"
#include "maps/overview/ZuMapOverview.h"
#include "organisations/ZuDocumentAdvertisementViewer.h"
#include "organisations/news/ZuOrganisationNews.h"
#include "platform/corelocation/CLBeaconRegion.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuCurlHttpClient.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuIdleSkippingClock.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationMain.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISlidingViewController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ZuUIDriver.h"
#include "platform/uikit/ZuUIScript.h"
#include "platform/uikit/ZuUIScriptReader.h"
#include "records/ZuFolderDocumentObject.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfig.h"
#include "records/list/ZuFolderDocumentObjectsHeaderViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsTableViewConfig.h"
#include "records/list/ZuFolderDocumentObjectsViewController.h"

namespace {

const char* const kUsage = "usage: zu-app [--server HOST:PORT] [--script FILE] [--skip-idle-time]\n";

int usage(const std::string& problem) {
  std::cerr << "zu-app: " << problem << "\n" << kUsage;
  return 2;
}

// What is wrong with the edition's bundle that ZU_BUNDLE names; none when
// its Info.plist can be read.
std::optional<std::string> bundleProblem() {
  const char* folder = std::getenv("ZU_BUNDLE");
  if (!folder || !*folder) return "ZU_BUNDLE is not set: set it to an edition's bundle folder";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return std::string("ZU_BUNDLE names no folder: ") + folder;
  if (!NSBundle::bundleWithPath(folder)) {
    return std::string("the bundle ") + folder + " has no readable Info.plist with a dictionary at its root";
  }
  return std::nullopt;
}

// The main bundle with the server address in both places the app reads it.
void useServer(const std::string& server) {
  auto bundle = NSBundle::mainBundle();
  ZuValue::Dictionary info = bundle->infoDictionary();
  info["DefaultServer"] = server;
  ZuValue& settings = info["ZU-VapraSettings"];
  if (!settings.getIf<ZuValue::Dictionary>()) settings = ZuValue::Dictionary{};
  ZuValue& connection = (*settings.getIf<ZuValue::Dictionary>())["ConnectionSettings"];
  if (!connection.getIf<ZuValue::Dictionary>()) connection = ZuValue::Dictionary{};
  (*connection.getIf<ZuValue::Dictionary>())["ServerUrl"] = server;
  // A demo edition pays at the server's stand-in of the payment provider.
  if (info.count("PayNLServiceAddress")) info["PayNLServiceAddress"] = "http://" + server;
  NSBundle::setMainBundle(std::make_shared<NSBundle>(std::move(info), bundle->bundlePath()));
}

// The demo's record rows: the title over the place, the status in a badge,
// and for inspections their photo at the left, a circle its picture fills.
std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> recordsDemoCellConfig(bool photo) {
  using Slot = ZuFolderDocumentObjectDynamicTableViewCellItem;
  using Type = ZuFolderDocumentObjectDynamicTableViewCellItemType;
  const auto slot = [](Slot item, Type type, const char* code) {
    auto configItem = ZuFolderDocumentObjectDynamicTableViewCellConfigItem::configItem();
    configItem->item = item;
    configItem->itemType = type;
    configItem->documentPropertyCode = code;
    return configItem;
  };
  ZuFolderDocumentObjectDynamicTableViewCellConfig::ConfigItems items = {
      slot(Slot::MainLabelTop, Type::Text, "Title"), slot(Slot::MainLabelCenter, Type::Text, "Location"),
      slot(Slot::SecondaryViewTop, Type::Badge, "Status")};
  if (photo) {
    auto image = slot(Slot::MainImage, Type::Image, "Photo");
    image->defaultValue = "IconDefaultImageRectangle";
    image->itemSize = {68, 68};
    image->cornerRadius = 34;
    image->imageContentMode = static_cast<std::int64_t>(UIViewContentMode::ScaleAspectFill);
    items.push_back(image);
  }
  return ZuFolderDocumentObjectDynamicTableViewCellConfig::configWithConfigItems(items);
}

// The site the demo's record list is opened for, as an edition's site
// screen hands on the record it shows.
std::shared_ptr<ZuFolderDocumentObject> recordsDemoSite() {
  ZuFolderDocumentObject::Values values;
  for (const auto& [code, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Title", "Harbour site"}, {"Street", "Havenweg"}, {"HouseNumber", "4"}, {"City", "Amsterdam"},
           {"Description", "Inspections, tasks and visits of the site"},
           {"Photo", "binaryid:{00000000-0000-0000-0073-000000000010},binarysize:749,binaryversion:1,"
                     "filename:harbour site.png"}}) {
    values.push_back(std::make_shared<ZuFolderDocumentObjectPropertyValue>(code, value));
  }
  return std::make_shared<ZuFolderDocumentObject>("{00000000-0000-0000-0001-000000000004}",
                                                  "{00000000-0000-0000-0005-000000000100}",
                                                  std::chrono::system_clock::time_point{}, std::move(values));
}

// The header over the demo's record list: the site's photo (the square
// placeholder until it comes), name, address and description.
std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfig> recordsDemoHeaderConfig() {
  using Line = ZuFolderDocumentObjectsHeaderViewConfigItem;
  using LineType = ZuFolderDocumentObjectsHeaderViewConfigItemType;
  const auto line = [](std::int64_t sequence, LineType type, std::optional<std::string> code) {
    auto item = Line::configItem();
    item->sequenceNumber = sequence;
    item->type = type;
    item->documentPropertyCode = std::move(code);
    return item;
  };
  auto address = line(2, LineType::Detail, std::nullopt);
  address->documentPropertyCodes = std::vector<std::string>{"Street", "HouseNumber", "City"};
  address->documentPropertyValueFormat = "Street HouseNumber, City";
  address->iconImageName = "IconLocationActive";
  auto header = ZuFolderDocumentObjectsHeaderViewConfig::configWithConfigItems(
      {line(3, LineType::Description, "Description"), address, line(1, LineType::Title, "Title"),
       line(4, LineType::Image, "Photo")});
  header->defaultImageName = "IconDefaultImageSquare";
  return header;
}

// The demo's record list, as an edition's menu row configures one: the
// inspections, five at a time, whose rows open their photos in the pager,
// the tasks by status, which a swipe to the right marks done, a swipe to
// the left deletes and a tap opens in their form, and the visits of a week,
// whose add button plans a new one; the site above them in the header.
std::shared_ptr<ZuFolderDocumentObjectsTableViewConfig> recordsDemoConfig() {
  using Item = ZuFolderDocumentObjectsTableViewConfigItem;
  using Section = ZuFolderDocumentObjectsTableViewSectionsConfigItem;
  using Swipe = ZuFolderDocumentObjectsTableViewSwipeConfigItem;
  auto inspections = Item::configItem();
  inspections->configItemDisplayName = "Inspections";
  inspections->ruleCode = "QueryInspections";
  inspections->maxRowCount = 5;
  inspections->hasItemCountBadge = true;
  auto photos = Item::configItem();
  photos->configItemDisplayName = "Photos";
  photos->displayMode = Item::kDisplayModePhotoPager;
  photos->photoDocumentPropertyCode = "Photo";
  inspections->config = ZuFolderDocumentObjectsTableViewConfig::configWithConfigItems({photos});
  inspections->cellConfig = recordsDemoCellConfig(true);
  inspections->tableViewCellHeight = 98;

  auto tasks = Item::configItem();
  tasks->configItemDisplayName = "Tasks";
  tasks->ruleCode = "QueryTasks";
  tasks->hasItemCountBadge = true;
  tasks->isDeletingAllowed = true;
  tasks->cellConfig = recordsDemoCellConfig(false);
  tasks->tableViewCellIdentifier = "TaskCell";  // a reused cell keeps its first configuration
  tasks->tableViewCellHeight = 74;
  tasks->sectionsConfig = ZuFolderDocumentObjectsTableViewSectionsConfig::configWithDocumentPropertyCode("Status");
  for (const char* status : {"Open", "Done"}) {
    auto section = Section::configItemWithSectionTitleDocumentPropertyValue(status, status);
    section->showSectionItemCount = true;
    tasks->sectionsConfig->addConfigItem(section);
  }
  auto done = Swipe::configItem();
  done->swipeName = "Done";
  done->swipeRuleCode = "SetTaskDone";
  done->swipeDocumentPropertyCode = "Status";
  done->swipeDocumentPropertyValue = "Done";
  done->swipeUpdateType = Swipe::kReloadList;
  done->setSwipeDirection(Swipe::kRight);
  tasks->swipeConfig = ZuFolderDocumentObjectsTableViewSwipeConfig::configWithConfigItems({done});

  auto visits = Item::configItem();
  visits->configItemDisplayName = "Visits";
  visits->ruleCode = "QueryVisits";
  visits->hasPeriodFilter = true;
  visits->createDocumentTypeCode = "Visit";
  visits->cellConfig = recordsDemoCellConfig(false);
  visits->tableViewCellIdentifier = "VisitCell";
  visits->tableViewCellHeight = 74;

  auto config = ZuFolderDocumentObjectsTableViewConfig::configWithTitleConfigItems("Records", {inspections, tasks, visits});
  config->parentFolderDocumentObject = recordsDemoSite();
  config->headerViewConfig = recordsDemoHeaderConfig();
  return config;
}

// Pushes a screen that no screen of the demo opens yet onto the key
// window's navigation, as the screen that would open it does.
bool openScreen(const std::string& name) {
  auto window = UIApplication::sharedApplication()->keyWindow();
  auto navigation =
      std::dynamic_pointer_cast<UINavigationController>(window ? window->rootViewController() : nullptr);
  // Inside the side menu's container, the stack of the screen on top.
  if (auto sliding = std::dynamic_pointer_cast<UISlidingViewController>(navigation ? navigation->topViewController()
                                                                                   : nullptr)) {
    navigation = std::dynamic_pointer_cast<UINavigationController>(sliding->topViewController());
  }
  if (!navigation) return false;
  if (name == "UserPropertySheet") {
    // As the menus open the profile: from its scene, saved on closing.
    auto profile = std::dynamic_pointer_cast<ZuUserPropertySheetViewController>(
        UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("SBUserPropertySheet"));
    if (!profile) return false;
    profile->setSaveObjectOnClose(true);
    profile->setHideMenuButton(true);
    navigation->pushViewControllerAnimated(profile, true);
    return true;
  }
  if (name == "Paid") {
    // The payment provider sends the person back, paid, as its page does
    // through the edition's return scheme.
    auto root = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
    auto payNL = root ? root->getPayNLManager() : nullptr;
    auto application = UIApplication::sharedApplication();
    auto delegate = std::dynamic_pointer_cast<ZuAppDelegate>(application->delegate());
    if (!payNL || !payNL->transactionId() || !delegate) return false;
    const auto scheme = NSBundle::mainBundle()->objectForInfoDictionaryKey("PayNLURLScheme");
    const auto* schemeText = scheme ? scheme->getIf<std::string>() : nullptr;
    if (!schemeText) return false;
    return delegate->applicationOpenURLOptions(
        application, *schemeText + "://finish_url?orderId=" + *payNL->transactionId() + "&orderStatusId=100", {});
  }
  if (name == "QueryByRule") {
    // The demo organisation's incidents, as an edition's menu opens a rule's list.
    auto list = std::make_shared<ZuLokariQueryByRuleViewController>();
    list->setRuleCode("QueryIncidents");
    list->setHideMenuButton(true);
    navigation->pushViewControllerAnimated(list, true);
    return true;
  }
  if (name == "Records") {
    navigation->pushViewControllerAnimated(std::make_shared<ZuFolderDocumentObjectsViewController>(recordsDemoConfig()),
                                           true);
    return true;
  }
  if (name == "Chat") {
    // The demo's support conversation, as a menu item opens a thread.
    auto chat = std::make_shared<ZuChat>();
    chat->setThreadId("{00000000-0000-0000-0010-000000000001}");
    chat->setThreadItemCellStyle(2);
    navigation->pushViewControllerAnimated(chat, true);
    return true;
  }
  if (name == "Settings") {
    // The storyboard's plain settings screen, which no row of the demo opens.
    auto settings = UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("ZuSettings");
    navigation->pushViewControllerAnimated(settings, true);
    return true;
  }
  if (name == "Narrowcasts") {
    // As the side menu's "toMessages" opens the list.
    auto list = UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("ZuNarrowCasting");
    navigation->pushViewControllerAnimated(list, true);
    return true;
  }
  if (name == "Notifications" || name == "Shared files" || name == "News") {
    // The screens the side menu's interface-file rows open: the server's
    // notifications, the application's own share, the news list beside its
    // detail.
    const char* scene = name == "Notifications" ? "ZuNotificationsOverview"
                        : name == "News"        ? "ZuOrganisationNewsSplitVC"
                                                : "ZuSharingViewController";
    navigation->pushViewControllerAnimated(
        UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(scene), true);
    return true;
  }
  if (name == "Filters") {
    // As a news list's filter button opens it.
    auto filters = std::make_shared<KemDocumentTagCategoriesViewController>();
    filters->setFilterDocumentTypeCode("News");
    navigation->pushViewControllerAnimated(filters, true);
    return true;
  }
  if (name == "Overview") {
    // The demo's News folder, as a menu item opens a folder of content.
    auto overview = std::make_shared<ZuOrganisationNews>(std::string("{00000000-0000-0000-0000-000000000002}"), "");
    overview->setHideMenuButton(true);
    navigation->pushViewControllerAnimated(overview, true);
    return true;
  }
  if (name == "Map") {
    // The map of the demo's places, as the side menu's "toMapOverview" opens it.
    auto map = std::make_shared<ZuMapOverview>();
    map->setTitle("Map");
    navigation->pushViewControllerAnimated(map, true);
    return true;
  }
  if (name == "Files") {
    // The demo's folder of files, as the organisation's files tab opens it.
    navigation->pushViewControllerAnimated(
        std::make_shared<ZuFileViewController>(std::string("{00000000-0000-0000-0007-000000000010}")), true);
    return true;
  }
  if (name == "Team outing") {
    // The team outing's notice with the record id of its share, as a
    // record's row opens its document.
    auto outing = std::make_shared<ZuOrganisationDocument>(std::string("{00000000-0000-0000-0001-000000000104}"));
    outing->fileSharingObjectId = "{00000000-0000-0000-0012-000000000001}";
    navigation->pushViewControllerAnimated(outing, true);
    return true;
  }
  // The lists of a person's forms, as the side menu will open them.
  std::shared_ptr<UIViewController> list;
  if (name == "Inbox") list = std::make_shared<ZuInbox>();
  if (name == "Outbox") list = std::make_shared<ZuOutbox>();
  if (name == "Drafts") list = std::make_shared<ZuDrafts>();
  if (name == "History") list = std::make_shared<ZuDocumentHistoricTableViewController>();
  if (list) {
    navigation->pushViewControllerAnimated(list, true);
    return true;
  }
  if (name != "Register") return false;
  auto registration = std::make_shared<ZuRegisterViewController>();
  registration->setShouldShowBackButton(true);
  navigation->pushViewControllerAnimated(registration, true);
  return true;
}

// The beacon region a beacon code names: "UUID.major.minor", "*" as the
// minor for a group of beacons; none for a code of another form.
std::shared_ptr<CLBeaconRegion> beaconRegionNamed(const std::string& identifier) {
  const auto first = identifier.find('.');
  const auto second = first == std::string::npos ? first : identifier.find('.', first + 1);
  if (second == std::string::npos) return nullptr;
  auto number = [](std::string_view text) -> std::optional<std::uint16_t> {
    std::uint16_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  };
  const std::string_view code(identifier);
  auto major = number(code.substr(first + 1, second - first - 1));
  const auto minorText = code.substr(second + 1);
  auto minor = minorText == "*" ? std::nullopt : number(minorText);
  if (!major || (minorText != "*" && !minor)) return nullptr;
  return CLBeaconRegion::make(code.substr(0, first), major, minor, identifier);
}

// The device carries the person into or out of a beacon region: the library
// hears it as it hears the system's region events.
bool feedRegion(const std::string& identifier, bool entered) {
  auto root = ZuStatic::hasLokari() ? ZuStatic::lokari() : nullptr;
  auto library = root ? root->getMapLibraryManager() : nullptr;
  auto region = beaconRegionNamed(identifier);
  if (!library || !region) return false;
  if (entered) {
    library->addEnteredRegion(region);
  } else {
    library->removeEnteredRegion(region);
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::optional<std::string> server;
  std::optional<std::string> scriptFile;
  bool skipIdleTime = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (option == "--skip-idle-time") {
      skipIdleTime = true;
      continue;
    }
    if (option != "--server" && option != "--script") return usage("unknown option " + option);
    if (i + 1 >= argc) return usage(option + " needs a value");
    (option == "--server" ? server : scriptFile) = argv[++i];
  }
  // Standard input stays open to the end of the process.
  std::shared_ptr<std::istream> input(&std::cin, [](std::istream*) {});
  if (scriptFile) {
    auto file = std::make_shared<std::ifstream>(*scriptFile);
    if (!*file) return usage("cannot read the script " + *scriptFile);
    input = std::move(file);
  }

  if (auto problem = bundleProblem()) {
    std::cerr << "zu-app: " << *problem << "\n";
    return 2;
  }

  auto clock = skipIdleTime ? std::make_shared<ZuIdleSkippingClock>() : nullptr;
  auto environment = ZuEnvironment::makeForProcess(clock);
  ZuEnvironment::install(environment);
  auto loop = NSRunLoop::mainRunLoop();
  if (server) useServer(*server);

  bool succeeded = false;
  auto script = std::make_shared<ZuUIScript>(std::cout);
  script->setOpener(openScreen);
  script->setRegionFeeder(feedRegion);
  // The start-up advertisement counts down over the first screen: a line
  // waits until it has closed.
  script->setBusyWhile([] { return ZuUIDriver::findViewOfType<ZuDocumentAdvertisementViewer>() != nullptr; });
  script->setOnFinished([&succeeded, loop](bool done) {
    succeeded = done;
    loop->quit();
  });
  // The first screen shows before the first line is typed.
  script->printFirstScreen();
  // Each line is read when the one before it is done.
  auto reader = std::make_shared<ZuUIScriptReader>(std::move(input), script);
  if (clock) {
    // What posts to the loop from outside besides its own background queue:
    // the HTTP client's worker and the script's reader.
    std::weak_ptr<ZuCurlHttpClient> transport = std::dynamic_pointer_cast<ZuCurlHttpClient>(ZuHttpClient::shared());
    std::weak_ptr<ZuUIScriptReader> lines = reader;
    loop->setIdleSkip([clock, transport, lines](ZuTimePoint due) {
      auto client = transport.lock();
      auto reading = lines.lock();
      if ((!client || client->carriedCount() == 0) && (!reading || reading->isIdle())) clock->skipTo(due);
    });
  }

  int result = 1;
  try {
    ZuAppAssembly::assemble();
    result = UIApplicationMain(argc, argv, std::nullopt, "ZuAppDelegate");
  } catch (const ZuException& e) {
    std::cerr << "zu-app: " << e.name() << ": " << e.reason() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "zu-app: " << e.what() << "\n";
  }
  reader.reset();
  loop->shutdown();
  // The app's screens go with the environment, and some look it up as they
  // go: they must not find the one being torn down.
  ZuEnvironment::install(nullptr);
  loop.reset();
  environment.reset();
  return result != 0 ? result : succeeded ? 0 : 1;
}
