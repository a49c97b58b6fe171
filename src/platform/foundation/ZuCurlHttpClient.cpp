#include "platform/foundation/ZuCurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

struct ZuCurlHttpClient::Easy {
  ZuCurlHttpClient* client = nullptr;
  std::weak_ptr<NSRunLoop> loop;
  TransferId id = 0;
  CURL* handle = nullptr;
  curl_slist* headers = nullptr;
  std::string url;
  Bytes body;
  bool responsePosted = false;
  // Times the request went out, libcurl's own resends counted.
  int sends = 0;

  ~Easy() {
    if (handle != nullptr) curl_easy_cleanup(handle);
    curl_slist_free_all(headers);
  }

  // Queues report(client) for the main loop; the worker posts what one of
  // its passes queued as one task (sendReports).
  void post(Report report) { client->reports_.push_back({loop, std::move(report)}); }

  // libcurl sends a request again when a kept connection it reused ends
  // before any of the reply, on the next kept one; a server or proxy that
  // drops every reply would hear the request once per kept connection, a few
  // milliseconds apart. One such resend covers a connection the server
  // closed while idle; past it the transfer fails as a lost connection, and
  // the caller's own schedule decides when to try again.
  static int beforeSend(void* user, char*, char*, int, int) {
    auto& easy = *static_cast<Easy*>(user);
    return ++easy.sends <= kMostSends ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
  }
  static constexpr int kMostSends = 2;
};

namespace {

CURLM* multiOf(void* multi) { return static_cast<CURLM*>(multi); }

NSError errorOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return NSError::urlError(NSError::kURLErrorCannotFindHost);
    case CURLE_COULDNT_CONNECT:
      return NSError::urlError(NSError::kURLErrorCannotConnectToHost);
    case CURLE_OPERATION_TIMEDOUT:
      return NSError::urlError(NSError::kURLErrorTimedOut);
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    // Only beforeSend aborts: the connections died under the request.
    case CURLE_ABORTED_BY_CALLBACK:
      return NSError::urlError(NSError::kURLErrorNetworkConnectionLost);
    case CURLE_PEER_FAILED_VERIFICATION:
      return NSError::urlError(NSError::kURLErrorServerCertificateUntrusted);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      return NSError::urlError(NSError::kURLErrorSecureConnectionFailed);
    case CURLE_URL_MALFORMAT:
      return NSError::urlError(NSError::kURLErrorBadURL);
    case CURLE_UNSUPPORTED_PROTOCOL:
      return NSError::urlError(NSError::kURLErrorUnsupportedURL);
    default:
      return NSError(NSError::kURLErrorDomain, NSError::kURLErrorUnknown, curl_easy_strerror(code));
  }
}

}  // namespace

ZuCurlHttpClient::ZuCurlHttpClient(std::size_t backlogLimit)
    : backlogLimit_(backlogLimit), noProxy_("localhost,127.0.0.0/8,::1") {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // Setting the option replaces the environment's list, so that list is kept.
  const char* environment = std::getenv("no_proxy");
  if (environment == nullptr) environment = std::getenv("NO_PROXY");
  if (environment != nullptr && *environment != '\0') noProxy_ = noProxy_ + "," + environment;
  multi_ = curl_multi_init();
  // As the platform's sessions do, a few connections per host carry the
  // requests in flight; the rest wait their turn instead of flooding the server.
  curl_multi_setopt(multiOf(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  // A kept connection that the server closed while idle is no failure:
  // libcurl sends the request again when a reused one ends before any of the
  // reply, once (Easy::beforeSend).
  worker_ = std::thread([this] { runWorker(); });
}

ZuCurlHttpClient::~ZuCurlHttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  curl_multi_wakeup(multiOf(multi_));
  worker_.join();
  for (auto& [id, easy] : active_) curl_multi_remove_handle(multiOf(multi_), easy->handle);
  active_.clear();
  added_.clear();
  curl_multi_cleanup(multiOf(multi_));
}

void ZuCurlHttpClient::beginTransfer(TransferId id, const NSURLRequest& request) {
  auto easy = std::make_unique<Easy>();
  easy->client = this;
  easy->loop = NSRunLoop::mainRunLoop();
  easy->id = id;
  easy->url = request.URL();
  easy->body = request.HTTPBody();
  easy->handle = curl_easy_init();

  CURL* handle = easy->handle;
  curl_easy_setopt(handle, CURLOPT_URL, easy->url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_NOPROXY, noProxy_.c_str());
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &ZuCurlHttpClient::onWrite);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, easy.get());
  curl_easy_setopt(handle, CURLOPT_PRIVATE, easy.get());
  curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &Easy::beforeSend);
  curl_easy_setopt(handle, CURLOPT_PREREQDATA, easy.get());
  if (request.HTTPMethod() == "POST") {
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
  } else if (request.HTTPMethod() != "GET") {
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.HTTPMethod().c_str());
  }
  if (request.HTTPMethod() != "GET") {
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, easy->body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(easy->body.size()));
  }
  for (const auto& [field, value] : request.allHTTPHeaderFields()) {
    easy->headers = curl_slist_append(easy->headers, (field + ": " + value).c_str());
  }
  // The body goes at once; no waiting for "100 Continue".
  easy->headers = curl_slist_append(easy->headers, "Expect:");
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, easy->headers);

  {
    std::lock_guard lock(mutex_);
    backlogs_[id] = Backlog();
    added_.push_back(std::move(easy));
  }
  curl_multi_wakeup(multiOf(multi_));
}

ZuCurlHttpClient::Backlog ZuCurlHttpClient::backlogOf(TransferId id) const {
  std::lock_guard lock(mutex_);
  auto found = backlogs_.find(id);
  return found == backlogs_.end() ? Backlog() : found->second;
}

std::size_t ZuCurlHttpClient::carriedCount() const {
  std::lock_guard lock(mutex_);
  return backlogs_.size();
}

void ZuCurlHttpClient::endTransfer(TransferId id) {
  {
    std::lock_guard lock(mutex_);
    // A transfer the worker let go of already needs no wake-up.
    if (!backlogs_.contains(id)) return;
    removed_.push_back(id);
  }
  curl_multi_wakeup(multiOf(multi_));
}

void ZuCurlHttpClient::runWorker() {
  CURLM* multi = multiOf(multi_);
  std::vector<TransferId> resumed;
  std::vector<TransferId> ended;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      for (auto& easy : added_) {
        curl_multi_add_handle(multi, easy->handle);
        active_.emplace(easy->id, std::move(easy));
      }
      added_.clear();
      for (TransferId id : removed_) drop(id);
      removed_.clear();
      resumed.swap(resumed_);
    }
    // Outside the lock: going on may write what was held back at once.
    for (TransferId id : resumed) {
      auto found = active_.find(id);
      if (found != active_.end()) curl_easy_pause(found->second->handle, CURLPAUSE_CONT);
    }
    resumed.clear();
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Easy* easy = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &easy);
      complete(*easy, message->data.result);
      ended.push_back(easy->id);
    }
    // Posted before the ended transfers stop counting, so that nobody who
    // sees them gone skips the time their reports are due in.
    sendReports();
    if (!ended.empty()) {
      std::lock_guard lock(mutex_);
      for (TransferId id : ended) drop(id);
    }
    ended.clear();
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

void ZuCurlHttpClient::sendReports() {
  // One task per run of reports for the same loop: the loop wakes once for
  // a reply's head, body and end instead of once each.
  for (auto first = reports_.begin(); first != reports_.end();) {
    auto last = std::find_if(first, reports_.end(), [&](const QueuedReport& queued) {
      return queued.loop.owner_before(first->loop) || first->loop.owner_before(queued.loop);
    });
    if (auto target = first->loop.lock()) {
      std::vector<Report> batch;
      batch.reserve(static_cast<std::size_t>(last - first));
      for (auto each = first; each != last; ++each) batch.push_back(std::move(each->report));
      target->postTask([owner = weak_from_this(), batch = std::move(batch)] {
        for (const Report& report : batch) {
          // A report may let go of the client.
          auto strong = owner.lock();
          if (!strong) return;
          report(static_cast<ZuCurlHttpClient&>(*strong));
        }
      });
    }
    first = last;
  }
  reports_.clear();
}

void ZuCurlHttpClient::complete(Easy& easy, int result) {
  TransferId id = easy.id;
  if (result == CURLE_OK) {
    postResponseOnce(easy);
    easy.post([id](ZuCurlHttpClient& client) { client.didFinishLoading(id); });
  } else {
    NSError error = errorOf(static_cast<CURLcode>(result));
    easy.post([id, error](ZuCurlHttpClient& client) { client.didFailWithError(id, error); });
  }
}

std::size_t ZuCurlHttpClient::onWrite(char* data, std::size_t size, std::size_t count, void* user) {
  auto& easy = *static_cast<Easy*>(user);
  ZuCurlHttpClient& client = *easy.client;
  const std::size_t bytes = size * count;
  {
    std::lock_guard lock(client.mutex_);
    Backlog& backlog = client.backlogs_[easy.id];
    if (backlog.bytes >= client.backlogLimit_) {
      // libcurl holds the chunk and writes it again once going on.
      backlog.paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    backlog.bytes += bytes;
  }
  client.postResponseOnce(easy);
  Bytes chunk(data, data + bytes);
  TransferId id = easy.id;
  easy.post([id, chunk = std::move(chunk)](ZuCurlHttpClient& client) {
    client.didDeliver(id, chunk.size());
    client.didReceiveData(id, chunk);
  });
  return bytes;
}

void ZuCurlHttpClient::didDeliver(TransferId id, std::size_t size) {
  {
    std::lock_guard lock(mutex_);
    auto found = backlogs_.find(id);
    if (found == backlogs_.end()) return;
    Backlog& backlog = found->second;
    backlog.bytes -= size;
    if (!backlog.paused || backlog.bytes > backlogLimit_ / 2) return;
    backlog.paused = false;
    resumed_.push_back(id);
  }
  curl_multi_wakeup(multiOf(multi_));
}

void ZuCurlHttpClient::drop(TransferId id) {
  backlogs_.erase(id);
  auto found = active_.find(id);
  if (found == active_.end()) return;
  curl_multi_remove_handle(multiOf(multi_), found->second->handle);
  active_.erase(found);
}

void ZuCurlHttpClient::postResponseOnce(Easy& easy) {
  if (easy.responsePosted) return;
  easy.responsePosted = true;
  long status = 0;
  curl_easy_getinfo(easy.handle, CURLINFO_RESPONSE_CODE, &status);
  char* contentType = nullptr;
  curl_easy_getinfo(easy.handle, CURLINFO_CONTENT_TYPE, &contentType);
  curl_off_t length = -1;
  curl_easy_getinfo(easy.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  NSHTTPURLResponse response(easy.url, static_cast<int>(status), contentType ? contentType : "",
                             length < 0 ? std::nullopt : std::optional<std::uint64_t>(static_cast<std::uint64_t>(length)));
  TransferId id = easy.id;
  easy.post([id, response](ZuCurlHttpClient& client) { client.didReceiveResponse(id, response); });
}
