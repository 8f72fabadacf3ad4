#include <gtest/gtest.h>

#include "core/PropertyList.h"
#include "core/StringArrayPlist.h"

namespace {

TEST(PropertyList, ArraysOfDictionariesReadBackEqual) {
    const kit::Value friends = kit::Array{
        kit::Dict{{"name", "a&b"}, {"nick", "小红 <x>"}, {"count", 3}, {"score", 1.5}, {"vip", true},
                  {"tags", kit::Array{"x", kit::Dict()}}},
        kit::Dict()};
    const auto bytes = propertyList(friends);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(parsePropertyList(*bytes), friends);
    EXPECT_EQ(parseStringArrayPlist(*bytes), std::nullopt);  // not strings only
}

TEST(PropertyList, ValuesAListCannotHoldGiveNothing) {
    EXPECT_EQ(propertyList(kit::Array{kit::Dict{{"head", nullptr}}}), std::nullopt);
    EXPECT_EQ(propertyList(kit::Array{kit::dataFromString("x")}), std::nullopt);
}

TEST(PropertyList, MalformedDocumentsReadAsNothing) {
    for (const char* text : {"<plist><dict><key>a</key></dict></plist>",
                             "<plist><dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict></plist>",
                             "<plist><integer>1x</integer></plist>", "<plist><array><date>x</date></array></plist>",
                             "<plist><array></plist>"})
        EXPECT_EQ(parsePropertyList(kit::dataFromString(text)), std::nullopt) << text;
    EXPECT_EQ(parsePropertyList(kit::dataFromString("<plist version=\"1.0\"><array><integer>-4</integer><real>2.5</real>"
                                                    "<false/></array></plist>")),
              kit::Value(kit::Array{-4, 2.5, false}));
}

}  // namespace
