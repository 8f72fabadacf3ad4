// Every way the local service sends a picture gives the picture's bytes as stored, or as its file
// holds them: from a shared copy (kept, held by other replies, or dropped and loaded again) or
// read a piece at a time, on the connection's thread or a worker; with a length, in chunks or
// slowly; to GET and HEAD; to clients that read at once or slowly. Pictures are seeded random
// bytes of sizes at and around every bound of the pieces and copies.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "LocalServiceFixture.h"
#include "PictureServing.h"
#include "Pictures.h"
#include "RawConnection.h"
#include "ReplyPacing.h"
#include "Store.h"
#include "StoreAccess.h"

namespace servicetest {
namespace {

using namespace std::chrono_literals;
using service::PictureDelivery;

constexpr std::uint64_t kSeed = 0x7a5e11;
constexpr std::size_t kPiece = service::kLargestBodyPiece;
constexpr int kSmallReceiveBuffer = 4096;

struct Picture {
    std::string name;
    std::string bytes;
    PictureDelivery delivery = PictureDelivery::WithLength;
    bool file = false;
};

// Where two bodies first differ, for a message: empty when they are the same.
std::string difference(const std::string& got, const std::string& want) {
    if (got == want) return {};
    const auto at = std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin();
    return std::to_string(got.size()) + " bytes of " + std::to_string(want.size()) + ", the first differing at " +
           std::to_string(at);
}

// The data held by a write, on a thread of its own, until destroyed.
class HeldWrite {
public:
    explicit HeldWrite(service::StoreAccess& data)
        : thread_([this, &data] {
              const auto writing = data.write();
              held_.set_value();
              release_.get_future().wait();
          }) {
        held_.get_future().wait();
    }
    ~HeldWrite() {
        release_.set_value();
        thread_.join();
    }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

private:
    std::promise<void> held_;
    std::promise<void> release_;
    std::thread thread_;
};

// A write route held in its hook until let go: the data is held by a write meanwhile.
class HeldRoute {
public:
    static constexpr std::string_view kPath = "/user/follow";

    void run(std::string_view path) {
        if (path != kPath) return;
        std::unique_lock lock(mutex_);
        running_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, kGenerousWait, [&] { return released_; });
        running_ = false;
        released_ = false;
    }
    bool awaitRunning() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kGenerousWait, [&] { return running_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool running_ = false;
    bool released_ = false;
};

// Whether `piece`, asked from `offset` with `most` at most, is a right piece of `bytes`.
testing::AssertionResult rightPiece(service::BodyPiece piece, const std::string& bytes, std::size_t offset,
                                    std::size_t most) {
    if (piece.empty() || piece.size() > most || piece.size() > bytes.size() - offset)
        return testing::AssertionFailure() << piece.size() << " bytes from " << offset << ", at most " << most;
    if (!std::equal(piece.begin(), piece.end(), reinterpret_cast<const std::uint8_t*>(bytes.data()) + offset))
        return testing::AssertionFailure() << "other bytes from " << offset;
    return testing::AssertionSuccess();
}

// How a client reads: all that has come at once; or with a small receive buffer, as on a slow
// network (the service's writes stall on it), at once or with a pause after each read.
enum class Reading { AtOnce, SmallBuffer, Slowly };

// A client on a kept connection asking for pictures in turn.
class PictureClient {
public:
    PictureClient(int port, Reading reading) : pause_(reading == Reading::Slowly ? 1ms : 0ms) {
        if (reading != Reading::AtOnce)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &kSmallReceiveBuffer, sizeof kSmallReceiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~PictureClient() { ::close(fd_); }
    PictureClient(const PictureClient&) = delete;
    PictureClient& operator=(const PictureClient&) = delete;

    bool connected() const { return connected_; }

    bool ask(const Picture& picture, bool head, bool last = false) {
        const std::string request = std::string(head ? "HEAD" : "GET") + " /img/" + picture.name +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + (last ? "Connection: close\r\n" : "") + "\r\n";
        return ::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    }

    // Reads the reply to the picture asked for whole and checks it: 200, framed by its delivery (a
    // HEAD as a GET with a length, with no body) and the picture's bytes.
    void expectReply(const Picture& picture, bool head) {
        SCOPED_TRACE((head ? "HEAD " : "GET ") + picture.name);
        std::string headers;
        ASSERT_TRUE(takeHead(headers)) << "no reply";
        ASSERT_EQ(std::atoi(headers.c_str() + 9), 200) << headers;
        const auto length = field(headers, "content-length");
        const bool chunked = field(headers, "transfer-encoding") == "chunked";
        if (head || picture.delivery != PictureDelivery::Chunked) {
            EXPECT_FALSE(chunked) << headers;
            ASSERT_EQ(length, std::to_string(picture.bytes.size())) << headers;
        } else {
            EXPECT_TRUE(length.empty()) << headers;
            ASSERT_TRUE(chunked) << headers;
        }
        if (head) return;
        std::string body;
        if (chunked) {
            ASSERT_TRUE(takeChunks(body));
        } else {
            ASSERT_TRUE(take(picture.bytes.size(), body));
        }
        EXPECT_EQ(difference(body, picture.bytes), "");
    }

    // After the last reply: the service closes the connection in order, having sent nothing more.
    void expectClosed() {
        while (fill()) {
        }
        EXPECT_EQ(ended_, 0);
        EXPECT_EQ(pending_.size(), 0u) << "bytes past the last reply";
    }

    // Reads what arrives until nothing has for `silence`: what the kernel held is taken.
    void readWhileArriving(std::chrono::milliseconds silence) {
        const auto end = std::chrono::steady_clock::now() + kGenerousWait;
        while (std::chrono::steady_clock::now() < end) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, static_cast<int>(silence.count())) <= 0 || !fill()) return;
        }
    }

private:
    // Reads more into pending_: false once the connection has ended, or after the generous wait.
    bool fill() {
        if (ended_ >= 0) return false;
        pollfd entry{fd_, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(kGenerousWait).count())) <= 0) {
            ended_ = ETIMEDOUT;
            return false;
        }
        char buffer[64 * 1024];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            ended_ = got == 0 ? 0 : errno;
            return false;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
        if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
        return true;
    }

    // Appends the next `size` bytes to `into`.
    bool take(std::size_t size, std::string& into) {
        while (size > 0) {
            if (pending_.empty() && !fill()) return false;
            const std::size_t count = std::min(size, pending_.size());
            into.append(pending_, 0, count);
            pending_.erase(0, count);
            size -= count;
        }
        return true;
    }

    bool takeLine(std::string& line) {
        std::size_t end;
        while ((end = pending_.find("\r\n")) == std::string::npos) {
            if (!fill()) return false;
        }
        line = pending_.substr(0, end);
        pending_.erase(0, end + 2);
        return true;
    }

    bool takeHead(std::string& headers) {
        for (std::string line; takeLine(line) && !line.empty();) headers += line + "\r\n";
        return headers.starts_with("HTTP/1.1 ");
    }

    // The chunks of a body joined, each framed exactly, to the last of none.
    bool takeChunks(std::string& body) {
        std::string line;
        while (takeLine(line)) {
            char* end = nullptr;
            const unsigned long long size = std::strtoull(line.c_str(), &end, 16);
            if (line.empty() || *end != '\0') {
                ADD_FAILURE() << "a chunk's size line: " << line;
                return false;
            }
            std::string crlf;
            if (size == 0) return takeLine(line) && line.empty();
            if (!take(size, body) || !take(2, crlf) || crlf != "\r\n") {
                ADD_FAILURE() << "a chunk of " << size << " framed wrongly";
                return false;
            }
        }
        return false;
    }

    // The value of a header, its name in any case; empty when it has none.
    static std::string field(const std::string& headers, const std::string& name) {
        std::string lower = headers;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto at = lower.find("\r\n" + name + ": ");
        if (at == std::string::npos) return {};
        const auto from = at + 4 + name.size();
        return headers.substr(from, headers.find("\r\n", from) - from);
    }

    int fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    bool connected_ = false;
    std::chrono::milliseconds pause_;
    std::string pending_;  // read, not yet taken
    int ended_ = -1;       // 0: closed in order; else the error it ended with
};

class PictureBytes : public LocalServiceTest {
protected:
    // Random bytes with a run of zeros among them.
    std::string randomBytes(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t at = 0; at < size; at += 8) {
            const std::uint64_t word = random_();
            std::memcpy(bytes.data() + at, &word, std::min<std::size_t>(8, size - at));
        }
        if (size > 1) {
            const std::size_t from = below(size);
            const std::size_t zeros = std::min<std::size_t>(size - from, 100);
            bytes.replace(from, zeros, zeros, '\0');
        }
        return bytes;
    }

    std::size_t below(std::size_t end) { return std::uniform_int_distribution<std::size_t>(0, end - 1)(random_); }
    std::size_t between(std::size_t first, std::size_t last) {
        return std::uniform_int_distribution<std::size_t>(first, last)(random_);
    }

    // Sizes at and around the bounds of the pieces (and of the copies, a piece at most), a few
    // megabytes, and random ones.
    std::vector<std::size_t> sizes() {
        std::vector<std::size_t> sizes = {1, 2, 4095, 4096, 4097, 2 * 1024 * 1024 + 5};
        for (const std::size_t pieces : {1, 2, 3})
            for (const std::size_t size : {pieces * kPiece - 1, pieces * kPiece, pieces * kPiece + 1})
                sizes.push_back(size);
        for (int i = 0; i < 3; ++i) sizes.push_back(between(1, 3 * kPiece));
        sizes.push_back(between(kPiece, 512 * 1024));
        return sizes;
    }

    // Pictures stored with a length and in chunks, and as files, at every size of sizes() (and
    // none, a file); stored to be sent slowly, at a few sizes of a few pieces. Each of its own bytes.
    std::vector<Picture> pictures() {
        std::vector<Picture> made;
        auto store = openStore();
        store->transaction([&] {
            for (const std::size_t size : sizes()) {
                for (const auto delivery : {PictureDelivery::WithLength, PictureDelivery::Chunked})
                    made.push_back(stored(*store, size, delivery));
                made.push_back(file(size));
            }
            for (const std::size_t size : {1, 64, 65, 129}) made.push_back(stored(*store, size, PictureDelivery::Slow));
            made.push_back(file(0));
        });
        return made;
    }

    // Stored pictures of a piece or a little less, more than the copies hold in all.
    std::vector<Picture> fillers() {
        std::vector<Picture> made;
        auto store = openStore();
        store->transaction([&] {
            for (std::size_t bytes = 0; bytes <= service::PictureServing::kCopiedBytes + kPiece;) {
                made.push_back(stored(*store, between(kPiece - 4096, kPiece), PictureDelivery::WithLength, "filler"));
                bytes += made.back().bytes.size();
            }
        });
        return made;
    }

    // The files among `pictures`, in the sandbox.
    std::map<std::string, std::filesystem::path> filesOf(const std::vector<Picture>& pictures) const {
        std::map<std::string, std::filesystem::path> files;
        for (const auto& picture : pictures)
            if (picture.file) files.emplace(picture.name, home / picture.name);
        return files;
    }

private:
    Picture stored(service::Store& store, std::size_t size, PictureDelivery delivery, const char* kind = nullptr) {
        const char* named = kind ? kind
                            : delivery == PictureDelivery::Chunked ? "chunked"
                            : delivery == PictureDelivery::Slow    ? "slow"
                                                                   : "length";
        Picture picture{std::string(named) + "_" + std::to_string(size) + "_" + std::to_string(count_++) + ".png",
                        randomBytes(size), delivery};
        service::addRawPicture(store, picture.name, kit::Data(picture.bytes.begin(), picture.bytes.end()));
        if (delivery != PictureDelivery::WithLength) service::setPictureDelivery(store, picture.name, delivery);
        return picture;
    }

    Picture file(std::size_t size) {
        Picture picture{"file_" + std::to_string(size) + "_" + std::to_string(count_++) + ".png", randomBytes(size),
                        PictureDelivery::WithLength, true};
        std::ofstream(home / picture.name, std::ios::binary) << picture.bytes;
        return picture;
    }

    std::mt19937_64 random_{kSeed};
    int count_ = 0;
};

// Asked as a connection asks: pieces from anywhere (at bounds of pieces and at random) of any
// length (as each delivery paces them, and others), read at once or on a worker (there too once
// a write that held the data is over); and from copies held by bodies while the copies were
// dropped and loaded again.
TEST_F(PictureBytes, APiecesBytesAreThePicturesWhereverAndHoweverItIsRead) {
    const auto served = pictures();
    const auto filling = fillers();
    service::StoreAccess data(openStore(), dataFolder / service::kDataFileName);
    std::map<std::string, int> loads;  // of copies, by picture
    service::PictureServing serving(data, filesOf(served), [&](const std::string& name) { ++loads[name]; });
    std::mt19937_64 random(kSeed);
    const auto chance = [&](int in) { return random() % in == 0; };
    std::optional<HeldWrite> held;
    // The piece as a connection has it: at once, else on a worker once the write is over; or
    // straight on a worker.
    const auto pieceOf = [&](service::ReplyBody& body, std::size_t offset, std::size_t most) {
        if (!held && chance(2)) return body.piece(offset, most);
        if (const auto piece = body.pieceAtOnce(offset, most)) return *piece;
        held.reset();
        return body.piece(offset, most);
    };
    std::vector<std::pair<const Picture*, std::shared_ptr<service::ReplyBody>>> copied;
    for (const auto& picture : served) {
        SCOPED_TRACE(picture.name);
        const std::string& bytes = picture.bytes;
        const std::size_t size = bytes.size();
        const auto found = serving.find(picture.name);
        ASSERT_TRUE(found);
        ASSERT_EQ(found->body->size(), size);
        EXPECT_EQ(found->delivery, picture.delivery);
        if (size == 0) continue;
        if (!picture.file && size <= service::PictureServing::kLargestCopied)
            copied.emplace_back(&picture, found->body);
        for (int i = 0; i < 24; ++i) {
            const auto bound = static_cast<std::int64_t>(kPiece * (random() % (size / kPiece + 1)));
            const std::size_t offset = chance(2) ? random() % size
                                                 : static_cast<std::size_t>(std::clamp<std::int64_t>(
                                                       bound + static_cast<std::int64_t>(random() % 3) - 1, 0,
                                                       static_cast<std::int64_t>(size) - 1));
            const std::size_t left = size - offset;
            const std::size_t mosts[] = {1, kPiece - 1, kPiece, kPiece + 1, left,
                                         std::numeric_limits<std::size_t>::max(), 1 + random() % (2 * kPiece),
                                         service::nextPiece(PictureDelivery::Chunked, size, left),
                                         service::nextPiece(PictureDelivery::Slow, size, left)};
            const std::size_t most = mosts[random() % std::size(mosts)];
            if (!held && chance(3)) held.emplace(data);
            EXPECT_TRUE(rightPiece(pieceOf(*found->body, offset, most), bytes, offset, most));
        }
        held.reset();
    }

    // The copies are pushed out while bodies hold them, then loaded again.
    ASSERT_FALSE(copied.empty());
    for (const auto& filler : filling) {
        const auto found = serving.find(filler.name);
        ASSERT_TRUE(found);
        EXPECT_TRUE(rightPiece(found->body->piece(0, kPiece), filler.bytes, 0, kPiece)) << filler.name;
    }
    for (const auto& [picture, before] : copied) {
        SCOPED_TRACE(picture->name);
        const auto again = serving.find(picture->name);
        ASSERT_TRUE(again);
        EXPECT_EQ(loads[picture->name], 2);
        for (service::ReplyBody* body : {before.get(), again->body.get()}) {
            const std::size_t offset = random() % picture->bytes.size();
            EXPECT_TRUE(rightPiece(pieceOf(*body, offset, kPiece), picture->bytes, offset, kPiece));
        }
    }
}

// Through the service: every picture asked several times in each delivery with GET and HEAD by
// clients side by side, a few of them by a slow one; the copies loaded and shared, then dropped
// and loaded again; the pieces of large stored pictures read on workers while a write holds the
// data.
TEST_F(PictureBytes, EachDeliveryToEachClientSendsThePictureAsStored) {
    const auto served = pictures();
    const auto filling = fillers();
    HeldRoute route;
    service::Options options;
    options.pictureFiles = filesOf(served);
    options.routeRuns = [&](std::string_view path, service::RunsOn) { route.run(path); };
    restart(options);

    std::vector<const Picture*> quick;  // sent with a length or in chunks
    std::vector<const Picture*> slow;
    std::vector<const Picture*> small;  // of a few pieces at most
    std::vector<const Picture*> largeStored;
    for (const auto& picture : served) {
        (picture.delivery == PictureDelivery::Slow ? slow : quick).push_back(&picture);
        if (picture.bytes.size() <= 4 * kPiece) small.push_back(&picture);
        if (picture.bytes.size() > 1024 * 1024 && !picture.file) largeStored.push_back(&picture);
    }
    std::vector<const Picture*> fillersAsked[2];
    for (std::size_t i = 0; i < filling.size(); ++i) fillersAsked[i % 2].push_back(&filling[i]);
    std::mt19937_64 random(kSeed + 1);
    // Each of `asked` asked `times` with GET and with HEAD in a random order, on one connection.
    const auto askAll = [port = server->port()](std::vector<const Picture*> asked, int times, Reading reading,
                                                std::uint64_t seed) {
        std::vector<std::pair<const Picture*, bool>> requests;
        for (int time = 0; time < times; ++time)
            for (const Picture* picture : asked)
                for (const bool head : {false, true}) requests.emplace_back(picture, head);
        std::shuffle(requests.begin(), requests.end(), std::mt19937_64(seed));
        PictureClient client(port, reading);
        ASSERT_TRUE(client.connected());
        for (std::size_t i = 0; i < requests.size() && !testing::Test::HasFatalFailure(); ++i) {
            const auto& [picture, head] = requests[i];
            ASSERT_TRUE(client.ask(*picture, head, i + 1 == requests.size()));
            client.expectReply(*picture, head);
        }
        client.expectClosed();
    };
    const auto sideBySide = [](std::vector<std::function<void()>> clients) {
        std::vector<std::thread> threads;
        for (auto& client : clients) threads.emplace_back(std::move(client));
        for (auto& thread : threads) thread.join();
    };

    // Slow deliveries all along, a client each.
    std::vector<std::thread> slowly;
    for (const Picture* picture : slow) slowly.emplace_back(askAll, std::vector{picture}, 2, Reading::AtOnce, random());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round == 1) {  // the copies asked so far are dropped
            sideBySide({[&, seed = random()] { askAll(fillersAsked[0], 1, Reading::AtOnce, seed); },
                        [&, seed = random()] { askAll(fillersAsked[1], 1, Reading::AtOnce, seed); }});
        }
        std::vector<const Picture*> few;
        std::sample(small.begin(), small.end(), std::back_inserter(few), 5, random);
        std::vector<std::function<void()>> clients = {[&, seed = random()] { askAll(few, 1, Reading::Slowly, seed); }};
        for (int client = round; client < 2; ++client)  // two loading the copies side by side at first
            clients.emplace_back([&, seed = random()] { askAll(quick, 1, Reading::AtOnce, seed); });
        sideBySide(clients);
    }
    for (auto& client : slowly) client.join();

    // Under way while a write holds the data, again and again: their next pieces wait on workers.
    std::vector<std::unique_ptr<PictureClient>> waiting;
    for (const Picture* picture : largeStored) {
        waiting.push_back(std::make_unique<PictureClient>(server->port(), Reading::SmallBuffer));
        ASSERT_TRUE(waiting.back()->ask(*picture, false, true));
    }
    for (int hold = 0; hold < 3; ++hold) {
        std::thread writer([&] { post(std::string(HeldRoute::kPath), {{"user_id", "2"}}); });
        const bool running = route.awaitRunning();
        if (running)
            for (auto& client : waiting) client->readWhileArriving(100ms);
        route.release();
        writer.join();
        ASSERT_TRUE(running);
    }
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        waiting[i]->expectReply(*largeStored[i], false);
        waiting[i]->expectClosed();
    }
}

}  // namespace
}  // namespace servicetest
