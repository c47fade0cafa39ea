// In-memory save store.
#include "platform/memory_store.h"

namespace platform {

std::unique_ptr<Store> makeMemoryStore() {
    return std::make_unique<MemoryStore>();
}

}  // namespace platform
