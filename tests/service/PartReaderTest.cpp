// The service reads a body's parts as its bytes arrive: however the bytes are cut, the parts are
// those of the body read whole, each value made room for once; and a body framed otherwise than
// the application frames it is none.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ServiceWire.h"
#include "core/UVConnectionNotification.h"
#include "foundation/URLConnection.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

std::optional<std::vector<service::Part>> readInPieces(const std::string& body, std::size_t piece) {
    service::PartReader reader(body.size());
    for (std::size_t at = 0; at < body.size(); at += piece) reader.feed(std::string_view(body).substr(at, piece));
    return std::move(reader).finish();
}

std::string part(const std::string& name, const std::string& value) {
    return "\r\n--UlvexPost\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
           "\r\n--UlvexPost--\r\n";
}

TEST(PartReader, ReadsTheSamePartsHoweverTheBytesAreCut) {
    const auto request = UVConnectionNotification::createURLRequest(
        *kit::URL::parse("http://127.0.0.1:1/icon/create"),
        kit::Dict{{"name", "Blue"}, {"image", kit::Value(kit::Image::filled(40, 30, 0x112233FF))}});
    const std::string app = kit::stringFromData(request.body);
    // Values holding near misses of the delimiters, and an empty value.
    const std::string nearMisses = part("a", "\r\n--UlvexPost-\r\n") + part("b", "") + part("c", "\r\n--UlvexPost--\rX");
    for (const std::string& body : {app, nearMisses}) {
        const auto whole = service::parseMultipart(body);
        ASSERT_TRUE(whole);
        for (std::size_t piece : {1, 2, 3, 16, 17, 18, 4096}) {
            SCOPED_TRACE(piece);
            const auto pieces = readInPieces(body, piece);
            ASSERT_TRUE(pieces);
            ASSERT_EQ(pieces->size(), whole->size());
            for (std::size_t i = 0; i < whole->size(); ++i) {
                EXPECT_EQ((*pieces)[i].name, (*whole)[i].name);
                EXPECT_EQ((*pieces)[i].filename, (*whole)[i].filename);
                EXPECT_EQ((*pieces)[i].contentType, (*whole)[i].contentType);
                EXPECT_EQ((*pieces)[i].value, (*whole)[i].value);
            }
        }
    }
    const auto parts = service::parseMultipart(app);
    EXPECT_EQ(parts->back().name, "image");
    const auto image = kit::Image::imageWithData(parts->back().value);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 40);
    const auto near = service::parseMultipart(nearMisses);
    ASSERT_EQ(near->size(), 3u);
    EXPECT_EQ(kit::stringFromData((*near)[0].value), "\r\n--UlvexPost-\r\n");
    EXPECT_TRUE((*near)[1].value.empty());
    EXPECT_EQ(kit::stringFromData((*near)[2].value), "\r\n--UlvexPost--\rX");
}

// A value that grew by doubling as its bytes arrived would hold room far past them (8 KB for
// 5,000 bytes), and have been copied at each step.
TEST(PartReader, ATextPartTakesRoomForTheBytesToComeAtOnce) {
    const std::string body = part("gdata", std::string(5000, 't'));
    const auto parts = readInPieces(body, 1);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 1u);
    EXPECT_EQ((*parts)[0].value.size(), 5000u);
    EXPECT_LE((*parts)[0].value.capacity(), body.size());
}

TEST(PartReader, ABodyFramedOtherwiseHasNoParts) {
    const std::string good = part("a", "1");
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"cut in its value", good.substr(0, good.size() - 5)},
        {"cut in its headers", good.substr(0, 30)},
        {"cut in its opening", good + "\r\n--Ulv"},
        {"another opening", "\r\n--Other\r\n" + good.substr(15)},
        {"no disposition", "\r\n--UlvexPost\r\nX: y\r\n\r\n1\r\n--UlvexPost--\r\n"},
        {"bytes after the last part", good + "x"},
        {"headers past their bound", "\r\n--UlvexPost\r\nContent-Disposition: form-data; name=\"a\"; x=\"" +
                                         std::string(2048, 'x') + "\"\r\n\r\n1\r\n--UlvexPost--\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t piece : {1, 5, 4096}) EXPECT_FALSE(readInPieces(c.body, piece)) << piece;
    }
}

}  // namespace
}  // namespace servicetest
