/*
 * Loads a run's race array from text or from a file; Read passes the file's text on to Parse, and
 * either step's failure comes back as nullopt.
 */
#include "app/autoplay/ResultsFile.h"

#include "platform/storage/File.h"
#include "platform/storage/JsonText.h"

std::optional<nlohmann::json> ResultsFile::Parse(const std::string& text) {
    JsonText::Parsed parsed = JsonText::Parse(text);
    if (!parsed.root || !parsed.root->is_array()) return std::nullopt;
    return std::move(*parsed.root);
}

std::optional<nlohmann::json> ResultsFile::Read(const std::string& path) {
    const File::ReadResult read = File::Read(path);
    if (read.status != File::ReadResult::Status::Read) return std::nullopt;
    return Parse(read.text);
}
