#pragma once

#include <filesystem>
#include <string>

// report.png, drawn from a campaign's results.json by the picture script in Debian's python3.
// The script is the one the build puts beside this program: never one found through the data
// folder, the environment or the command line, so no other file of that name runs in its place.
struct ReportPicture {
    static constexpr const char* kScriptName = "campaign_report.py";

    // The script beside the running program.
    static std::filesystem::path Script();
    // Draws `picture` from `results` with `script`, the script's output going to `log`. Empty
    // when drawn; else what went wrong, naming the file to look at.
    static std::string Draw(const std::filesystem::path& script, const std::filesystem::path& results,
                            const std::filesystem::path& picture, const std::filesystem::path& log);
};
