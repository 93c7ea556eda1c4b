#pragma once

// A sine over one turn (0 ... 1) from a table, the same on every machine the program is built for.
namespace SineTable {
float Turn(float turns);
}
