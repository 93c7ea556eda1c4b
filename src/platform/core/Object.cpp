#include "platform/core/Object.h"

std::vector<uint32_t>& ObjectRegistry::freeList() {
    static auto* f = new std::vector<uint32_t>();
    return *f;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& s = slots();
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].object = object;
    return {index, s[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return;
    Slot& slot = s[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    freeList().push_back(id.index);
}

size_t ObjectRegistry::liveCount() {
    return slots().size() - 1 - freeList().size();
}
