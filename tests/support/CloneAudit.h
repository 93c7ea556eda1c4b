#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator queries (its header ships with clang only).
extern "C" int __sanitizer_get_ownership(const volatile void* p);
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kHeldBlocksRead = true;
#else
inline constexpr bool kHeldBlocksRead = false;
#endif

// Finds the references a clone still holds into the template it was made from: each one a Ref
// its component's RemapReferences left off, which would keep pointing at the template's objects.
// It reads the clone's components byte by byte for the template's object identities, so it needs
// no list of fields. Under the address sanitizer it also reads the vectors a component holds,
// found by their heap blocks; without it only the component's own fields are read.
class CloneAudit {
public:
    static std::vector<std::string> ReferencesIntoTemplate(const SceneObject& original, const SceneObject& clone) {
        CloneAudit audit;
        audit.Collect(original, "");
        audit.Scan(clone, "");
        return audit.findings_;
    }

private:
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

    static std::string TypeName(const Component& c) {
        int status = 0;
        char* readable = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && readable ? readable : typeid(c).name();
        std::free(readable);
        return name;
    }

    void Collect(const SceneObject& object, const std::string& parentPath) {
        const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
        inTemplate_[Key(object.instanceId())] = path;
        for (const auto& c : object.components()) inTemplate_[Key(c->instanceId())] = path + " (" + TypeName(*c) + ")";
        const Transform& t = object.transform();
        for (size_t i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i).sceneObject(), path);
    }

    void Scan(const SceneObject& object, const std::string& parentPath) {
        const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
        for (const auto& c : object.components()) {
            const std::span<const std::byte> bytes = c->storage();
            const std::string where = path + " (" + TypeName(*c) + ")";
            ScanBytes(bytes.data(), bytes.size(), where, "field");
#if defined(__SANITIZE_ADDRESS__)
            ScanHeldBlocks(bytes.data(), bytes.size(), where);
#endif
        }
        const Transform& t = object.transform();
        for (size_t i = 0; i < t.childCount(); ++i) Scan(t.GetChild(i).sceneObject(), path);
    }

    void ScanBytes(const std::byte* data, size_t size, const std::string& where, const char* what) {
        for (size_t at = 0; at + sizeof(ObjectId) <= size; at += alignof(ObjectId)) {
            ObjectId id;
            std::memcpy(&id, data + at, sizeof id);
            if (id.index == 0) continue;
            auto found = inTemplate_.find(Key(id));
            if (found != inTemplate_.end())
                findings_.push_back(where + ": " + what + " at byte " + std::to_string(at) + " points at the template's " +
                                    found->second);
        }
    }

#if defined(__SANITIZE_ADDRESS__)
    // A vector is three pointers, the first the start of a live heap block holding the elements.
    void ScanHeldBlocks(const std::byte* data, size_t size, const std::string& where) {
        for (size_t at = 0; at + 3 * sizeof(void*) <= size; at += alignof(void*)) {
            const std::byte* range[3];
            std::memcpy(range, data + at, sizeof range);
            if (!range[0] || range[0] > range[1] || range[1] > range[2]) continue;
            if (!__sanitizer_get_ownership(range[0])) continue;
            if (__sanitizer_get_allocated_size(range[0]) < static_cast<size_t>(range[2] - range[0])) continue;
            ScanBytes(range[0], static_cast<size_t>(range[1] - range[0]), where,
                      ("vector at byte " + std::to_string(at) + ": element").c_str());
        }
    }
#endif

    std::unordered_map<uint64_t, std::string> inTemplate_;
    std::vector<std::string> findings_;
};
