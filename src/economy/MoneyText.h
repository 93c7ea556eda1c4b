#pragma once

#include <cstdint>
#include <string>

// Money and coins as every screen shows them: exact, with a comma between
// thousands, up to 99,999 ("1,350"), so that every reward changes what the
// player sees; larger amounts in thousands ("123K") or millions ("2,147M"),
// truncated.
std::string MoneyText(int64_t amount);
