/*
 * Numbers contexts from 1 upwards without reuse, so an ended one never matches again.
 */
#include "platform/render/gl/GlContext.h"

namespace {
std::uint64_t current = 0;
std::uint64_t lastStarted = 0;
}  // namespace

std::uint64_t GlContext::Current() { return current; }

void GlContext::Started() { current = ++lastStarted; }

void GlContext::Ended() { current = 0; }
