/*
 * Builds ready-made call infos, each with a lock time of 0.05.
 */
#include "core/MulticallInfo.h"

MulticallInfo MulticallInfo::Default() { return MulticallInfo{"", 0.05f}; }

MulticallInfo MulticallInfo::CoinsFinishFlyIteraction() { return MulticallInfo{"coins_finish_fly_iteraction", 0.05f}; }
