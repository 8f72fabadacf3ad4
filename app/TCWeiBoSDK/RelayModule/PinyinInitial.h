#pragma once
// Pinyin initials, by which the friend picker sorts and searches display names.
#include <string>
#include <string_view>

// U+4E00..U+9FA5: the lowercase first letter of the character's Hanyu Pinyin reading; A to Z in
// lower case; a to z as they are; anything else '#'.
char pinyinInitialForCharacter(char16_t unit);

// The initial of each UTF-16 unit of a UTF-8 text, in order (a character beyond U+FFFF gives "##").
std::string pinyinInitials(std::string_view text);
