// XML documents on pugixml: parsing a text with the line of the first fault, full text content, lines of nodes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace tiga {

using XmlNode = pugi::xml_node;

struct XmlParseError {
    int line = 0;
    std::string description;
};

class XmlDocument {
public:
    // Text nodes of white space alone are dropped (they make no node); comments and processing
    // instructions are kept. False, with `error` set, when the text is not well-formed.
    bool parse(std::string_view text, XmlParseError& error);
    // The line of the first byte that is not UTF-8 in a document read as UTF-8 (one saved as Latin-1 or
    // Windows-1252 without saying so), whose letters would show as replacement marks; nothing when all are.
    std::optional<int> notUtf8Line() const { return notUtf8Line_; }

    XmlNode root() const { return document_.document_element(); }
    // The document node, above the root element: where a walk of the whole document starts.
    XmlNode top() const { return document_; }
    const pugi::xml_document& document() const { return document_; }

private:
    pugi::xml_document document_;
    std::optional<int> notUtf8Line_;
};

// The line (from 1) of a byte offset in a text, as placeOfOffset tells it; a node's offset comes from its
// offset_debug(), below 0 (not known) as line 1.
int lineAt(std::string_view text, ptrdiff_t offset);

// Every element named `name` (a plain element name) at any depth, in document order.
std::vector<XmlNode> elementsNamed(const XmlDocument& document, std::string_view name);

// The text of all the element's descendants, in order, untrimmed.
void fullText(XmlNode element, std::string& out);

// Whether a node is text: character data or a CDATA section.
inline bool isText(XmlNode node) {
    pugi::xml_node_type t = node.type();
    return t == pugi::node_pcdata || t == pugi::node_cdata;
}

}  // namespace tiga
