/*
 * Hands out the interface's two fonts, which stay owned here; callers must be ready for null.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/log/Debug.h"
#include "platform/render/Font.h"

#include <memory>
#include <string>

namespace {

std::unique_ptr<Font> LoadOrReport(const char* path) {
    std::string error;
    std::unique_ptr<Font> font = Font::Load(path, error);
    if (!font) Debug::LogError("interface text will not show: " + error);
    return font;
}

}  // namespace

const Font* FontLibrary::Get(bool bold) {
    // Both faces load on the first call, whichever is asked for, and a failed load is not tried
    // again.
    static const std::unique_ptr<Font> regular = LoadOrReport(Font::kRegularPath);
    static const std::unique_ptr<Font> heavy = LoadOrReport(Font::kBoldPath);
    return bold ? heavy.get() : regular.get();
}
