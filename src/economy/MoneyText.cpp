/*
 * Shortens an amount by dividing away thousands or millions, then groups the remaining digits and
 * puts the sign back in front.
 */
#include "economy/MoneyText.h"

namespace {
constexpr int64_t kExactUpTo = 99'999;
constexpr int64_t kThousandsUpTo = 99'999'999;

std::string Grouped(uint64_t digits) {
  std::string text = std::to_string(digits);
  // Works from the right so that earlier positions stay valid: 1234567 gets a comma at 4, then at
  // 1.
  for (auto at = static_cast<std::ptrdiff_t>(text.size()) - 3; at > 0; at -= 3)
    text.insert(static_cast<size_t>(at), ",");
  return text;
}
} // namespace

std::string MoneyText(int64_t amount) {
  const std::string sign = amount < 0 ? "-" : "";
  // Negated as unsigned, so the most negative amount has a magnitude too.
  const uint64_t size = amount < 0 ? 0 - static_cast<uint64_t>(amount)
                                   : static_cast<uint64_t>(amount);
  if (size <= kExactUpTo)
    return sign + Grouped(size);
  if (size <= kThousandsUpTo)
    return sign + Grouped(size / 1'000) + "K";
  // 99,999,999 still shows as "99,999K"; one more gives "100M".
  return sign + Grouped(size / 1'000'000) + "M";
}
