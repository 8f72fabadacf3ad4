// The local service's reading of requests, as a connection reads them: raw bytes cut at points
// the input chooses go through the server's own reader (its parser, head bounds and framing
// rules), each POST's body through a part reader as an exchange takes it. Nothing escapes, the
// bytes held never pass the head's bound, a body never passes its cap, and a refusal is one the
// server answers.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "RequestHead.h"
#include "RequestReader.h"
#include "ServiceWire.h"

namespace {

constexpr std::size_t kCap = 64 * 1024;  // a body's, as the text routes' caps are
constexpr const char* kKey = "5e0c7a93d21b8f64a0c3e97b15d2f860";

// Sizes of the reads that cut the bytes: 1 to `most`, from a small generator.
struct Cuts {
    std::uint32_t state;
    std::size_t most;
    std::size_t next() {
        state = state * 1664525u + 1013904223u;
        return 1 + (state >> 8) % most;
    }
};

bool answerable(int status) { return status == 400 || status == 413 || status == 415 || status == 431; }

// Reads the requests of `bytes` in turn until one is refused, the connection would close, or the bytes are gone.
void readAll(std::string_view bytes, Cuts cuts) {
    using Step = service::RequestReader::Step;
    service::RequestReader reader;
    // The next bytes as a read brings them: false when there are none.
    const auto receive = [&] {
        FUZZ_CHECK(reader.held() < service::kLongestHead);
        if (bytes.empty()) return false;
        const auto room = reader.room(cuts.next());
        FUZZ_CHECK(!room.empty() && reader.held() + room.size() <= service::kLongestHead);
        const std::size_t got = std::min(room.size(), bytes.size());
        std::memcpy(room.data(), bytes.data(), got);
        reader.received(got);
        bytes.remove_prefix(got);
        return true;
    };
    while (true) {
        reader.begin();
        Step step;
        while ((step = reader.read()) == Step::more)
            if (!receive()) return;
        FUZZ_CHECK(reader.held() <= service::kLongestHead);
        if (step == Step::refused) return FUZZ_CHECK(answerable(reader.refusal()));
        const service::HttpRequest request = reader.request();
        FUZZ_CHECK(request.method.size() + request.path.size() <= service::kLongestHead);
        if (request.method != "POST") {  // answered from its head; a body left unread closes the connection
            if (!reader.whole()) return;
            continue;
        }
        service::PartReader parts(static_cast<std::size_t>(std::min<std::uint64_t>(request.length.value_or(kCap), kCap)));
        std::size_t arrived = 0;
        const auto refused = reader.readBody(kCap, [&](std::string_view piece) -> std::optional<int> {
            arrived += piece.size();
            FUZZ_CHECK(arrived <= kCap);
            parts.feed(piece);
            if (parts.broken()) return 400;
            return std::nullopt;
        });
        if (refused) return FUZZ_CHECK(*refused == 413 && request.length && *request.length > kCap);
        while ((step = reader.read()) == Step::more)
            if (!receive()) return;
        if (step == Step::refused) return FUZZ_CHECK(answerable(reader.refusal()));
        FUZZ_CHECK(reader.whole() && (!request.length || arrived == *request.length));
        if (auto read = std::move(parts).finish()) service::readRequest(std::move(*read), kKey);
        if (!reader.keepAlive()) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Cuts cuts{data[0], 1 + std::size_t{data[0]} * 97};
    try {
        readAll(fuzz::text(data + 1, size - 1), cuts);
    } catch (...) {
        fuzz::fail("nothing escapes the reader", __FILE__, __LINE__);
    }
    return 0;
}
