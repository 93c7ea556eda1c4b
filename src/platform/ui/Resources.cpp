/*
 * Loads PNG files as sprites through a map keyed by full file path, so repeated requests share one
 * texture. Failures are not stored, so a missing picture is tried and logged again on each
 * request.
 */
#include "platform/ui/Resources.h"

#include "platform/app/Application.h"
#include "platform/log/Debug.h"
#include "platform/render/Image.h"

#include <map>

namespace {

std::map<std::string, Sprite>& Cache() {
    static std::map<std::string, Sprite> cache;
    return cache;
}

// "CarImages/sport_1" becomes "sport_1"; a path without a slash is kept whole.
std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Sprite Resources::LoadSprite(const std::string& path) {
    const std::string file = Application::dataPath() + "/" + path + ".png";
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;
    std::string error;
    std::optional<::Image> pixels = ::Image::LoadPng(file, error);
    if (!pixels) {
        Debug::LogError("picture '" + path + "' not loaded: " + error);
        return {};
    }
    Sprite sprite = Sprite::Create(std::move(*pixels), NameOf(path));
    Cache().emplace(file, sprite);
    return sprite;
}
