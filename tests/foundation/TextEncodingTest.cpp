/*
 * Checks GB18030 conversion both ways: a mixed text survives the round trip as different bytes,
 * empty stays empty, and malformed input in either direction gives std::nullopt.
 */
#include <gtest/gtest.h>

#include "foundation/TextEncoding.h"

namespace {

TEST(GB18030, TextsGoThereAndBackAndBadBytesGiveNothing) {
    const std::string text = "授权成功 ok €";
    const auto bytes = kit::encoding::gb18030FromUTF8(text);
    ASSERT_TRUE(bytes);
    EXPECT_NE(*bytes, text);
    EXPECT_EQ(kit::encoding::utf8FromGB18030(*bytes), text);
    EXPECT_EQ(kit::encoding::utf8FromGB18030(""), "");
    EXPECT_EQ(kit::encoding::utf8FromGB18030("\x81"), std::nullopt);      // a lead byte alone
    EXPECT_EQ(kit::encoding::gb18030FromUTF8("\xC3\x28"), std::nullopt);  // not UTF-8
}

}  // namespace
