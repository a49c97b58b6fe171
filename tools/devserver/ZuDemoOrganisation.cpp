#include "devserver/ZuDemoOrganisation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>

#include "platform/foundation/ZuException.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

using Request = ZuDevServer::Request;
using Response = ZuDevServer::Response;

const char* const kApplication = "Tarvix.Application.Generic.ApplicationControl";
const char* const kFolderDocument = "Moltrix.Document.Generic.FolderDocumentControl";
const char* const kDocument = "Moltrix.Document.Generic.DocumentControl";
const char* const kTrace = "Tarvix.Logging.Generic.TraceControl";
const char* const kLocation = "Tarvix.Logging.Generic.LocationControl";
const char* const kMessage = "Tarvix.Application.Generic.MessageControl";
const char* const kGeofence = "Tarvix.Geographic.Generic.GeofenceControl";
const char* const kOrganisation = "Moltrix.Organisation.Generic.OrganisationControl";
const char* const kRecords = "Moltrix.Document.Generic.FolderDocumentObjectControl";
const char* const kSource = "DemoOrganisation";
// Fields of a user that only the server sees and no request may change.
const char* const kPrivateUserFields[] = {"UserPasswordMD5", "RootFolderId", "UserForcePasswordReset", "UserPicture"};
// Codes and ids are short; anything longer is a bad request, not a key.
constexpr std::size_t kMaxCodeLength = 256;
const char* const kPasswordFields[] = {"UserPassword", "NewUserPassword"};

std::optional<std::string> field(ZuClass& message, std::string_view name) {
  if (!message.hasElement(name)) return std::nullopt;
  auto value = message.attribute(name)->optionalValue();
  if (!value) return std::nullopt;
  return std::string(*value);
}

// A present, non-empty code of bounded length.
std::string required(ZuClass& message, std::string_view name) {
  std::optional<std::string> value = field(message, name);
  if (!value || value->empty()) throw ZuException("MissingRequiredField", std::string(name) + " is required");
  if (value->size() > kMaxCodeLength) throw ZuException("InvalidField", std::string(name) + " is too long");
  return *value;
}

std::optional<std::int64_t> number(ZuClass& message, std::string_view name) {
  std::optional<std::string> text = field(message, name);
  if (!text || text->empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) {
    throw ZuException("InvalidField", std::string(name) + " is not a number");
  }
  return value;
}

// The items of a list field; none when the request has no such list.
std::vector<std::shared_ptr<ZuClass>> items(ZuClass& message, std::string_view name) {
  if (!message.hasElement(name)) return {};
  return message.list(name)->items();
}

// A copy of the record's children under a class of the given name, without
// the fields only the server sees; messages pack as requests, so the children
// are copied, not the record.
std::shared_ptr<ZuClass> copyOf(const ZuClass& record, const std::string& name,
                                std::initializer_list<std::string_view> without = {}) {
  std::string xml = "<Class Name=\"" + NSString::xmlSimpleEscape(name) + "\">";
  for (const auto& element : record.elements()) {
    if (std::find(without.begin(), without.end(), element->name()) == without.end()) element->packToString(xml);
  }
  return ZuClass::initFromXmlString(xml + "</Class>");
}

Response replyWith(const std::string& operation, const ZuClass& fields) {
  std::string xml = "<KaReply><Xml><Message Name=\"" + NSString::xmlSimpleEscape(operation) + "\">";
  for (const auto& element : fields.elements()) element->packToString(xml);
  return Response::reply(xml + "</Message></Xml></KaReply>");
}

Response emptyReply(const std::string& operation) { return replyWith(operation, ZuClass("Message")); }

// The Class element of <folder>/<name>, or an empty one when there is no such file.
std::shared_ptr<ZuClass> loadData(const std::filesystem::path& folder, const std::string& name) {
  std::ifstream file(folder / name, std::ios::binary);
  if (!file) return std::make_shared<ZuClass>(name);
  std::string text(std::istreambuf_iterator<char>(file), {});
  try {
    return ZuClass::initFromXmlString(text);
  } catch (const ZuException& e) {
    throw ZuException("InvalidDemoData", name + ": " + e.reason());
  }
}

std::string text(ZuClass& record, std::string_view name) { return field(record, name).value_or(""); }

std::string lower(std::string_view value) { return NSString::lowercaseString(value); }

bool contains(std::string_view text, const std::string& lowerPart) {
  return lower(text).find(lowerPart) != std::string::npos;
}

// The tag ids of the message's FilterDocumentTags.
std::vector<std::string> tagFilter(ZuClass& message) {
  std::vector<std::string> tags;
  for (const auto& tag : items(message, "FilterDocumentTags")) tags.push_back(text(*tag, "DocumentTagId"));
  return tags;
}

// Whether the record's DocumentTags list holds every one of the tags.
bool carriesTags(ZuClass& record, const std::vector<std::string>& tags) {
  auto carried = items(record, "DocumentTags");
  return std::all_of(tags.begin(), tags.end(), [&](const std::string& tag) {
    return std::any_of(carried.begin(), carried.end(), [&](const auto& t) { return text(*t, "DocumentTagId") == tag; });
  });
}

// Answers AvailableRowCount and leaves the page of `found` that SkipRowCount
// and MaxRowCount (when above 0) ask for.
void page(ZuClass& message, std::vector<std::shared_ptr<ZuClass>>& found, ZuClass& reply) {
  reply.attribute("AvailableRowCount")->setValue(std::to_string(found.size()));
  std::int64_t skip = std::max<std::int64_t>(0, number(message, "SkipRowCount").value_or(0));
  std::int64_t max = number(message, "MaxRowCount").value_or(0);
  found.erase(found.begin(), found.begin() + std::min<std::size_t>(found.size(), static_cast<std::size_t>(skip)));
  if (max > 0 && found.size() > static_cast<std::size_t>(max)) found.resize(static_cast<std::size_t>(max));
}

// Whether a property value of the record, at any depth, contains the text.
bool anyValueContains(ZuClass& record, const std::string& lowerPart) {
  for (const auto& value : items(record, "DocumentPropertyValues")) {
    if (contains(text(*value, "DocumentPropertyValue"), lowerPart) || anyValueContains(*value, lowerPart)) return true;
  }
  return false;
}

}  // namespace

ZuDemoOrganisation::ZuDemoOrganisation(const std::filesystem::path& folder, std::optional<std::string> encryptionKey)
    : server_(std::move(encryptionKey)) {
  for (const auto& user : loadData(folder, "users.xml")->list("Users")->items()) {
    users_[text(*user, "UserCode")] = user;
  }
  modules_ = loadData(folder, "profile.xml")->list("Modules");
  gateways_ = loadData(folder, "gateways.xml")->list("Gateways");
  loadFolders(loadData(folder, "folders.xml")->list("Folders"), std::nullopt);
  for (const auto& document : loadData(folder, "documents.xml")->list("Documents")->items()) {
    documents_[text(*document, "DocumentCode")] = document;
  }
  documentTypes_ = loadData(folder, "document-types.xml")->list("DocumentTypes")->items();
  statisticsConfig_ = loadData(folder, "statistics-config.xml");
  messages_ = loadData(folder, "messages.xml")->list("Messages")->items();
  geofences_ = loadData(folder, "geofences.xml")->list("Geofences");
  for (const auto& organisation : loadData(folder, "organisations.xml")->list("Organisations")->items()) {
    organisations_[text(*organisation, "OrganisationCode")] = organisation;
  }
  tagCategories_ = loadData(folder, "tags.xml")->list("DocumentTagCategories")->items();
  for (const auto& rule : loadData(folder, "records.xml")->list("Rules")->items())
    rules_[text(*rule, "RuleCode")] = rule;

  serve(kApplication, "RegisterAnonymousUser", &ZuDemoOrganisation::registerAnonymousUser);
  serve(kApplication, "ActivateUser", &ZuDemoOrganisation::activateUser);
  serve(kApplication, "UnlinkDevice", &ZuDemoOrganisation::unlinkDevice);
  serve(kApplication, "LinkDevice", &ZuDemoOrganisation::linkDevice);
  serve(kApplication, "TouchDevice", &ZuDemoOrganisation::touchDevice);
  serve(kApplication, "ObtainProfile", &ZuDemoOrganisation::obtainProfile);
  serve(kApplication, "ObtainGateways", &ZuDemoOrganisation::obtainGateways);
  serve(kApplication, "ObtainEventData", &ZuDemoOrganisation::obtainEventData);
  serve(kApplication, "ClearEventBatch", &ZuDemoOrganisation::clearEventBatch);
  serve(kApplication, "CheckUserCode", &ZuDemoOrganisation::checkUserCode);
  serve(kApplication, "CheckUserEMailAddress", &ZuDemoOrganisation::checkUserEMailAddress);
  serve(kApplication, "VerifyUser", &ZuDemoOrganisation::verifyUser);
  serve(kApplication, "ObtainUser", &ZuDemoOrganisation::obtainUser);
  serve(kApplication, "ModifyUser", &ZuDemoOrganisation::modifyUser);
  serve(kApplication, "ModifyUserDisplayName", &ZuDemoOrganisation::modifyUserField);
  serve(kApplication, "ModifyUserEMailAddress", &ZuDemoOrganisation::modifyUserField);
  serve(kApplication, "ChangeUserPassword", &ZuDemoOrganisation::changeUserPassword);
  serve(kApplication, "ResetUserPassword", &ZuDemoOrganisation::resetUserPassword);
  serve(kApplication, "RegisterUser", &ZuDemoOrganisation::registerUser);
  serve(kApplication, "ObtainUserPicture", &ZuDemoOrganisation::obtainUserPicture);
  serve(kApplication, "ModifyUserPicture", &ZuDemoOrganisation::modifyUserPicture);
  serve(kApplication, "ObtainUserAssociations", &ZuDemoOrganisation::obtainUserAssociations);
  serve(kApplication, "ModifyUserAssociations", &ZuDemoOrganisation::modifyUserAssociations);
  serve(kApplication, "CheckUserAssociationToken", &ZuDemoOrganisation::checkUserAssociationToken);
  serve(kTrace, "Log", &ZuDemoOrganisation::acknowledge);
  serve(kLocation, "Log", &ZuDemoOrganisation::acknowledge);
  serve(kLocation, "LogStatistics", &ZuDemoOrganisation::acknowledge);
  serve(kLocation, "GetStatisticsConfig", &ZuDemoOrganisation::getStatisticsConfig);
  serve(kMessage, "QueryMessages", &ZuDemoOrganisation::queryMessages);
  serve(kMessage, "DeleteMessage", &ZuDemoOrganisation::deleteMessage);
  serve(kGeofence, "ObtainGeofences", &ZuDemoOrganisation::obtainGeofences);
  serve(kGeofence, "TriggerGeofence", &ZuDemoOrganisation::triggerGeofence);
  serve(kOrganisation, "ValidateOrganisationCode", &ZuDemoOrganisation::validateOrganisationCode);
  serve(kOrganisation, "ReadOrganisation", &ZuDemoOrganisation::readOrganisation);
  serve(kFolderDocument, "GetRoot", &ZuDemoOrganisation::getRoot);
  serve(kFolderDocument, "QueryFolders", &ZuDemoOrganisation::queryFolders);
  serve(kFolderDocument, "QueryDocuments", &ZuDemoOrganisation::queryDocuments);
  serve(kFolderDocument, "QueryDocumentVersions", &ZuDemoOrganisation::queryDocumentVersions);
  serve(kFolderDocument, "CheckFolderDocuments", &ZuDemoOrganisation::checkFolderDocuments);
  serve(kFolderDocument, "RegisterItemReads", &ZuDemoOrganisation::registerItemReads);
  serve(kFolderDocument, "RegisterAllItemsAsRead", &ZuDemoOrganisation::registerAllItemsAsRead);
  serve(kFolderDocument, "QueryDocumentTagCategories", &ZuDemoOrganisation::queryDocumentTagCategories);
  serve(kFolderDocument, "QueryDocumentTags", &ZuDemoOrganisation::queryDocumentTags);
  serve(kDocument, "LoadDocuments", &ZuDemoOrganisation::loadDocuments);
  serve(kDocument, "QueryDocumentTypes", &ZuDemoOrganisation::queryDocumentTypes);
  serve(kDocument, "QueryDocuments", &ZuDemoOrganisation::queryDocumentList);
  serve(kDocument, "Post", &ZuDemoOrganisation::postDocument);
  serve(kRecords, "QueryByRule", &ZuDemoOrganisation::queryByRule);
  serve(kRecords, "QuerySearchWordsByRule", &ZuDemoOrganisation::querySearchWordsByRule);
  serve(kRecords, "QuerySearchItemsByRule", &ZuDemoOrganisation::querySearchItemsByRule);
  serve(kRecords, "ReadSearchItemByRule", &ZuDemoOrganisation::readSearchItemByRule);
  serve(kRecords, "Get", &ZuDemoOrganisation::getRecord);
  serve(kRecords, "GetInfo", &ZuDemoOrganisation::getRecordInfo);
  serve(kRecords, "Set", &ZuDemoOrganisation::setRecord);
  serve(kRecords, "Create", &ZuDemoOrganisation::createRecord);
  serve(kRecords, "Delete", &ZuDemoOrganisation::deleteRecord);
  serve(kRecords, "GetUserPropertySheet", &ZuDemoOrganisation::getUserPropertySheet);
  serve(kRecords, "SetUserPropertySheet", &ZuDemoOrganisation::setUserPropertySheet);
  serve(kRecords, "ObtainUserDocumentObjects", &ZuDemoOrganisation::obtainUserDocumentObjects);
  addControls();
}

ZuDemoOrganisation::~ZuDemoOrganisation() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  released_.notify_all();
  server_.stop();
}

int ZuDemoOrganisation::start(const std::string& host, int port) {
  int started = server_.start(host, port);
  std::lock_guard lock(mutex_);
  for (const auto& gateway : gateways_->items()) {
    if (text(*gateway, "ProcessingAreaHostName").empty()) {
      gateway->attribute("ProcessingAreaHostName")->setValue(server_.address());
    }
  }
  return started;
}

void ZuDemoOrganisation::loadFolders(const std::shared_ptr<ZuClassList>& folders,
                                     const std::optional<std::string>& parent) {
  for (const auto& item : folders->items()) {
    std::string id = text(*item, "FolderId");
    if (id.empty() || folders_.count(id))
      throw ZuException("InvalidDemoData", "folders.xml: a folder without a unique FolderId");
    (parent ? folders_[*parent].children : topFolders_).push_back(id);
    Folder folder;
    folder.record = std::make_shared<ZuClass>("Folders");
    for (const auto& element : item->elements()) {
      if (element->name() != "Folders" && element->name() != "FolderDocuments") {
        folder.record->attribute(element->name())->setValue(text(*item, element->name()));
      }
    }
    for (const auto& document : items(*item, "FolderDocuments")) {
      document->attribute("FolderId")->setValue(id);
      folder.documents.push_back(document);
    }
    folders_[id] = std::move(folder);
    loadFolders(item->list("Folders"), id);
  }
}

// --- serving and the controls ---

void ZuDemoOrganisation::serve(const std::string& interfaceName, const std::string& operation, Handler handler) {
  server_.handle(interfaceName, operation,
                 [this, handler](const Request& request) { return answer(request, handler); });
}

ZuDevServer::Response ZuDemoOrganisation::answer(const Request& request, Handler handler) {
  std::unique_lock lock(mutex_);
  auto seen = copyOf(*request.message, request.operation);
  for (const char* name : kPasswordFields) {
    if (seen->hasElement(name)) seen->attribute(name)->setValue("(hidden)");
  }
  received_.push_back({request.interfaceName, request.operation, seen});
  while (received_.size() > receivedKept_) received_.pop_front();
  if (holding_) {
    ++held_;
    if (onHeld_) onHeld_();
    released_.wait(lock, [this] { return !holding_ || closing_; });
    --held_;
  }
  auto failure = failures_.find(request.operation);
  if (failure != failures_.end()) {
    Response response = failure->second.second;
    if (--failure->second.first <= 0) failures_.erase(failure);
    return response;
  }
  try {
    return (this->*handler)(request);
  } catch (const ZuException& e) {
    return Response::fault(e.name(), kSource, e.reason());
  }
}

std::string ZuDemoOrganisation::addEventBatch(const std::string& deviceCode, const std::vector<Event>& events) {
  std::unique_lock lock(mutex_);
  std::string id = "batch-" + std::to_string(nextId_++);
  std::string now = NSDate::toDateTime(std::chrono::system_clock::now());
  auto batch = std::make_shared<ZuClass>("EventBatches");
  batch->attribute("EventBatchId")->setValue(id);
  batch->attribute("EventBatchTimestamp")->setValue(now);
  auto list = batch->list("Events");
  for (const Event& event : events) {
    auto record = list->append();
    record->attribute("ModuleCode")->setValue(event.moduleCode);
    record->attribute("EventCode")->setValue(event.eventCode);
    record->attribute("EventTimestamp")->setValue(now);
    record->attribute("EventData")->setValue(event.eventData);
  }
  eventBatches_[deviceCode].push_back(batch);
  auto onPush = onPush_;
  lock.unlock();
  if (onPush) onPush(deviceCode, id);
  return id;
}

void ZuDemoOrganisation::setOnPush(std::function<void(const std::string&, const std::string&)> onPush) {
  std::lock_guard lock(mutex_);
  onPush_ = std::move(onPush);
}

void ZuDemoOrganisation::setProfile(const std::string& xml) {
  std::shared_ptr<ZuClass> profile;
  try {
    profile = ZuClass::initFromXmlString(xml);
  } catch (const ZuException& e) {
    throw ZuException("InvalidDemoData", "profile: " + e.reason());
  }
  std::lock_guard lock(mutex_);
  modules_ = profile->list("Modules");
}

void ZuDemoOrganisation::setUserCodeState(const std::string& userCode, int state) {
  std::lock_guard lock(mutex_);
  auto user = users_.find(userCode);
  if (user != users_.end()) user->second->attribute("UserCodeState")->setValue(std::to_string(state));
}

void ZuDemoOrganisation::setGeofences(const std::string& xml) {
  std::shared_ptr<ZuClass> geofences;
  try {
    geofences = ZuClass::initFromXmlString(xml);
  } catch (const ZuException& e) {
    throw ZuException("InvalidDemoData", "geofences: " + e.reason());
  }
  std::lock_guard lock(mutex_);
  geofences_ = geofences->list("Geofences");
}

void ZuDemoOrganisation::setRule(const std::string& xml) {
  std::shared_ptr<ZuClass> rule;
  try {
    rule = ZuClass::initFromXmlString(xml);
  } catch (const ZuException& e) {
    throw ZuException("InvalidDemoData", "rule: " + e.reason());
  }
  std::lock_guard lock(mutex_);
  rules_[text(*rule, "RuleCode")] = rule;
}

std::vector<ZuDemoOrganisation::Received> ZuDemoOrganisation::received() const {
  std::lock_guard lock(mutex_);
  return {received_.begin(), received_.end()};
}

std::shared_ptr<ZuClass> ZuDemoOrganisation::lastReceived(const std::string& operation) const {
  std::lock_guard lock(mutex_);
  for (auto request = received_.rbegin(); request != received_.rend(); ++request) {
    if (request->operation == operation) return request->message;
  }
  return nullptr;
}

void ZuDemoOrganisation::keepReceived(std::size_t count) {
  std::lock_guard lock(mutex_);
  receivedKept_ = count;
  while (received_.size() > receivedKept_) received_.pop_front();
}

void ZuDemoOrganisation::failNext(const std::string& operation, int count, ZuDevServer::Response response) {
  std::lock_guard lock(mutex_);
  if (count <= 0) {
    failures_.erase(operation);
  } else {
    failures_.insert_or_assign(operation, std::make_pair(count, std::move(response)));
  }
}

void ZuDemoOrganisation::holdReplies() {
  std::lock_guard lock(mutex_);
  holding_ = true;
}

void ZuDemoOrganisation::releaseReplies() {
  {
    std::lock_guard lock(mutex_);
    holding_ = false;
  }
  released_.notify_all();
}

int ZuDemoOrganisation::heldCount() const {
  std::lock_guard lock(mutex_);
  return held_;
}

void ZuDemoOrganisation::setOnHeld(std::function<void()> onHeld) {
  std::lock_guard lock(mutex_);
  onHeld_ = std::move(onHeld);
}

std::optional<ZuDemoOrganisation::Device> ZuDemoOrganisation::device(const std::string& deviceCode) const {
  std::lock_guard lock(mutex_);
  auto device = devices_.find(deviceCode);
  if (device == devices_.end()) return std::nullopt;
  return device->second;
}

std::size_t ZuDemoOrganisation::pendingEventBatchCount(const std::string& deviceCode) const {
  std::lock_guard lock(mutex_);
  auto batches = eventBatches_.find(deviceCode);
  return batches == eventBatches_.end() ? 0 : batches->second.size();
}

void ZuDemoOrganisation::addControls() {
  using Parameters = std::map<std::string, std::string>;
  auto parameter = [](const Parameters& parameters, const std::string& name) {
    auto found = parameters.find(name);
    return found == parameters.end() ? std::string() : found->second;
  };
  server_.control("event-batch", [this, parameter](const Parameters& parameters, const std::string& body) {
    std::string device = parameter(parameters, "device");
    if (device.empty()) return std::make_pair(400, std::string("device= is required\n"));
    std::optional<std::string> data;
    if (!body.empty()) data = body;
    std::string id = addEventBatch(device, {{parameter(parameters, "module"), parameter(parameters, "code"), data}});
    return std::make_pair(200, id + "\n");
  });
  server_.control("profile", [this](const Parameters&, const std::string& body) {
    try {
      setProfile(body);
    } catch (const ZuException& e) {
      return std::make_pair(400, e.reason() + "\n");
    }
    return std::make_pair(200, std::string("ok\n"));
  });
  server_.control("received", [this](const Parameters&, const std::string&) {
    std::string lines;
    for (const Received& request : received()) {
      lines += request.interfaceName + " " + request.operation;
      for (const auto& element : request.message->elements()) {
        lines += " ";
        element->packToString(lines);
      }
      lines += "\n";
    }
    return std::make_pair(200, lines);
  });
  server_.control("fail", [this, parameter](const Parameters& parameters, const std::string&) {
    std::string operation = parameter(parameters, "operation");
    int count = std::atoi(parameter(parameters, "count").c_str());
    int status = std::atoi(parameter(parameters, "status").c_str());
    std::string fault = parameter(parameters, "fault");
    if (operation.empty() || (fault.empty() && status < 400)) {
      return std::make_pair(400, std::string("operation= and fault= or status= (400 or above) are required\n"));
    }
    failNext(operation, count == 0 ? 1 : count,
             fault.empty() ? Response::httpStatus(status, "Failed by the demo organisation")
                           : Response::fault(fault, kSource, parameter(parameters, "reason")));
    return std::make_pair(200, std::string("ok\n"));
  });
  server_.control("hold", [this](const Parameters&, const std::string&) {
    holdReplies();
    return std::make_pair(200, std::string("ok\n"));
  });
  server_.control("release", [this](const Parameters&, const std::string&) {
    releaseReplies();
    return std::make_pair(200, std::string("ok\n"));
  });
}

// --- users and devices ---

std::shared_ptr<ZuClass> ZuDemoOrganisation::userFor(const std::string& userCode) const {
  auto user = users_.find(userCode);
  if (user == users_.end()) throw ZuException("UnknownUser", "There is no user '" + userCode + "'");
  return user->second;
}

std::shared_ptr<ZuClass> ZuDemoOrganisation::requestedUser(ZuClass& message) const {
  required(message, "ApplicationCode");
  return userFor(required(message, "UserCode"));
}

std::shared_ptr<ZuClass> ZuDemoOrganisation::userWithAssociation(const std::string& token,
                                                                 std::optional<std::int64_t> type) const {
  for (const auto& [userCode, user] : users_) {
    for (const auto& association : items(*user, "UserAssociations")) {
      if (text(*association, "UserAssociationToken") == token &&
          (!type || text(*association, "UserAssociationType") == std::to_string(*type))) {
        return user;
      }
    }
  }
  return nullptr;
}

const std::string& ZuDemoOrganisation::linkedUser(const std::string& deviceCode) const {
  auto device = devices_.find(deviceCode);
  if (device == devices_.end() || !device->second.userCode) {
    throw ZuException("UnknownDevice", "The device '" + deviceCode + "' is linked to no user");
  }
  return *device->second.userCode;
}

std::optional<std::string> ZuDemoOrganisation::userOf(ZuClass& message) const {
  auto device = devices_.find(field(message, "DeviceCode").value_or(""));
  if (device == devices_.end()) return std::nullopt;
  return device->second.userCode;
}

std::set<std::string> ZuDemoOrganisation::readsOf(ZuClass& message) const {
  const auto user = userOf(message);
  auto reads = user ? reads_.find(*user) : reads_.end();
  return reads == reads_.end() ? std::set<std::string>() : reads->second;
}

bool ZuDemoOrganisation::passwordMatches(ZuClass& user, const std::string& password) {
  std::string stored = text(user, "UserPasswordMD5");
  return !stored.empty() && lower(stored) == NSString::calculateMD5Hash(password).value_or("");
}

void ZuDemoOrganisation::checkPassword(ZuClass& user, const std::string& userCode, const std::string& password) {
  if (!passwordMatches(user, password)) {
    throw ZuException("InvalidPassword", "The password is not right for user '" + userCode + "'");
  }
}

ZuDevServer::Response ZuDemoOrganisation::registerAnonymousUser(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string deviceCode = required(message, "DeviceCode");
  std::string userCode;
  if (auto token = field(message, "UserAssociationToken"); token && !token->empty()) {
    auto user = userWithAssociation(*token, std::nullopt);
    if (!user) throw ZuException("UnknownUserAssociation", "No user has this association token");
    userCode = text(*user, "UserCode");
  } else {
    userCode = "anonymous-" + std::to_string(nextId_++);
    auto user = std::make_shared<ZuClass>("User");
    user->attribute("UserCode")->setValue(userCode);
    users_[userCode] = user;
  }
  Device& device = devices_[deviceCode];
  device.userCode = userCode;
  device.pushToken = field(message, "DevicePushNotificationToken");
  ZuClass reply("Message");
  reply.attribute("UserCode")->setValue(userCode);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::activateUser(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string deviceCode = required(message, "DeviceCode");
  std::string userCode = required(message, "UserCode");
  std::string password = field(message, "UserPassword").value_or("");
  // The sign-in screens tell these two apart by their texts; the logon does
  // not say whether the user or the password was wrong.
  if (password.empty()) throw ZuException("MissingRequiredField", "Element 'UserPassword' is mandatory");
  auto user = users_.find(userCode);
  if (user == users_.end() || !passwordMatches(*user->second, password)) {
    throw ZuException("InvalidPassword", "Invalid user code or password");
  }
  Device& device = devices_[deviceCode];
  device.userCode = userCode;
  device.pushToken = field(message, "DevicePushNotificationToken");
  ZuClass reply("Message");
  reply.attribute("UserCode")->setValue(userCode);
  reply.attribute("UserForcePasswordReset")
      ->setValue(text(*user->second, "UserForcePasswordReset") == "true" ? "true" : "false");
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::unlinkDevice(const Request& request) {
  required(*request.message, "ApplicationCode");
  auto device = devices_.find(required(*request.message, "DeviceCode"));
  if (device != devices_.end()) device->second.userCode.reset();
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::linkDevice(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string deviceCode = required(message, "DeviceCode");
  std::string userCode = required(message, "UserCode");
  userFor(userCode);
  Device& device = devices_[deviceCode];
  device.userCode = userCode;
  device.pushToken = field(message, "DevicePushNotificationToken");
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::touchDevice(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string deviceCode = required(*request.message, "DeviceCode");
  auto device = devices_.find(deviceCode);
  if (device == devices_.end()) throw ZuException("UnknownDevice", "There is no device '" + deviceCode + "'");
  ++device->second.touches;
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::obtainProfile(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  reply.list("Modules")->setItems(modules_->items());
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::obtainGateways(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  reply.list("Gateways")->setItems(gateways_->items());
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::obtainEventData(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string deviceCode = required(*request.message, "DeviceCode");
  ZuClass reply("Message");
  reply.list("EventBatches")->setItems(eventBatches_[deviceCode]);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::clearEventBatch(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string deviceCode = required(*request.message, "DeviceCode");
  std::string id = required(*request.message, "EventBatchId");
  auto& batches = eventBatches_[deviceCode];
  std::erase_if(batches, [&](const auto& batch) { return text(*batch, "EventBatchId") == id; });
  return emptyReply(request.operation);
}

// --- user accounts ---

ZuDevServer::Response ZuDemoOrganisation::checkUserCode(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  // The user's set state, else 1 when the code names a user; 0: it names
  // none, and the client logs off.
  auto user = users_.find(required(*request.message, "UserCode"));
  std::string state = "0";
  if (user != users_.end()) state = user->second->hasElement("UserCodeState") ? text(*user->second, "UserCodeState") : "1";
  reply.attribute("UserCodeState")->setValue(state);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::checkUserEMailAddress(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string address = lower(required(message, "UserEMailAddress"));
  ZuClass reply("Message");
  for (const auto& [userCode, user] : users_) {
    if (lower(text(*user, "UserEMailAddress")) != address) continue;
    if (auto password = field(message, "UserPassword"); password && !password->empty()) {
      checkPassword(*user, userCode, *password);
    }
    reply.attribute("UserCode")->setValue(userCode);
  }
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::verifyUser(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string userCode = required(*request.message, "UserCode");
  checkPassword(*userFor(userCode), userCode, field(*request.message, "UserPassword").value_or(""));
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::obtainUser(const Request& request) {
  auto user = requestedUser(*request.message);
  ZuClass reply("Message");
  for (const auto& element : user->elements()) {
    bool hidden = std::any_of(std::begin(kPrivateUserFields), std::end(kPrivateUserFields),
                              [&](const char* name) { return element->name() == name; });
    if (!hidden && element->isAttribute()) reply.attribute(element->name())->setValue(text(*user, element->name()));
  }
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::modifyUser(const Request& request) {
  ZuClass& message = *request.message;
  auto user = requestedUser(message);
  for (const auto& element : message.elements()) {
    bool kept = element->name() == "ApplicationCode" || element->name() == "UserCode" || !element->isAttribute() ||
                std::any_of(std::begin(kPrivateUserFields), std::end(kPrivateUserFields),
                            [&](const char* name) { return element->name() == name; });
    if (!kept) user->attribute(element->name())->setValue(field(message, element->name()));
  }
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::modifyUserField(const Request& request) {
  ZuClass& message = *request.message;
  auto user = requestedUser(message);
  const char* name = request.operation == "ModifyUserDisplayName" ? "UserDisplayName" : "UserEMailAddress";
  user->attribute(name)->setValue(required(message, name));
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::changeUserPassword(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string userCode = required(message, "UserCode");
  std::string newPassword = required(message, "NewUserPassword");
  auto user = userFor(userCode);
  checkPassword(*user, userCode, field(message, "UserPassword").value_or(""));
  user->attribute("UserPasswordMD5")->setValue(NSString::calculateMD5Hash(newPassword));
  user->attribute("UserForcePasswordReset")->setValue("false");
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::resetUserPassword(const Request& request) {
  requestedUser(*request.message);
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::registerUser(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string password = required(message, "UserPassword");
  std::string address = field(message, "UserEMailAddress").value_or("");
  if (address.size() > kMaxCodeLength) throw ZuException("InvalidField", "UserEMailAddress is too long");
  if (!address.empty() && std::any_of(users_.begin(), users_.end(), [&](const auto& entry) {
        return lower(text(*entry.second, "UserEMailAddress")) == lower(address);
      })) {
    throw ZuException("UserEMailAddressInUse", "Another user has the e-mail address '" + address + "'");
  }
  std::string userCode = "user-" + std::to_string(nextId_++);
  auto user = std::make_shared<ZuClass>("Users");
  user->attribute("UserCode")->setValue(userCode);
  user->attribute("UserPasswordMD5")->setValue(NSString::calculateMD5Hash(password));
  for (const char* name : {"UserEMailAddress", "UserDisplayName", "UserGivenName", "UserFamilyName"}) {
    if (auto value = field(message, name); value && !value->empty()) user->attribute(name)->setValue(value);
  }
  user->attribute("UserForcePasswordReset")->setValue("false");
  if (!topFolders_.empty()) user->attribute("RootFolderId")->setValue(topFolders_.front());
  users_[userCode] = user;
  ZuClass reply("Message");
  reply.attribute("UserCode")->setValue(userCode);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::obtainUserPicture(const Request& request) {
  auto user = requestedUser(*request.message);
  ZuClass reply("Message");
  reply.attribute("UserPicture")->setValue(field(*user, "UserPicture"));
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::modifyUserPicture(const Request& request) {
  ZuClass& message = *request.message;
  auto user = requestedUser(message);
  std::optional<std::string> picture = field(message, "UserPicture");
  // Stored as sent, so it must read back as bytes: pairs of hexadecimal digits only.
  if (picture && (picture->size() % 2 != 0 ||
                  !std::all_of(picture->begin(), picture->end(), [](unsigned char c) { return std::isxdigit(c); }))) {
    throw ZuException("InvalidField", "UserPicture is not hexadecimal");
  }
  user->attribute("UserPicture")->setValue(picture);
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::obtainUserAssociations(const Request& request) {
  auto user = requestedUser(*request.message);
  ZuClass reply("Message");
  reply.list("UserAssociations")->setItems(items(*user, "UserAssociations"));
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::modifyUserAssociations(const Request& request) {
  ZuClass& message = *request.message;
  auto user = requestedUser(message);
  std::vector<std::shared_ptr<ZuClass>> associations;
  for (const auto& given : items(message, "UserAssociations")) {
    std::string token = required(*given, "UserAssociationToken");
    std::optional<std::int64_t> type = number(*given, "UserAssociationType");
    if (!type) throw ZuException("MissingRequiredField", "UserAssociationType is required");
    auto owner = userWithAssociation(token, type);
    if (owner && owner != user) throw ZuException("UserAssociationInUse", "Another user has this association");
    auto association = std::make_shared<ZuClass>("UserAssociations");
    association->attribute("UserAssociationToken")->setValue(token);
    association->attribute("UserAssociationType")->setValue(std::to_string(*type));
    associations.push_back(association);
  }
  user->list("UserAssociations")->setItems(associations);
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::checkUserAssociationToken(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string token = required(message, "UserAssociationToken");
  auto user = userWithAssociation(token, number(message, "UserAssociationType").value_or(0));
  ZuClass reply("Message");
  reply.attribute("UserCode")->setValue(user ? field(*user, "UserCode") : std::nullopt);
  return replyWith(request.operation, reply);
}

// --- traces, positions, server messages, geofences, organisations ---

ZuDevServer::Response ZuDemoOrganisation::acknowledge(const Request& request) {
  required(*request.message, "ApplicationCode");
  required(*request.message, "DeviceCode");
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::getStatisticsConfig(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  reply.class_("StatisticsConfig")->setElements(statisticsConfig_->elements());
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::queryMessages(const Request& request) {
  required(*request.message, "ApplicationCode");
  const auto& deleted = deletedMessages_[required(*request.message, "DeviceCode")];
  std::vector<std::shared_ptr<ZuClass>> messages;
  std::copy_if(messages_.begin(), messages_.end(), std::back_inserter(messages), [&](const auto& message) {
    return std::find(deleted.begin(), deleted.end(), text(*message, "MessageId")) == deleted.end();
  });
  ZuClass reply("Message");
  reply.list("Messages")->setItems(messages);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::deleteMessage(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string deviceCode = required(*request.message, "DeviceCode");
  std::string messageId = required(*request.message, "MessageId");
  deletedMessages_[deviceCode].push_back(messageId);
  ZuClass reply("Message");
  reply.attribute("MessageId")->setValue(messageId);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::obtainGeofences(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  reply.list("Geofences")->setItems(geofences_->items());
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::triggerGeofence(const Request& request) {
  required(*request.message, "ApplicationCode");
  required(*request.message, "DeviceCode");
  std::string code = required(*request.message, "GeofenceCode");
  auto items = geofences_->items();
  if (std::none_of(items.begin(), items.end(), [&](const auto& g) { return text(*g, "GeofenceCode") == code; })) {
    throw ZuException("UnknownGeofence", "There is no geofence '" + code + "'");
  }
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::validateOrganisationCode(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  bool known = organisations_.count(required(*request.message, "OrganisationCode")) > 0;
  reply.attribute("OrganisationIsValid")->setValue(known ? "true" : "false");
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::readOrganisation(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::string code = required(*request.message, "OrganisationCode");
  auto organisation = organisations_.find(code);
  if (organisation == organisations_.end()) {
    throw ZuException("UnknownOrganisation", "There is no organisation '" + code + "'");
  }
  ZuClass reply("Message");
  reply.class_("Organisation")->setElements(organisation->second->elements());
  return replyWith(request.operation, reply);
}

// --- folders and documents ---

ZuDevServer::Response ZuDemoOrganisation::getRoot(const Request& request) {
  required(*request.message, "ApplicationCode");
  const std::string& userCode = linkedUser(required(*request.message, "DeviceCode"));
  ZuClass reply("Message");
  reply.attribute("FolderId")->setValue(text(*userFor(userCode), "RootFolderId"));
  return replyWith(request.operation, reply);
}

std::size_t ZuDemoOrganisation::documentCount(const std::string& folderId, bool aggregated,
                                              const std::set<std::string>* read) const {
  const Folder& folder = folders_.at(folderId);
  std::size_t count = read ? std::count_if(folder.documents.begin(), folder.documents.end(),
                                           [&](const auto& d) { return read->count(text(*d, "FolderDocumentId")) > 0; })
                           : folder.documents.size();
  if (aggregated) {
    for (const std::string& child : folder.children) count += documentCount(child, true, read);
  }
  return count;
}

std::shared_ptr<ZuClass> ZuDemoOrganisation::folderReply(const std::string& folderId, std::int64_t depth,
                                                         const Statistics& statistics) const {
  auto found = folders_.find(folderId);
  if (found == folders_.end()) throw ZuException("UnknownFolder", "There is no folder '" + folderId + "'");
  auto record = copyOf(*found->second.record, "Folders");
  auto count = [&](const char* name, bool aggregated, const std::set<std::string>* read) {
    record->attribute(name)->setValue(std::to_string(documentCount(folderId, aggregated, read)));
  };
  if (statistics.folders) {
    count("FolderDocumentCount", false, nullptr);
    count("FolderDocumentAggregatedCount", true, nullptr);
  }
  if (statistics.reads) {
    count("FolderDocumentReadCount", false, &statistics.read);
    count("FolderDocumentAggregatedReadCount", true, &statistics.read);
  }
  std::vector<std::shared_ptr<ZuClass>> children;
  if (depth != 0) {
    for (const std::string& child : found->second.children) {
      children.push_back(folderReply(child, depth - 1, statistics));
    }
  }
  record->list("Folders")->setItems(children);
  return record;
}

ZuDevServer::Response ZuDemoOrganisation::queryFolders(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::int64_t depth = number(message, "FilterFolderRecursionDepth").value_or(-1);
  std::vector<std::string> start;
  for (const auto& filter : items(message, "FilterFolders")) start.push_back(required(*filter, "FolderId"));
  if (!message.hasElement("FilterFolders")) start = topFolders_;
  Statistics statistics;
  statistics.folders = lower(field(message, "IncludeFolderStatistics").value_or("")) != "false";
  statistics.reads = lower(field(message, "IncludeReadStatistics").value_or("")) != "false";
  statistics.read = readsOf(message);
  ZuClass reply("Message");
  auto folders = reply.list("Folders");
  std::vector<std::shared_ptr<ZuClass>> records;
  for (const std::string& id : start) records.push_back(folderReply(id, depth, statistics));
  folders->setItems(records);
  return replyWith(request.operation, reply);
}

void ZuDemoOrganisation::collectDocuments(const std::string& folderId, std::int64_t depth,
                                          std::vector<std::shared_ptr<ZuClass>>& documents) const {
  auto found = folders_.find(folderId);
  if (found == folders_.end()) throw ZuException("UnknownFolder", "There is no folder '" + folderId + "'");
  documents.insert(documents.end(), found->second.documents.begin(), found->second.documents.end());
  if (depth <= 0) return;
  for (const std::string& child : found->second.children) collectDocuments(child, depth - 1, documents);
}

ZuDevServer::Response ZuDemoOrganisation::queryDocuments(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::int64_t depth = number(message, "FilterFolderRecursionDepth").value_or(0);
  std::vector<std::shared_ptr<ZuClass>> found;
  for (const auto& filter : items(message, "FilterFolders"))
    collectDocuments(required(*filter, "FolderId"), depth, found);
  std::string search = lower(field(message, "FilterValue").value_or(""));
  std::string type = field(message, "FilterDocumentTypeCode").value_or("");
  std::vector<std::string> tags = tagFilter(message);
  std::erase_if(found, [&](const std::shared_ptr<ZuClass>& document) {
    return (!search.empty() && !contains(text(*document, "DocumentName"), search)) ||
           (!type.empty() && text(*document, "DocumentTypeCode") != type) || !carriesTags(*document, tags);
  });
  ZuClass reply("Message");
  if (lower(field(message, "IncludeResultSetProperties").value_or("")) == "true") {
    // The one document type of what was found, by its id without braces.
    std::set<std::string> types;
    for (const auto& document : found) types.insert(text(*document, "DocumentTypeCode"));
    std::vector<std::shared_ptr<ZuClass>> properties;
    for (const auto& category : tagCategories_) {
      std::string id = text(*category, "DocumentTypeId");
      if (types.size() != 1 || text(*category, "DocumentTypeCode") != *types.begin() || id.size() < 2) continue;
      auto property = std::make_shared<ZuClass>("ResultSetProperties");
      property->attribute("SearchProperty")->setValue("documenttypeid:" + id.substr(1, id.size() - 2));
      properties.push_back(property);
      break;
    }
    reply.list("ResultSetProperties")->setItems(properties);
  }
  page(message, found, reply);
  std::set<std::string> read = readsOf(message);
  std::vector<std::shared_ptr<ZuClass>> records;
  for (const auto& document : found) {
    auto record = copyOf(*document, "FolderDocuments", {"DocumentTags"});
    record->attribute("FolderDocumentIsRead")
        ->setValue(read.count(text(*document, "FolderDocumentId")) ? "true" : "false");
    records.push_back(record);
  }
  reply.list("FolderDocuments")->setItems(records);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::loadDocuments(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  // (code, the folder document it is answered as)
  std::vector<std::pair<std::string, std::optional<std::string>>> wanted;
  for (const auto& item : items(message, "DocumentRequests")) {
    std::string code = required(*item, "DocumentCode");
    wanted.emplace_back(code, firstFolderDocumentOf(code));
  }
  for (const auto& item : items(message, "FolderDocumentRequests")) {
    std::string id = required(*item, "FolderDocumentId");
    auto document = folderDocument(id);
    if (!document) throw ZuException("UnknownFolderDocument", "There is no folder document '" + id + "'");
    wanted.emplace_back(text(*document, "DocumentCode"), id);
  }
  std::vector<std::shared_ptr<ZuClass>> documents;
  for (const auto& [code, folderDocumentId] : wanted) {
    auto document = documents_.find(code);
    if (document == documents_.end()) throw ZuException("UnknownDocument", "There is no document '" + code + "'");
    auto record = copyOf(*document->second, "Documents");
    record->attribute("FolderDocumentId")->setValue(folderDocumentId);
    documents.push_back(record);
  }
  ZuClass reply("Message");
  reply.list("Documents")->setItems(documents);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::postDocument(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  required(message, "DeviceCode");
  std::string id = required(message, "FolderDocumentId");
  if (!folderDocument(id)) throw ZuException("UnknownFolderDocument", "There is no folder document '" + id + "'");
  std::function<void(ZuClass&)> check = [&](ZuClass& owner) {
    for (const auto& value : items(owner, "DocumentPropertyValues")) {
      required(*value, "DocumentPropertyCode");
      check(*value);
    }
  };
  check(message);
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue("{post-" + std::to_string(nextId_++) + "}");
  return replyWith(request.operation, reply);
}

std::optional<std::string> ZuDemoOrganisation::firstFolderDocumentOf(const std::string& documentCode) const {
  for (const auto& [folderId, folder] : folders_) {
    for (const auto& document : folder.documents) {
      if (text(*document, "DocumentCode") == documentCode) return text(*document, "FolderDocumentId");
    }
  }
  return std::nullopt;
}

ZuDevServer::Response ZuDemoOrganisation::queryDocumentTypes(const Request& request) {
  required(*request.message, "ApplicationCode");
  ZuClass reply("Message");
  reply.list("DocumentTypes")->setItems(documentTypes_);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::queryDocumentList(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::set<std::string> types;
  for (const auto& filter : items(message, "FilterDocumentTypes")) types.insert(required(*filter, "DocumentTypeCode"));
  std::vector<std::shared_ptr<ZuClass>> records;
  for (const auto& [code, document] : documents_) {
    if (!types.empty() && !types.count(text(*document, "DocumentTypeCode"))) continue;
    auto record = std::make_shared<ZuClass>("Documents");
    for (const char* name : {"DocumentCode", "DocumentName", "DocumentTypeCode", "DocumentTypeDirection",
                             "DocumentLanguage", "DocumentVersionNumber", "DocumentVersionPublishTime"}) {
      if (document->hasElement(name)) record->attribute(name)->setValue(field(*document, name));
    }
    records.push_back(record);
  }
  ZuClass reply("Message");
  reply.list("Documents")->setItems(records);
  return replyWith(request.operation, reply);
}

std::shared_ptr<ZuClass> ZuDemoOrganisation::folderDocument(const std::string& folderDocumentId) const {
  for (const auto& [folderId, folder] : folders_) {
    for (const auto& document : folder.documents) {
      if (text(*document, "FolderDocumentId") == folderDocumentId) return document;
    }
  }
  return nullptr;
}

ZuDevServer::Response ZuDemoOrganisation::queryDocumentVersions(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::vector<std::shared_ptr<ZuClass>> versions;
  for (const auto& wanted : items(message, "FolderDocumentVersions")) {
    std::string id = required(*wanted, "FolderDocumentId");
    auto version = std::make_shared<ZuClass>("FolderDocumentVersions");
    version->attribute("FolderDocumentId")->setValue(id);
    // An unknown folder document has no version: the client reads 0 and reloads nothing.
    auto document = folderDocument(id);
    for (const char* name : {"DocumentVersionNumber", "DocumentVersionPublishTime"}) {
      version->attribute(name)->setValue(document ? field(*document, name) : std::nullopt);
    }
    versions.push_back(version);
  }
  ZuClass reply("Message");
  reply.list("FolderDocumentVersions")->setItems(versions);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::checkFolderDocuments(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::vector<std::shared_ptr<ZuClass>> checks;
  for (const auto& wanted : items(message, "FolderDocumentChecks")) {
    std::string id = required(*wanted, "FolderDocumentId");
    auto check = std::make_shared<ZuClass>("FolderDocumentChecks");
    check->attribute("FolderDocumentId")->setValue(id);
    check->attribute("Found")->setValue(folderDocument(id) ? "true" : "false");
    checks.push_back(check);
  }
  ZuClass reply("Message");
  reply.list("FolderDocumentChecks")->setItems(checks);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::registerItemReads(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  auto& read = reads_[linkedUser(required(message, "DeviceCode"))];
  for (const auto& mark : items(message, "FolderItemReads")) {
    std::string id = required(*mark, "FolderItemId");
    // Marks of other kinds or of unknown items are taken and forgotten, so
    // that one stale mark never blocks the client's queue.
    if (number(*mark, "FolderItemType").value_or(0) == 0 && folderDocument(id)) read.insert(id);
  }
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::registerAllItemsAsRead(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  const std::string& userCode = linkedUser(required(message, "DeviceCode"));
  std::string folderId = required(message, "FolderId");
  auto folder = folders_.find(folderId);
  if (folder == folders_.end()) throw ZuException("UnknownFolder", "There is no folder '" + folderId + "'");
  for (const auto& document : folder->second.documents) reads_[userCode].insert(text(*document, "FolderDocumentId"));
  return emptyReply(request.operation);
}

std::vector<std::shared_ptr<ZuClass>> ZuDemoOrganisation::tagCategoriesFor(ZuClass& message) const {
  std::string code = field(message, "FilterDocumentTypeCode").value_or("");
  std::string id = field(message, "FilterDocumentTypeId").value_or("");
  std::vector<std::shared_ptr<ZuClass>> categories;
  std::copy_if(tagCategories_.begin(), tagCategories_.end(), std::back_inserter(categories), [&](const auto& c) {
    return (code.empty() || text(*c, "DocumentTypeCode") == code) && (id.empty() || text(*c, "DocumentTypeId") == id);
  });
  return categories;
}

ZuDevServer::Response ZuDemoOrganisation::queryDocumentTagCategories(const Request& request) {
  required(*request.message, "ApplicationCode");
  std::vector<std::shared_ptr<ZuClass>> categories;
  for (const auto& category : tagCategoriesFor(*request.message)) {
    categories.push_back(copyOf(*category, "DocumentTagCategories", {"DocumentTypeCode", "DocumentTypeId"}));
  }
  ZuClass reply("Message");
  reply.list("DocumentTagCategories")->setItems(categories);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::queryDocumentTags(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  if (field(message, "FilterDocumentTypeCode").value_or("").empty() &&
      field(message, "FilterDocumentTypeId").value_or("").empty()) {
    throw ZuException("MissingRequiredField", "FilterDocumentTypeCode or FilterDocumentTypeId is required");
  }
  std::vector<std::shared_ptr<ZuClass>> tags;
  for (const auto& category : tagCategoriesFor(message)) {
    auto carried = items(*category, "DocumentTags");
    tags.insert(tags.end(), carried.begin(), carried.end());
  }
  ZuClass reply("Message");
  reply.list("DocumentTags")->setItems(tags);
  return replyWith(request.operation, reply);
}

// --- records and searches by rule ---

std::shared_ptr<ZuClass> ZuDemoOrganisation::ruleFor(ZuClass& message) const {
  required(message, "ApplicationCode");
  std::string code = required(message, "RuleCode");
  auto rule = rules_.find(code);
  if (rule == rules_.end()) throw ZuException("UnknownRule", "There is no rule '" + code + "'");
  return rule->second;
}

ZuDevServer::Response ZuDemoOrganisation::queryByRule(const Request& request) {
  ZuClass& message = *request.message;
  auto rule = ruleFor(message);
  std::string search = lower(field(message, "ItemSearchText").value_or(""));
  std::vector<std::string> tags = tagFilter(message);
  std::vector<std::shared_ptr<ZuClass>> found = items(*rule, "FolderDocumentObjects");
  std::erase_if(found, [&](const std::shared_ptr<ZuClass>& record) {
    return (!search.empty() && !anyValueContains(*record, search)) || !carriesTags(*record, tags);
  });
  ZuClass reply("Message");
  page(message, found, reply);
  reply.attribute("IsReadOnly")->setValue(text(*rule, "IsReadOnly") == "true" ? "true" : "false");
  std::vector<std::shared_ptr<ZuClass>> records;
  for (const auto& record : found) records.push_back(copyOf(*record, "FolderDocumentObjects", {"DocumentTags"}));
  reply.list("FolderDocumentObjects")->setItems(records);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::querySearchWordsByRule(const Request& request) {
  ZuClass& message = *request.message;
  auto rule = ruleFor(message);
  std::string typed = lower(field(message, "ItemSearchText").value_or(""));
  std::vector<std::string> words;
  for (const auto& item : items(*rule, "SearchItems")) {
    std::string name = text(*item, "SearchItemName");
    for (std::size_t start = 0; start < name.size();) {
      std::size_t end = std::min(name.find(' ', start), name.size());
      std::string word = name.substr(start, end - start);
      if (!word.empty() && lower(word).rfind(typed, 0) == 0 &&
          std::none_of(words.begin(), words.end(), [&](const auto& w) { return lower(w) == lower(word); })) {
        words.push_back(word);
      }
      start = end + 1;
    }
  }
  ZuClass reply("Message");
  auto list = reply.list("ItemSearchWords");
  for (const std::string& word : words) list->append()->attribute("ItemSearchWord")->setValue(word);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::querySearchItemsByRule(const Request& request) {
  ZuClass& message = *request.message;
  auto rule = ruleFor(message);
  std::string search = lower(field(message, "ItemSearchText").value_or(""));
  std::vector<std::shared_ptr<ZuClass>> found = items(*rule, "SearchItems");
  std::erase_if(found, [&](const auto& item) { return !contains(text(*item, "SearchItemName"), search); });
  ZuClass reply("Message");
  reply.list("SearchItems")->setItems(found);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::readSearchItemByRule(const Request& request) {
  ZuClass& message = *request.message;
  auto rule = ruleFor(message);
  std::string id = required(message, "SearchItemId");
  auto found = items(*rule, "SearchItems");
  auto item = std::find_if(found.begin(), found.end(), [&](const auto& i) { return text(*i, "SearchItemId") == id; });
  if (item == found.end()) throw ZuException("UnknownSearchItem", "There is no search item '" + id + "'");
  ZuClass reply("Message");
  reply.class_("SearchItem")->setElements((*item)->elements());
  return replyWith(request.operation, reply);
}

// --- single records, property sheets and the users' own records ---

namespace {

// Copies of the element's values.
std::vector<std::shared_ptr<ZuClass>> valueCopies(ZuClass& element) {
  std::vector<std::shared_ptr<ZuClass>> values;
  for (const auto& value : items(element, "DocumentPropertyValues")) {
    values.push_back(copyOf(*value, "DocumentPropertyValues"));
  }
  return values;
}

// The sent values, each needing its code (nested ones too), as copies.
std::vector<std::shared_ptr<ZuClass>> sentValues(ZuClass& message) {
  std::function<void(ZuClass&)> check = [&](ZuClass& owner) {
    for (const auto& value : items(owner, "DocumentPropertyValues")) {
      required(*value, "DocumentPropertyCode");
      check(*value);
    }
  };
  check(message);
  return valueCopies(message);
}

// Each sent value replaces the record's value of its code, or is added.
void mergeValues(ZuClass& record, const std::vector<std::shared_ptr<ZuClass>>& sent) {
  std::vector<std::shared_ptr<ZuClass>> merged = valueCopies(record);
  for (const auto& value : sent) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& kept) {
      return text(*kept, "DocumentPropertyCode") == text(*value, "DocumentPropertyCode");
    });
    if (same == merged.end()) {
      merged.push_back(value);
    } else {
      *same = value;
    }
  }
  record.list("DocumentPropertyValues")->setItems(merged);
}

void copyValues(ZuClass& from, ZuClass& into) { into.list("DocumentPropertyValues")->setItems(valueCopies(from)); }

std::int64_t versionIn(const std::map<std::string, std::int64_t>& versions, const std::string& id) {
  auto found = versions.find(id);
  return found == versions.end() ? 1 : found->second;
}

std::string recordId(std::string_view kind, std::int64_t n) {
  std::string digits = std::to_string(n);
  return "{00000000-0000-0000-" + std::string(kind) + "-" +
         std::string(12 - std::min<std::size_t>(12, digits.size()), '0') + digits + "}";
}

}  // namespace

std::shared_ptr<ZuClass> ZuDemoOrganisation::recordFor(ZuClass& message) const {
  required(message, "ApplicationCode");
  std::string id = required(message, "FolderDocumentObjectId");
  auto created = createdRecords_.find(id);
  if (created != createdRecords_.end()) return created->second;
  for (const auto& [code, rule] : rules_) {
    for (const auto& record : items(*rule, "FolderDocumentObjects")) {
      if (text(*record, "FolderDocumentObjectId") == id) return record;
    }
  }
  throw ZuException("UnknownFolderDocumentObject", "There is no record '" + id + "'");
}

const std::string& ZuDemoOrganisation::senderOf(ZuClass& message) const {
  required(message, "ApplicationCode");
  return linkedUser(required(message, "DeviceCode"));
}

ZuDevServer::Response ZuDemoOrganisation::getRecord(const Request& request) {
  auto record = recordFor(*request.message);
  std::string id = text(*record, "FolderDocumentObjectId");
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue(id);
  reply.attribute("FolderDocumentObjectVersionNumber")->setValue(std::to_string(versionIn(recordVersions_, id)));
  copyValues(*record, reply);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::getRecordInfo(const Request& request) {
  auto record = recordFor(*request.message);
  std::string id = text(*record, "FolderDocumentObjectId");
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectVersionNumber")->setValue(std::to_string(versionIn(recordVersions_, id)));
  if (auto document = folderDocument(text(*record, "FolderDocumentId"))) {
    reply.attribute("FolderId")->setValue(text(*document, "FolderId"));
    reply.attribute("DocumentVersionNumber")->setValue(field(*document, "DocumentVersionNumber"));
  }
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::setRecord(const Request& request) {
  auto record = recordFor(*request.message);
  std::string id = text(*record, "FolderDocumentObjectId");
  mergeValues(*record, sentValues(*request.message));
  recordVersions_[id] = versionIn(recordVersions_, id) + 1;
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue(id);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::createRecord(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string folderDocumentId = required(message, "FolderDocumentId");
  if (!folderDocument(folderDocumentId)) {
    throw ZuException("UnknownFolderDocument", "There is no folder document '" + folderDocumentId + "'");
  }
  auto values = sentValues(message);
  std::string id = recordId("0006", nextId_++);
  auto record = std::make_shared<ZuClass>("FolderDocumentObjects");
  record->attribute("FolderDocumentId")->setValue(folderDocumentId);
  record->attribute("FolderDocumentObjectId")->setValue(id);
  record->attribute("FolderDocumentObjectCreateTime")->setValue(NSDate::toDateTime(std::chrono::system_clock::now()));
  record->list("DocumentPropertyValues")->setItems(values);
  createdRecords_[id] = record;
  // The first record a user creates of a folder document becomes the user's own.
  if (auto user = userOf(message)) userRecords_[*user].emplace(folderDocumentId, id);
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue(id);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::deleteRecord(const Request& request) {
  auto record = recordFor(*request.message);
  std::string id = text(*record, "FolderDocumentObjectId");
  if (!createdRecords_.erase(id)) {
    for (const auto& [code, rule] : rules_) {
      if (rule->hasElement("FolderDocumentObjects")) rule->list("FolderDocumentObjects")->removeObject(record);
    }
  }
  recordVersions_.erase(id);
  for (auto& [user, records] : userRecords_) {
    std::erase_if(records, [&](const auto& entry) { return entry.second == id; });
  }
  return emptyReply(request.operation);
}

ZuDemoOrganisation::PropertySheet& ZuDemoOrganisation::sheetOf(const std::string& userCode) {
  PropertySheet& sheet = propertySheets_[userCode];
  if (sheet.id.empty()) {
    sheet.id = recordId("0007", nextId_++);
    sheet.record = std::make_shared<ZuClass>("PropertySheet");
  }
  return sheet;
}

ZuDevServer::Response ZuDemoOrganisation::getUserPropertySheet(const Request& request) {
  std::string user = senderOf(*request.message);
  PropertySheet& sheet = sheetOf(user);
  ZuClass reply("Message");
  reply.attribute("FolderDocumentObjectId")->setValue(sheet.id);
  reply.attribute("FolderDocumentObjectVersionNumber")->setValue(std::to_string(sheet.version));
  copyValues(*sheet.record, reply);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::setUserPropertySheet(const Request& request) {
  std::string user = senderOf(*request.message);
  auto values = sentValues(*request.message);
  PropertySheet& sheet = sheetOf(user);
  mergeValues(*sheet.record, values);
  ++sheet.version;
  return emptyReply(request.operation);
}

ZuDevServer::Response ZuDemoOrganisation::obtainUserDocumentObjects(const Request& request) {
  std::string user = senderOf(*request.message);
  const auto& mine = userRecords_[user];
  std::vector<std::pair<std::string, std::optional<std::string>>> answered;
  auto asked = items(*request.message, "UserDocumentObjects");
  for (const auto& entry : asked) {
    std::string folderDocumentId = required(*entry, "FolderDocumentId");
    auto found = mine.find(folderDocumentId);
    answered.emplace_back(folderDocumentId, found == mine.end() ? std::nullopt : std::optional(found->second));
  }
  if (asked.empty()) {
    for (const auto& [folderDocumentId, id] : mine) answered.emplace_back(folderDocumentId, id);
  }
  ZuClass reply("Message");
  auto list = reply.list("UserDocumentObjects");
  for (const auto& [folderDocumentId, id] : answered) {
    auto item = list->append();
    item->attribute("FolderDocumentId")->setValue(folderDocumentId);
    item->attribute("FolderDocumentObjectId")->setValue(id);
  }
  return replyWith(request.operation, reply);
}
