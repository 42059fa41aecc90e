// Reading context of scene values: JSON paths, error messages and late links.
#include "platform/read_context.h"

#include <utility>

#include "platform/json_place.h"

namespace tiga {

ReadContext::ReadContext(std::string file, Resources* resources,
                         std::function<GameObject*(std::string_view)> findObject, bool deferLinks)
    : file_(std::move(file)), resources_(resources), findObject_(std::move(findObject)), deferLinks_(deferLinks) {}

std::string ReadContext::path() const {
    std::string out = path_.text();
    return out.empty() ? "(top)" : out;
}

void ReadContext::expected(std::string_view what, const Json& found) {
    expectedAt(path(), what, describeJson(found));
}

void ReadContext::expectedAt(const std::string& path, std::string_view what, std::string_view found) {
    record(path, "expected " + std::string(what) + ", found " + std::string(found));
}

void ReadContext::error(std::string message) { record(path(), std::move(message)); }

void ReadContext::record(const std::string& path, std::string message) {
    if (source_.empty()) {
        errors_.push_back(file_ + ": " + path + ": " + message);
        return;
    }
    errors_.push_back(formatDiagnostic(file_, jsonPlace(source_, path_.segments()), Severity::Error, path + ": " + message));
}

void ReadContext::missing(std::string_view what, const Json& found) {
    expected(what, found);
    ++missing_;
}

void ReadContext::ignored(std::string message) {
    error(std::move(message));
    ++missing_;
}

void ReadContext::later(std::function<void(const std::string&)> link) {
    if (!deferLinks_) {
        link(path());
        return;
    }
    // The link runs where it was read, so that its errors are placed there.
    links_.push_back([this, link = std::move(link), p = path(), at = path_] {
        JsonPath now = std::exchange(path_, at);
        link(p);
        path_ = std::move(now);
    });
}

void ReadContext::resolveLinks() {
    // Links may add links of their own (an event list naming an operation), so go by index.
    for (size_t i = 0; i < links_.size(); ++i) {
        auto link = std::move(links_[i]);
        link();
    }
    links_.clear();
}

namespace {

constexpr size_t kShownLength = 60;

// Cuts `text` to at most `size` bytes without splitting a UTF-8 sequence.
void cutAt(std::string& text, size_t size) {
    if (text.size() <= size) return;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    text.resize(size);
}

// The value as JSON, written only as far as `out` has room: a huge or deeply nested value costs no more
// than its first characters. Every level adds a character, so the recursion is as shallow as the room.
void writeShort(const Json& value, std::string& out) {
    if (out.size() > kShownLength) return;
    if (value.is_string()) {
        std::string text = value.get_ref<const std::string&>();
        cutAt(text, kShownLength + 1);
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kShownLength; ++it, first = false) {
            if (!first) out += ',';
            if (value.is_object()) {
                writeShort(Json(it.key()), out);
                out += ':';
            }
            writeShort(*it, out);
        }
        out += value.is_array() ? ']' : '}';
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string describeJson(const Json& value) {
    if (value.is_null()) return "nothing";
    std::string text;
    writeShort(value, text);
    if (text.size() > kShownLength) {
        cutAt(text, kShownLength - 3);
        text.append("...");
    }
    // Appending (rather than prefix + text) keeps g++ 12 from a false overlap warning in release builds.
    std::string out = value.is_string() ? "text " : value.is_array() ? "a list " : value.is_object() ? "an object " : "";
    out.append(text);
    return out;
}

}  // namespace tiga
