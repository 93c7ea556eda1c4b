/*
 * Passes the run's real time to the analytics client each frame.
 */
#include "platform/analytics/AnalyticsClock.h"

#include "platform/analytics/AnalyticsClient.h"
#include "platform/core/Time.h"

void AnalyticsClock::BeforeUpdate() { AnalyticsClient::AdvanceRunClock(Time::realTime); }
