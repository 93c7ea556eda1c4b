#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Identity of an engine object: a slot and the generation the slot had when the object took it.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object;

// A handle read through `->` or `*` with no object behind it: names the type, whether the object
// was destroyed or never set, and the calls that led there, then stops.
[[noreturn]] void DeadHandleDereferenced(const std::type_info& type, ObjectId id);

// Slot table behind every Ref: a destroyed object bumps its slot's generation,
// so every handle to it reads as empty from then on.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id) {
        const std::vector<Slot>& all = slots();
        if (id.index >= all.size()) return nullptr;
        const Slot& s = all[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

private:
    struct Slot {
        uint32_t generation = 1;
        Object* object = nullptr;
    };
    // Inline: every handle read goes through it. Never destroyed, as objects may still
    // unregister while statics are torn down at exit; slot 0 is never handed out, so a zero id
    // reads as empty.
    static std::vector<Slot>& slots() {
        static auto* s = new std::vector<Slot>(1);
        return *s;
    }
    static std::vector<uint32_t>& freeList();
};

// Base of game objects and components. Copying an Object gives the copy an identity of its own.
class Object {
public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    Object(const Object&) : id_(ObjectRegistry::Register(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectRegistry::Unregister(id_); }

    ObjectId instanceId() const { return id_; }

private:
    ObjectId id_;
};

// Non-owning handle to an Object that reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->instanceId() : ObjectId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    ObjectId id() const { return id_; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* Live() const {
        T* object = get();
        if (!object) [[unlikely]] DeadHandleDereferenced(typeid(T), id_);
        return object;
    }

    ObjectId id_{};
};
