#pragma once

#include <ostream>

// --validate-levels: every level file, the car catalogue and the configuration, as the game
// loads them. Writes one "<file>: <problem>" line per fault, or a line per file that is
// sound; returns the number of faults.
int CheckShippedData(std::ostream& out);
