/*
 * Keeps the one analytics client of the process: Start opens the outbox and the delivery, a
 * start-up check opens the client to events, and Stop ends both. LogEvent needs a passed check and
 * an open outbox, then appends; the uploader, given the same outbox and mark, sends from there.
 * The outbox, uploader and app are swapped under one mutex, and an atomic flag lets callers turn
 * back before taking it.
 */
#include "platform/analytics/AnalyticsClient.h"

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "platform/analytics/DeliveryMark.h"
#include "platform/analytics/StartupCheck.h"
#include "platform/log/Debug.h"

#include <atomic>
#include <mutex>

namespace {

constexpr float kQuitDeliverySeconds = 2.0f;

struct ClientState {
    std::mutex mutex;
    AppConfig::Analytics settings;
    std::unique_ptr<AnalyticsOutbox> outbox;
    std::unique_ptr<DeliveryMark> mark;
    std::unique_ptr<AnalyticsUploader> uploader;
    StartupCheck check;
    std::shared_ptr<AnalyticsApp> app;
    std::atomic<bool> available{false};
    AnalyticsClient::CheckHook checkHook;
};

ClientState& State() {
    static ClientState state;
    return state;
}

}  // namespace

std::string AnalyticsClient::OutboxPath(const std::string& folder) { return folder + "/analytics.jsonl"; }
std::string AnalyticsClient::MarkPath(const std::string& folder) { return folder + "/analytics.jsonl.delivered"; }

void AnalyticsClient::Start(const std::string& folder, const AppConfig::Analytics& settings, bool networkReachable) {
    // A second Start ends the earlier check and delivery before their outbox is replaced.
    Stop();
    ClientState& state = State();
    const std::lock_guard lock(state.mutex);
    state.settings = settings;
    state.mark = std::make_unique<DeliveryMark>(MarkPath(folder));
    // The delivered mark is the floor for numbering, so new events are numbered above it even when
    // the outbox file is empty or gone.
    state.outbox = std::make_unique<AnalyticsOutbox>(OutboxPath(folder), static_cast<size_t>(settings.outboxMaxLines),
                                                     state.mark->Read());
    if (!settings.endpoint.empty() && !networkReachable)
        Debug::Log("analytics: offline; the events wait in " + state.outbox->path() + " for a run with a network");
    if (!settings.endpoint.empty() && networkReachable)
        state.uploader = std::make_unique<AnalyticsUploader>(*state.outbox, *state.mark,
                                                             AnalyticsUploader::Options{.endpoint = settings.endpoint});
}

void AnalyticsClient::Stop() {
    ClientState& state = State();
    // The check's completion takes our lock, so it is ended outside it.
    state.check.Cancel();
    const std::lock_guard lock(state.mutex);
    // A moment for the last events of the run; what is left goes with the next run.
    if (state.uploader && !state.uploader->WaitForDelivery(kQuitDeliverySeconds))
        Debug::Log("analytics: undelivered events stay in " + state.outbox->path() + " for the next run");
    // The uploader goes first, since it was given references to the outbox and the mark.
    state.uploader.reset();
    state.outbox.reset();
    state.mark.reset();
    state.app.reset();
    state.available = false;
}

void AnalyticsClient::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
    ClientState& state = State();
    state.check.Cancel();
    // Runs when the check completes. The lock is let go before `done`, because `done` may call
    // LogEvent or DefaultApp, which take it and would deadlock on a mutex already held by the same
    // thread.
    const auto finish = [done = std::move(done)](DependencyStatus status) {
        ClientState& s = State();
        if (status == DependencyStatus::Available) {
            {
                const std::lock_guard lock(s.mutex);
                if (!s.app) s.app = std::make_shared<AnalyticsApp>("[DEFAULT]");
            }
            // Stored after the app is in place; the release pairs with the acquire in DefaultApp
            // and LogEvent.
            s.available.store(true, std::memory_order_release);
        }
        if (done) done(status);
    };
    if (state.checkHook) {
        state.checkHook(finish);
        return;
    }
    const AppConfig::Analytics settings = [&] {
        const std::lock_guard lock(state.mutex);
        return state.settings;
    }();
    // The status is settled here, before the delay, so settings changed while the check runs do
    // not alter it.
    const DependencyStatus status = settings.enabled ? DependencyStatus::Available : DependencyStatus::UnavailableDisabled;
    state.check.Begin(settings.startupCheckDelaySeconds, [finish, status] { finish(status); });
}

void AnalyticsClient::AdvanceRunClock(double seconds) { State().check.AdvanceClock(seconds); }

std::shared_ptr<AnalyticsApp> AnalyticsClient::DefaultApp() {
    ClientState& state = State();
    if (!state.available.load(std::memory_order_acquire)) return nullptr;
    const std::lock_guard lock(state.mutex);
    return state.app;
}

void AnalyticsClient::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    ClientState& state = State();
    if (!state.available.load(std::memory_order_acquire)) {
        Debug::LogWarning("analytics: the event '" + name + "' was logged before the client's start-up check passed; dropped");
        return;
    }
    const std::lock_guard lock(state.mutex);
    // A check can pass without Start, through the test hook for one, so the flag alone does not
    // prove there is an outbox.
    if (!state.outbox) {
        Debug::LogWarning("analytics: the client was not started; the event '" + name + "' is dropped");
        return;
    }
    state.outbox->Append(name, parameters);
}

void AnalyticsClient::SetDependencyCheckForTests(CheckHook hook) { State().checkHook = std::move(hook); }
