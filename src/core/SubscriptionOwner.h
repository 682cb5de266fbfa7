#pragma once
// The game's subscriptions use the engine's owner watch (it also ends tweens and ui listeners).
#include "core/SubscriptionLifetime.h"
#include "platform/scene/SubscriptionOwner.h"

using engine::SubscriptionOwner;
