/*
 * Checks the pinyin-initial lookup that the friend picker sorts and searches by.
 * pinyinInitialForCharacter maps one UTF-16 unit to a lower-case letter: Chinese characters by
 * table, Latin letters to their lower case, and anything else to #. That includes units just
 * outside the table's range and a lone surrogate. kPinyinInitialTable must end in a NUL after
 * kPinyinInitialCount entries drawn from 23 letters. pinyinInitials applies the lookup to each
 * unit of a UTF-8 text.
 */
#include <gtest/gtest.h>

#include <set>

#include "TCWeiBoSDK/RelayModule/PinyinInitial.h"
#include "TCWeiBoSDK/RelayModule/PinyinInitialTable.h"

namespace {

TEST(PinyinInitial, CommonReadingsOfChineseCharactersAndLettersOfOthers) {
    const std::vector<std::pair<char16_t, char>> cases = {
        {u'一', 'y'}, {u'中', 'z'}, {u'人', 'r'}, {u'我', 'w'}, {u'的', 'd'}, {u'长', 'z'}, {u'行', 'x'},
        {u'重', 'z'}, {u'朝', 'c'}, {u'曾', 'c'}, {u'仇', 'c'}, {u'张', 'z'}, {u'李', 'l'}, {u'王', 'w'},
        {u'\u9FA5', 'y'}, {u'A', 'a'}, {u'Z', 'z'}, {u'q', 'q'}, {u'3', '#'}, {u'@', '#'}, {u'あ', '#'},
        {u'\u4DFF', '#'}, {u'\u9FA6', '#'}, {u'\xD83D', '#'}};
    for (const auto& [unit, initial] : cases) {
        SCOPED_TRACE(static_cast<int>(unit));
        EXPECT_EQ(pinyinInitialForCharacter(unit), initial);
    }
}

TEST(PinyinInitial, TheTableHoldsALetterForEveryCharacterOfTheRange) {
    std::set<char> letters(kPinyinInitialTable, kPinyinInitialTable + kPinyinInitialCount);
    EXPECT_EQ(kPinyinInitialTable[kPinyinInitialCount], '\0');
    for (const char absent : {'i', 'u', 'v'}) EXPECT_FALSE(letters.contains(absent)) << absent;
    for (const char letter : letters) EXPECT_TRUE(letter >= 'a' && letter <= 'z') << static_cast<int>(letter);
    EXPECT_EQ(letters.size(), 23u);
}

TEST(PinyinInitial, InitialsOfATextGoUnitByUnit) {
    EXPECT_EQ(pinyinInitials("张三"), "zs");
    EXPECT_EQ(pinyinInitials("Alice李"), "alicel");
    EXPECT_EQ(pinyinInitials("3D 😀"), "#d###");  // the emoji is two units
    EXPECT_EQ(pinyinInitials(""), "");
}

}  // namespace
