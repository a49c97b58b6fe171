#include "devserver/ZuDemoOrganisation.h"

#include <algorithm>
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
const char* const kSource = "DemoOrganisation";
// Fields of a user that only the server sees and no request may change.
const char* const kPrivateUserFields[] = {"UserPasswordMD5", "RootFolderId", "UserAssociationToken",
                                          "UserForcePasswordReset"};
// Codes and ids are short; anything longer is a bad request, not a key.
constexpr std::size_t kMaxCodeLength = 256;
const char* const kPasswordFields[] = {"UserPassword", "NewUserPassword"};

std::optional<std::string> field(ZuClass& message, std::string_view name) {
  if (!message.hasElement(name)) return std::nullopt;
  return message.attribute(name)->optionalValue();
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

// A copy of the record's children under a class of the given name; messages
// pack as requests, so the children are copied, not the record.
std::shared_ptr<ZuClass> copyOf(const ZuClass& record, const std::string& name) {
  std::string xml = "<Class Name=\"" + NSString::xmlSimpleEscape(name) + "\">";
  for (const auto& element : record) element->packToString(xml);
  return ZuClass::initFromXmlString(xml + "</Class>");
}

Response replyWith(const std::string& operation, const ZuClass& fields) {
  std::string xml = "<KaReply><Xml><Message Name=\"" + NSString::xmlSimpleEscape(operation) + "\">";
  for (const auto& element : fields) element->packToString(xml);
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
  statisticsConfig_ = loadData(folder, "statistics-config.xml");
  messages_ = loadData(folder, "messages.xml")->list("Messages")->items();
  geofences_ = loadData(folder, "geofences.xml")->list("Geofences");
  for (const auto& organisation : loadData(folder, "organisations.xml")->list("Organisations")->items()) {
    organisations_[text(*organisation, "OrganisationCode")] = organisation;
  }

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
  serve(kApplication, "ChangeUserPassword", &ZuDemoOrganisation::changeUserPassword);
  serve(kApplication, "ResetUserPassword", &ZuDemoOrganisation::resetUserPassword);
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
  serve(kDocument, "LoadDocuments", &ZuDemoOrganisation::loadDocuments);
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
    for (const auto& element : *item) {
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
  std::lock_guard lock(mutex_);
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
  return id;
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

std::vector<ZuDemoOrganisation::Received> ZuDemoOrganisation::received() const {
  std::lock_guard lock(mutex_);
  return received_;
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
      for (const auto& element : *request.message) {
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

void ZuDemoOrganisation::checkPassword(ZuClass& user, const std::string& userCode, const std::string& password) {
  std::string stored = text(user, "UserPasswordMD5");
  if (stored.empty() || lower(stored) != NSString::calculateMD5Hash(password).value_or("")) {
    throw ZuException("InvalidPassword", "The password is not right for user '" + userCode + "'");
  }
}

ZuDevServer::Response ZuDemoOrganisation::registerAnonymousUser(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::string deviceCode = required(message, "DeviceCode");
  std::string userCode;
  if (auto token = field(message, "UserAssociationToken"); token && !token->empty()) {
    auto user = std::find_if(users_.begin(), users_.end(),
                             [&](const auto& entry) { return text(*entry.second, "UserAssociationToken") == *token; });
    if (user == users_.end()) throw ZuException("UnknownUserAssociation", "No user has this association token");
    userCode = user->first;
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
  auto user = userFor(userCode);
  checkPassword(*user, userCode, password);
  Device& device = devices_[deviceCode];
  device.userCode = userCode;
  device.pushToken = field(message, "DevicePushNotificationToken");
  ZuClass reply("Message");
  reply.attribute("UserCode")->setValue(userCode);
  reply.attribute("UserForcePasswordReset")
      ->setValue(text(*user, "UserForcePasswordReset") == "true" ? "true" : "false");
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
  // 1: the code names a user; 0: it names none, and the client logs off.
  reply.attribute("UserCodeState")->setValue(users_.count(required(*request.message, "UserCode")) ? "1" : "0");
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
  required(*request.message, "ApplicationCode");
  auto user = userFor(required(*request.message, "UserCode"));
  ZuClass reply("Message");
  for (const auto& element : *user) {
    bool hidden = std::any_of(std::begin(kPrivateUserFields), std::end(kPrivateUserFields),
                              [&](const char* name) { return element->name() == name; });
    if (!hidden && element->isAttribute()) reply.attribute(element->name())->setValue(text(*user, element->name()));
  }
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::modifyUser(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  auto user = userFor(required(message, "UserCode"));
  for (const auto& element : message) {
    bool kept = element->name() == "ApplicationCode" || element->name() == "UserCode" || !element->isAttribute() ||
                std::any_of(std::begin(kPrivateUserFields), std::end(kPrivateUserFields),
                            [&](const char* name) { return element->name() == name; });
    if (!kept) user->attribute(element->name())->setValue(field(message, element->name()));
  }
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
  required(*request.message, "ApplicationCode");
  userFor(required(*request.message, "UserCode"));
  return emptyReply(request.operation);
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
  deletedMessages_[deviceCode].push_back(required(*request.message, "MessageId"));
  return emptyReply(request.operation);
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
  std::string deviceCode = required(*request.message, "DeviceCode");
  auto device = devices_.find(deviceCode);
  if (device == devices_.end() || !device->second.userCode) {
    throw ZuException("UnknownDevice", "The device '" + deviceCode + "' is linked to no user");
  }
  ZuClass reply("Message");
  reply.attribute("FolderId")->setValue(text(*userFor(*device->second.userCode), "RootFolderId"));
  return replyWith(request.operation, reply);
}

std::size_t ZuDemoOrganisation::documentCount(const std::string& folderId, bool aggregated) const {
  const Folder& folder = folders_.at(folderId);
  std::size_t count = folder.documents.size();
  if (aggregated) {
    for (const std::string& child : folder.children) count += documentCount(child, true);
  }
  return count;
}

std::shared_ptr<ZuClass> ZuDemoOrganisation::folderReply(const std::string& folderId, std::int64_t depth) const {
  auto found = folders_.find(folderId);
  if (found == folders_.end()) throw ZuException("UnknownFolder", "There is no folder '" + folderId + "'");
  auto record = copyOf(*found->second.record, "Folders");
  record->attribute("FolderDocumentCount")->setValue(std::to_string(documentCount(folderId, false)));
  record->attribute("FolderDocumentAggregatedCount")->setValue(std::to_string(documentCount(folderId, true)));
  std::vector<std::shared_ptr<ZuClass>> children;
  if (depth != 0) {
    for (const std::string& child : found->second.children) children.push_back(folderReply(child, depth - 1));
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
  ZuClass reply("Message");
  auto folders = reply.list("Folders");
  std::vector<std::shared_ptr<ZuClass>> records;
  for (const std::string& id : start) records.push_back(folderReply(id, depth));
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
  std::vector<std::string> tags;
  for (const auto& tag : items(message, "FilterDocumentTags")) tags.push_back(text(*tag, "DocumentTagId"));
  std::erase_if(found, [&](const std::shared_ptr<ZuClass>& document) {
    if (!search.empty() && lower(text(*document, "DocumentName")).find(search) == std::string::npos) return true;
    if (!type.empty() && text(*document, "DocumentTypeCode") != type) return true;
    for (const std::string& tag : tags) {
      auto carried = items(*document, "DocumentTags");
      if (std::none_of(carried.begin(), carried.end(),
                       [&](const auto& t) { return text(*t, "DocumentTagId") == tag; })) {
        return true;
      }
    }
    return false;
  });
  std::size_t available = found.size();
  std::int64_t skip = std::max<std::int64_t>(0, number(message, "SkipRowCount").value_or(0));
  std::int64_t max = number(message, "MaxRowCount").value_or(0);
  found.erase(found.begin(), found.begin() + std::min<std::size_t>(found.size(), static_cast<std::size_t>(skip)));
  if (max > 0 && found.size() > static_cast<std::size_t>(max)) found.resize(static_cast<std::size_t>(max));
  ZuClass reply("Message");
  reply.attribute("AvailableRowCount")->setValue(std::to_string(available));
  std::vector<std::shared_ptr<ZuClass>> records;
  for (const auto& document : found) {
    auto record = copyOf(*document, "FolderDocuments");
    if (record->hasElement("DocumentTags")) {
      auto elements = record->elements();
      std::erase_if(elements, [](const auto& element) { return element->name() == "DocumentTags"; });
      record->setElements(elements);
    }
    records.push_back(record);
  }
  reply.list("FolderDocuments")->setItems(records);
  return replyWith(request.operation, reply);
}

ZuDevServer::Response ZuDemoOrganisation::loadDocuments(const Request& request) {
  ZuClass& message = *request.message;
  required(message, "ApplicationCode");
  std::vector<std::string> codes;
  for (const auto& wanted : items(message, "DocumentRequests")) codes.push_back(required(*wanted, "DocumentCode"));
  for (const auto& wanted : items(message, "FolderDocumentRequests")) {
    std::string id = required(*wanted, "FolderDocumentId");
    std::optional<std::string> code;
    for (const auto& [folderId, folder] : folders_) {
      for (const auto& document : folder.documents) {
        if (text(*document, "FolderDocumentId") == id) code = text(*document, "DocumentCode");
      }
    }
    if (!code) throw ZuException("UnknownFolderDocument", "There is no folder document '" + id + "'");
    codes.push_back(*code);
  }
  std::vector<std::shared_ptr<ZuClass>> documents;
  for (const std::string& code : codes) {
    auto document = documents_.find(code);
    if (document == documents_.end()) throw ZuException("UnknownDocument", "There is no document '" + code + "'");
    documents.push_back(document->second);
  }
  ZuClass reply("Message");
  reply.list("Documents")->setItems(documents);
  return replyWith(request.operation, reply);
}
