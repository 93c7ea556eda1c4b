// The game's configuration: any text either gives settings in range or is refused with a message.
#include "platform/app/AppConfig.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const AppConfigResult loaded =
        AppConfig::Parse(std::string(reinterpret_cast<const char*>(data), size), "config.json");
    if (!loaded.config && loaded.error.empty()) std::abort();
    if (!loaded.config) return 0;
    const AppConfig::AdNetwork& ads = loaded.config->adNetwork;
    const bool shares = ads.fill >= 0.0f && ads.fill <= 1.0f && ads.showFailureRate >= 0.0f && ads.showFailureRate <= 1.0f;
    if (!shares || !(ads.loadLatencySeconds >= 0.0f) || loaded.config->analytics.outboxMaxLines < 0) std::abort();
    return 0;
}
