#include "HttpConnection.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RequestHead.h"

namespace service {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using beast::error_code;

constexpr std::size_t kFirstRead = 4 * 1024;  // bytes read at once while waiting for a request
constexpr std::size_t kPiece = 16 * 1024;     // of a body, read at a time
constexpr std::size_t kChunk = 4096;          // of a reply sent in chunks
constexpr std::size_t kSlowPieces = 64;       // of a reply sent slowly: about 20 s in all
constexpr std::size_t kSmallestSlowPiece = 64;
constexpr auto kSlowPause = std::chrono::milliseconds(300);
constexpr auto kWriteWait = std::chrono::seconds(10);  // for a reply, or each piece of a paced one
constexpr auto kLinger = std::chrono::seconds(1);      // what a closing connection drops so long

// The status that answers a request whose reading failed, or 0 when there is no one to answer:
// the client left, or its time is over.
int statusOfFailedRead(const error_code& error) {
    if (error == http::error::header_limit) return 431;
    if (error == http::error::body_limit) return 413;
    if (error.category() != http::make_error_code(http::error::bad_method).category() ||
        error == http::error::end_of_stream || error == http::error::partial_message)
        return 0;
    return 400;
}

std::string_view viewOf(beast::string_view text) { return {text.data(), text.size()}; }

std::string pathOf(std::string_view target) { return std::string(target.substr(0, target.find('?'))); }

// A connection's requests in turn, on its loop's thread: wait for a first byte, read the
// head, read the body into the exchange, have the reply made on a worker, write it, and again.
class Connection final : public HttpConnection, public std::enable_shared_from_this<Connection> {
    // For the connection's first request, or for its next one once it has answered one.
    enum class Waiting { forFirst, forNext };

public:
    Connection(ConnectionHost& host, tcp::socket socket)
        : host_(host), stream_(std::move(socket)), pause_(stream_.get_executor()) {
        error_code ignored;
        // A reply's body goes out after its headers at once: on a kept connection, Nagle's
        // algorithm would hold it until the client's delayed acknowledgement of the headers.
        stream_.socket().set_option(tcp::no_delay(true), ignored);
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
        parser_.reset();
        exchange_.reset();
        if (buffer_.size() > 0) return startRequest();
        buffer_.shrink_to_fit();
        idle_ = state == Waiting::forNext;
        if (idle_) host_.idle(*this);
        readFirstBytes();
    }

    void readFirstBytes() {
        stream_.expires_after(host_.settings().keepAlive);
        stream_.async_read_some(buffer_.prepare(kFirstRead), [self = shared_from_this()](error_code error, std::size_t got) {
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
        buffer_.commit(got);
        startRequest();
    }

    void startRequest() {
        stream_.expires_after(host_.settings().requestDeadline);  // the whole request, from its first byte
        parser_.emplace();
        parser_->eager(false);  // a read stops where the head ends
        // The parser bounds the part of the head it has yet to parse; what it parsed is counted here.
        parser_->header_limit(static_cast<std::uint32_t>(kLongestHead));
        // The exchange's cap, once the head is read (none would refuse every stated length here).
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        headBytes_ = 0;
        request_ = {};
        readHead();
    }

    void readHead() {
        http::async_read_some(stream_, buffer_, *parser_, [self = shared_from_this()](error_code error, std::size_t parsed) {
            if (!self->ended_) self->headRead(error, parsed);
        });
    }

    void headRead(const error_code& error, std::size_t parsed) {
        headBytes_ += parsed;
        if (error) return refuse(statusOfFailedRead(error));
        const bool whole = parser_->is_header_done();
        if (headBytes_ + (whole ? 0 : buffer_.size()) > kLongestHead) return refuse(431);
        if (!whole) return readHead();
        const auto& head = parser_->get();
        std::vector<HeaderField> fields;
        for (const auto& field : head) fields.emplace_back(viewOf(field.name_string()), viewOf(field.value()));
        if (const int status = refusalOfHead(fields)) return refuse(status);
        const auto length = parser_->content_length();
        request_ = {std::string(viewOf(head.method_string())), pathOf(viewOf(head.target())),
                    parser_->chunked() ? std::nullopt : std::optional<std::uint64_t>(length.value_or(0))};
        keepAlive_ = head.keep_alive();
        unread_ = false;
        exchange_ = host_.handlers().open(request_);
        const std::optional<std::size_t> cap = exchange_->bodyCap();
        if (!cap) {
            if (!parser_->is_done()) {  // a body it does not read is left in the connection
                keepAlive_ = false;
                unread_ = true;
            }
            return answer();
        }
        if (length && *length > *cap) return refuse(413);
        parser_->body_limit(*cap);
        parser_->eager(true);
        readBody();
    }

    void readBody() {
        if (parser_->is_done()) {
            piece_ = {};
            return answer();
        }
        piece_.resize(kPiece);
        auto& body = parser_->get().body();
        body.data = piece_.data();
        body.size = piece_.size();
        // Each read hands on what arrived, so the exchange sees every byte as it comes.
        http::async_read_some(stream_, buffer_, *parser_, [self = shared_from_this()](error_code error, std::size_t) {
            if (!self->ended_) self->bodyRead(error);
        });
    }

    void bodyRead(error_code error) {
        if (error == http::error::need_buffer) error = {};
        if (error) return refuse(statusOfFailedRead(error));
        const std::size_t got = piece_.size() - parser_->get().body().size;
        if (got > 0) {
            if (const int status = exchange_->take({piece_.data(), got})) return refuse(status);
        }
        readBody();
    }

    void answer() {
        if (auto reply = exchange_->replyAtOnce()) return write(std::move(*reply));
        host_.work([self = shared_from_this()] { self->deliver(self->exchange_->reply()); });
    }

    // Refused with `status` (0: ended unanswered), the rest of the request left unread.
    void refuse(int status) {
        if (status == 0) return end();
        exchange_.reset();
        keepAlive_ = false;
        unread_ = true;
        host_.work([self = shared_from_this(), status] { self->deliver(self->host_.handlers().refusal(status)); });
    }

    // From a worker: the reply is written on the connection's thread.
    void deliver(HttpReply reply) {
        net::post(stream_.get_executor(), [self = shared_from_this(), reply = std::move(reply)]() mutable {
            if (!self->ended_) self->write(std::move(reply));
        });
    }

    void write(HttpReply reply) {
        exchange_.reset();  // what it held (its body's share of the budget) is let go before the reply is sent
        reply_ = std::move(reply);
        sent_ = 0;
        headOnly_ = request_.method == "HEAD";
        response_.emplace(static_cast<http::status>(reply_.status), 11);
        auto& response = *response_;
        if (!reply_.contentType.empty()) response.set(http::field::content_type, reply_.contentType);
        for (const auto& [name, value] : reply_.headers) response.set(name, value);
        response.keep_alive(keepAlive_);
        if (reply_.delivery == PictureDelivery::Chunked && !headOnly_) {
            response.chunked(true);
        } else {
            response.content_length(reply_.body.size());
        }
        serializer_.emplace(response);
        writePiece();
    }

    // The next piece of the reply: all of it, a chunk, or a slow piece.
    void writePiece() {
        const std::size_t left = headOnly_ ? 0 : reply_.body.size() - sent_;
        std::size_t piece = left;
        if (reply_.delivery == PictureDelivery::Chunked) piece = std::min(left, kChunk);
        if (reply_.delivery == PictureDelivery::Slow)
            piece = std::min(left, std::max(reply_.body.size() / kSlowPieces, kSmallestSlowPiece));
        auto& body = response_->body();
        body.data = piece > 0 ? const_cast<char*>(reply_.body.data() + sent_) : nullptr;
        body.size = piece;
        body.more = piece < left;
        sent_ += piece;
        stream_.expires_after(kWriteWait);
        http::async_write(stream_, *serializer_, [self = shared_from_this()](error_code error, std::size_t) {
            if (!self->ended_) self->pieceWritten(error);
        });
    }

    void pieceWritten(error_code error) {
        if (error == http::error::need_buffer) error = {};
        if (error) return end();
        if (!serializer_->is_done()) {
            if (reply_.delivery != PictureDelivery::Slow) return writePiece();
            pause_.expires_after(kSlowPause);
            pause_.async_wait([self = shared_from_this()](error_code waited) {
                if (!waited && !self->ended_) self->writePiece();
            });
            return;
        }
        serializer_.reset();
        response_.reset();
        reply_ = {};
        if (keepAlive_) return awaitRequest(Waiting::forNext);
        if (!unread_) return end();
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
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(kPiece), [self = shared_from_this()](error_code error, std::size_t) {
            if (self->ended_) return;
            if (error) return self->end();
            self->drop();
        });
    }

    void end() {
        if (ended_) return;
        ended_ = true;
        error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
        pause_.cancel();
        host_.ended(*this);
    }

    ConnectionHost& host_;
    beast::tcp_stream stream_;
    net::steady_timer pause_;  // between the pieces of a slow reply
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::buffer_body>> parser_;
    std::size_t headBytes_ = 0;  // of the request's head, parsed so far
    std::vector<char> piece_;  // of the body being read
    HttpRequest request_;
    std::unique_ptr<HttpExchange> exchange_;
    bool keepAlive_ = false;
    bool unread_ = false;  // the request's body is left in the connection
    HttpReply reply_;
    bool headOnly_ = false;
    std::size_t sent_ = 0;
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
