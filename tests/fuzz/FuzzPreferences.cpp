// The preference file: any text either loads key by key or is refused whole, and what loads
// writes back to a text that loads as the same values.
#include "platform/storage/PreferenceFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PreferenceFile::Parsed parsed = PreferenceFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (parsed.error) return 0;
    const PreferenceFile::Parsed again = PreferenceFile::Parse(PreferenceFile::Write(parsed.values));
    if (again.error || !again.dropped.empty() || again.values != parsed.values) std::abort();
    return 0;
}
