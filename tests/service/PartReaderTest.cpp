// The service reads a body's parts as its bytes arrive: however the bytes are cut, it keeps the
// parts of the body; a body of more than 64 parts, or framed otherwise than the application frames
// it, is none, and is known broken from the first byte that shows it; its values hold no more room
// than the body, asked for before it is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ServiceWire.h"
#include "core/UVConnectionNotification.h"
#include "foundation/URLConnection.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

constexpr std::string_view kOpening = "\r\n--UlvexPost\r\n";

std::optional<std::vector<service::Part>> readInPieces(const std::string& body, std::size_t piece) {
    service::PartReader reader(body.size());
    for (std::size_t at = 0; at < body.size(); at += piece) reader.feed(std::string_view(body).substr(at, piece));
    return std::move(reader).finish();
}

std::optional<std::vector<service::Part>> readInTwo(const std::string& body, std::size_t cut) {
    service::PartReader reader(body.size());
    reader.feed(std::string_view(body).substr(0, cut));
    reader.feed(std::string_view(body).substr(cut));
    return std::move(reader).finish();
}

std::string part(const std::string& name, const std::string& value) {
    return std::string(kOpening) + "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
           "\r\n--UlvexPost--\r\n";
}

std::string filePart(const std::string& name, const std::string& filename, const std::string& value) {
    return std::string(kOpening) + "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" + filename +
           "\"\r\nContent-Type: image/png\r\n\r\n" + value + "\r\n--UlvexPost--\r\n";
}

// `count` text parts named p0, p1... holding their number.
std::string textParts(std::size_t count) {
    std::string body;
    for (std::size_t i = 0; i < count; ++i) body += part("p" + std::to_string(i), std::to_string(i));
    return body;
}

struct Kept {
    std::string name;
    std::string filename;
    std::string contentType;
    std::string value;
    bool operator==(const Kept&) const = default;
};

std::vector<Kept> kept(const std::vector<service::Part>& parts) {
    std::vector<Kept> out;
    for (const auto& p : parts) out.push_back({p.name, p.filename, p.contentType, kit::stringFromData(p.value)});
    return out;
}

TEST(PartReader, KeepsThePartsHoweverTheBytesAreCut) {
    // Values holding near misses of the delimiters, an empty value, and a file part among texts.
    const struct {
        const char* what;
        std::string body;
        std::vector<Kept> parts;
    } cases[] = {
        {"near misses",
         part("a", "\r\n--UlvexPost-\r\n") + part("b", "") + part("c", "\r\n--UlvexPost--\rX"),
         {{"a", "", "", "\r\n--UlvexPost-\r\n"}, {"b", "", "", ""}, {"c", "", "", "\r\n--UlvexPost--\rX"}}},
        {"a file among texts",
         part("a", "1") + filePart("image", "tmpimage.png", "\x89PNG\r\n--UlvexPos") + part("b", "2"),
         {{"a", "", "", "1"}, {"image", "tmpimage.png", "image/png", "\x89PNG\r\n--UlvexPos"}, {"b", "", "", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t cut = 0; cut <= c.body.size(); ++cut) {
            const auto parts = readInTwo(c.body, cut);
            ASSERT_TRUE(parts) << cut;
            EXPECT_EQ(kept(*parts), c.parts) << cut;
        }
        for (std::size_t piece : {1, 2, 3, 16, 17, 18}) {
            const auto parts = readInPieces(c.body, piece);
            ASSERT_TRUE(parts) << piece;
            EXPECT_EQ(kept(*parts), c.parts) << piece;
        }
    }
}

TEST(PartReader, KeepsTheApplicationsPartsAndPicture) {
    const auto request = UVConnectionNotification::createURLRequest(
        *kit::URL::parse("http://127.0.0.1:1/icon/create"),
        kit::Dict{{"name", "Blue"}, {"image", kit::Value(kit::Image::filled(40, 30, 0x112233FF))}});
    const std::string body = kit::stringFromData(request.body);
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, body.size()}) {
        SCOPED_TRACE(piece);
        const auto parts = readInPieces(body, piece);
        ASSERT_TRUE(parts);
        std::vector<std::string> names;
        for (const auto& p : *parts) names.push_back(p.name);
        EXPECT_EQ(names, (std::vector<std::string>{"locale", "version", "os", "terminal", "token", "uuid", "gdata",
                                                   "image"}));
        EXPECT_EQ(parts->back().filename, "tmpimage.png");
        const auto image = kit::Image::imageWithData(parts->back().value);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), 40);
        EXPECT_EQ(image->height(), 30);
    }
}

TEST(PartReader, KeepsAtMost64Parts) {
    for (std::size_t count : {1, 63, 64}) {
        for (std::size_t piece : {1, 4096}) {
            SCOPED_TRACE(testing::Message() << count << " parts in pieces of " << piece);
            const auto parts = readInPieces(textParts(count), piece);
            ASSERT_TRUE(parts);
            ASSERT_EQ(parts->size(), count);
            EXPECT_EQ(parts->back().name, "p" + std::to_string(count - 1));
            EXPECT_EQ(kit::stringFromData(parts->back().value), std::to_string(count - 1));
        }
    }
}

// Fed a byte at a time, the reader is broken from the byte that shows the body framed otherwise,
// and a broken body has no parts.
TEST(PartReader, IsBrokenFromTheFirstByteThatShowsIt) {
    constexpr std::size_t never = std::string::npos;
    const std::string disposition = std::string(kOpening) + "Content-Disposition: form-data; name=\"a\"; x=\"";
    const std::string valueAndEnd = "\r\n\r\n1\r\n--UlvexPost--\r\n";
    // Headers of exactly the bound of 1,024 bytes, and one past it.
    const std::size_t filling = 1024 - (disposition.size() - kOpening.size()) - 1;
    const std::string atBound = disposition + std::string(filling, 'x') + "\"";
    const std::string pastBound = disposition + std::string(2048, 'x') + "\"";
    const struct {
        const char* what;
        std::string body;
        std::size_t brokenAt;
    } cases[] = {
        {"the application's framing", textParts(3), never},
        {"headers at their bound", atBound + valueAndEnd, never},
        {"a stray first byte", "x" + textParts(1), 0},
        {"another boundary", "\r\n--Other\r\n" + textParts(1).substr(15), 4},
        {"a header before the disposition", std::string(kOpening) + "X: y\r\n\r\n1\r\n--UlvexPost--\r\n", 15},
        {"another disposition", std::string(kOpening) + "Content-Disposition: attachment; name=\"a\"\r\n\r\n1", 36},
        {"no header", std::string(kOpening) + "\r\n1\r\n--UlvexPost--\r\n", 15},
        {"headers past their bound", pastBound + valueAndEnd, kOpening.size() + 1024 + 4 - 1},
        {"bytes after the last part", textParts(1) + "x", textParts(1).size()},
        {"a 65th part", textParts(65), textParts(64).size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        service::PartReader reader(c.body.size());
        std::size_t brokenAt = never;
        for (std::size_t at = 0; at < c.body.size() && brokenAt == never; ++at) {
            reader.feed(std::string_view(c.body).substr(at, 1));
            if (reader.broken()) brokenAt = at;
        }
        EXPECT_EQ(brokenAt, c.brokenAt);
        EXPECT_EQ(std::move(reader).finish().has_value(), c.brokenAt == never);
    }
}

// However many parts a body has and however its bytes are cut, the room of its values is asked
// for before it is taken and never passes the body's length (what a part has to spare is given
// back when it ends); refused room, the reader reads no further.
TEST(PartReader, HoldsNoMoreRoomThanItsBodyAndOnlyRoomItWasGranted) {
    const std::string body = filePart("a", "a.png", std::string(5000, 'a')) + filePart("b", "b.png", std::string(5000, 'b')) +
                             part("c", std::string(5000, 'c'));
    for (std::size_t piece : {std::size_t{1000}, std::size_t{4096}, body.size()}) {
        SCOPED_TRACE(piece);
        std::size_t granted = 0;
        service::PartReader reader(body.size(), [&](std::size_t room) {
            granted = std::max(granted, room);
            return true;
        });
        for (std::size_t at = 0; at < body.size(); at += piece) reader.feed(std::string_view(body).substr(at, piece));
        const auto parts = std::move(reader).finish();
        ASSERT_TRUE(parts);
        std::size_t room = 0;
        for (const auto& p : *parts) room += p.value.capacity();
        EXPECT_LE(room, granted);
        EXPECT_LE(granted, body.size());
    }
    service::PartReader refused(body.size(), [&](std::size_t room) { return room <= body.size() / 2; });
    for (std::size_t at = 0; at < body.size(); at += 1000) refused.feed(std::string_view(body).substr(at, 1000));
    EXPECT_TRUE(refused.outOfRoom());
    EXPECT_FALSE(refused.broken());
    EXPECT_FALSE(std::move(refused).finish());
}

TEST(PartReader, ABodyCutShortHasNoParts) {
    const std::string good = part("a", "1");
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"cut in its value", good.substr(0, good.size() - 5)},
        {"cut in its headers", good.substr(0, 30)},
        {"cut in its opening", good + "\r\n--Ulv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t piece : {1, 5, 4096}) {
            service::PartReader reader(c.body.size());
            for (std::size_t at = 0; at < c.body.size(); at += piece)
                reader.feed(std::string_view(c.body).substr(at, piece));
            EXPECT_FALSE(reader.broken()) << piece;
            EXPECT_FALSE(std::move(reader).finish()) << piece;
        }
    }
}

}  // namespace
}  // namespace servicetest
