/*
 * Presets that pair normal speed or one-twentieth speed with a half-second switch or an instant
 * one.
 */
#include "core/TimeChangeInfo.h"

TimeChangeInfo TimeChangeInfo::DefaultForce() { return {1.f, 0.f}; }
TimeChangeInfo TimeChangeInfo::Default() { return {1.f, 0.5f}; }
TimeChangeInfo TimeChangeInfo::DefaultSlowMo() { return {0.05f, 0.5f}; }
TimeChangeInfo TimeChangeInfo::DefaultSlowMoForce() { return {0.05f, 0.f}; }
