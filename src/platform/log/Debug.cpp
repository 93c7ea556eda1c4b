/*
 * Every message passes through Emit, which hands it to the attached captures and then to the
 * spdlog logger. The level filter sits in the logger, so captures receive lines that are never
 * printed. One mutex covers the capture list and the sink list, so captures and the file sink can
 * come and go while other threads log. The shared state is built on first use.
 */
#include "platform/log/Debug.h"

#include "platform/log/LogCapture.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::mutex mutex;  // guards the logger's sink list, fileSink and captures
    std::shared_ptr<spdlog::sinks::sink> fileSink;
    // Not owned: each LogCapture adds itself on construction and removes itself on destruction.
    std::vector<LogCapture*> captures;
};

// The function-local static is built once, on the first call, even if several threads race to it,
// so code running before main can log too.
LogState& State() {
    // Never destroyed: destructors of other statics may still log at exit.
    static LogState& state = *new LogState{[] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // The %^ and %$ marks limit the colour to the level tag.
        console->set_pattern("%^[%l]%$ %v");
        auto logger = std::make_shared<spdlog::logger>("racer", console);
        logger->set_level(spdlog::level::info);
        // A crash must not eat the last lines of the file log.
        logger->flush_on(spdlog::level::trace);
        spdlog::register_logger(logger);
        return logger;
    }()};
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    // Reached only by a value outside the enum, which is then logged as an error.
    return spdlog::level::err;
}

}  // namespace

void Debug::LogDebug(const std::string& text) { Emit(LogLevel::Debug, text); }

void Debug::Log(const std::string& text) { Emit(LogLevel::Info, text); }

void Debug::LogWarning(const std::string& text) { Emit(LogLevel::Warning, text); }

void Debug::LogError(const std::string& text) { Emit(LogLevel::Error, text); }

void Debug::Emit(LogLevel level, const std::string& text) {
    LogState& state = State();
    // Held across the whole loop, so a capture cannot detach while it is being written to. The
    // mutex is not recursive: nothing called from here may log through Debug.
    std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures) capture->Record(level, text);
    // The string_view overload logs the text as is; braces in it are not format fields.
    state.logger->log(ToSpdlog(level), spdlog::string_view_t(text));
}

bool Debug::SetLevel(const std::string& level) {
    static constexpr std::array<std::pair<const char*, spdlog::level::level_enum>, 6> kLevels{{
        {"trace", spdlog::level::trace},
        {"debug", spdlog::level::debug},
        {"info", spdlog::level::info},
        {"warn", spdlog::level::warn},
        {"error", spdlog::level::err},
        {"off", spdlog::level::off},
    }};
    for (const auto& [name, value] : kLevels) {
        if (level == name) {
            // Needs no lock, since spdlog keeps the level in an atomic.
            State().logger->set_level(value);
            return true;
        }
    }
    return false;
}

bool Debug::AddFileSink(const std::string& path) {
    std::shared_ptr<spdlog::sinks::sink> sink;
    try {
        // The sink opens its file on construction and throws on failure. Doing this before the old
        // sink is removed means a bad path leaves the earlier file log running.
        sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path);
    } catch (const spdlog::spdlog_ex& e) {
        LogError("log file " + path + ": " + e.what());
        return false;
    }
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // Must come before the lock below, because RemoveFileSink takes the same mutex and would
    // deadlock.
    RemoveFileSink();
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // This copy of the pointer is how RemoveFileSink later recognises the sink in the logger's
    // list.
    state.fileSink = sink;
    state.logger->sinks().push_back(std::move(sink));
    return true;
}

void Debug::RemoveFileSink() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.fileSink) return;
    auto& sinks = state.logger->sinks();
    // Compares pointers, so the stderr sink stays.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), state.fileSink), sinks.end());
    state.fileSink.reset();
}

void Debug::Attach(LogCapture* capture) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(capture);
}

void Debug::Detach(LogCapture* capture) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // A pointer that is not in the list erases nothing.
    std::erase(state.captures, capture);
}
