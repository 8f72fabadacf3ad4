/*
 * Builds request bodies with UVConnectionNotification::createURLRequest and reads them back with
 * the fixture's multipart parser. Every request is a POST multipart form in a fixed order. Common
 * fields come from the device, bundle and connection state. Then comes gdata, holding the other
 * parameters enciphered with the request key, and then image parameters as file parts. The install
 * identifier is kept in the keychain, so it outlives a relaunch.
 */
#include <gtest/gtest.h>

#include "ServiceFixture.h"
#include "core/AppSettings.h"
#include "core/InstallIdentifier.h"
#include "core/UVConnection.h"
#include "core/UVConnectionNotification.h"
#include "foundation/Bundle.h"
#include "foundation/Device.h"
#include "foundation/Keychain.h"
#include "ui/Image.h"

namespace coretest {
namespace {

class RequestWireFormat : public ServiceTest {
protected:
    kit::URL url = *kit::URL::parse("https://api.example/top/contents");
};

std::string text(const kit::Data& data) { return kit::stringFromData(data); }

TEST_F(RequestWireFormat, FramesEachPartOnItsOwnInTheServiceOrder) {
    kit::Device::current().preferredLanguages = {"ja", "en"};
    kit::Device::current().systemVersion = "6.1";
    kit::Bundle::main().setInfoValue("CFBundleVersion", "2.3");
    UVConnection::instance().updateToken("tok-1", 5);
    // A small 4×3 filled image lets the PNG part be decoded and compared pixel for pixel.
    auto picture = kit::Image::filled(4, 3, 0x336699FF);

    const kit::URLRequest request = UVConnectionNotification::createURLRequest(
        url, kit::Dict{{"name", "x"}, {"icon", picture}, {"homeimage0", picture}});

    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.timeoutInterval, 8);
    EXPECT_EQ(request.headers, (kit::HeaderList{{"Content-Type", "multipart/form-data; boundary=UlvexPost"}}));
    const std::string body = text(request.body);
    // The body opens with a locale part closed by its own end boundary before the form proper
    // starts, so the locale is framed on its own.
    EXPECT_EQ(body.rfind("\r\n--UlvexPost\r\nContent-Disposition: form-data; name=\"locale\"\r\n"
                         "Content-Type: text/plain;charset=utf8\r\n\r\nja\r\n--UlvexPost--\r\n\r\n--UlvexPost\r\n", 0),
              0u);
    EXPECT_TRUE(body.ends_with("\r\n--UlvexPost--\r\n"));

    auto parts = service::parseMultipart(body);
    ASSERT_TRUE(parts.has_value());
    std::vector<std::string> names;
    for (const auto& part : *parts) names.push_back(part.name);
    // Only the non-image parameters go into gdata; the two images follow as parts of their own.
    EXPECT_EQ(names, (std::vector<std::string>{"locale", "version", "os", "terminal", "token", "uuid", "gdata",
                                               "homeimage0", "icon"}));
    EXPECT_EQ(text((*parts)[1].value), "2.3");
    // The OS version is sent as a number with six decimals, so 6.1 becomes 6.100000.
    EXPECT_EQ(text((*parts)[2].value), "6.100000");
    EXPECT_EQ(text((*parts)[3].value), "iPhone5,2");
    EXPECT_EQ(text((*parts)[4].value), "tok-1");
    EXPECT_EQ(text((*parts)[5].value), installIdentifier());
    EXPECT_EQ(service::decipherGData(text((*parts)[6].value), AppSettings::shared().requestKey()), R"({"name":"x"})");

    // homeimage0 is sent as JPEG, whose first byte 0xFF is the JPEG start marker. icon is sent as
    // lossless PNG, so it decodes to the same pixels.
    const auto& jpeg = (*parts)[7];
    EXPECT_EQ(jpeg.filename, "tmpimage.jpg");
    EXPECT_EQ(jpeg.contentType, "application/octet-stream;");
    EXPECT_EQ(jpeg.value.at(0), 0xFF);
    const auto& png = (*parts)[8];
    EXPECT_EQ(png.filename, "tmpimage.png");
    auto decoded = kit::Image::imageWithData(png.value);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba(), picture->rgba());
}

TEST_F(RequestWireFormat, CommonFieldsReadTheDevice) {
    // Only the leading number counts: 7.0.4 reads as 7.000000, and an empty version as 0.000000.
    const std::pair<const char*, const char*> versions[] = {{"6.1", "6.100000"}, {"7.0.4", "7.000000"}, {"", "0.000000"}};
    for (const auto& [version, sent] : versions) {
        kit::Device::current().systemVersion = version;
        auto parts = service::parseMultipart(text(UVConnectionNotification::createURLRequest(url, std::nullopt).body));
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(text((*parts)[2].value), sent) << version;
        EXPECT_EQ(text((*parts)[6].value), "j1rLv8AxxIoBJA/yMoWLtA==");  // "{}" for no parameters
    }
}

TEST_F(RequestWireFormat, TheInstallIdentifierSurvivesARelaunch) {
    const std::string first = installIdentifier();
    // 36 characters is the length of a hyphenated UUID string.
    EXPECT_EQ(first.size(), 36u);
    // Resetting the shared keychain makes it reload from storage, and the identifier comes back
    // unchanged.
    kit::Keychain::resetShared();
    EXPECT_EQ(installIdentifier(), first);
}

TEST_F(RequestWireFormat, AnotherRequestKeySettingEnciphersWithIt) {
    // Changing the request_key setting changes the key gdata is enciphered with, and deciphering
    // with that key gives back the JSON parameters.
    AppSettings::shared().set("request_key", "00000000000000000000000000000000");
    auto parts = service::parseMultipart(text(UVConnectionNotification::createURLRequest(url, kit::Dict{{"a", "1"}}).body));
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(service::decipherGData(text((*parts)[6].value), "00000000000000000000000000000000"), R"({"a":"1"})");
}

}  // namespace
}  // namespace coretest
