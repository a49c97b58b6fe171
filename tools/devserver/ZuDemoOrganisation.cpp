/*
 * Puts the handlers of the demo areas behind one gate. The constructor wraps each handler in
 * answer(), which takes mutex_ and calls respond() to record the request, hold it if asked, and
 * then give a planned failure or run the handler. Back in answer() the response may be dropped or
 * have its element kinds swapped, and a one-time action may run before it leaves. The controls
 * further down lock the same mutex_ and fill the maps, keyed by operation, that these two methods
 * count down. The areas and their shared state are used under that lock, so a handler runs to its
 * end before the next begins.
 */
#include "devserver/ZuDemoOrganisation.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "devserver/internal/ZuDemoAnswersArea.h"
#include "devserver/internal/ZuDemoArea.h"
#include "devserver/internal/ZuDemoControlPaths.h"
#include "devserver/internal/ZuDemoDocumentsArea.h"
#include "devserver/internal/ZuDemoElementKindSwap.h"
#include "devserver/internal/ZuDemoFilesArea.h"
#include "devserver/internal/ZuDemoFoldersArea.h"
#include "devserver/internal/ZuDemoGeocodingArea.h"
#include "devserver/internal/ZuDemoLibraryEventsArea.h"
#include "devserver/internal/ZuDemoNotificationsArea.h"
#include "devserver/internal/ZuDemoOrganisationsArea.h"
#include "devserver/ZuDemoPaymentsArea.h"
#include "devserver/internal/ZuDemoPlacesArea.h"
#include "devserver/internal/ZuDemoRecordsArea.h"
#include "devserver/internal/ZuDemoSharingArea.h"
#include "devserver/internal/ZuDemoSignInArea.h"
#include "devserver/internal/ZuDemoState.h"
#include "devserver/internal/ZuDemoThreadsArea.h"
#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// Fields whose values the received list never shows: passwords and the map
// service's key, hidden in the kept copy, and tokens, which the tests
// in-process compare with what the client sent and which the received list's
// text hides.
const char* const kSecretFields[] = {"UserPassword", "NewUserPassword", "key", "token"};
const char* const kTokenFields[] = {"UserAssociationToken", "DevicePushNotificationToken"};

// Hides the fields named `hidden`, and cuts the values longer than `longest`,
// of `record` and of every record it holds.
template <std::size_t kCount>
void screenReceived(const ZuClass& record, const char* const (&hidden)[kCount], std::size_t longest) {
  // The elements are changed in place although `record` is const, so callers pass a copy they own
  // and not the client's message.
  for (const auto& element : record.elements()) {
    if (element->isAttribute()) {
      auto& attribute = static_cast<ZuClassAttribute&>(*element);
      // A null field stays null, even one with a hidden name, so the kept copy still shows that no
      // value was sent.
      if (attribute.isNull()) continue;
      if (std::find(std::begin(hidden), std::end(hidden), attribute.name()) != std::end(hidden)) {
        attribute.setValue("(hidden)");
      } else if (attribute.value().size() > longest) {
        // With a limit of 1024, a value of 1500 bytes becomes 1027: the first 1024 and the dots.
        // Cutting that result again gives the same text, so a copy can be screened twice.
        attribute.setValue(std::string(attribute.value().substr(0, longest)) + "...");
      }
    } else if (element->isList()) {
      for (const auto& item : static_cast<ZuClassList&>(*element).items()) screenReceived(*item, hidden, longest);
    } else if (element->isClass()) {
      screenReceived(static_cast<ZuClass&>(*element), hidden, longest);
    }
  }
}

}  // namespace

// The members are built in the order the class declares them: the state comes before the areas
// that refer to it, and the sharing area before the documents area, which takes it as an argument.
ZuDemoOrganisation::ZuDemoOrganisation(const std::filesystem::path& folder, std::optional<std::string> encryptionKey)
    : server_(std::move(encryptionKey)),
      state_(std::make_unique<ZuDemoState>(folder)),
      signIn_(std::make_unique<ZuDemoSignInArea>(folder, *state_)),
      libraryEvents_(std::make_unique<ZuDemoLibraryEventsArea>(folder, *state_)),
      folders_(std::make_unique<ZuDemoFoldersArea>(folder, *state_)),
      records_(std::make_unique<ZuDemoRecordsArea>(folder, *state_)),
      answers_(std::make_unique<ZuDemoAnswersArea>(*state_)),
      organisations_(std::make_unique<ZuDemoOrganisationsArea>(folder, *state_)),
      sharing_(std::make_unique<ZuDemoSharingArea>(folder, *state_)),
      documents_(std::make_unique<ZuDemoDocumentsArea>(folder, *state_, *sharing_)),
      files_(std::make_unique<ZuDemoFilesArea>(folder, *state_)),
      threads_(std::make_unique<ZuDemoThreadsArea>(folder, *state_)),
      places_(std::make_unique<ZuDemoPlacesArea>(folder, *state_)),
      geocoding_(std::make_unique<ZuDemoGeocodingArea>(folder, *state_)),
      notifications_(std::make_unique<ZuDemoNotificationsArea>(folder, *state_)),
      payments_(std::make_unique<ZuDemoPaymentsArea>(*state_)) {
  ZuDemoArea::Serve serve = [this](const std::string& interfaceName, const std::string& operation,
                                   ZuDevServer::Handler handler) {
    // The area's own handler is moved into this wrapper, so its requests pass through answer() and
    // its lock. The wrapper holds `this`, which therefore has to outlive the serving.
    ZuDevServer::Handler answered = [this, handler = std::move(handler)](const ZuDevServer::Request& request) {
      return answer(request, handler);
    };
    // The interface name chooses the kind of endpoint: a document service, a web page whose
    // content type follows from the ending of its name, or an operation of the protocol.
    if (interfaceName == ZuDevServer::kServices) {
      server_.service(operation, std::move(answered));
    } else if (interfaceName == ZuDevServer::kWeb) {
      server_.page(operation, std::move(answered), operation.ends_with("json") ? "application/json" : "text/xml");
    } else {
      server_.handle(interfaceName, operation, std::move(answered));
    }
  };
  // An area left out of this list would be built but would serve none of its operations.
  for (ZuDemoArea* area : std::initializer_list<ZuDemoArea*>{
           signIn_.get(), libraryEvents_.get(), folders_.get(), records_.get(), answers_.get(), organisations_.get(),
           documents_.get(), files_.get(), threads_.get(), places_.get(), geocoding_.get(), notifications_.get(), sharing_.get(),
           payments_.get()}) {
    area->serveOn(serve);
  }
  // A form that starts a conversation makes its thread before its record joins the chat rules.
  records_->setConversationStarter([this](ZuClass& message, ZuClass& record, const std::string& folderId) {
    threads_->startConversation(message, record, folderId);
  });
  ZuDemoControlPaths::addTo(*this);
  // Held requests wait on server threads, so a stop has to wake them. The flag is set under the
  // mutex, so that a request between checking the condition and falling asleep cannot miss it.
  server_.setOnStop([this] {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    released_.notify_all();
  });
}

// server_ is declared before the areas and would be destroyed after them, so it is stopped here
// while the areas its handlers use still exist.
ZuDemoOrganisation::~ZuDemoOrganisation() { server_.stop(); }

void ZuDemoOrganisation::checkFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // The overload with an error code answers false for a missing folder and does not throw, so that
  // case gets the exception below.
  if (!std::filesystem::is_directory(folder, error)) {
    throw ZuException("InvalidDemoData", "no demo folder " + folder.string());
  }
  for (const auto& organisation : ZuDemoArea::loadData(folder, "organisations.xml")->list("Organisations")->items()) {
    // One organisation with a code is enough; entries with an empty code do not count.
    if (!ZuDemoArea::text(*organisation, "OrganisationCode").empty()) return;
  }
  throw ZuException("InvalidDemoData",
                    "the demo folder " + folder.string() + " holds no organisation (" +
                        (folder / "organisations.xml").string() + " names none)");
}

int ZuDemoOrganisation::start(const std::string& host, int port) {
  // The server starts first because its address is complete only then: with port 0 the system
  // picks the port.
  int started = server_.start(host, port);
  std::lock_guard lock(mutex_);
  signIn_->setGatewayAddress(server_.address());
  return started;
}

// --- serving ---

ZuDevServer::Response ZuDemoOrganisation::answer(const ZuDevServer::Request& request,
                                                 const ZuDevServer::Handler& handler) {
  std::unique_lock lock(mutex_);
  ZuDevServer::Response response = respond(request, handler, lock);
  // This comes after respond(), so what the handler changed stays although the client gets no
  // reply. With a count of 2, the first request leaves 1 and the second leaves 0, which removes
  // the entry.
  if (auto lost = lostReplies_.find(request.operation); lost != lostReplies_.end()) {
    response = ZuDevServer::Response::drop();
    if (--lost->second <= 0) lostReplies_.erase(lost);
  }
  // Only a response of the reply kind uses up a swap; any other leaves the count for a later
  // request.
  if (auto swapped = swappedReplies_.find(request.operation);
      swapped != swappedReplies_.end() && response.kind() == ZuDevServer::Response::Kind::kReply) {
    response = ZuDevServer::Response::reply(ZuDemoElementKindSwap::swapped(response.body()), response.framed());
    if (--swapped->second <= 0) swappedReplies_.erase(swapped);
  }
  // Taking the entry out of the map under the lock makes the action run once, even when several
  // requests of the operation arrive together.
  auto action = onAnswered_.extract(request.operation);
  // The action runs without the lock because it may call the controls, which lock mutex_
  // themselves, and a std::mutex cannot be locked twice by one thread.
  lock.unlock();
  // Before the reply leaves: the app's next request already meets what the action did.
  if (action) action.mapped()(*request.message);
  return response;
}

ZuDevServer::Response ZuDemoOrganisation::respond(const ZuDevServer::Request& request,
                                                  const ZuDevServer::Handler& handler,
                                                  std::unique_lock<std::mutex>& lock) {
  // Recorded before anything else, so requests that are held, refused or failed on purpose also
  // show in the received list.
  keep(request);
  if (holding_ && !closing_) {
    // With 32 requests waiting, the next one is refused at once instead of taking another server
    // thread.
    if (static_cast<std::size_t>(held_) >= kMaxHeld) {
      return ZuDevServer::Response::httpStatus(503, "Too many requests held by the demo organisation");
    }
    ++held_;
    // Runs with mutex_ locked, so the hook must not call this object's controls: they would wait
    // for the same lock.
    if (onHeld_) onHeld_();
    // The wait gives up the lock, so other requests and releaseReplies() can go on meanwhile. The
    // condition is checked again at each wake-up, which covers a wake-up without cause.
    released_.wait(lock, [this] { return !holding_ || closing_; });
    --held_;
  }
  // Looked up after the wait, so a failure planned while the request was held still applies to it.
  auto failure = failures_.find(request.operation);
  if (failure != failures_.end()) {
    // Copied first, because erasing the entry below destroys the stored response. The handler does
    // not run, so a planned failure changes nothing in the areas.
    ZuDevServer::Response response = failure->second.second;
    if (--failure->second.first <= 0) failures_.erase(failure);
    return response;
  }
  try {
    return handler(request);
  } catch (const ZuException& e) {
    // The document services and web addresses answer over plain HTTP, without the protocol's faults.
    if (request.interfaceName == ZuDevServer::kServices || request.interfaceName == ZuDevServer::kWeb) {
      return ZuDevServer::Response::httpStatus(400, e.name() + ": " + e.reason());
    }
    return ZuDevServer::Response::fault(e.name(), kFaultSource, e.reason());
  }
}

void ZuDemoOrganisation::keep(const ZuDevServer::Request& request) {
  // Screening works on this copy; the handler still gets the request with its real values.
  auto seen = ZuDemoArea::copyOf(*request.message, request.operation);
  screenReceived(*seen, kSecretFields, kReceivedValueBytes);
  // A tree keeps the memory of the values it replaced: copied once more, the
  // kept request holds only what was cut, not the whole inflated text.
  seen = ZuDemoArea::copyOf(*seen, request.operation);
  std::string packed;
  seen->packToString(packed);
  std::size_t bytes = packed.size();
  if (bytes > kReceivedBytes) {
    // Only the operation's name is left and it counts as 0 bytes, so the request is still found
    // and counted by operation.
    seen = std::make_shared<ZuClass>(request.operation);
    bytes = 0;
  }
  // Makes room before adding: with 1000 kept, at most 999 stay, and a copy of 1 MiB leaves the
  // others 15 MiB. Neither subtraction can wrap below zero: a kept count of 0 is handled apart,
  // and `bytes` is at most the limit by now.
  dropOldestReceived(receivedKept_ == 0 ? 0 : receivedKept_ - 1, kReceivedBytes - bytes);
  if (receivedKept_ == 0) return;
  received_.push_back({{request.interfaceName, request.operation, seen}, bytes});
  receivedBytes_ += bytes;
}

void ZuDemoOrganisation::dropOldestReceived(std::size_t count, std::size_t bytes) {
  // Drops from the oldest end until both bounds hold. The test for an empty list comes first
  // because front() needs an element.
  while (!received_.empty() && (received_.size() > count || receivedBytes_ > bytes)) {
    receivedBytes_ -= received_.front().second;
    received_.pop_front();
  }
}

// --- the controls ---

std::string ZuDemoOrganisation::addEventBatch(const std::string& deviceCode, const std::vector<Event>& events) {
  std::unique_lock lock(mutex_);
  std::string id = libraryEvents_->addEventBatch(deviceCode, events);
  // The hook is copied under the lock and called without it, so it may call the controls, and a
  // setOnPush() at the same time cannot change it in mid-call.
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
  // Parsed before the lock is taken: text that is not valid raises here, with the old profile
  // untouched and no request kept waiting.
  auto profile = ZuDemoArea::parseData(xml, "profile");
  std::lock_guard lock(mutex_);
  signIn_->setProfile(*profile);
  // The kept list's arena hears of its root's end, which the server's threads
  // read under this lock.
  profile.reset();
}

void ZuDemoOrganisation::setUserCodeState(const std::string& userCode, const std::string& state) {
  std::lock_guard lock(mutex_);
  signIn_->setUserCodeState(userCode, state);
}

void ZuDemoOrganisation::setNotificationUpdates(const std::string& xml) {
  auto notifications = ZuDemoArea::parseData(xml, "notifications");
  std::lock_guard lock(mutex_);
  notifications_->setNotificationUpdates(*notifications);
  // Locals end in reverse order, so without this the parsed tree would end after the lock is
  // released; setProfile() gives the reason it must not.
  notifications.reset();
}

void ZuDemoOrganisation::setGeofences(const std::string& xml) {
  auto geofences = ZuDemoArea::parseData(xml, "geofences");
  std::lock_guard lock(mutex_);
  libraryEvents_->setGeofences(*geofences);
  // The kept list's arena hears of its root's end, which the server's threads
  // read under this lock.
  geofences.reset();
}

void ZuDemoOrganisation::setLocationMessages(const std::string& xml) {
  auto places = ZuDemoArea::parseData(xml, "places");
  std::lock_guard lock(mutex_);
  places_->setLocationMessages(*places);
  places.reset();
}

void ZuDemoOrganisation::setRule(const std::string& xml) {
  auto rule = ZuDemoArea::parseData(xml, "rule");
  std::lock_guard lock(mutex_);
  // Passes the shared pointer itself, where the other setters pass the element it points to, and
  // does not reset it.
  records_->setRule(rule);
}

std::int64_t ZuDemoOrganisation::addThreadItem(const std::string& threadId, const std::string& threadUserId,
                                              const std::string& text,
                                              std::optional<std::chrono::system_clock::time_point> createTime) {
  std::lock_guard lock(mutex_);
  return threads_->addItem(threadId, threadUserId, text, createTime.value_or(std::chrono::system_clock::now()));
}

std::vector<ZuDemoOrganisation::Received> ZuDemoOrganisation::received() const {
  std::lock_guard lock(mutex_);
  std::vector<Received> requests;
  // The list is a copy, but its messages are shared with the kept requests. It stays valid when
  // those are dropped later.
  for (const auto& kept : received_) requests.push_back(kept.first);
  return requests;
}

std::string ZuDemoOrganisation::receivedText() const {
  std::string lines;
  // received() locks and unlocks by itself, so the text is put together without keeping requests
  // waiting.
  for (const Received& request : received()) {
    lines += request.interfaceName + " " + request.operation;
    // Copied because the message is shared: hiding tokens in place would also hide them from
    // lastReceived().
    auto shown = ZuDemoArea::copyOf(*request.message, request.operation);
    screenReceived(*shown, kTokenFields, kReceivedValueBytes);
    for (const auto& element : shown->elements()) {
      lines += " ";
      element->packToString(lines);
    }
    lines += "\n";
  }
  return lines;
}

std::size_t ZuDemoOrganisation::receivedCount(const std::string& operation) const {
  std::lock_guard lock(mutex_);
  // Counts what is still kept, so requests dropped by either bound are no longer in the number.
  return static_cast<std::size_t>(std::count_if(received_.begin(), received_.end(),
                                                [&](const auto& kept) { return kept.first.operation == operation; }));
}

void ZuDemoOrganisation::setOnAnswered(const std::string& operation, std::function<void(ZuClass&)> action) {
  std::lock_guard lock(mutex_);
  // A second action for the same operation replaces one that has not run yet.
  onAnswered_.insert_or_assign(operation, std::move(action));
}

std::shared_ptr<ZuClass> ZuDemoOrganisation::lastReceived(const std::string& operation) const {
  std::lock_guard lock(mutex_);
  // Walks from the newest end, so the first match is the latest request.
  for (auto kept = received_.rbegin(); kept != received_.rend(); ++kept) {
    if (kept->first.operation == operation) return kept->first.message;
  }
  return nullptr;
}

void ZuDemoOrganisation::keepReceived(std::size_t count) {
  std::lock_guard lock(mutex_);
  receivedKept_ = count;
  // A larger count brings back nothing already dropped; 0 empties the list and keeps it empty
  // until the count is raised.
  dropOldestReceived(receivedKept_, kReceivedBytes);
}

void ZuDemoOrganisation::answerNextWithEmptyList(const std::string& operation, const std::string& list) {
  // Uses the planned failures to send a fixed reply, so it replaces a failure already planned for
  // the operation, and the handler does not run. failNext() takes the lock, so it is not taken
  // here.
  failNext(operation, 1,
           ZuDevServer::Response::reply("<KaReply><Xml><Message Name=\"" + operation + "\"><ClassList Name=\"" + list +
                                        "\"></ClassList></Message></Xml></KaReply>"));
}

void ZuDemoOrganisation::failNext(const std::string& operation, int count, ZuDevServer::Response response) {
  std::lock_guard lock(mutex_);
  // A count of 0 or less cancels the plan.
  if (count <= 0) {
    failures_.erase(operation);
  } else {
    failures_.insert_or_assign(operation, std::make_pair(count, std::move(response)));
  }
}

void ZuDemoOrganisation::loseNextReplies(const std::string& operation, int count) {
  std::lock_guard lock(mutex_);
  if (count <= 0) {
    lostReplies_.erase(operation);
  } else {
    // Sets the count and does not add to it: 3 followed by 1 leaves one reply to lose.
    lostReplies_.insert_or_assign(operation, count);
  }
}

void ZuDemoOrganisation::swapElementKindsOfNextReplies(const std::string& operation, int count) {
  std::lock_guard lock(mutex_);
  if (count <= 0) {
    swappedReplies_.erase(operation);
  } else {
    swappedReplies_.insert_or_assign(operation, count);
  }
}

void ZuDemoOrganisation::holdReplies() {
  std::lock_guard lock(mutex_);
  // Handlers run under the same lock, so a request already being answered finishes before this
  // takes effect.
  holding_ = true;
}

void ZuDemoOrganisation::releaseReplies() {
  {
    // The inner block ends the lock before the notification, so the woken threads do not run
    // straight into it.
    std::lock_guard lock(mutex_);
    holding_ = false;
  }
  released_.notify_all();
}

int ZuDemoOrganisation::heldCount() const {
  std::lock_guard lock(mutex_);
  // A released request leaves the count only when it has the lock again, so the number can stay
  // above 0 for a moment after releaseReplies().
  return held_;
}

void ZuDemoOrganisation::setOnHeld(std::function<void()> onHeld) {
  std::lock_guard lock(mutex_);
  onHeld_ = std::move(onHeld);
}

std::optional<ZuDemoOrganisation::Device> ZuDemoOrganisation::device(const std::string& deviceCode) const {
  std::lock_guard lock(mutex_);
  auto device = state_->devices.find(deviceCode);
  if (device == state_->devices.end()) return std::nullopt;
  // A copy, which does not follow later changes to the device.
  return device->second;
}

std::size_t ZuDemoOrganisation::pendingEventBatchCount(const std::string& deviceCode) const {
  std::lock_guard lock(mutex_);
  return libraryEvents_->pendingEventBatchCount(deviceCode);
}

std::size_t ZuDemoOrganisation::postedRecordCount() const {
  std::lock_guard lock(mutex_);
  return answers_->postedRecordCount();
}

std::size_t ZuDemoOrganisation::createdRecordCount() const {
  std::lock_guard lock(mutex_);
  return records_->createdRecordCount();
}

std::optional<std::string> ZuDemoOrganisation::lastPostedValue(const std::string& propertyCode) const {
  std::lock_guard lock(mutex_);
  return answers_->lastPostedValue(propertyCode);
}

std::vector<ZuDemoOrganisation::Upload> ZuDemoOrganisation::uploads() const {
  // The result is built before the lock ends, so the caller's list is its own and later uploads do
  // not touch it.
  std::lock_guard lock(mutex_);
  return documents_->uploads();
}
