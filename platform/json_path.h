// Where a walk over a JSON value is: its path of object keys and list items, for messages and places.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tiga {

// A JSON path as messages write it, objects[2].components[0].time, from its segments (keys, and "[i]"
// for items); empty for none.
std::string jsonPathText(const std::vector<std::string>& segments);

// The path of the value a walk is at, one segment a step: at("objects"), then at(2), reads objects[2].
class JsonPath {
public:
    // A segment of the path for as long as it lives.
    class Step {
    public:
        Step(JsonPath& path, std::string segment) : path_(path) { path_.segments_.push_back(std::move(segment)); }
        ~Step() { path_.segments_.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        JsonPath& path_;
    };

    Step at(std::string_view key) { return Step(*this, std::string(key)); }
    Step at(size_t index) { return Step(*this, "[" + std::to_string(index) + "]"); }

    // Object keys, and "[i]" for the i-th item of a list, as jsonPlace() takes them.
    const std::vector<std::string>& segments() const { return segments_; }
    std::string text() const { return jsonPathText(segments_); }

private:
    std::vector<std::string> segments_;
};

}  // namespace tiga
