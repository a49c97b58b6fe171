#pragma once
// ZuScriptedSearchItemSource: the searches of the server's rules as a test
// scripts them: each search is noted as a line ("items LOC mai", "words LOC
// mai", "direct LOC mai cached", "read LOC LOC-1") and answered on the main
// loop with the items or words given for its text, or with the failure
// "SearchFailed" when the test gave none.
//
//   auto source = std::make_shared<ZuScriptedSearchItemSource>();
//   source->items["mai"] = {ZuSearchItem::searchItemWithIdSearchItemName("LOC-1", "Main office")};
//   env.runUntilIdle();   // the completion runs
//
// For tests only.

#include <map>
#include <string>
#include <vector>

#include "documents/components/ZuSearchItemSource.h"
#include "platform/foundation/NSRunLoop.h"

class ZuScriptedSearchItemSource : public ZuSearchItemSource {
 public:
  void querySearchItemsByRuleItemSearchTextFolderDocumentObjectPropertyValuesIsCachableOnQueriedSearchItems(
      const std::string& ruleCode, const std::string& itemSearchText, const PropertyValues& propertyValues,
      bool isCachable, OnQueriedSearchItems onQueriedSearchItems) override {
    std::string line = "direct " + ruleCode + " " + itemSearchText;
    for (const auto& [code, value] : propertyValues) line += " " + code + "=" + value;
    calls.push_back(line + (isCachable ? " cached" : ""));
    answerItems(itemSearchText, std::move(onQueriedSearchItems));
  }
  void querySearchItemsByRuleItemSearchTextOnQueriedSearchItems(const std::string& ruleCode,
                                                                const std::string& itemSearchText,
                                                                OnQueriedSearchItems onQueriedSearchItems) override {
    calls.push_back("items " + ruleCode + " " + itemSearchText);
    answerItems(itemSearchText, std::move(onQueriedSearchItems));
  }
  void querySearchWordsByRuleItemSearchTextOnQueriedSearchWords(const std::string& ruleCode,
                                                                const std::string& itemSearchText,
                                                                OnQueriedSearchWords onQueriedSearchWords) override {
    calls.push_back("words " + ruleCode + " " + itemSearchText);
    auto found = words.find(itemSearchText);
    NSRunLoop::mainRunLoop()->postTask([found = found == words.end() ? std::nullopt
                                                                     : std::optional<std::vector<std::string>>(found->second),
                                        done = std::move(onQueriedSearchWords)] {
      if (found) return done(*found, std::nullopt);
      done({}, ZuException("SearchFailed", "no words scripted"));
    });
  }
  void readSearchItemByRuleSearchItemIdOnReadSearchItem(const std::string& ruleCode, const std::string& searchItemId,
                                                        OnReadSearchItem onReadSearchItem) override {
    calls.push_back("read " + ruleCode + " " + searchItemId);
    std::shared_ptr<ZuSearchItem> item;
    for (const auto& [text, listed] : items) {
      for (const auto& candidate : listed) {
        if (candidate->searchItemId() == searchItemId) item = candidate;
      }
    }
    NSRunLoop::mainRunLoop()->postTask([item, done = std::move(onReadSearchItem)] {
      if (item) return done(item, std::nullopt);
      done(nullptr, ZuException("SearchFailed", "no such item scripted"));
    });
  }

  // The items and the words of each search text.
  std::map<std::string, Items> items;
  std::map<std::string, std::vector<std::string>> words;
  std::vector<std::string> calls;

 private:
  void answerItems(const std::string& text, OnQueriedSearchItems done) {
    auto found = items.find(text);
    NSRunLoop::mainRunLoop()->postTask(
        [found = found == items.end() ? std::nullopt : std::optional<Items>(found->second), done = std::move(done)] {
          if (found) return done(*found, std::nullopt);
          done({}, ZuException("SearchFailed", "no items scripted"));
        });
  }
};
