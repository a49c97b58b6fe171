#pragma once
// ZuFolderDocumentObjectDisplayFormat: what the configurable record cell and
// the record-list header share in showing a record: a display format (a text
// in which each listed property code stands for the record's value of that
// code), the short date and time forms of wire values, and the download of
// a stored picture by its binary value text.
//
//   auto text = ZuFolderDocumentObjectDisplayFormat::stringWithFormatCodesRecordConvert(
//       "Street HouseNumber", {"Street", "HouseNumber"}, record.get(), nullptr);   // "Canal 12"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImageView;
class ZuFolderDocumentObject;

class ZuFolderDocumentObjectDisplayFormat {
 public:
  enum class DateForm { DateTime, Date, Time };
  using Convert = std::function<std::string(const std::string& value)>;

  // Codes in list order: each non-empty value, converted when `convert` is
  // given, replaces every occurrence of its code's text, an empty value
  // removes it, and the spaces and commas it leaves at either end go too.
  // The empty text when no code had a value (or there are none).
  static std::string stringWithFormatCodesRecordConvert(std::string format, const std::vector<std::string>& codes,
                                                        const ZuFolderDocumentObject* record, const Convert& convert);

  // A slot's or line's value: the record's value of `code` converted (then
  // mapped, when `map` is given) when there is no format; a code with a
  // format becomes the one code of `codes` (which its owner shares); with
  // codes, the format filled from them (the empty text without a format).
  static std::string valueWithCodeFormatCodesRecordConvertMap(const std::optional<std::string>& code,
                                                              const std::optional<std::string>& format,
                                                              std::optional<std::vector<std::string>>& codes,
                                                              const ZuFolderDocumentObject* record,
                                                              const Convert& convert, const Convert& map);

  // The value read as a wire date-time (a date: as a date first; a time: as
  // a time of day first) in the device's short forms; otherwise unchanged.
  static std::string localizedDateValue(DateForm form, const std::string& value);

  // A binary value text ("binaryid:<id>,binarysize:...") loads its picture
  // from the Documents service into the view, every value encoded and the id
  // without braces, revalidating a cached copy, over the placeholder ("" for
  // none) meanwhile. Anything else shows the placeholder and ends a load
  // still on its way, so that a reused row never keeps the picture of the
  // record it showed before.
  static void loadBinaryValueImageIntoImageView(const std::string& binaryValue, const std::string& propertyCode,
                                                const std::shared_ptr<UIImageView>& imageView,
                                                const std::string& placeholderImageName);
  // The picture of a record's property from the Documents service, each value
  // of the address percent-encoded on its own, over the placeholder
  // meanwhile ("" for none), revalidating a cached copy.
  static void loadDocumentsImageIntoImageView(const std::string& folderDocumentObjectId, const std::string& propertyCode,
                                              const std::string& name, const std::shared_ptr<UIImageView>& imageView,
                                              const std::string& placeholderImageName);
  // That picture's address, asking for the image type when one is given.
  static std::string documentsImageAddress(const std::string& folderDocumentObjectId, const std::string& propertyCode,
                                           const std::string& name, const std::optional<std::string>& imageType);
};
