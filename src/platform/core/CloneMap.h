#pragma once

#include "platform/core/Object.h"

#include <unordered_map>

// Original-to-clone identities of one Instantiate call, for remapping references into the template.
class CloneMap {
public:
    void Add(const Object& original, Object& clone) { map_[Key(original.instanceId())] = &clone; }

    template <class T>
    void Remap(Ref<T>& ref) const {
        auto it = map_.find(Key(ref.id()));
        if (it != map_.end()) ref = Ref<T>(static_cast<T*>(it->second));
    }

private:
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
    std::unordered_map<uint64_t, Object*> map_;
};
