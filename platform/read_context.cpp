// Reading context of scene values: JSON paths, error messages and late links.
#include "platform/read_context.h"

#include <utility>

#include "platform/json_place.h"

namespace tiga {

ReadContext::ReadContext(std::string file, Resources* resources,
                         std::function<GameObject*(std::string_view)> findObject, bool deferLinks)
    : file_(std::move(file)), resources_(resources), findObject_(std::move(findObject)), deferLinks_(deferLinks) {}

std::string ReadContext::path() const {
    std::string out;
    for (const auto& s : segments_) {
        if (!s.empty() && s.front() != '[' && !out.empty()) out += '.';
        out += s;
    }
    return out.empty() ? "(top)" : out;
}

ReadContext::Scope ReadContext::at(std::string_view key) { return Scope(*this, std::string(key)); }
ReadContext::Scope ReadContext::at(size_t index) {
    std::string segment = "[";
    segment.append(std::to_string(index)).append("]");
    return Scope(*this, std::move(segment));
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
    errors_.push_back(formatDiagnostic(file_, jsonPlace(source_, segments_), Severity::Error, path + ": " + message));
}

void ReadContext::missing(std::string_view what, const Json& found) {
    expected(what, found);
    ++missing_;
}

void ReadContext::later(std::function<void(const std::string&)> link) {
    if (!deferLinks_) {
        link(path());
        return;
    }
    // The link runs where it was read, so that its errors are placed there.
    links_.push_back([this, link = std::move(link), p = path(), at = segments_] {
        std::vector<std::string> now = std::exchange(segments_, at);
        link(p);
        segments_ = std::move(now);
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

std::string describeJson(const Json& value) {
    if (value.is_null()) return "nothing";
    std::string text = value.dump();
    if (text.size() > 60) {
        text.resize(57);
        text.append("...");
    }
    // Appending (rather than prefix + text) keeps g++ 12 from a false overlap warning in release builds.
    std::string out = value.is_string() ? "text " : value.is_array() ? "a list " : value.is_object() ? "an object " : "";
    out.append(text);
    return out;
}

}  // namespace tiga
