/*
 * Maps text to one initial per UTF-16 unit, using the table for the CJK range and ASCII letters
 * otherwise.
 */
#include "TCWeiBoSDK/RelayModule/PinyinInitial.h"

#include "TCWeiBoSDK/RelayModule/PinyinInitialTable.h"
#include "ui/TextUnits.h"

char pinyinInitialForCharacter(char16_t unit) {
    // Only units inside the table's range index it; the offset is always below
    // kPinyinInitialCount.
    if (unit >= kPinyinFirstCharacter && unit < kPinyinFirstCharacter + kPinyinInitialCount)
        return kPinyinInitialTable[unit - kPinyinFirstCharacter];
    if (unit >= u'A' && unit <= u'Z') return static_cast<char>(unit - u'A' + 'a');
    if (unit >= u'a' && unit <= u'z') return static_cast<char>(unit);
    return '#';
}

std::string pinyinInitials(std::string_view text) {
    std::string initials;
    initials.reserve(text.size());
    for (const kit::CodePoint& c : kit::decodeUTF8(text)) {
        // A character above U+FFFF takes two UTF-16 units, so it adds two '#'. This keeps the
        // length equal to the UTF-16 length.
        if (c.value > 0xFFFF) initials += "##";
        else initials += pinyinInitialForCharacter(static_cast<char16_t>(c.value));
    }
    return initials;
}
