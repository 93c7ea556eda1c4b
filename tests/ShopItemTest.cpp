/*
 * Checks how a shop entry is kept as JSON text under its car id in Preferences, and how it is read
 * back. Constructing a ShopItem is the step that reads: a test puts text under the id, constructs
 * the item, then compares the paid amount, the unlock, the stored text and the log lines captured
 * meanwhile. Id, money type and price come from the constructor's arguments, whatever the stored
 * text says. Preferences is static state, so each test starts and ends with it emptied.
 */
#include "garage/Shop.h"
#include "garage/ShopItem.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = Money::MoneyType;

class ShopItemTest : public ::testing::Test {
protected:
    // An entry left behind by another test would be read back by the constructors here and win
    // over the paid amount and unlock they are given.
    void SetUp() override { Preferences::DeleteAll(); }
    void TearDown() override { Preferences::DeleteAll(); }
};

TEST_F(ShopItemTest, AFirstRunStoresTheTenEntriesOfTheTable) {
    // With nothing stored yet, building the table is what writes the entries; the loop below only
    // reads them back by id.
    const std::vector<ShopItem> table = Shop::BuildTable();
    const std::vector<std::string> stored{
        R"({"id":"sport_1","moneyType":0,"price":0,"paidPrice":0,"unlocked":true})",
        R"({"id":"classic_english","moneyType":3,"price":3,"paidPrice":0,"unlocked":false})",
        R"({"id":"offroad_1","moneyType":1,"price":5000,"paidPrice":0,"unlocked":false})",
        R"({"id":"electric_tesla","moneyType":3,"price":3,"paidPrice":0,"unlocked":false})",
        R"({"id":"van_1","moneyType":1,"price":1700,"paidPrice":0,"unlocked":false})",
        R"({"id":"oldschool_1","moneyType":1,"price":1200,"paidPrice":0,"unlocked":false})",
        R"({"id":"van_2","moneyType":3,"price":1,"paidPrice":0,"unlocked":false})",
        R"({"id":"classic_russian","moneyType":3,"price":3,"paidPrice":0,"unlocked":false})",
        R"({"id":"L200-Red Variant","moneyType":1,"price":1100,"paidPrice":0,"unlocked":false})",
        R"({"id":"suv_1","moneyType":1,"price":900,"paidPrice":0,"unlocked":false})"};
    // This has to stop the test, because the loop indexes `stored` with the table's length.
    ASSERT_EQ(table.size(), stored.size());
    // The whole text is compared, so member order and spacing count too. The money type is stored
    // as a number: 1 for Coins, 3 for VideoAds.
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(Preferences::GetString(table[i].id), stored[i]);
}

TEST_F(ShopItemTest, OnlyThePaidAmountAndTheUnlockAreReadBack) {
    // Each member differs from what the constructor is given below, so every check shows which
    // side won. The unlock holds although 40 is far below the price of 1700: the stored flag is
    // enough by itself.
    Preferences::SetString("van_1", R"({"id":"other","moneyType":3,"price":5,"paidPrice":40,"unlocked":true})");
    const ShopItem item("van_1", Type::Coins, 1700, 0, false);
    EXPECT_EQ(item.price, 1700) << "the table's price";
    EXPECT_EQ(item.moneyType, Type::Coins);
    EXPECT_EQ(item.id, "van_1");
    EXPECT_EQ(item.PaidPrice(), 40);
    EXPECT_TRUE(item.Unlocked());
    EXPECT_EQ(Preferences::GetString("van_1"), R"({"id":"other","moneyType":3,"price":5,"paidPrice":40,"unlocked":true})")
        << "reading stores nothing";
}

TEST_F(ShopItemTest, PaidPriceUnlocksAtThePriceAndNeverLocksAgain) {
    struct Case {
        int paid;
        bool unlocked;
    };
    // One item goes through the cases in order, at a price of 3: 2 leaves it locked, 3 unlocks it,
    // and going back to 1 lowers the amount but keeps the unlock. In another order the last case
    // would prove nothing.
    ShopItem item("classic_english", Type::VideoAds, 3, 0, false);
    for (const Case c : {Case{2, false}, Case{3, true}, Case{1, true}}) {
        item.PaidPrice(c.paid);
        EXPECT_EQ(item.Unlocked(), c.unlocked) << c.paid;
        // A second item of the same id knows only what is in Preferences, so it shows that the
        // setter stored the change before returning.
        const ShopItem reread("classic_english", Type::VideoAds, 3, 0, false);
        EXPECT_EQ(reread.PaidPrice(), c.paid);
        EXPECT_EQ(reread.Unlocked(), c.unlocked) << "stored at once";
    }
    ShopItem more("van_2", Type::VideoAds, 1, 0, false);
    // Paying past the price, 5 for 1, has to unlock as well, not just an exact match.
    more.PaidPrice(5);
    EXPECT_TRUE(more.Unlocked());
}

TEST_F(ShopItemTest, AStoredEntryThatIsNoJsonObjectIsReplacedByTheTableValues) {
    for (const std::string bad : {"", "not json", "[1,2]", R"({"paidPrice" 3})", "7"}) {
        Preferences::SetString("suv_1", bad);
        // The item logs while it is being constructed, so the capture must exist first.
        LogCapture log;
        const ShopItem item("suv_1", Type::Coins, 900, 0, false);
        EXPECT_FALSE(item.Unlocked()) << bad;
        EXPECT_EQ(item.PaidPrice(), 0) << bad;
        // Here the constructor writes the table values over the old text, whereas an object with
        // one odd member is left as it was stored.
        EXPECT_EQ(Preferences::GetString("suv_1"), R"({"id":"suv_1","moneyType":1,"price":900,"paidPrice":0,"unlocked":false})")
            << bad;
        EXPECT_TRUE(log.AnyLineContains("preference 'suv_1'")) << bad;
    }
}

// The garage's ownership check reads a stored entry as the shop does.
TEST_F(ShopItemTest, TheGaragesCheckReadsAnEntryAsTheShopDoes) {
    // The fourth entry has a null flag but 900 paid of 900, so the amount decides. StoredUnlocked
    // is given no price and still has to reach the item's answer.
    const char* const stored[] = {
        R"({"id":"van_3","moneyType":1,"price":900,"paidPrice":0,"unlocked":true})",
        R"({"id":"van_3","moneyType":1,"price":900,"paidPrice":0,"unlocked":false})",
        R"({"id":"van_3","moneyType":1,"price":900,"paidPrice":0,"unlocked":1})",
        R"({"id":"van_3","moneyType":1,"price":900,"paidPrice":900,"unlocked":null})",
        R"({"id":"van_3","moneyType":1,"price":900,"paidPrice":3,"unlocked":"yes"})",
        R"({"id":"van_3,"moneyType":1,"price":900,"paidPrice":0,"unlocked":true})",
    };
    // An id of its own: each fallback is logged once a run, and other tests look for theirs.
    for (const char* entry : stored) {
        Preferences::SetString("van_3", entry);
        // Asked before the item is constructed, so it sees the entry as stored and not anything
        // the constructor might have written.
        const bool garage = ShopItem::StoredUnlocked("van_3");
        EXPECT_EQ(garage, ShopItem("van_3", Type::Coins, 900, 0, false).Unlocked()) << entry;
    }
}

// One odd member costs that member alone: an unlock the entry holds is never lost over its paid amount.
TEST_F(ShopItemTest, AnOddMemberFallsBackAlone) {
    // `logged` is what has to follow the preference's name in some log line; left empty, it means
    // the entry must be read without any log line.
    struct Case {
        const char* stored;
        int paid;
        bool unlocked;
        const char* logged;
    };
    // A whole number is accepted in quotes or as 300.0, while a fraction, a negative or a value
    // too large for an int falls back to 0. A flag of 1 counts as true. An unreadable flag falls
    // back to whether the paid amount covers the price of 900: 3 gives false, 900 gives true.
    const Case cases[] = {
        {R"({"paidPrice":"3","unlocked":true})", 3, true, ""},
        {R"({"paidPrice":"3.5","unlocked":true})", 0, true, R"(paidPrice: held "3.5"; used 0)"},
        {R"({"paidPrice":1e400,"unlocked":true})", 0, true, "paidPrice: held 1e400; used 0"},
        {R"({"paidPrice":99999999999,"unlocked":true})", 0, true, "paidPrice: held 99999999999"},
        {R"({"paidPrice":-5,"unlocked":true})", 0, true, "paidPrice: held -5"},
        {R"({"paidPrice":300.0,"unlocked":false})", 300, false, ""},
        {R"({"paidPrice":3,"unlocked":1})", 3, true, ""},
        {R"({"paidPrice":3,"unlocked":"yes"})", 3, false, R"(unlocked: held "yes"; used false)"},
        // Paid in full, so unlocked whatever the flag held.
        {R"({"paidPrice":900,"unlocked":null})", 900, true, "unlocked: held null; used true"},
        {"{}", 0, false, "paidPrice: missing"},
        // Damaged text costs only the member it is in.
        {R"({"paidPrice":NaN,"unlocked":true})", 0, true, "paidPrice: held NaN (not valid JSON); used 0"},
        {R"({"paidPrice":300,"unlocked":tr)", 300, false, "unlocked: held tr (not valid JSON); used false"},
        {R"({"id":"suv\x1","paidPrice":300,"unlocked":true})", 300, true, ""},
        {R"({"id":"suv_1,"paidPrice":300,"unlocked":true})", 300, true, ""},
        {R"({"paidPrice":[[300],"unlocked":true})", 0, true, "paidPrice: held [[300] (not valid JSON)"},
    };
    for (const Case& c : cases) {
        Preferences::SetString("suv_1", c.stored);
        LogCapture log;
        const ShopItem item("suv_1", Type::Coins, 900, 0, false);
        EXPECT_EQ(item.PaidPrice(), c.paid) << c.stored;
        EXPECT_EQ(item.Unlocked(), c.unlocked) << c.stored;
        // Even where a fallback was used it is not written back, so the odd member stays in the
        // entry.
        EXPECT_EQ(Preferences::GetString("suv_1"), c.stored) << "reading stores nothing";
        if (*c.logged) {
            EXPECT_TRUE(log.AnyLineContains(std::string("preference 'suv_1': ") + c.logged)) << c.stored;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.stored;
        }
    }
}

}  // namespace
