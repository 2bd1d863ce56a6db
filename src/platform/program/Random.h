#pragma once

#include <functional>

namespace platform {

// Seeds the generator from the system clock, so each run draws differently.
void randomize();

// The next uniform random number r with 0 <= r < 1.
double rnd();

// Tests supply their own numbers; an empty function restores the generator.
void setRandomSource(std::function<double()> source);

} // namespace platform
