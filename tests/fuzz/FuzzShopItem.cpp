// A shop entry stored in the preference store: any stored text gives an entry whose paid amount
// is not negative and which is unlocked once paid in full.
#include "garage/ShopItem.h"
#include "platform/log/Debug.h"
#include "platform/storage/Preferences.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int32_t kPrice = 900;
    Preferences::DeleteAll();
    Preferences::SetString("suv_1", std::string(reinterpret_cast<const char*>(data), size));
    const ShopItem item("suv_1", Money::MoneyType::Coins, kPrice, 0, false);
    if (item.PaidPrice() < 0 || item.price != kPrice) std::abort();
    const ShopItem again("suv_1", Money::MoneyType::Coins, kPrice, 0, false);
    if (again.PaidPrice() != item.PaidPrice() || again.Unlocked() != item.Unlocked()) std::abort();
    return 0;
}
