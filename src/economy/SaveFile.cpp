#include "economy/SaveFile.h"

#include "economy/SaveStateJson.h"
#include "platform/app/Application.h"
#include "platform/storage/File.h"

namespace SaveManger {

std::string SaveFile::Path() { return Application::persistentDataPath() + "/Save.txt"; }

SaveFile::Contents SaveFile::Read(const std::string& path) {
    if (!File::Exists(path)) return {Status::Missing, {}};
    // ReadAllText logs why it failed.
    const std::optional<std::string> text = File::ReadAllText(path);
    SaveStateParse parse = text ? SaveStateJson::Read(*text) : SaveStateParse{std::nullopt, "cannot be read"};
    if (parse.state) return {Status::Read, std::move(*parse.state)};
    const bool keptAside = File::KeepAside(path, "not a readable save (" + parse.error + ")").has_value();
    return {keptAside ? Status::KeptAside : Status::Stuck, {}};
}

bool SaveFile::Write(const std::string& path, const SaveState& state) {
    return File::WriteAllText(path, SaveStateJson::Write(state));
}

}  // namespace SaveManger
