#include "HttpConnection.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/write.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "ReplyPacing.h"
#include "RequestReader.h"

namespace service {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using beast::error_code;

constexpr std::size_t kFirstRead = 4 * 1024;  // bytes read at once while waiting for a request
constexpr std::size_t kPiece = 16 * 1024;     // of a request, read at a time
// For each piece of a reply to be taken: a connection whose client takes none so long is reset.
constexpr auto kWriteWait = std::chrono::seconds(10);
constexpr auto kLinger = std::chrono::seconds(1);  // what a closing connection drops so long
// The kernel's send buffer of a connection (it keeps as much again for its bookkeeping): plenty on
// loopback, and what a client that does not read can hold of the machine's memory.
constexpr int kSendBuffer = 128 * 1024;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// A connection's requests in turn, on its loop's thread: wait for a first byte, read the
// head, read the body into the exchange, have the reply made on a worker, write it, and again.
// Whatever a step throws ends this connection alone (guarded()).
class Connection final : public HttpConnection, public std::enable_shared_from_this<Connection> {
    // For the connection's first request, or for its next one once it has answered one.
    enum class Waiting { forFirst, forNext };

public:
    Connection(ConnectionHost& host, tcp::socket socket)
        : host_(host), stream_(std::move(socket)), pause_(stream_.get_executor()), writeWait_(stream_.get_executor()) {
        error_code ignored;
        // A reply's body goes out after its headers at once: on a kept connection, Nagle's
        // algorithm would hold it until the client's delayed acknowledgement of the headers.
        stream_.socket().set_option(tcp::no_delay(true), ignored);
        // Left to itself, the kernel grows the buffer to megabytes for a client that reads nothing.
        stream_.socket().set_option(net::socket_base::send_buffer_size(kSendBuffer), ignored);
    }

    void start() override {
        net::post(stream_.get_executor(), [self = shared_from_this()] { self->awaitRequest(Waiting::forFirst); });
    }

    void close() override {
        net::post(stream_.get_executor(), [self = shared_from_this()] { self->end(); });
    }

    void giveWay() override {
        net::post(stream_.get_executor(), [self = shared_from_this()] {
            if (self->ended_) return;  // the host was told
            if (!self->idle_) return self->host_.stayed(*self);
            // The read of the next request is cancelled; its handler ends the connection unless
            // bytes of that request were read or wait to be.
            self->givingWay_ = true;
            error_code ignored;
            self->stream_.socket().cancel(ignored);
        });
    }

private:
    void awaitRequest(Waiting state) {
        exchange_.reset();
        if (reader_.held() > 0) return startRequest();
        reader_.shrink();
        idle_ = state == Waiting::forNext;
        if (idle_) host_.idle(*this);
        readFirstBytes();
    }

    void readFirstBytes() {
        stream_.expires_after(host_.settings().keepAlive);
        stream_.async_read_some(buffer(reader_.room(kFirstRead)), [self = shared_from_this()](error_code error, std::size_t got) {
            if (!self->ended_) self->firstBytesRead(error, got);
        });
    }

    void firstBytesRead(const error_code& error, std::size_t got) {
        if (std::exchange(givingWay_, false)) {
            const bool nothingRead = error == net::error::operation_aborted;
            error_code ignored;
            if (nothingRead && stream_.socket().available(ignored) == 0) return end();
            idle_ = false;
            host_.stayed(*this);
            if (nothingRead) return readFirstBytes();
        }
        if (idle_) {
            idle_ = false;
            host_.busy(*this);
        }
        if (error) return end();
        reader_.received(got);
        guarded([&] { startRequest(); });
    }

    void startRequest() {
        stream_.expires_after(host_.settings().requestDeadline);  // the whole request, from its first byte
        reader_.begin();
        request_ = {};
        readHead();
    }

    // Reads on, then goes on with `next` (the client leaving or its time being over ends the connection).
    template <typename Next>
    void receive(Next next) {
        stream_.async_read_some(buffer(reader_.room(kPiece)), [self = shared_from_this(), next](error_code error, std::size_t got) {
            if (self->ended_) return;
            if (error) return self->end();
            self->reader_.received(got);
            self->guarded([&] { (self.get()->*next)(); });
        });
    }

    void readHead() {
        switch (reader_.read()) {
        case RequestReader::Step::more: return receive(&Connection::readHead);
        case RequestReader::Step::refused: return refuse(reader_.refusal());
        case RequestReader::Step::head:
        case RequestReader::Step::whole: return headRead();
        }
    }

    void headRead() {
        request_ = reader_.request();
        keepAlive_ = reader_.keepAlive();
        bodyLeftUnread_ = false;
        exchange_ = host_.handlers().open(request_);
        const std::optional<std::size_t> cap = exchange_->bodyCap();
        if (!cap) {
            if (!reader_.whole()) {  // a body it does not read is left in the connection
                keepAlive_ = false;
                bodyLeftUnread_ = true;
            }
            return answer();
        }
        if (const auto status = reader_.readBody(*cap, [this](std::string_view bytes) { return exchange_->take(bytes); }))
            return refuse(*status);
        if (!reader_.expectsContinue() || reader_.whole()) return readBody();
        if (const auto status = exchange_->refusalBeforeBody()) return refuse(*status);
        net::async_write(stream_, net::buffer(kContinue), [self = shared_from_this()](error_code error, std::size_t) {
            if (self->ended_) return;
            if (error) return self->end();
            self->guarded([&] { self->readBody(); });
        });
    }

    void readBody() {
        switch (reader_.read()) {
        case RequestReader::Step::more: return receive(&Connection::readBody);
        case RequestReader::Step::refused: return refuse(reader_.refusal());
        case RequestReader::Step::head:
        case RequestReader::Step::whole: return answer();
        }
    }

    void answer() {
        if (auto reply = exchange_->replyAtOnce()) return write(std::move(*reply));
        const auto made = [self = shared_from_this()] {
            std::optional<HttpReply> reply;
            try {
                reply = self->exchange_->reply();
            } catch (...) {
                return self->onLoop([self] { self->fail(500); });
            }
            self->writeFromWorker(std::move(*reply));
        };
        if (host_.work(exchange_->share(), made)) return;
        exchange_->shareFull();
        host_.work(made);
    }

    // Refused with `status` (0: ended unanswered), the rest of the request left unread.
    void refuse(int status) {
        if (status == 0) return end();
        exchange_.reset();
        keepAlive_ = false;
        bodyLeftUnread_ = true;
        host_.work([self = shared_from_this(), status] {
            std::optional<HttpReply> reply;
            try {
                reply = self->host_.handlers().refusal(status);
            } catch (...) {
                return self->onLoop([self] { self->end(); });
            }
            self->writeFromWorker(std::move(*reply));
        });
    }

    // Runs a step of the connection on its loop: whatever it throws (an exchange or a reply that
    // cannot be made, memory that runs out) ends this connection alone, answered 500 when it can
    // be. (A part of a request too large to hold never gets so far: the reader refuses it, 431.)
    template <typename Step>
    void guarded(Step&& step) {
        try {
            step();
        } catch (...) {
            fail(500);
        }
    }

    // Answers `status` for a step that failed, once: a reply that fails too, or one already being
    // written, ends the connection.
    void fail(int status) {
        if (failed_ || serializer_) return end();
        failed_ = true;
        try {
            refuse(status);
        } catch (...) {
            end();
        }
    }

    // From a worker: `step` runs on the connection's loop, unless it has ended.
    template <typename Step>
    void onLoop(Step step) {
        net::post(stream_.get_executor(), [self = shared_from_this(), step = std::move(step)]() mutable {
            if (!self->ended_) self->guarded(step);
        });
    }

    // From a worker: the reply is written on the connection's loop (write()).
    void writeFromWorker(HttpReply reply) {
        onLoop([self = shared_from_this(), reply = std::move(reply)]() mutable { self->write(std::move(reply)); });
    }

    // On the connection's loop.
    void write(HttpReply reply) {
        exchange_.reset();  // what it held (its body's share of the budget) is let go before the reply is sent
        reply_ = std::move(reply);
        bodySize_ = reply_.body ? reply_.body->size() : 0;
        sent_ = 0;
        headOnly_ = request_.method == "HEAD";
        response_.emplace(static_cast<http::status>(reply_.status), 11);
        auto& response = *response_;
        if (!reply_.contentType.empty()) response.set(http::field::content_type, reply_.contentType);
        for (const auto& [name, value] : reply_.headers) response.set(name, value);
        response.keep_alive(keepAlive_);
        if (sentInChunks(reply_.delivery) && !headOnly_) {
            response.chunked(true);
        } else {
            response.content_length(bodySize_);
        }
        serializer_.emplace(response);
        readPiece();
    }

    // The reply's next piece, as its delivery paces it: read at once when the body has it without
    // waiting, else on a worker, then written.
    void readPiece() {
        const std::size_t left = headOnly_ ? 0 : bodySize_ - sent_;
        const std::size_t most = nextPiece(reply_.delivery, bodySize_, left);
        if (most == 0) return writePiece({});
        if (const auto piece = reply_.body->pieceAtOnce(sent_, most)) return writePiece(*piece);
        host_.work([self = shared_from_this(), body = reply_.body, offset = sent_, most] {
            BodyPiece piece;
            try {
                piece = body->piece(offset, most);
            } catch (...) {
                return self->onLoop([self] { self->end(); });  // the rest cannot be sent as it began
            }
            self->onLoop([self, piece] { self->writePiece(piece); });
        });
    }

    // Writes the headers, if not yet, and `piece`; the client has kWriteWait to take it.
    void writePiece(BodyPiece piece) {
        const std::size_t left = headOnly_ ? 0 : bodySize_ - sent_;
        if (piece.size() > left || (piece.empty() && left > 0)) throw std::logic_error("a body's piece out of its bounds");
        auto& body = response_->body();
        body.data = piece.empty() ? nullptr : const_cast<std::uint8_t*>(piece.data());
        body.size = piece.size();
        body.more = piece.size() < left;
        sent_ += piece.size();
        // The connection's own timer bounds the write: the stream's would close the socket itself,
        // gracefully, its buffer left to the kernel.
        stream_.expires_never();
        writing_ = true;
        writeWait_.expires_after(kWriteWait);
        writeWait_.async_wait([self = shared_from_this(), write = ++writes_](error_code waited) {
            if (!waited && !self->ended_ && self->writing_ && self->writes_ == write) self->end();
        });
        http::async_write(stream_, *serializer_, [self = shared_from_this()](error_code error, std::size_t) {
            if (!self->ended_) self->guarded([&] { self->pieceWritten(error); });
        });
    }

    void pieceWritten(error_code error) {
        writing_ = false;
        writeWait_.cancel();
        if (error == http::error::need_buffer) error = {};
        if (error) return end();
        if (!serializer_->is_done()) {
            const auto pause = pauseBetweenPieces(reply_.delivery);
            if (!pause) return readPiece();
            pause_.expires_after(*pause);
            pause_.async_wait([self = shared_from_this()](error_code waited) {
                if (!waited && !self->ended_) self->guarded([&] { self->readPiece(); });
            });
            return;
        }
        serializer_.reset();
        response_.reset();
        reply_ = {};
        if (keepAlive_) return awaitRequest(Waiting::forNext);
        if (!bodyLeftUnread_) return end();
        linger();
    }

    // Ends a connection whose request was left unread: what the client still sends is dropped
    // until it closes or kLinger is over, so that the reply is not lost to a reset.
    void linger() {
        error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLinger);
        drop();
    }

    void drop() {
        reader_.drop();
        stream_.async_read_some(buffer(reader_.room(kPiece)), [self = shared_from_this()](error_code error, std::size_t) {
            if (self->ended_) return;
            if (error) return self->end();
            self->drop();
        });
    }

    // A connection ended in the middle of a reply (its client took none of it in time, the rest
    // cannot be read as it began, the server stops) is reset: the kernel drops what it holds of
    // the reply at once. Any other is closed in order, the last bytes of its reply delivered.
    void end() {
        if (ended_) return;
        ended_ = true;
        error_code ignored;
        if (serializer_) {
            stream_.socket().set_option(tcp::socket::linger(true, 0), ignored);
        } else {
            stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        }
        stream_.close();
        pause_.cancel();
        writeWait_.cancel();
        host_.ended(*this);
    }

    static net::mutable_buffer buffer(std::span<char> room) { return {room.data(), room.size()}; }

    ConnectionHost& host_;
    beast::tcp_stream stream_;
    net::steady_timer pause_;      // between the pieces of a slow reply
    net::steady_timer writeWait_;  // for a piece to be taken
    RequestReader reader_;
    HttpRequest request_;
    std::unique_ptr<HttpExchange> exchange_;
    bool keepAlive_ = false;
    bool bodyLeftUnread_ = false;  // the request's body, or what is left of it, is in the connection
    bool failed_ = false;  // a step threw, and the connection is answered and closed
    HttpReply reply_;
    std::size_t bodySize_ = 0;
    bool headOnly_ = false;
    std::size_t sent_ = 0;  // of the reply's body
    bool writing_ = false;  // a piece, or the headers
    unsigned writes_ = 0;   // pieces begun, which tells a piece's wait from a later one's
    std::optional<http::response<http::buffer_body>> response_;
    std::optional<http::response_serializer<http::buffer_body>> serializer_;
    bool idle_ = false;       // answered a request, no byte of the next one read
    bool givingWay_ = false;  // asked to, its read of the next request cancelled
    bool ended_ = false;
};

}  // namespace

std::shared_ptr<HttpConnection> makeConnection(ConnectionHost& host, tcp::socket socket) {
    return std::make_shared<Connection>(host, std::move(socket));
}

}  // namespace service
