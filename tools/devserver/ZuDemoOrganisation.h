#pragma once
// ZuDemoOrganisation: a small organisation held in memory that answers the
// client's requests the way the server does as the client sees it: users and
// their passwords, pictures and associations, devices and their links, event
// batches per device, the profile and gateways, the folder tree with its
// documents, tags and each user's read marks, records and search items by
// rule, single records, each user's property sheet and own records, and the newest requests the client sent. It serves
// on its own development server, loaded from a data folder that a person can read and edit (tools/devserver/demo, whose
// README writes down the rules).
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

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/ZuDevServer.h"

class ZuClass;
class ZuClassList;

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

  // One request as it arrived; passwords read "(hidden)".
  struct Received {
    std::string interfaceName;
    std::string operation;
    std::shared_ptr<ZuClass> message;
  };

  explicit ZuDemoOrganisation(const std::filesystem::path& folder,
                              std::optional<std::string> encryptionKey = std::nullopt);
  // Releases held replies, then stops the server.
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
  // The state CheckUserCode answers for a known user from now on (1 until
  // set).
  void setUserCodeState(const std::string& userCode, int state);
  // Replaces the geofences with the Geofences list of `xml`, a Class element
  // as geofences.xml holds. Raises "InvalidDemoData" for text that is not one.
  void setGeofences(const std::string& xml);
  // Adds or replaces the rule of `xml`, a Class element as the Rules list of
  // records.xml holds. Raises "InvalidDemoData" for text that is not one.
  void setRule(const std::string& xml);

  // How many received requests are kept unless keepReceived says otherwise:
  // enough for a session of trying things by hand, bounded for a server that
  // runs for days.
  static constexpr std::size_t kReceivedKept = 1000;

  // The newest requests received, oldest first.
  std::vector<Received> received() const;
  // The message of the newest received request of `operation`, or nullptr.
  std::shared_ptr<ZuClass> lastReceived(const std::string& operation) const;
  // Keeps at most the newest `count` received requests, dropping older ones now.
  void keepReceived(std::size_t count);

  // The next `count` requests of `operation` get `response` instead of an answer.
  void failNext(const std::string& operation, int count, ZuDevServer::Response response);

  // Requests that arrive from now on wait, received, until releaseReplies().
  // WARNING: a held request holds one of the server's threads until then, or
  // until the organisation is destroyed.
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

 private:
  struct Folder {
    std::shared_ptr<ZuClass> record;  // without its Folders and FolderDocuments lists
    std::vector<std::string> children;
    std::vector<std::shared_ptr<ZuClass>> documents;
  };
  using Handler = ZuDevServer::Response (ZuDemoOrganisation::*)(const ZuDevServer::Request&);

  void serve(const std::string& interfaceName, const std::string& operation, Handler handler);
  ZuDevServer::Response answer(const ZuDevServer::Request& request, Handler handler);
  void addControls();
  void loadFolders(const std::shared_ptr<ZuClassList>& folders, const std::optional<std::string>& parent);

  std::shared_ptr<ZuClass> userFor(const std::string& userCode) const;
  // The user that the request names by UserCode, after checking its ApplicationCode.
  std::shared_ptr<ZuClass> requestedUser(ZuClass& message) const;
  // The user with an association of this token (and type, when given), or none.
  std::shared_ptr<ZuClass> userWithAssociation(const std::string& token, std::optional<std::int64_t> type) const;
  // The user the device is linked to; raises "UnknownDevice" when there is none.
  const std::string& linkedUser(const std::string& deviceCode) const;
  // The folder documents that the user of the message's device has read;
  // none for a device linked to no user.
  std::set<std::string> readsOf(ZuClass& message) const;
  // The user linked to the message's device, if any.
  std::optional<std::string> userOf(ZuClass& message) const;
  std::shared_ptr<ZuClass> folderDocument(const std::string& folderDocumentId) const;
  // The id of the first folder document (by folder id) that holds the code.
  std::optional<std::string> firstFolderDocumentOf(const std::string& documentCode) const;
  std::shared_ptr<ZuClass> ruleFor(ZuClass& message) const;
  std::vector<std::shared_ptr<ZuClass>> tagCategoriesFor(ZuClass& message) const;
  // Whether the password is the user's; a user without one has none.
  static bool passwordMatches(ZuClass& user, const std::string& password);
  // Raises "InvalidPassword" unless the password is the user's.
  static void checkPassword(ZuClass& user, const std::string& userCode, const std::string& password);
  struct Statistics {
    bool folders = true;
    bool reads = true;
    std::set<std::string> read;  // the folder documents the asking user has read
  };
  std::shared_ptr<ZuClass> folderReply(const std::string& folderId, std::int64_t depth,
                                       const Statistics& statistics) const;
  void collectDocuments(const std::string& folderId, std::int64_t depth,
                        std::vector<std::shared_ptr<ZuClass>>& documents) const;
  // The folder's documents (and its subfolders' when aggregated); only those
  // in `read` when it is given.
  std::size_t documentCount(const std::string& folderId, bool aggregated,
                            const std::set<std::string>* read = nullptr) const;

  ZuDevServer::Response registerAnonymousUser(const ZuDevServer::Request& request);
  ZuDevServer::Response activateUser(const ZuDevServer::Request& request);
  ZuDevServer::Response unlinkDevice(const ZuDevServer::Request& request);
  ZuDevServer::Response linkDevice(const ZuDevServer::Request& request);
  ZuDevServer::Response touchDevice(const ZuDevServer::Request& request);
  ZuDevServer::Response obtainProfile(const ZuDevServer::Request& request);
  ZuDevServer::Response obtainGateways(const ZuDevServer::Request& request);
  ZuDevServer::Response obtainEventData(const ZuDevServer::Request& request);
  ZuDevServer::Response clearEventBatch(const ZuDevServer::Request& request);
  ZuDevServer::Response checkUserCode(const ZuDevServer::Request& request);
  ZuDevServer::Response checkUserEMailAddress(const ZuDevServer::Request& request);
  ZuDevServer::Response verifyUser(const ZuDevServer::Request& request);
  ZuDevServer::Response obtainUser(const ZuDevServer::Request& request);
  ZuDevServer::Response modifyUser(const ZuDevServer::Request& request);
  // ModifyUserDisplayName and ModifyUserEMailAddress.
  ZuDevServer::Response modifyUserField(const ZuDevServer::Request& request);
  ZuDevServer::Response changeUserPassword(const ZuDevServer::Request& request);
  ZuDevServer::Response resetUserPassword(const ZuDevServer::Request& request);
  ZuDevServer::Response registerUser(const ZuDevServer::Request& request);
  ZuDevServer::Response obtainUserPicture(const ZuDevServer::Request& request);
  ZuDevServer::Response modifyUserPicture(const ZuDevServer::Request& request);
  ZuDevServer::Response obtainUserAssociations(const ZuDevServer::Request& request);
  ZuDevServer::Response modifyUserAssociations(const ZuDevServer::Request& request);
  ZuDevServer::Response checkUserAssociationToken(const ZuDevServer::Request& request);
  ZuDevServer::Response acknowledge(const ZuDevServer::Request& request);
  ZuDevServer::Response getStatisticsConfig(const ZuDevServer::Request& request);
  ZuDevServer::Response queryMessages(const ZuDevServer::Request& request);
  ZuDevServer::Response deleteMessage(const ZuDevServer::Request& request);
  ZuDevServer::Response obtainGeofences(const ZuDevServer::Request& request);
  ZuDevServer::Response triggerGeofence(const ZuDevServer::Request& request);
  ZuDevServer::Response validateOrganisationCode(const ZuDevServer::Request& request);
  ZuDevServer::Response readOrganisation(const ZuDevServer::Request& request);
  ZuDevServer::Response getRoot(const ZuDevServer::Request& request);
  ZuDevServer::Response queryFolders(const ZuDevServer::Request& request);
  ZuDevServer::Response queryDocuments(const ZuDevServer::Request& request);
  ZuDevServer::Response loadDocuments(const ZuDevServer::Request& request);
  ZuDevServer::Response postDocument(const ZuDevServer::Request& request);
  ZuDevServer::Response queryDocumentTypes(const ZuDevServer::Request& request);
  // DocumentControl's QueryDocuments: the documents of documents.xml by type.
  ZuDevServer::Response queryDocumentList(const ZuDevServer::Request& request);
  ZuDevServer::Response queryDocumentVersions(const ZuDevServer::Request& request);
  ZuDevServer::Response checkFolderDocuments(const ZuDevServer::Request& request);
  ZuDevServer::Response registerItemReads(const ZuDevServer::Request& request);
  ZuDevServer::Response registerAllItemsAsRead(const ZuDevServer::Request& request);
  ZuDevServer::Response queryDocumentTagCategories(const ZuDevServer::Request& request);
  ZuDevServer::Response queryDocumentTags(const ZuDevServer::Request& request);
  ZuDevServer::Response queryByRule(const ZuDevServer::Request& request);
  ZuDevServer::Response querySearchWordsByRule(const ZuDevServer::Request& request);
  ZuDevServer::Response querySearchItemsByRule(const ZuDevServer::Request& request);
  ZuDevServer::Response readSearchItemByRule(const ZuDevServer::Request& request);
  // A record of a rule or one created since; raises "UnknownFolderDocumentObject".
  std::shared_ptr<ZuClass> recordFor(ZuClass& message) const;
  // The user whose device sent the message; raises "UnknownDevice".
  const std::string& senderOf(ZuClass& message) const;
  ZuDevServer::Response getRecord(const ZuDevServer::Request& request);
  ZuDevServer::Response getRecordInfo(const ZuDevServer::Request& request);
  ZuDevServer::Response setRecord(const ZuDevServer::Request& request);
  ZuDevServer::Response createRecord(const ZuDevServer::Request& request);
  ZuDevServer::Response deleteRecord(const ZuDevServer::Request& request);
  ZuDevServer::Response getUserPropertySheet(const ZuDevServer::Request& request);
  ZuDevServer::Response setUserPropertySheet(const ZuDevServer::Request& request);
  ZuDevServer::Response obtainUserDocumentObjects(const ZuDevServer::Request& request);

  ZuDevServer server_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  bool closing_ = false;
  int held_ = 0;
  std::function<void()> onHeld_;
  std::function<void(const std::string&, const std::string&)> onPush_;
  std::deque<Received> received_;
  std::size_t receivedKept_ = kReceivedKept;
  std::map<std::string, std::pair<int, ZuDevServer::Response>> failures_;

  std::map<std::string, std::shared_ptr<ZuClass>> users_;
  std::map<std::string, Device> devices_;
  std::map<std::string, std::vector<std::shared_ptr<ZuClass>>> eventBatches_;
  std::int64_t nextId_ = 1;
  std::shared_ptr<ZuClassList> modules_;
  std::shared_ptr<ZuClassList> gateways_;
  std::vector<std::string> topFolders_;
  std::map<std::string, Folder> folders_;
  std::map<std::string, std::shared_ptr<ZuClass>> documents_;
  std::vector<std::shared_ptr<ZuClass>> documentTypes_;
  std::shared_ptr<ZuClass> statisticsConfig_;
  std::vector<std::shared_ptr<ZuClass>> messages_;
  std::map<std::string, std::vector<std::string>> deletedMessages_;
  std::shared_ptr<ZuClassList> geofences_;
  std::map<std::string, std::shared_ptr<ZuClass>> organisations_;
  std::vector<std::shared_ptr<ZuClass>> tagCategories_;
  std::map<std::string, std::shared_ptr<ZuClass>> rules_;
  std::map<std::string, std::set<std::string>> reads_;              // folder documents read, by user code
  std::map<std::string, std::shared_ptr<ZuClass>> createdRecords_;  // by FolderDocumentObjectId
  std::map<std::string, std::int64_t> recordVersions_;              // 1 until the record changes
  // A user's property sheet: a record of its own with a version.
  struct PropertySheet {
    std::string id;
    std::int64_t version = 1;
    std::shared_ptr<ZuClass> record;
  };
  std::map<std::string, PropertySheet> propertySheets_;  // by user code
  // The user's sheet, made at first use.
  PropertySheet& sheetOf(const std::string& userCode);
  std::map<std::string, std::map<std::string, std::string>> userRecords_;  // user, folder document, record id
};
