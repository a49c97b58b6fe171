#pragma once
// ZuDemoOrganisation: a small organisation held in memory that answers the
// client's requests the way the server does as the client sees it: users and
// their passwords, pictures and associations, devices and their links, event
// batches per device, the profile and gateways, the folder tree with its
// documents, tags and each user's read marks, records and search items by
// rule, single records, each user's property sheet and own records, the
// video bytes uploaded to the PutWebDocument service beside the protocol,
// and the newest requests the client sent. It serves on its own development server,
// loaded from a data folder that a person can read and edit
// (tools/devserver/demo, whose README writes down the rules). Each area of
// operations is a ZuDemoArea of its own in internal/, over a shared
// ZuDemoState; the loopback control paths are in ZuDemoControlPaths.
//
//   ZuDemoOrganisation demo("tools/devserver/demo", "connection key");
//   int port = demo.start();                       // 127.0.0.1
//   demo.addEventBatch("device-1", {{"Lokari.App", "NewDocument", "DOC-1"}});
//   demo.failNext("ObtainProfile", 1, ZuDevServer::Response::httpStatus(503, "busy"));
//   demo.holdReplies();  ...  demo.releaseReplies();
//
// The same controls answer on loopback at /control/<name>, GET or POST (see
// the README). Requests run on the server's threads; every member is safe to call
// from any thread. Raises "InvalidDemoData" when a data file cannot be read.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/ZuDevServer.h"
#include "devserver/internal/ZuDemoDocumentsArea.h"

class ZuClass;
class ZuDemoAnswersArea;
class ZuDemoFilesArea;
class ZuDemoFoldersArea;
class ZuDemoLibraryEventsArea;
class ZuDemoOrganisationsArea;
class ZuDemoPaymentsArea;
class ZuDemoPlacesArea;
class ZuDemoRecordsArea;
class ZuDemoSharingArea;
class ZuDemoSignInArea;
class ZuDemoState;
class ZuDemoThreadsArea;
class ZuDemoGeocodingArea;
class ZuDemoNotificationsArea;

class ZuDemoOrganisation {
 public:
  struct Event {
    std::string moduleCode;
    std::string eventCode;
    std::optional<std::string> eventData;
  };

  // A device as the server knows it.
  struct Device {
    std::optional<std::string> userCode;  // the user it is linked to
    std::optional<std::string> pushToken;
    int touches = 0;
  };

  // One request as it arrived, as kept: passwords, at any depth, read
  // "(hidden)", and values longer than kReceivedValueBytes are cut there and
  // end with "...".
  struct Received {
    std::string interfaceName;
    std::string operation;
    std::shared_ptr<ZuClass> message;
  };

  // The source every fault of the organisation carries.
  static constexpr const char* kFaultSource = "DemoOrganisation";

  explicit ZuDemoOrganisation(const std::filesystem::path& folder,
                              std::optional<std::string> encryptionKey = std::nullopt);
  // Raises "InvalidDemoData", naming the folder, when it is no folder or its
  // organisations.xml names no organisation: a misspelt folder would
  // otherwise serve an empty organisation that no app can start on.
  static void checkFolder(const std::filesystem::path& folder);
  // Stops the server, which releases held replies.
  ~ZuDemoOrganisation();
  ZuDemoOrganisation(const ZuDemoOrganisation&) = delete;
  ZuDemoOrganisation& operator=(const ZuDemoOrganisation&) = delete;

  // As ZuDevServer::start; the gateways without a host name get this address.
  int start(const std::string& host = "127.0.0.1", int port = 0);
  ZuDevServer& server() { return server_; }

  // Queues a batch for the device and announces it through the push hook;
  // returns its id.
  std::string addEventBatch(const std::string& deviceCode, const std::vector<Event>& events);
  // Called, on the caller's thread, with the device and the new batch's id
  // after every batch added (the server's push to the device), so that a test
  // can hand the payload to the device's push service.
  void setOnPush(std::function<void(const std::string& deviceCode, const std::string& eventBatchId)> onPush);
  // Replaces the profile with the Modules list of `xml`, a Class element as
  // profile.xml holds. Raises "InvalidDemoData" for text that is not one.
  void setProfile(const std::string& xml);
  // The state CheckUserCode answers for a known user from now on, as its
  // wire text ("1" until set; a malformed one for a faulty server).
  void setUserCodeState(const std::string& userCode, const std::string& state);
  // Replaces the geofences with the Geofences list of `xml`, a Class element
  // as geofences.xml holds. Raises "InvalidDemoData" for text that is not one.
  void setGeofences(const std::string& xml);
  // Replaces the notification updates with the NotificationUpdates list of
  // `xml`, a Class element as notifications.xml holds. Raises
  // "InvalidDemoData" for text that is not one.
  void setNotificationUpdates(const std::string& xml);
  // Replaces the location messages with the LocationMessages list of `xml`,
  // a Class element as places.xml holds. Raises "InvalidDemoData" for text
  // that is not one.
  void setLocationMessages(const std::string& xml);
  // Adds or replaces the rule of `xml`, a Class element as the Rules list of
  // records.xml holds. Raises "InvalidDemoData" for text that is not one.
  void setRule(const std::string& xml);
  // Adds a text item to the thread as the thread user (another
  // participant than the device's), as a person elsewhere writes one,
  // created at `createTime` (now when none); returns its number. Raises
  // "UnknownThread" or "UnknownThreadUser".
  std::int64_t addThreadItem(const std::string& threadId, const std::string& threadUserId, const std::string& text,
                             std::optional<std::chrono::system_clock::time_point> createTime = std::nullopt);

  // How many received requests are kept unless keepReceived says otherwise:
  // enough for a session of trying things by hand, bounded for a server that
  // runs for days.
  static constexpr std::size_t kReceivedKept = 1000;
  // The received requests kept, as packed text, take at most this many bytes;
  // a request whose kept copy alone is larger is kept without its fields.
  static constexpr std::size_t kReceivedBytes = 16 * 1024 * 1024;
  static constexpr std::size_t kReceivedValueBytes = 1024;
  // Requests held at once; those beyond get HTTP status 503, so that held
  // requests leave the server threads to answer the rest, the release among
  // them.
  static constexpr std::size_t kMaxHeld = 32;

  // The newest requests received, oldest first.
  std::vector<Received> received() const;
  // The received requests, oldest first, one a line: the interface, the
  // operation and the fields packed, tokens hidden as well as passwords.
  std::string receivedText() const;
  // How many of the received requests kept are of `operation`.
  std::size_t receivedCount(const std::string& operation) const;
  // The message of the newest received request of `operation`, or nullptr.
  std::shared_ptr<ZuClass> lastReceived(const std::string& operation) const;
  // Runs `action` once, on the server's thread, with the next request of
  // `operation` once it is answered and before its reply leaves, outside the
  // organisation's lock: the client's following requests meet what it did.
  void setOnAnswered(const std::string& operation, std::function<void(ZuClass&)> action);
  // Keeps at most the newest `count` received requests, dropping older ones now.
  void keepReceived(std::size_t count);

  // The next `count` requests of `operation` get `response` instead of an answer.
  void failNext(const std::string& operation, int count, ZuDevServer::Response response);
  // The next `count` requests of `operation` are answered, and what they
  // change is kept, but their replies are lost on the way: the connection
  // closes in the middle of each.
  void loseNextReplies(const std::string& operation, int count);
  // The next `count` replies of `operation` come with the element kinds of
  // their message swapped: a list where a field belongs, a field where a
  // list belongs (internal/ZuDemoElementKindSwap.h).
  void swapElementKindsOfNextReplies(const std::string& operation, int count);
  // The next request of `operation` is answered with the list `list` empty,
  // whatever it asks for (a folder the demo does not know, say).
  void answerNextWithEmptyList(const std::string& operation, const std::string& list);

  // Requests that arrive from now on wait, received, until releaseReplies(),
  // the server stops or the organisation is destroyed; each holds one of the
  // server's threads meanwhile, kMaxHeld at most.
  void holdReplies();
  void releaseReplies();
  // Requests waiting now.
  int heldCount() const;
  // Called on the server's thread each time a request starts to wait, so that
  // a test can wake its run loop.
  void setOnHeld(std::function<void()> onHeld);

  // The device, when the server has seen it.
  std::optional<Device> device(const std::string& deviceCode) const;
  // Pending batches of the device.
  std::size_t pendingEventBatchCount(const std::string& deviceCode) const;
  // The records DocumentControl's Post made; a repeated signature makes none.
  std::size_t postedRecordCount() const;
  // The records FolderDocumentObjectControl's Create made; a repeated signature makes none.
  std::size_t createdRecordCount() const;
  // The value the last Post gave that property code, whole; none.
  std::optional<std::string> lastPostedValue(const std::string& propertyCode) const;
  using Upload = ZuDemoDocumentsArea::Upload;
  // The video bytes PutWebDocument took, by record, content id and code.
  std::vector<Upload> uploads() const;

 private:
  // Records the request, holds or fails it when asked to, else lets the
  // handler answer under the lock, a raised ZuException as its fault.
  ZuDevServer::Response answer(const ZuDevServer::Request& request, const ZuDevServer::Handler& handler);
  // The answer of answer(), under `lock`, which a held request waits on.
  ZuDevServer::Response respond(const ZuDevServer::Request& request, const ZuDevServer::Handler& handler,
                                std::unique_lock<std::mutex>& lock);
  // Keeps `request`'s copy, dropping the oldest beyond the bounds. Under mutex_.
  void keep(const ZuDevServer::Request& request);
  void dropOldestReceived(std::size_t count, std::size_t bytes);

  ZuDevServer server_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, std::function<void(ZuClass&)>> onAnswered_;
  bool holding_ = false;
  bool closing_ = false;
  int held_ = 0;
  std::function<void()> onHeld_;
  std::function<void(const std::string&, const std::string&)> onPush_;
  // Each kept request with the bytes its kept copy counts.
  std::deque<std::pair<Received, std::size_t>> received_;
  std::size_t receivedBytes_ = 0;
  std::size_t receivedKept_ = kReceivedKept;
  std::map<std::string, std::pair<int, ZuDevServer::Response>> failures_;
  std::map<std::string, int> lostReplies_;
  std::map<std::string, int> swappedReplies_;

  // The areas of operations and what they share, touched under mutex_.
  std::unique_ptr<ZuDemoState> state_;
  std::unique_ptr<ZuDemoSignInArea> signIn_;
  std::unique_ptr<ZuDemoLibraryEventsArea> libraryEvents_;
  std::unique_ptr<ZuDemoFoldersArea> folders_;
  std::unique_ptr<ZuDemoRecordsArea> records_;
  std::unique_ptr<ZuDemoAnswersArea> answers_;
  std::unique_ptr<ZuDemoOrganisationsArea> organisations_;
  std::unique_ptr<ZuDemoSharingArea> sharing_;
  std::unique_ptr<ZuDemoDocumentsArea> documents_;
  std::unique_ptr<ZuDemoFilesArea> files_;
  std::unique_ptr<ZuDemoThreadsArea> threads_;
  std::unique_ptr<ZuDemoPlacesArea> places_;
  std::unique_ptr<ZuDemoGeocodingArea> geocoding_;
  std::unique_ptr<ZuDemoNotificationsArea> notifications_;
  std::unique_ptr<ZuDemoPaymentsArea> payments_;
};
