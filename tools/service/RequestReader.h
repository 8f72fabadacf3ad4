#pragma once
// A connection's requests read from its bytes, one after the other, with no socket: the bytes
// received are held in a buffer of at most kLongestHead bytes, and each request is parsed from it
// as they arrive. Its head is bounded (kLongestHead bytes, kMostHeadLines lines counted as sent,
// obs-folds included, strict CRLF line ends) and refused for the framings of RequestHead.h; its
// body is bounded by the cap it is given and handed on as it arrives. What else a body holds (a
// chunk's size line with its extensions, the trailer) is bounded by the buffer, and the trailer's
// lines as the head's: past them the request is refused 431.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "HttpServer.h"

namespace service {

class RequestReader {
public:
    RequestReader();
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // Room for the next bytes of the connection, at most `most` and never past the bound of the
    // bytes held; then received() tells how many came.
    std::span<char> room(std::size_t most);
    void received(std::size_t bytes);
    // The bytes received and not yet parsed (the start of the next request, once one is read).
    std::size_t held() const;
    // Drops the bytes held and gives back the buffer's room (a request is not being read).
    void drop();
    void shrink();

    // Where reading the request stands after read().
    enum class Step {
        more,     // bytes are wanted
        head,     // the head is read and accepted: request() and the rest
        whole,    // the body, once asked for, is read whole
        refused,  // refusal() tells with what
    };
    // Starts the next request, from the bytes held.
    void begin();
    // Parses what was received.
    Step read();

    // Once the head is read.
    const HttpRequest& request() const { return request_; }
    bool keepAlive() const;
    // Whether the client waits for "100 Continue" before it sends the body.
    bool expectsContinue() const { return expectsContinue_; }
    // Whether the request is read whole: it has no body, or its body was read.
    bool whole() const;
    // Reads the body on, each piece handed to `take` as it arrives (which answers the status that
    // refuses the request, or nothing to read on): the status that refuses it at once, its body
    // unread, when its stated length is past `cap` (413).
    using Taker = std::function<std::optional<int>(std::string_view)>;
    std::optional<int> readBody(std::size_t cap, Taker take);
    // Once refused: the status that answers it (400, 413, 431 or what `take` answered).
    int refusal() const { return refusal_; }

private:
    class Parser;
    Step refuse(int status);
    std::unique_ptr<Parser> parser_;
    struct Buffer;
    std::unique_ptr<Buffer> buffer_;
    HttpRequest request_;
    bool expectsContinue_ = false;
    std::size_t headBytes_ = 0;  // of the request's head, parsed so far
    std::size_t headLines_ = 0;  // line ends in them
    int refusal_ = 0;
};

}  // namespace service
