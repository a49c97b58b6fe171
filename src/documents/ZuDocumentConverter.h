#pragma once
// ZuDocumentConverter: turns the server's document records (the replies of
// DocumentControl and FolderDocumentControl) into the document model.
//
//   for (DocumentGenericDocumentClass record : reply->Documents()) {
//     auto document = ZuDocumentConverter::documentOf(record, folderId, organisationCode);
//   }
//   auto codes = ZuDocumentConverter::availableVisibilityExpressionsOf(*document);
//
// Topics, elements, properties, links and rule nodes keep wire order.
// Optional fields that are null take their defaults; a null or missing
// required field (and a publish time that is no date) raises "ElementIsNull",
// so a record converts whole or not at all. Stateless: safe on any thread,
// but a record is a view that reading may extend, so one record is read by
// one thread at a time.

#include <map>
#include <memory>
#include <string>
#include <vector>

class DocumentGenericDocumentClass;
class DocumentGenericDocumentElementClass;
class DocumentGenericDocumentLinkClass;
class DocumentGenericDocumentPropertyClass;
class DocumentGenericDocumentTopicClass;
class DocumentGenericDocumentTypeClass;
class DocumentGenericExpressionClassList;
class DocumentGenericFolderDocumentVersionClass;
class ZuDocument;
class ZuDocumentElement;
class ZuDocumentLink;
class ZuDocumentProperty;
class ZuDocumentTopic;
class ZuDocumentType;
class ZuDocumentVisibilityExpression;
class ZuFolderDocumentVersion;

class ZuDocumentConverter {
 public:
  using Expressions = std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>;
  // Code -> the same code.
  using ExpressionCodes = std::map<std::string, std::string>;

  // The whole document, in the given folder and organisation.
  static std::shared_ptr<ZuDocument> documentOf(const DocumentGenericDocumentClass& record, std::string folderId,
                                                std::string organisationCode);
  // A document known by its code: code, name, type, version and publish
  // time, with the record's topics only when asked.
  static std::shared_ptr<ZuDocument> shortDocumentOf(const DocumentGenericDocumentClass& record, bool withTopics);
  static std::shared_ptr<ZuDocumentTopic> topicOf(const DocumentGenericDocumentTopicClass& record);
  static std::shared_ptr<ZuDocumentElement> elementOf(const DocumentGenericDocumentElementClass& record);
  static std::shared_ptr<ZuDocumentProperty> propertyOf(const DocumentGenericDocumentPropertyClass& record);
  static std::shared_ptr<ZuDocumentLink> linkOf(const DocumentGenericDocumentLinkClass& record);
  // One node per record, children converted first.
  static Expressions expressionsOf(const DocumentGenericExpressionClassList& records);
  static std::shared_ptr<ZuFolderDocumentVersion> versionOf(const DocumentGenericFolderDocumentVersionClass& record);
  // None for a type whose code, lower-cased, contains "android".
  static std::shared_ptr<ZuDocumentType> documentTypeOf(const DocumentGenericDocumentTypeClass& record);

  // Every property code in the rule trees of the document's topics and
  // elements, empty codes included.
  static ExpressionCodes availableVisibilityExpressionsOf(const ZuDocument& document);
  // Adds the codes of the trees to `codes` and returns it.
  static ExpressionCodes& addVisibilityExpressionCodes(const Expressions& expressions, ExpressionCodes& codes);
};
