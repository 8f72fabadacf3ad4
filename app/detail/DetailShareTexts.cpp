/*
 * Assembles every share text from one preview link, the base plus the decimal item id, so all four
 * point at the same page; for example, a base ending in "/icon/preview/" and the id 42 give a link
 * ending in "/icon/preview/42".
 */
#include "detail/DetailShareTexts.h"

#include "foundation/URL.h"

namespace {

// What may stand in an address unescaped besides the unreserved characters.
constexpr const char* kAddressCharacters = ":/?#[]@!$&'()*+,;=";

}  // namespace

DetailShareTexts DetailShareTexts::make(const std::string& shareText, const std::string& previewBase, std::int64_t itemID,
                                        const std::string& lineShareAddress) {
    DetailShareTexts texts;
    const std::string preview = previewBase + std::to_string(itemID);
    texts.tweet = shareText + preview;
    texts.link = preview;
    texts.weibo = shareText + "\n" + preview + "\n#Tavelin";
    // If unescaping fails, the link is used as it was; the LINE text is then escaped once as a
    // whole, leaving the listed address characters untouched.
    const std::string link = kit::percentUnescape(preview).value_or(preview);
    texts.line = kit::percentEscape(lineShareAddress + shareText + "\n" + link, kAddressCharacters);
    return texts;
}
