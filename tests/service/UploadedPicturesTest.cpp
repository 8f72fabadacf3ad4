// A picture a user sends is kept as its pixels: what else its file carried (a JPEG's EXIF with a
// GPS position, a PNG's text) is neither stored nor served.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "LocalServiceFixture.h"
#include "Store.h"
#include "core/UVConnectionNotification.h"
#include "foundation/URLConnection.h"
#include "ui/Image.h"

namespace servicetest {
namespace {

// The marker each upload carries in its extra data. holdsSecret looks for exactly these bytes.
constexpr std::string_view kSecret = "GPS 35.6586N 139.7454E taken at home";

// Writes the low `bytes` bytes of value, most significant first. For example, 0x0102 with 2 bytes
// gives 0x01 then 0x02.
void appendBigEndian(kit::Data& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// CRC-32 as PNG uses it: start from all ones, use the reflected polynomial 0xEDB88320, and invert
// at the end. 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise. from lets
// the caller skip the chunk's length field.
std::uint32_t crc32(const kit::Data& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A JPEG with an EXIF segment holding kSecret right after its start.
kit::Data jpegWithExif(int width, int height) {
    const kit::Data plain = kit::Image::filled(width, height, 0x3B7DD8FF)->jpegData(0.9);
    kit::Data segment = {0xFF, 0xE1};
    // Built with an explicit length of 6 because "Exif\0\0" contains NULs that would end a C
    // string.
    const std::string payload = std::string("Exif\0\0", 6) + "MM" + std::string(kSecret);
    // The JPEG segment length counts its own two length bytes plus the payload, but not the FF E1
    // marker.
    appendBigEndian(segment, static_cast<std::uint32_t>(payload.size() + 2), 2);
    segment.insert(segment.end(), payload.begin(), payload.end());
    // The new segment goes right after the start-of-image marker, before the encoder's own
    // segments.
    kit::Data out(plain.begin(), plain.begin() + 2);  // the start marker
    out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), plain.begin() + 2, plain.end());
    return out;
}

// A PNG with a text chunk holding kSecret right after its header chunk.
kit::Data pngWithText(int width, int height) {
    const kit::Data plain = kit::Image::filled(width, height, 0x3B7DD8FF)->pngData();
    // A tEXt chunk holds a keyword, a NUL, then the text.
    const std::string text = std::string("Comment") + '\0' + std::string(kSecret);
    kit::Data chunk;
    // A PNG chunk length counts the data only, not the type or the CRC.
    appendBigEndian(chunk, static_cast<std::uint32_t>(text.size()), 4);
    for (char c : std::string("tEXt") + text) chunk.push_back(static_cast<std::uint8_t>(c));
    // Starting at 4 skips the length, so the CRC covers the type and the data.
    appendBigEndian(chunk, crc32(chunk, 4), 4);
    // 25 = 4 length + 4 type + 13 header data + 4 CRC; the 8-byte signature comes before it.
    constexpr std::size_t kAfterHeader = 8 + 25;  // the signature and the header chunk
    kit::Data out(plain.begin(), plain.begin() + kAfterHeader);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), plain.begin() + kAfterHeader, plain.end());
    return out;
}

bool holdsSecret(const kit::Data& bytes) {
    return std::search(bytes.begin(), bytes.end(), kSecret.begin(), kSecret.end()) != bytes.end();
}

class UploadedPictures : public LocalServiceTest {
protected:
    // A POST of `params` with `file` as the part `name`, as the application frames its parts.
    Answer postWithFile(const std::string& path, const kit::Dict& params, const std::string& name,
                        const kit::Data& file, const char* type) {
        auto request = UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + path), params);
        // Any type other than image/jpeg gets the png file name.
        const std::string extension = std::string_view(type) == "image/jpeg" ? "jpg" : "png";
        const kit::Data part = UVConnectionNotification::createHTTPRequestData(
            file, "name=\"" + name + "\"; filename=\"tmpimage." + extension + "\"\r\n", type);
        request.body.insert(request.body.end(), part.begin(), part.end());
        const auto result = kit::URLConnection::sendSynchronousRequest(request);
        Answer answer;
        // With no response, httpStatus stays at its default and only the body is copied.
        if (result.response) answer.httpStatus = result.response->statusCode;
        answer.body = result.body;
        return answer;
    }
};

TEST_F(UploadedPictures, KeepNothingButTheirPixels) {
    const struct {
        const char* what;
        const char* path;
        kit::Dict params;
        const char* part;
        kit::Data file;
        const char* type;
        const char* storedAs;  // the picture's row, by the name the route gives it
        int width, height;
    } uploads[] = {
        {"a capture", "/homeimage/create", {}, "homeimage0", jpegWithExif(640, 960), "image/jpeg",
         "SELECT image AS name FROM home_images WHERE user_id = 2 ORDER BY id DESC LIMIT 1", 640, 960},
        {"an icon", "/icon/create", {{"name", "Blue"}, {"is_gross", "0"}, {"is_open", "1"}}, "image",
         pngWithText(114, 114), "image/png", "SELECT image AS name FROM items ORDER BY id DESC LIMIT 1", 114, 114},
        {"a user's picture", "/user/modify", {{"gender_status", "1"}, {"url", ""}}, "image", pngWithText(114, 114),
         "image/png", "SELECT image AS name FROM users WHERE id = 2", 114, 114},
    };
    // Signs in as the user with id 2, which the storedAs queries expect.
    signIn(kAki);
    for (const auto& upload : uploads) {
        SCOPED_TRACE(upload.what);
        // Preconditions: the crafted file carries the marker and still decodes. A later failure is
        // then the service's doing.
        ASSERT_TRUE(holdsSecret(upload.file));
        ASSERT_TRUE(kit::Image::imageWithData(upload.file));
        const Answer answer = postWithFile(upload.path, upload.params, upload.part, upload.file, upload.type);
        ASSERT_EQ(answer.json()["status"].intValue(), 1) << kit::stringFromData(answer.body);
        // The route's stored name is the path component under /img/.
        const std::string name = openStore()->queryRow(upload.storedAs)["name"].stringValue();
        const Answer served = get("/img/" + name);
        ASSERT_EQ(served.httpStatus, 200) << name;
        // The served file lacks the marker but decodes at the sent size, so the pixels were kept
        // and the extra data dropped.
        EXPECT_FALSE(holdsSecret(served.body));
        const auto image = kit::Image::imageWithData(served.body);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), upload.width);
        EXPECT_EQ(image->height(), upload.height);
        // No stored picture blob contains the marker's bytes anywhere.
        EXPECT_EQ(openStore()->query("SELECT 1 FROM pictures WHERE instr(data, ?) > 0",
                                     {kit::Data(kSecret.begin(), kSecret.end())}).size(), 0u);
    }
}

}  // namespace
}  // namespace servicetest
