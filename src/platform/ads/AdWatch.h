#pragma once

// Who looks at a full-screen house advert. Headless runs and tests have nobody at the screen,
// so the network closes the advert the way this says.
enum class AdWatch {
    // Closed as soon as it may be: a rewarded advert once it has paid, an interstitial after its wait.
    ToEnd,
    // A rewarded advert is closed one second in and pays nothing; an interstitial as with ToEnd.
    CloseEarly,
    // A person closes it with its close button.
    Person,
};
