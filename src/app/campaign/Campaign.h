#pragma once

#include <iosfwd>
#include <string>

struct LaunchOptions;

// The campaign simulator: a fresh autoplayed campaign for every seed, each in a child copy of
// this program, then their races merged into one results file, the report and its picture.
class Campaign {
public:
    // Runs it as the options ask, telling progress on `out`. Exit code: 0 when every seed
    // played every level and all three files were written, 1 otherwise.
    static int Run(const LaunchOptions& options, std::ostream& out);

    // Every upgrade step of the first car of the catalogue, priced; and the second car's price.
    static int FirstCarUpgradesPrice();
    static int SecondCarPrice();
};
