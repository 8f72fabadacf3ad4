#pragma once
// The HTML of a page a web view took from a server, read with libxml2's HTML parser: its forms
// and links, and the answers of the few scripts pages are asked ("document.forms.length", an
// element's innerHTML by id, the innerHTML of the first element of a tag inside it,
// "window.scrollBy(x,y)"). There is no script engine: any other script gives nothing.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

struct WebForm {
    std::string action;  // as written ("" for the page's own address)
    std::string method;  // lower case, "get" by default
    std::vector<std::pair<std::string, std::string>> fields;   // named inputs but the submit buttons
    std::vector<std::pair<std::string, std::string>> buttons;  // the submit buttons' names and values
};

class WebPageDocument {
public:
    explicit WebPageDocument(std::string_view html);
    ~WebPageDocument();
    WebPageDocument(const WebPageDocument&) = delete;
    WebPageDocument& operator=(const WebPageDocument&) = delete;

    std::vector<WebForm> forms() const;
    std::vector<std::string> links() const;  // the href of every <a>, in order
    std::optional<std::string> innerHTML(std::string_view id) const;
    std::optional<std::string> innerHTMLOfFirst(std::string_view id, std::string_view tag) const;

    // The answer of one of the scripts above; none for any other.
    std::optional<std::string> evaluate(std::string_view script) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

}  // namespace kit
