#include "platform/analytics/HttpPost.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

using PostFunction = decltype(&RacerHttpPost);

struct Module {
    PostFunction post = nullptr;
    std::string error;
};

Module Open() {
    Module module;
    const std::string path = HttpPost::ModulePath();
    if (path.empty()) {
        module.error = "cannot find the running program to load the HTTP module beside it";
        return module;
    }
    // Kept open for the process: its TLS library registers exit handlers of its own.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        module.error = "cannot load the HTTP module: " + (why ? std::string(why) : path);
        return module;
    }
    module.post = reinterpret_cast<PostFunction>(dlsym(handle, "RacerHttpPost"));
    if (module.post == nullptr) module.error = "the HTTP module " + path + " has no RacerHttpPost";
    return module;
}

}  // namespace

std::string HttpPost::ModulePath() {
    // The program's own folder, never the working folder or a search path, so no other file
    // of that name can be run in its place.
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return {};
    return (program.parent_path() / "racer-http.so").string();
}

bool HttpPost::Send(const HttpPostRequest& request, std::string& error) {
    static const Module module = Open();
    if (module.post == nullptr) {
        error = module.error;
        return false;
    }
    return module.post(request, error);
}
