#include "platform/core/ComponentCast.h"

#include <unordered_map>

uint32_t ComponentTypes::SlotOf(const std::type_info& type) {
    // Keyed by the type's identity, not its name: a type seen under two identities just takes
    // two slots.
    static std::unordered_map<const std::type_info*, uint32_t> slots;
    auto [it, added] = slots.try_emplace(&type, static_cast<uint32_t>(slots.size() + 1));
    return it->second;
}
