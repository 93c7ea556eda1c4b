#pragma once

#include <string>

// Warnings about what a file held, for files the game reads many times a run (the save on
// every change, a shop entry with every race): each distinct line is logged once per run.
struct LogOnce {
    static void Warning(const std::string& text);
};
