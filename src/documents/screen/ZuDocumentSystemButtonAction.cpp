/*
 * Hands a web address, an e-mail or a telephone call to the system as a URL. The web address comes
 * from the button's url setting, the other two from its property value; text commands are replaced
 * in the web address and the number, but not in the e-mail address. Missing mail or phone data, or
 * a device that cannot call, brings an alert, while an empty web address opens nothing. Every
 * branch then goes on to release the button.
 */
#include "documents/screen/ZuDocumentSystemButtonAction.h"

#include <string>

#include "documents/screen/ZuDocumentDefaultViewer.h"
#include "documents/screen/internal/ZuDocumentButtonEnding.h"
#include "documents/screen/internal/ZuDocumentButtonSettings.h"
#include "platform/coretelephony/CTCarrier.h"
#include "platform/coretelephony/CTTelephonyNetworkInfo.h"
#include "platform/uikit/UIApplication.h"
#include "runtime/NSString.h"
#include "settings/ZuVapraSettings.h"
#include "ui/ZuSupportFunctions.h"

namespace {

// Without white space and line breaks at either end.
std::string addressWithoutSurroundingWhitespace(const std::string& text) {
  const char* const kSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  // Text of nothing but white space has no first character to keep, and substr would throw on
  // npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

void showSystemActionAlert(const char* key) {
  ZuSupportFunctions::showAlertWithTitleAndText("", ZuVapraSettings::localizedString(key));
}

}  // namespace

bool ZuDocumentSystemButtonAction::canDeviceMakeAPhoneCall() {
  if (!UIApplication::sharedApplication()->canOpenURL("tel://")) return false;
  const auto carrier = CTTelephonyNetworkInfo().subscriberCellularProvider();
  // Without a carrier the code stays empty, which counts as unable to call.
  const std::string code = carrier ? carrier->mobileNetworkCode().value_or("") : "";
  return !code.empty() && code != "65535";
}

void ZuDocumentSystemButtonAction::performOnScreenWithButtonSettingsOnFinished(ZuDocumentDefaultViewer& screen,
                                                                               const std::shared_ptr<UIButton>& button,
                                                                               const ZuDocumentButtonSettings& settings,
                                                                               const std::function<void()>&) const {
  const std::string value = settings.documentPropertyValue.value_or("");
  if (settings.buttonAction == 6) {
    const std::string url = screen.getTranslatedElementTextFromTextWithCommands(settings.url.value_or(""));
    if (!url.empty()) UIApplication::sharedApplication()->openURL(url);
  } else if (settings.buttonAction == 50) {
    const std::string address = addressWithoutSurroundingWhitespace(value);
    if (address.empty()) {
      showSystemActionAlert("DVMissingEmailAddressData");
    } else {
      ZuDocumentDefaultViewer::openUrl("mailto:" + address + "?subject=" + "&body=");
    }
  } else if (!canDeviceMakeAPhoneCall()) {
    // Actions other than 6 and 50 arrive here. The device is checked before the number, so this
    // alert comes even when the number is missing too.
    showSystemActionAlert("DVDeviceCantMakePhoneCall");
  } else {
    // Commands are replaced first, so white space inside an inserted answer goes as well: "06
    // 1234" becomes "061234".
    const std::string number =
        NSString::stringByRemovingAllWhitespacesAndNewLine(screen.getTranslatedElementTextFromTextWithCommands(value));
    if (number.empty()) {
      showSystemActionAlert("DVMissingPhoneNumberData");
    } else {
      ZuDocumentDefaultViewer::openUrl("tel:" + number);
    }
  }
  ZuDocumentButtonEnding::release(button);
}
