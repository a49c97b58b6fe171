#pragma once
// ZuDocumentOutboxQueue: the outbox's entries in the order they are sent,
// kept in memory so that a send reads only the entry it sends. The outbox
// fills it from disk once per launch, after finishing what a crash
// interrupted, and keeps it up to date as entries are added, fail, are
// delivered or removed. Oldest first (a later change of the same record
// must arrive after the earlier one); an entry without a recorded failure,
// or with a connection failure, goes before the others.
//
//   queue.fill(entries);                 // read from disk, oldest first
//   queue.add(*document);                // a new entry
//   const auto* next = queue.next();     // the entry to send, or null
//
// Main loop only.

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZuDocument;

class ZuDocumentOutboxQueue {
 public:
  struct Entry {
    std::string identifier;
    // None sorts first, as on disk.
    std::optional<std::chrono::system_clock::time_point> added;
    bool sendable = true;
    // "name: reason" of the recorded failure, for the trace.
    std::string failure;
  };

  bool filled() const { return filled_; }
  // The entries as read from disk, oldest first.
  void fill(const std::vector<std::shared_ptr<ZuDocument>>& entries);
  // A new entry, after those added before or at its time.
  void add(const ZuDocument& entry);
  // The entry's failure changed.
  void update(const ZuDocument& entry);
  void remove(const std::string& identifier);
  // The first sendable entry, else the first; null when there is none.
  const Entry* next() const;
  const std::deque<Entry>& entries() const { return entries_; }

 private:
  static Entry entryOf(const ZuDocument& document);

  bool filled_ = false;
  // Sends take from the front, additions go to the back.
  std::deque<Entry> entries_;
};
