/*
 * A wallet is tried out against a real preferences file in a temporary folder, so both its own
 * balance and what it stored can be checked. Wallet() makes one, subscribes a counter and runs a
 * frame; in that frame Start settles the balance and raises the first event, so the counts below
 * begin at 1. Stored values must therefore be set before that call. The tests often overwrite the
 * stored value later on purpose, to see whether an operation writes to the store or leaves it
 * alone.
 */
#include "economy/Money.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/Preferences.h"
#include "support/EngineTest.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace {

using MoneyType = Money::MoneyType;
using SpendResult = Money::SpendResult;

class MoneyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp replaces the six X in place, which is why they stand at the very end and why the
        // writable buffer is passed. Each test thus gets a folder of its own.
        folder_ = testing::TempDir() + "racer-money-XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        Preferences::Open(folder_ + "/prefs.json");
    }
    void TearDown() override {
        // The reverse of the set-up: the engine lets go of its objects while the store is still
        // open, and the folder is removed only after the store is closed.
        EngineTest::TearDown();
        Preferences::Close();
        std::filesystem::remove_all(folder_);
    }

    // A started wallet that counts its change events.
    Money& Wallet(MoneyType type, int sceneAmount, bool persist) {
        Money* wallet = SceneObject::Create("Wallet")->AddComponent<Money>(type, sceneAmount, persist);
        // Subscribed before the first frame, so the event from Start is counted too.
        wallet->OnMoneyUpdateAmount.Subscribe([this] { ++events_; });
        RunFrames(1);
        // The scene owns the wallet, so this reference ends with the scene or an engine reset.
        return *wallet;
    }

    std::string folder_;
    // Counts the events of all wallets made by Wallet() together; a test that makes several sets
    // it back to 0 itself.
    int events_ = 0;
};

TEST_F(MoneyTest, StartTakesTheStoredBalanceLogsItAndRaisesTheEventOnce) {
    Preferences::SetInt("Coins", 250);
    LogCapture log;
    // The scene amount of 7 differs from the stored 250, which shows that the store wins.
    Money& wallet = Wallet(MoneyType::Coins, 7, true);
    EXPECT_EQ(wallet.Amount(), 250);
    EXPECT_TRUE(log.Contains("250 Coins"));
    EXPECT_EQ(events_, 1);
}

TEST_F(MoneyTest, APersistingWalletWithoutAStoredBalanceStartsAtZero) {
    // Not 7: a persisting wallet ignores its scene amount even when nothing is stored yet.
    Money& wallet = Wallet(MoneyType::Coins, 7, true);
    EXPECT_EQ(wallet.Amount(), 0);
    EXPECT_EQ(events_, 1);
}

TEST_F(MoneyTest, ANonPersistingWalletKeepsItsSceneBalanceAndNeverTouchesTheStore) {
    // A marker that must survive. Had the wallet loaded it, the sum 0 + 3 - 1 = 2 would come out
    // differently, and had it stored anything, the 40 would be gone.
    Preferences::SetInt("CoinsOnLevel", 40);
    LogCapture log;
    Money& wallet = Wallet(MoneyType::CoinsOnLevel, 0, false);
    wallet.Add(3);
    EXPECT_EQ(wallet.Spend(1), SpendResult::Success);
    EXPECT_EQ(wallet.Amount(), 2);
    EXPECT_EQ(Preferences::GetInt("CoinsOnLevel"), 40);
    EXPECT_TRUE(log.Contains("0 CoinsOnLevel"));
}

TEST_F(MoneyTest, AddLogsTheOldBalanceThenRaisesAndStores) {
    Preferences::SetInt("Coins", 250);
    Money& wallet = Wallet(MoneyType::Coins, 0, true);
    // No real balance here is -1, so it would reveal an event that was not raised. Seeing 251
    // means the balance changes before listeners are told.
    int seenInEvent = -1;
    wallet.OnMoneyUpdateAmount.Subscribe([&] { seenInEvent = wallet.Amount(); });
    // Opened after the wallet has started, so the lines it finds come from Add and not from Start.
    LogCapture log;

    wallet.Add(1);
    EXPECT_TRUE(log.Contains("_______money add 250 Coins + 1"));
    EXPECT_EQ(seenInEvent, 251);
    EXPECT_EQ(Preferences::GetInt("Coins"), 251);

    // Adding nothing is still a change as far as listeners and the store are concerned.
    Preferences::SetInt("Coins", 0);
    wallet.Add(0);
    EXPECT_TRUE(log.Contains("_______money add 251 Coins + 0"));
    // One event from Start and one from each Add. The store, set to 0 in between, is back at 251,
    // so even adding 0 writes, and it writes the wallet's own balance without reading the store
    // again.
    EXPECT_EQ(events_, 3);
    EXPECT_EQ(Preferences::GetInt("Coins"), 251);
}

TEST_F(MoneyTest, SpendTakesTheBalanceOnlyWhenThereIsEnough) {
    struct Case {
        int balance;
        int spend;
        SpendResult result;
        int after;
    };
    // The limits matter most: spending exactly the balance succeeds and leaves 0, one more is
    // refused whole, and spending 0 from an empty wallet counts as a success.
    const Case cases[] = {
        {100, 30, SpendResult::Success, 70},
        {100, 100, SpendResult::Success, 0},
        {100, 101, SpendResult::NotEnoughtMoney, 100},
        {0, 1, SpendResult::NotEnoughtMoney, 0},
        {0, 0, SpendResult::Success, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " - " + std::to_string(c.spend));
        // Removes the wallet of the previous case, whose listener would otherwise still point at
        // the same counter.
        Engine::Get().Reset();
        Preferences::DeleteAll();
        Preferences::SetInt("Coins", c.balance);
        events_ = 0;
        Money& wallet = Wallet(MoneyType::Coins, 0, true);
        Preferences::SetInt("Coins", -1);  // shows whether the spend stored anything

        EXPECT_EQ(wallet.Spend(c.spend), c.result);
        EXPECT_EQ(wallet.Amount(), c.after);
        const bool changed = c.result == SpendResult::Success;
        // Start accounts for one event; only a successful spend adds the second.
        EXPECT_EQ(events_, changed ? 2 : 1);
        EXPECT_EQ(Preferences::GetInt("Coins"), changed ? c.after : -1);
    }
}

TEST_F(MoneyTest, EachCurrencyIsStoredUnderItsOwnName) {
    const std::pair<MoneyType, const char*> currencies[] = {
        {MoneyType::Free, "Free"},
        {MoneyType::Coins, "Coins"},
        {MoneyType::CoinsOnLevel, "CoinsOnLevel"},
        {MoneyType::VideoAds, "VideoAds"},
        {MoneyType::VideoReward, "VideoReward"},
    };
    int amount = 10;
    // Each currency gets a different amount, 11 to 15, so two of them sharing one key would
    // overwrite each other and show in the second loop.
    for (const auto& [type, key] : currencies) Wallet(type, 0, true).Add(++amount);
    amount = 10;
    for (const auto& [type, key] : currencies) {
        EXPECT_STREQ(Money::TypeName(type), key);
        EXPECT_EQ(Preferences::GetInt(key), ++amount) << key;
    }
}

TEST_F(MoneyTest, TwoPersistingWalletsOfOneCurrencyShareTheBalance) {
    Money& purse = Wallet(MoneyType::Coins, 0, true);
    purse.Add(40);
    // The second wallet finds the 40 in the store as it starts, which works because Add stores at
    // once. Its spend is then checked in the store: 40 - 15 = 25.
    Money& shop = Wallet(MoneyType::Coins, 0, true);
    EXPECT_EQ(shop.Amount(), 40);
    EXPECT_EQ(shop.Spend(15), SpendResult::Success);
    EXPECT_EQ(Preferences::GetInt("Coins"), 25);
}

TEST_F(MoneyTest, ACloneStartsWithoutTheOriginalsListeners) {
    Money& original = Wallet(MoneyType::CoinsOnLevel, 5, false);
    SceneObject* copy = Instantiate(original.sceneObject());
    RunFrames(1);
    Money& clone = *copy->GetComponent<Money>();
    // Reset after the frame, so only an event from the Add below could count. The clone begins
    // with the scene balance of 5, and its change to 6 leaves the original alone.
    events_ = 0;
    clone.Add(1);
    EXPECT_EQ(events_, 0);
    EXPECT_EQ(clone.Amount(), 6);
    EXPECT_EQ(original.Amount(), 5);
}

TEST_F(MoneyTest, BalancesStopAtTheEndsOfTheirRange) {
    constexpr int top = std::numeric_limits<int>::max();
    Preferences::SetInt("Coins", top - 1);
    Money& wallet = Wallet(MoneyType::Coins, 0, true);
    // The sum would be 4 past the largest int, and signed overflow is undefined in C++, so the
    // balance has to stop at the top without computing it as a plain int.
    wallet.Add(5);
    EXPECT_EQ(wallet.Amount(), top);
    // A negative spend works as an addition, so it meets the same upper limit and still reports
    // success.
    EXPECT_EQ(wallet.Spend(-5), SpendResult::Success);
    EXPECT_EQ(wallet.Amount(), top);
}

}  // namespace
