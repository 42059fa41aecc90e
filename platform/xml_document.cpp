// XML documents on pugixml.
#include "platform/xml_document.h"

#include <algorithm>

#include "platform/diagnostic.h"
#include "platform/utf8.h"

namespace tiga {

namespace {

// Loads a text into a pugixml tree and gets elements, their text and line numbers back out of it.
// The nodes that elementsNamed returns point into the document's tree, so the XmlDocument must
// outlive them.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

}  // namespace

bool XmlDocument::parse(std::string_view text, XmlParseError& error) {
    pugi::xml_parse_result result = document_.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_auto);
    notUtf8Line_.reset();
    // Checked only when pugixml read the bytes as UTF-8: a valid UTF-16 text, say, would fail this
    // test on its raw bytes.
    if (result && result.encoding == pugi::encoding_utf8)
        if (std::optional<size_t> bad = firstInvalidUtf8(text)) notUtf8Line_ = lineAt(text, static_cast<ptrdiff_t>(*bad));
    if (result) return true;
    error = {lineAt(text, result.offset), std::string("not well-formed XML: ") + result.description()};
    return false;
}

int lineAt(std::string_view text, ptrdiff_t offset) {
    return placeOfOffset(text, static_cast<size_t>(std::max<ptrdiff_t>(offset, 0))).line;
}

std::vector<XmlNode> elementsNamed(const XmlDocument& document, std::string_view name) {
    // The library's own XPath walks the tree far faster than a walk through its node calls.
    std::string query = "//" + std::string(name);
    // The name becomes part of the XPath query as it stands, so characters with a meaning there
    // would change the search.
    pugi::xpath_node_set set = document.document().select_nodes(query.c_str());
    std::vector<XmlNode> found;
    found.reserve(set.size());
    for (const pugi::xpath_node& n : set) found.push_back(n.node());
    return found;
}

// Appends to `out` without clearing it. The walk uses no recursion, so deep nesting costs no
// stack; it climbs from a last child to the nearest ancestor with a next sibling and stops at
// `element`.
void fullText(XmlNode element, std::string& out) {
    XmlNode first = element.first_child();
    if (!first) return;
    if (isText(first) && !first.next_sibling()) {
        out.append(first.value());  // the common case: one text child
        return;
    }
    XmlNode node = first;
    while (node && node != element) {
        if (isText(node)) out.append(node.value());
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) node = node.parent();
        if (node != element) node = node.next_sibling();
    }
}

}  // namespace tiga
