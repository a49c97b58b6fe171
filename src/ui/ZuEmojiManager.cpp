/*
 * Supplies the ordered emoji tags and one shared manager, kept by the screen environment. A tag
 * added to the list takes its position in the keyboard, is recognised in text and needs an image
 * under the name built by imageNameForTag().
 */
#include "ui/ZuEmojiManager.h"

#include "platform/foundation/ZuEnvironment.h"
#include "ui/ZuScreenEnvironment.h"

ZuEmojiManager::ZuEmojiManager()
    : emojiTags_{"LS",  "SDI", "SDO", "SDR",  "SEXH", "SF",  "SFU", "SG",  "SHA", "SHEA", "SPB",
                 "SPE", "SSL", "ST",  "STR",  "STU",  "SWA", "CC",  "COK", "JB",  "NUT",  "OJ",
                 "SC",  "AV",  "AVM", "AVP",  "NNF",  "VIAL", "DX", "DXB", "DXM", "DXP",  "ACP",
                 "ACAE", "ACI", "ACM", "DXS", "BC",  "HB",  "HI",  "LO"} {}

std::shared_ptr<ZuEmojiManager> ZuEmojiManager::defaultManager() {
  return ZuScreenEnvironment::shared().emojiManager.getOrMake([] { return std::make_shared<ZuEmojiManager>(); });
}

std::string ZuEmojiManager::imageNameForTag(const std::string& tag) { return "selwykicon_" + tag + ".png"; }
