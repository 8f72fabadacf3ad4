// The service reads a body of up to 64 parts and refuses one of more as unreadable.
#include <gtest/gtest.h>

#include <string>

#include "LocalServiceFixture.h"
#include "core/UVConnectionNotification.h"
#include "foundation/URL.h"
#include "foundation/URLConnection.h"

namespace servicetest {
namespace {

using ServicePartCount = LocalServiceTest;

TEST_F(ServicePartCount, ABodyOfUpTo64PartsIsReadAndOneOfMoreIsRefused) {
    const auto request =
        UVConnectionNotification::createURLRequest(*kit::URL::parse(server->baseURL() + "/news/count"), kit::Dict{});
    const std::string app = kit::stringFromData(request.body);  // the six common fields and gdata
    const auto withParts = [&](std::size_t count) {
        std::string body = app;
        // The request's own body already counts as 7 parts, so the extra parts are numbered from 7
        // and the body ends up with count parts in all; a count of 64 adds 57 extras.
        for (std::size_t i = 7; i < count; ++i)
            body += "\r\n--UlvexPost\r\nContent-Disposition: form-data; name=\"extra" + std::to_string(i) +
                    "\"\r\n\r\nx\r\n--UlvexPost--\r\n";
        return body;
    };
    const struct {
        std::size_t parts;
        int httpStatus;
        int status;
    } cases[] = {{7, 200, 1}, {64, 200, 1}, {65, 400, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts);
        const auto answer = postRaw("/news/count", withParts(c.parts), "multipart/form-data; boundary=UlvexPost");
        EXPECT_EQ(answer.httpStatus, c.httpStatus);
        EXPECT_EQ(answer.json()["status"], kit::Value(c.status));
    }
}

}  // namespace
}  // namespace servicetest
