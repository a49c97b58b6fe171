#pragma once
// ZuDemoArea: one area of the demo organisation's operations (sign-in and
// devices, library events, folders and documents, ...), one class and file
// each: an area registers its handlers, keeps the data only it reads and
// reads the rest from the shared ZuDemoState. Its static helpers read request
// fields and write replies the same way in every area; the common shape,
// check the codes and answer a list, is one answerList call.
//
//   void ZuDemoLibraryEventsArea::serveOn(const Serve& serve) {
//     serve(kMessageControl, "QueryMessages", handler(this, &ZuDemoLibraryEventsArea::queryMessages));
//   }
//   ZuDevServer::Response ZuDemoLibraryEventsArea::obtainEventData(const Request& request) {
//     return answerList(request, {"DeviceCode"}, "EventBatches",
//                       [&](const Codes& codes) { return eventBatches_[codes.at("DeviceCode")]; });
//   }
//
// A new area is a new subclass that the organisation constructs and serves.
// Handlers run on the server's threads under the organisation's lock, one at
// a time; a ZuException they raise is answered as the server fault of its
// name.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/ZuDevServer.h"

class ZuClass;
class ZuDemoState;

class ZuDemoArea {
 public:
  using Request = ZuDevServer::Request;
  using Response = ZuDevServer::Response;
  using Items = std::vector<std::shared_ptr<ZuClass>>;
  // Registers the handler of one operation.
  using Serve =
      std::function<void(const std::string& interfaceName, const std::string& operation, ZuDevServer::Handler handler)>;
  // A request's checked codes by field name.
  using Codes = std::map<std::string, std::string, std::less<>>;

  static constexpr const char* kApplicationControl = "Tarvix.Application.Generic.ApplicationControl";
  static constexpr const char* kTraceControl = "Tarvix.Logging.Generic.TraceControl";
  static constexpr const char* kLocationControl = "Tarvix.Logging.Generic.LocationControl";
  static constexpr const char* kMessageControl = "Tarvix.Application.Generic.MessageControl";
  static constexpr const char* kGeofenceControl = "Tarvix.Geographic.Generic.GeofenceControl";
  static constexpr const char* kFolderDocumentControl = "Moltrix.Document.Generic.FolderDocumentControl";
  static constexpr const char* kDocumentControl = "Moltrix.Document.Generic.DocumentControl";
  static constexpr const char* kRecordControl = "Moltrix.Document.Generic.FolderDocumentObjectControl";
  static constexpr const char* kOrganisationControl = "Moltrix.Organisation.Generic.OrganisationControl";
  // Codes and ids are short; anything longer is a bad request, not a key.
  static constexpr std::size_t kMaxCodeLength = 256;

  explicit ZuDemoArea(ZuDemoState& state) : state_(state) {}
  virtual ~ZuDemoArea() = default;
  ZuDemoArea(const ZuDemoArea&) = delete;
  ZuDemoArea& operator=(const ZuDemoArea&) = delete;

  // Registers every operation of the area.
  virtual void serveOn(const Serve& serve) = 0;

  // The Class element of <folder>/<name>, or an empty one when there is no
  // such file; raises "InvalidDemoData" when it cannot be read.
  static std::shared_ptr<ZuClass> loadData(const std::filesystem::path& folder, const std::string& name);
  // The items of the list `list` in <folder>/<stem>.xml, then in each
  // <folder>/<stem>-*.xml in name order, so that an edition keeps its demo
  // data in files of its own.
  static Items loadItems(const std::filesystem::path& folder, const std::string& stem, std::string_view list);
  // The Class element of `xml`; raises "InvalidDemoData", naming `what`, for
  // text that is not one.
  static std::shared_ptr<ZuClass> parseData(const std::string& xml, const std::string& what);

  // The field's value; none when it is absent or null.
  static std::optional<std::string> field(ZuClass& message, std::string_view name);
  // The field's value, empty when there is none.
  static std::string text(ZuClass& record, std::string_view name);
  // A present, non-empty code of bounded length; raises "MissingRequiredField"
  // or "InvalidField".
  static std::string required(ZuClass& message, std::string_view name);
  // The field as a number, none when absent or empty; raises "InvalidField"
  // for text that is not one.
  static std::optional<std::int64_t> number(ZuClass& message, std::string_view name);
  // The items of a list field; none when the request has no such list.
  static Items items(ZuClass& message, std::string_view name);
  static std::string lower(std::string_view value);
  // Whether `text` contains `lowerPart`, letter case ignored.
  static bool contains(std::string_view text, const std::string& lowerPart);
  // A copy of the record's children under a class of the given name, without
  // the fields `without`.
  static std::shared_ptr<ZuClass> copyOf(const ZuClass& record, const std::string& name,
                                         std::initializer_list<std::string_view> without = {});
  // The record's first top-level DocumentPropertyValue of that code; none
  // when it has no such value.
  static std::optional<std::string> topValue(ZuClass& record, std::string_view code);
  // Copies of the values the element lists under `list`, each a
  // DocumentPropertyValues entry.
  static Items valueCopies(ZuClass& element, std::string_view list = "DocumentPropertyValues");
  // An id the server makes, "{00000000-0000-0000-<kind>-<n, 12 digits>}":
  // `kind` tells records, property sheets and thread users apart.
  static std::string madeId(std::string_view kind, std::int64_t n);

 protected:
  // The handler that calls `member` of `area`.
  template <typename Area>
  static ZuDevServer::Handler handler(Area* area, Response (Area::*member)(const Request&)) {
    return [area, member](const Request& request) { return (area->*member)(request); };
  }

  // The reply of `operation` with the fields of `fields`.
  static Response replyWith(const std::string& operation, const ZuClass& fields);
  static Response emptyReply(const std::string& operation);
  // Checks the request's ApplicationCode and then each of `codes` as
  // required() does, in that order, and answers the operation with the list
  // `name` of what `list` gives for the checked codes.
  static Response answerList(const Request& request, std::initializer_list<const char*> codes, const std::string& name,
                             const std::function<Items(const Codes&)>& list);

  // The tag ids of the message's FilterDocumentTags.
  static std::vector<std::string> tagFilter(ZuClass& message);
  // Whether the record's DocumentTags list holds every one of the tags.
  static bool carriesTags(ZuClass& record, const std::vector<std::string>& tags);
  // Answers AvailableRowCount and leaves the page of `found` that
  // SkipRowCount and MaxRowCount (when above 0) ask for.
  static void page(ZuClass& message, Items& found, ZuClass& reply);
  // Raises "MissingRequiredField" unless every entry of the message's
  // DocumentPropertyValues, nested ones too, has its DocumentPropertyCode.
  static void checkValueCodes(ZuClass& message);

  ZuDemoState& state_;
};
