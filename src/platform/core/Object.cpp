/*
 * Hands out the slots that give Objects their identity, takes them back, and ends the program when
 * an empty or dead handle is dereferenced. Registering reuses a freed slot or grows the table, and
 * returns the index with the slot's current generation. Unregistering raises that generation
 * before the index goes back on the free list, so an old id cannot match the slot's next object.
 */
#include "platform/core/Object.h"

#include "platform/log/Debug.h"

#include <cxxabi.h>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <execinfo.h>
#endif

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
    // Slot 0 is reserved, so a default id is ignored here.
    if (id.index == 0 || id.index >= s.size()) return;
    Slot& slot = s[id.index];
    // A repeated call with the same id stops here, which keeps its index from entering the free
    // list twice.
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    freeList().push_back(id.index);
}

void DeadHandleDereferenced(const std::type_info& type, ObjectId id) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = status == 0 && readable ? readable : type.name();
    // The demangler allocates with malloc; free accepts the null of a failure.
    std::free(readable);
    Debug::LogError((id.index == 0 ? "empty handle to " : "dead handle to ") + name +
                    (id.index == 0 ? " dereferenced: it was never set" : " dereferenced: its object was destroyed") +
                    "; the calls that led here:");
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#elif defined(__EMSCRIPTEN__)
    // The browser's own stack, the only one a WebAssembly program can read.
    char stack[4096];
    emscripten_get_callstack(EM_LOG_C_STACK, stack, sizeof stack);
    Debug::LogError(stack);
#else
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
#endif
    std::abort();
}
