#include "devserver/internal/ZuDemoElementKindSwap.h"

#include <memory>

#include "platform/foundation/ZuException.h"
#include "runtime/ZuClass.h"
#include "runtime/ZuClassAttribute.h"
#include "runtime/ZuClassList.h"

namespace {

// Copies the children of `from` into `into`, each field as an empty list of
// its name, each list's items with their own children swapped so, each
// class as a field.
void swapInto(const ZuClass& from, ZuClass& into) {
  for (const auto& element : from.elements()) {
    if (const auto* list = dynamic_cast<const ZuClassList*>(element.get())) {
      auto swappedList = into.list(element->name());
      for (const auto& item : list->items()) swapInto(*item, *swappedList->append());
    } else if (element->isAttribute()) {
      into.list(element->name());
    } else {
      into.attribute(element->name())->setValue("1");
    }
  }
}

}  // namespace

std::string ZuDemoElementKindSwap::swapped(const std::string& replyXml) {
  const std::size_t open = replyXml.find("<Message ");
  const std::size_t start = open == std::string::npos ? open : replyXml.find('>', open);
  const std::size_t end = replyXml.rfind("</Message>");
  if (start == std::string::npos || end == std::string::npos || end <= start) return replyXml;
  std::shared_ptr<ZuClass> message;
  try {
    message = ZuClass::initFromXmlString("<Class Name=\"Message\">" + replyXml.substr(start + 1, end - start - 1) +
                                         "</Class>");
  } catch (const ZuException&) {
    return replyXml;
  }
  ZuClass wrong("Message");
  swapInto(*message, wrong);
  std::string xml = replyXml.substr(0, start + 1);
  for (const auto& element : wrong.elements()) element->packToString(xml);
  return xml + replyXml.substr(end);
}
