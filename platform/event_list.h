// Press handlers from scene files: a list of {"target": PATH, "call": OPERATION, "arg": VALUE}.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/object_ref_type.h"

namespace tiga {

struct PersistentCall {
    Ref<GameObject> target;
    std::string call;
    Json arg;  // null: no argument, or the event's own value (a slider's) when it has one
    static constexpr std::string_view recordName = "call";
    static void describe(RecordBuilder<PersistentCall>& b) {
        b.field("target", &PersistentCall::target).field("call", &PersistentCall::call).field("arg", &PersistentCall::arg);
    }
};

// An event: the calls from the scene (copied with their object) and handlers added in code (not copied).
class EventList {
public:
    std::vector<PersistentCall> calls;

    void AddListener(std::function<void()> handler) { listeners_.push_back(std::move(handler)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the scene's calls, then the handlers; `value` goes to calls that name no argument.
    void Invoke(const Arg& value = {}) const;

    EventList() = default;
    EventList(const EventList& other) : calls(other.calls) {}
    EventList& operator=(const EventList& other) {
        calls = other.calls;
        return *this;
    }

private:
    std::vector<std::function<void()>> listeners_;
};

template <>
struct ValueTraits<EventList> {
    static const ValueType& type();
};

}  // namespace tiga
