// A page has its store to itself: there is no other writer to wait for.
#include "platform/store_lock.h"

namespace tiga {

StoreLock::StoreLock(const std::filesystem::path&, std::string& error) { error.clear(); }

StoreLock::~StoreLock() = default;

}  // namespace tiga
