/*
 * Parses a page's HTML once with libxml2 into a tree owned by the document, then answers queries
 * with depth-first walks. findElement is the single traversal. forms, links and the id lookups
 * each pass it a visitor that collects through captured state and returns false to keep walking,
 * or true to stop at a match. evaluate recognises a few script texts verbatim and maps them onto
 * these queries.
 */
#include "ui/WebPageDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <functional>

#include "foundation/AsciiCase.h"

namespace kit {

namespace {

std::string attribute(xmlNode* node, const char* name) {
    // xmlGetProp returns a copy that must be freed with xmlFree; an absent attribute gives "",
    // just like an empty one.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool isElement(xmlNode* node, std::string_view tag) {
    return node->type == XML_ELEMENT_NODE && tag == reinterpret_cast<const char*>(node->name);
}

// Every element below `root` in document order, until `visit` answers true.
xmlNode* findElement(xmlNode* root, const std::function<bool(xmlNode*)>& visit) {
    // Visits a node, then its whole subtree, then its next sibling: document order. A match deep
    // in the first subtree ends the entire search.
    for (xmlNode* node = root; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && visit(node)) return node;
        if (xmlNode* found = findElement(node->children, visit)) return found;
    }
    return nullptr;
}

std::string innerHTMLOf(xmlDoc* document, xmlNode* node) {
    std::string html;
    xmlBuffer* buffer = xmlBufferCreate();
    // Each child is serialised into one reused buffer, emptied between children, and appended; the
    // element's own tags are therefore left out.
    for (xmlNode* child = node->children; child; child = child->next) {
        xmlBufferEmpty(buffer);
        htmlNodeDump(buffer, document, child);
        html.append(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    }
    xmlBufferFree(buffer);
    return html;
}

// The shared prefix of the pin scripts: look up 'oauth-pin', falling back to 'oauth_pin'.
constexpr std::string_view kPinElement =
    "var d = document.getElementById('oauth-pin'); if (d == null) d = document.getElementById('oauth_pin'); ";

}  // namespace

struct WebPageDocument::Tree {
    xmlDoc* document = nullptr;
    // A page that failed to parse has no document, so every query finds nothing.
    xmlNode* root() const { return document ? xmlDocGetRootElement(document) : nullptr; }
    xmlNode* byID(std::string_view id) const {
        // The first element in document order whose id matches; with duplicate ids, the first one
        // wins.
        return findElement(root(), [id](xmlNode* node) { return attribute(node, "id") == id; });
    }
};

WebPageDocument::WebPageDocument(std::string_view html) : tree_(std::make_unique<Tree>()) {
    // Errors and warnings are silenced and network access is off; input is read as UTF-8 with no
    // base URL.
    tree_->document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                     HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
}

WebPageDocument::~WebPageDocument() {
    if (tree_->document) xmlFreeDoc(tree_->document);
}

std::vector<WebForm> WebPageDocument::forms() const {
    std::vector<WebForm> forms;
    findElement(tree_->root(), [&forms](xmlNode* node) {
        if (!isElement(node, "form")) return false;
        WebForm form{attribute(node, "action"), asciiLowercase(attribute(node, "method")), {}, {}};
        // The method is lower-cased first, so "POST" is stored as "post"; absent or empty becomes
        // "get".
        if (form.method.empty()) form.method = "get";
        findElement(node->children, [&form](xmlNode* input) {
            const auto name = attribute(input, "name");
            // Only named elements count. Every <button> is a submit, as is <input type="submit">;
            // e.g. <input name="q" value="x"> goes to fields as (q, x).
            if ((isElement(input, "input") || isElement(input, "button")) && !name.empty()) {
                const bool submit = attribute(input, "type") == "submit" || isElement(input, "button");
                (submit ? form.buttons : form.fields).emplace_back(name, attribute(input, "value"));
            }
            return false;
        });
        forms.push_back(std::move(form));
        return false;
    });
    return forms;
}

std::vector<std::string> WebPageDocument::links() const {
    std::vector<std::string> links;
    findElement(tree_->root(), [&links](xmlNode* node) {
        // An <a> with an empty or absent href is skipped.
        if (isElement(node, "a") && !attribute(node, "href").empty()) links.push_back(attribute(node, "href"));
        return false;
    });
    return links;
}

std::optional<std::string> WebPageDocument::innerHTML(std::string_view id) const {
    xmlNode* node = tree_->byID(id);
    // A missing id gives none; an element with no children gives "".
    if (!node) return std::nullopt;
    return innerHTMLOf(tree_->document, node);
}

std::optional<std::string> WebPageDocument::innerHTMLOfFirst(std::string_view id, std::string_view tag) const {
    xmlNode* node = tree_->byID(id);
    if (!node) return std::nullopt;
    // Only the element's descendants are searched, so the element itself never matches even when
    // its tag is `tag`.
    xmlNode* inner = findElement(node->children, [tag](xmlNode* child) { return isElement(child, tag); });
    if (!inner) return std::nullopt;
    return innerHTMLOf(tree_->document, inner);
}

std::optional<std::string> WebPageDocument::evaluate(std::string_view script) const {
    // Script texts are matched exactly, whitespace included.
    if (script == "document.forms.length") return std::to_string(forms().size());
    // A scrollBy has no result but is a known script, so it answers "" rather than none.
    if (script.starts_with("window.scrollBy(")) return "";
    if (!script.starts_with(kPinElement)) return std::nullopt;
    const auto lookup = script.substr(kPinElement.size());
    // Mirrors the script's own fallback: the hyphenated id when present, otherwise the underscored
    // one.
    const std::string_view pinID = tree_->byID("oauth-pin") ? "oauth-pin" : "oauth_pin";
    if (lookup == "if (d) d = d.innerHTML; d;") return innerHTML(pinID).value_or("");
    if (lookup == "if (d) { var d2 = d.getElementsByTagName('code'); if (d2.length > 0) d2[0].innerHTML; }")
        return innerHTMLOfFirst(pinID, "code").value_or("");
    return std::nullopt;
}

}  // namespace kit
