#pragma once

#include "platform/ui/Sprite.h"

#include <memory>
#include <string>
#include <vector>

class GotMoneyCounter;
namespace SaveManger {
class SaveManager;
struct SaveState;
}  // namespace SaveManger

// A race's unique reward car: offered at most once a race (RaceOutcome draws it), and granted by
// the offer's watched advert, which saves it as won and marks it new for the garage.
class UniqueCarReward {
public:
    bool offered() const { return !offered_.empty(); }
    // On a money display: the car to offer now, moving the counter's cursor on; empty for none.
    std::string Offer(const std::vector<std::string>& uniqueCars, const SaveManger::SaveState& save,
                      GotMoneyCounter& counter);
    // The car the offer pictured, or the first not yet won; false when every car is won.
    bool Grant(const std::vector<std::string>& uniqueCars, const SaveManger::SaveManager& save) const;
    // The picture named like the car; none, with an error, when the scene has no such picture.
    static Sprite Picture(const std::vector<std::shared_ptr<Sprite>>& pictures, const std::string& car);

private:
    std::string offered_;
};
