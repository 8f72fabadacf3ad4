#include "RequestReader.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/error.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "RequestHead.h"

namespace service {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using beast::error_code;

std::string_view viewOf(beast::string_view text) { return {text.data(), text.size()}; }

// The status that answers a request the parser refused.
int statusOfError(const error_code& error) {
    if (error == http::error::header_limit) return 431;
    if (error == http::error::body_limit) return 413;
    return 400;
}

}  // namespace

// Beast's parser, its head's parts kept as they are parsed (never in Beast's own field storage,
// which throws on a long field), its body handed on as it is parsed.
class RequestReader::Parser final : public http::basic_parser<true> {
public:
    std::string method;
    std::string target;
    int version = 0;
    std::vector<std::pair<std::string, std::string>> fields;
    Taker take;
    std::optional<int> refusedBy;  // the taker's status, or the trailer's bound
    const char* begin = nullptr;   // of the bytes being parsed
    const char* end = nullptr;

private:
    void on_request_impl(http::verb, beast::string_view method_, beast::string_view target_, int version_,
                         error_code&) override {
        method = viewOf(method_);
        target = viewOf(target_);
        version = version_;
    }
    void on_response_impl(int, beast::string_view, int, error_code&) override {}
    void on_field_impl(http::field, beast::string_view name, beast::string_view value, error_code&) override {
        if (!is_header_done()) fields.emplace_back(viewOf(name), viewOf(value));  // a trailer's are dropped
    }
    void on_header_impl(error_code&) override {}
    void on_body_init_impl(const boost::optional<std::uint64_t>&, error_code&) override {}
    std::size_t on_body_impl(beast::string_view body, error_code& ec) override { return hand(body, ec); }
    void on_chunk_header_impl(std::uint64_t size, beast::string_view extensions, error_code& ec) override {
        if (size == 0) countTrailer(extensions, ec);
    }
    std::size_t on_chunk_body_impl(std::uint64_t, beast::string_view body, error_code& ec) override {
        return hand(body, ec);
    }
    void on_finish_impl(error_code&) override {}

    std::size_t hand(beast::string_view body, error_code& ec) {
        if (const auto status = take(viewOf(body))) {
            refusedBy = status;
            ec = boost::system::errc::make_error_code(boost::system::errc::operation_canceled);
        }
        return body.size();
    }

    // Called once the whole trailer is in the bytes being parsed, before its fields are: it lies
    // after the last chunk's size line, which ends where its extensions do, up to the empty line.
    void countTrailer(beast::string_view extensions, error_code& ec) {
        const char* from = extensions.data() + extensions.size();
        if (std::less<const char*>{}(from, begin) || std::less<const char*>{}(end, from)) {
            ec = http::error::bad_chunk;
            return;
        }
        const std::string_view rest(from, static_cast<std::size_t>(end - from));
        const auto close = rest.find("\r\n\r\n");
        if (close == std::string_view::npos) {
            ec = http::error::bad_chunk;
            return;
        }
        // Line ends: the size line's, the trailer's lines', the empty line's.
        const auto ends = static_cast<std::size_t>(std::count(rest.begin(), rest.begin() + close + 4, '\n'));
        if (ends - 2 > kMostHeadLines) {
            refusedBy = 431;
            ec = http::error::header_limit;
        }
    }
};

struct RequestReader::Buffer {
    beast::flat_buffer bytes{kLongestHead};
};

RequestReader::RequestReader() : buffer_(std::make_unique<Buffer>()) { begin(); }

RequestReader::~RequestReader() = default;

std::span<char> RequestReader::room(std::size_t most) {
    auto& bytes = buffer_->bytes;
    const std::size_t size = std::min(most, bytes.max_size() - bytes.size());
    if (size == 0) return {};
    const auto space = bytes.prepare(size);
    return {static_cast<char*>(space.data()), space.size()};
}

void RequestReader::received(std::size_t bytes) { buffer_->bytes.commit(bytes); }

std::size_t RequestReader::held() const { return buffer_->bytes.size(); }

void RequestReader::drop() { buffer_->bytes.clear(); }

void RequestReader::shrink() { buffer_->bytes.shrink_to_fit(); }

void RequestReader::begin() {
    parser_ = std::make_unique<Parser>();
    parser_->eager(false);  // a read stops where the head ends
    // The parser bounds the part of the head it has yet to parse; what it parsed is counted here.
    parser_->header_limit(static_cast<std::uint32_t>(kLongestHead));
    // The exchange's cap, once the head is read (none would refuse every stated length here).
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    request_ = {};
    expectsContinue_ = false;
    headBytes_ = 0;
    headLines_ = 0;
    refusal_ = 0;
}

RequestReader::Step RequestReader::read() {
    Parser& parser = *parser_;
    if (parser.is_done()) return Step::whole;
    const bool inHead = !parser.is_header_done();
    const auto data = buffer_->bytes.cdata();
    parser.begin = static_cast<const char*>(data.data());
    parser.end = parser.begin + data.size();
    error_code error = http::error::need_more;
    const std::size_t used = data.size() == 0 ? 0 : parser.put(data, error);
    if (inHead) {
        headBytes_ += used;
        headLines_ += static_cast<std::size_t>(std::count(parser.begin, parser.begin + used, '\n'));
    }
    buffer_->bytes.consume(used);
    if (parser.refusedBy) return refuse(*parser.refusedBy);
    if (error && error != http::error::need_more) return refuse(statusOfError(error));
    if (inHead) {
        const bool headDone = parser.is_header_done();
        // Its request line and header lines, obs-folds included; the empty line that ends it is not one.
        if (headLines_ - (headDone ? 1 : 0) > kMostHeadLines) return refuse(431);
        if (headBytes_ + (headDone ? 0 : held()) > kLongestHead) return refuse(431);
        if (headDone) {
            std::vector<HeaderField> fields(parser.fields.begin(), parser.fields.end());
            if (const int status = refusalOfHead(parser.method, fields)) return refuse(status);
            const auto length = parser.content_length();
            request_ = {parser.method, pathOfTarget(parser.target),
                        parser.chunked() ? std::nullopt : std::optional<std::uint64_t>(length.value_or(0))};
            expectsContinue_ = parser.version >= 11 && asksToContinue(fields);
            return Step::head;
        }
    } else if (parser.is_done()) {
        return Step::whole;
    }
    // What is held cannot be parsed until more comes, and no more fits: a line or a trailer past the bound.
    if (held() == kLongestHead) return refuse(431);
    return Step::more;
}

bool RequestReader::keepAlive() const { return parser_->keep_alive(); }

bool RequestReader::whole() const { return parser_->is_done(); }

std::optional<int> RequestReader::readBody(std::size_t cap, Taker take) {
    if (request_.length && *request_.length > cap) return 413;
    parser_->take = std::move(take);
    parser_->body_limit(std::uint64_t{cap});
    parser_->eager(true);
    return std::nullopt;
}

RequestReader::Step RequestReader::refuse(int status) {
    refusal_ = status;
    return Step::refused;
}

}  // namespace service
