/*
 * Draws one int per call, with the upper bound 2 excluded.
 */
#include "utils/RandomUtils.h"

#include "platform/random/Random.h"

bool RandomUtils::RandomBool() { return engine::Random::Range(0, 2) == 0; }
