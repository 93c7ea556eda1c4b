/*
 * Checks that vibration requests reach an installed hook in order with their arguments, and that
 * without a hook they are written to the log.
 */
#include "platform/device/Device.h"
#include "platform/log/LogCapture.h"
#include "support/EngineTest.h"

#include <vector>

namespace {

class Vibration : public EngineTest {
protected:
    void TearDown() override {
        // The hook outlives the test body and would otherwise keep a reference to its destroyed
        // local list.
        Device::SetVibrationHookForTests({});
        EngineTest::TearDown();
    }
};

TEST_F(Vibration, TheHookSeesEveryRequestInOrder) {
    std::vector<VibrationCall> calls;
    Device::SetVibrationHookForTests([&](const VibrationCall& c) { calls.push_back(c); });
    Device::Vibrate(250);
    Device::VibratePattern({0, 100, 50, 100}, 2);
    Device::CancelVibration();

    // Fields a request does not use keep their defaults, with -1 for no repeat.
    const std::vector<VibrationCall> expected{{VibrationCall::Kind::Once, 250, {}, -1},
                                              {VibrationCall::Kind::Pattern, 0, {0, 100, 50, 100}, 2},
                                              {VibrationCall::Kind::Cancel, 0, {}, -1}};
    EXPECT_EQ(calls, expected);
}

TEST_F(Vibration, WithoutAControllerRequestsAreLoggedAndABadRepeatIsNamed) {
    LogCapture log;
    Device::Vibrate(250);
    Device::VibratePattern({0, 100}, 5);
    Device::CancelVibration();
    EXPECT_TRUE(log.Contains("vibrate 250 ms"));
    EXPECT_TRUE(log.AnyLineContains("vibration pattern [0, 100]: repeat index 5 is past its end"));
    // The pattern has two entries, so index 5 is reported and the request goes ahead without
    // repeating.
    EXPECT_TRUE(log.Contains("vibrate pattern [0, 100] repeat -1"));
}

}  // namespace
