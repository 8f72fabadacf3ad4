#pragma once
// A line typed to the device shell: the command's name (its first word) and the text after it,
// as typed. Most commands read that text as words: runs of characters between spaces or tabs,
// or a text in double quotes that may hold spaces, where \" and \\ stand for " and \. A quote
// opens a quoted word only at the start of a word; a quoted word must end before the line does
// and be followed by a space or the end.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace device {

struct Word {
    std::string text;  // quotes removed, escapes resolved
    bool quoted = false;
    std::size_t begin = 0;  // where the word starts in the arguments' text, its quote included
};

struct CommandLine {
    std::string name;
    std::string rest;  // after the name, without the spaces around it

    static CommandLine parse(std::string_view line);
};

class Arguments {
public:
    // The words of `text`; nothing, with the reason in `whyNot`, when its quoting is broken.
    static std::optional<Arguments> split(std::string_view text, std::string* whyNot = nullptr);
    // `text` kept whole, without words, for commands that read it as it is (a JSON payload).
    static Arguments whole(std::string_view text);

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return words_.size(); }
    const Word& operator[](std::size_t index) const { return words_[index]; }

    // What a person means from the index-th word on: the word's own text when it is the last one
    // and quoted, else the text as typed from that word to the end ("" past the last word).
    std::string textFrom(std::size_t index) const;

private:
    std::string text_;
    std::vector<Word> words_;
};

// Numbers as a person types them, the whole word: "2", "-12.5", ".5" (finite decimals only).
std::optional<double> number(std::string_view word);
std::optional<int> wholeNumber(std::string_view word);  // "0", "12", "-3"

}  // namespace device
