/*
 * Sends named events to the analytics client once its asynchronous dependency check has succeeded.
 * Start launches the check, whose worker fills the shared handover and raises its flag; each event
 * runs as a routine that polls that flag frame by frame and then logs or gives up.
 */
#include "analytics/AnalyticsReporter.h"

#include "platform/analytics/AnalyticsClient.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace {
// Clears the instance at an engine reset, since a static outlives it and the next reporter must be
// able to claim the slot.
const bool kStaticsReset = Engine::AddResetHook([] {
    AnalyticsReporter::instance = {};
    AnalyticsClient::Stop();
});
}  // namespace

namespace {
bool NetworkReachable() { return Application::internetReachability() != NetworkReachability::NotReachable; }

// The level events carry one parameter named like the event, with that same text.
std::vector<AnalyticsParameter> Echo(const std::string& text) { return {{text, text}}; }
}  // namespace

void AnalyticsReporter::Awake() {
    if (instance) {
        Destroy(&sceneObject());
        return;
    }
    instance = this;
    KeepAcrossScenes(sceneObject());
}

void AnalyticsReporter::Start() {
    // Keeps a surplus copy, which Awake has marked for removal, from starting a second check.
    if (instance.get() != this) return;
    if (!NetworkReachable()) return;
    AnalyticsClient::CheckDependenciesAsync([handover = handover_](DependencyStatus status) {
        if (status != DependencyStatus::Available) return;
        handover->app = AnalyticsClient::DefaultApp();
        // The release store pairs with the acquire load in analyticsReady, so a reader that sees
        // true also sees app written.
        handover->analyticsReady.store(true, std::memory_order_release);
    });
}

void AnalyticsReporter::OnDestroy() {
    // Until the flag is up the worker may still be writing the app; the handover then
    // releases it when the check lets go of it.
    if (analyticsReady()) handover_->app.reset();
}

bool AnalyticsReporter::analyticsReady() const { return handover_->analyticsReady.load(std::memory_order_acquire); }

std::shared_ptr<AnalyticsApp> AnalyticsReporter::app() const {
    return analyticsReady() ? handover_->app : nullptr;
}

void AnalyticsReporter::LevelStartEvent(int lvlIndex) {
    const std::string name = "Start_level" + std::to_string(lvlIndex);
    Request(name, Echo(name));
}

void AnalyticsReporter::LevelEndEvent(int lvlIndex) {
    const std::string name = "End_level" + std::to_string(lvlIndex);
    Request(name, Echo(name));
}

void AnalyticsReporter::EnterGarageEvent() { Request("Enter garage", Echo("enter garage")); }

void AnalyticsReporter::ExitGarageEvent() { Request("Exit garage", Echo("exit garage")); }

void AnalyticsReporter::Request(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (!NetworkReachable()) return;
    StartRoutine(SendWhenReady(name, std::move(parameters)));
}

Routine AnalyticsReporter::SendWhenReady(std::string name, std::vector<AnalyticsParameter> parameters) {
    float waited = 0.0f;
    while (true) {
        if (analyticsReady()) {
            AnalyticsClient::LogEvent(name, parameters);
            co_return;
        }
        // Counted after the readiness test, so a ready client gets the event on the first pass.
        // With frames of 0.5 s, the sixth pass reaches 3.0 and drops it.
        waited += Time::deltaTime;
        if (waited >= kReadyWait) co_return;
        co_await NextFrame{};
    }
}
