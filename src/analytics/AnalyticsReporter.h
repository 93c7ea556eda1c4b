#pragma once

#include "platform/analytics/AnalyticsApp.h"
#include "platform/analytics/AnalyticsParameter.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// Reports level starts and ends and garage visits to the analytics client. The first reporter
// lives across scene changes and is the instance; copies that later scenes bring remove
// themselves. An event waits up to kReadyWait of game time for the client's start-up check
// and is dropped if the client is not ready by then; nothing is asked for without a network.
class AnalyticsReporter final : public Behaviour<AnalyticsReporter> {
public:
    static inline Ref<AnalyticsReporter> instance;
    static constexpr float kReadyWait = 3.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LevelStartEvent(int lvlIndex);
    void LevelEndEvent(int lvlIndex);
    void EnterGarageEvent();
    void ExitGarageEvent();

    // Set by the start-up check's worker thread: `app` first, then `analyticsReady`.
    bool analyticsReady() const;
    std::shared_ptr<AnalyticsApp> app() const;

private:
    // What the check's worker hands to the main thread; shared, so a reporter gone before the
    // check ends leaves the worker writing into something that still exists.
    struct Handover {
        std::shared_ptr<AnalyticsApp> app;
        std::atomic<bool> analyticsReady{false};
    };

    void Request(const std::string& name, std::vector<AnalyticsParameter> parameters);
    Routine SendWhenReady(std::string name, std::vector<AnalyticsParameter> parameters);

    std::shared_ptr<Handover> handover_ = std::make_shared<Handover>();
};
