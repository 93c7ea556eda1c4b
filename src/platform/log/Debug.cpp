/*
 * Sends the game's messages to one process-wide spdlog logger and to attached captures. The public
 * logging calls meet in Emit, which hands the text to the captures first and to the logger after,
 * so captures also get lines the logger's level filters out. One mutex in the shared LogState
 * covers this as well as changes to the file sink and the capture list.
 */
#include "platform/log/Debug.h"

#include "platform/log/LogCapture.h"

#include "platform/storage/File.h"
#include "platform/storage/OpenedFile.h"

#include <spdlog/sinks/base_sink.h>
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
    // Second reference to the sink also held by the logger, kept so RemoveFileSink can find it in
    // the sink list; null while no file is in use.
    std::shared_ptr<spdlog::sinks::sink> fileSink;
    // Not owned: a capture has to be detached before it is destroyed.
    std::vector<LogCapture*> captures;
};

// The state is built on the first call, and C++ makes that initialisation happen once even if
// several threads arrive together.
LogState& State() {
    // Never destroyed: destructors of other statics may still log at exit.
    static LogState& state = *new LogState{[] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // Colour covers only the text between %^ and %$, which is the bracketed level.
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

// Each line goes straight to the file, so a crash cannot eat the last ones.
class FileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit FileSink(OpenedFile file) : file_(std::move(file)) {}

protected:
    // base_sink calls this with its own mutex held, so file_ needs no further lock.
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        file_.Write(line.data(), line.size());
    }
    void flush_() override {}

private:
    OpenedFile file_;
};

// The return after the switch serves values outside the enum, which are logged as errors.
spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::err;
}

}  // namespace

void Debug::LogDebug(const std::string& text) { Emit(LogLevel::Debug, text); }

void Debug::Log(const std::string& text) { Emit(LogLevel::Info, text); }

void Debug::LogWarning(const std::string& text) { Emit(LogLevel::Warning, text); }

void Debug::LogError(const std::string& text) { Emit(LogLevel::Error, text); }

// Record runs while the state mutex is held, so it must not log through Debug: std::mutex is not
// recursive and the thread would block itself.
void Debug::Emit(LogLevel level, const std::string& text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures) capture->Record(level, text);
    // The string_view overload logs the text as is; braces in it are not format fields.
    state.logger->log(ToSpdlog(level), spdlog::string_view_t(text));
}

// Names match exactly, including case: "info" is accepted, "Info" is not.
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
            State().logger->set_level(value);
            return true;
        }
    }
    return false;
}

// The new file is opened before the old sink is dropped, so a failed open leaves earlier file
// logging as it was.
bool Debug::AddFileSink(const std::string& path) {
    std::string refusal;
    const std::string target = File::PathToWrite(path, refusal);
    OpenedFile file = OpenedFile::Open(target, OpenedFile::Access::Append);
    if (!file) {
        if (!refusal.empty()) LogWarning(refusal);
        LogError("log file " + target + ": " + file.reason());
        return false;
    }
    std::shared_ptr<spdlog::sinks::sink> sink = std::make_shared<FileSink>(std::move(file));
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // RemoveFileSink takes the state mutex itself, so it has to run before the lock below is
    // taken.
    RemoveFileSink();
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        // Copied here first, because the next line moves the pointer away.
        state.fileSink = sink;
        state.logger->sinks().push_back(std::move(sink));
    }
    // Into the file it is about too.
    if (!refusal.empty()) LogWarning(refusal);
    return true;
}

void Debug::RemoveFileSink() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.fileSink) return;
    auto& sinks = state.logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), state.fileSink), sinks.end());
    state.fileSink.reset();
}

void Debug::Attach(LogCapture* capture) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(capture);
}

// Waits for an Emit in progress, so after it returns no thread is still recording into the
// capture.
void Debug::Detach(LogCapture* capture) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, capture);
}
