#pragma once

#include "platform/analytics/AnalyticsApp.h"
#include "platform/analytics/AnalyticsParameter.h"
#include "platform/analytics/DependencyStatus.h"
#include "platform/app/AppConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Our analytics client. Events go to an outbox file, analytics.jsonl in the data folder,
// and from there, when the settings name an endpoint, to that endpoint (see
// AnalyticsUploader). It must pass its start-up check before it takes events.
class AnalyticsClient {
public:
    AnalyticsClient() = delete;

    // Opens the outbox in `folder` and starts delivery when `settings.endpoint` is set and the
    // network is reachable; offline, nothing is sent, not even what earlier runs left.
    static void Start(const std::string& folder, const AppConfig::Analytics& settings, bool networkReachable = true);
    // Ends the check and the delivery threads, giving delivery two seconds to send what is
    // waiting; what is not delivered by then stays in the outbox.
    static void Stop();

    // The run's real time in seconds, from the main thread (AnalyticsClock); the start-up
    // check's delay is measured on it, and the frame that moves it past the delay waits for
    // the check's completion.
    static void AdvanceRunClock(double seconds);

    // After the configured delay of the run's clock, calls `done` on a worker thread with Available, or with
    // UnavailableDisabled when the settings turn analytics off. A check still running is
    // replaced. Stop ends a running check without calling `done`.
    static void CheckDependenciesAsync(std::function<void(DependencyStatus)> done);
    // The default app, once a check has passed; none before.
    static std::shared_ptr<AnalyticsApp> DefaultApp();
    // Appends the event to the outbox; dropped (logged) before a check has passed.
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

    // The outbox file and its delivery mark, in `folder`.
    static std::string OutboxPath(const std::string& folder);
    static std::string MarkPath(const std::string& folder);

    // Replaces the check: the hook receives `done` and calls it when and from where it likes.
    using CheckHook = std::function<void(std::function<void(DependencyStatus)> done)>;
    static void SetDependencyCheckForTests(CheckHook hook);
};
