#pragma once
#include "platform/scene/SubscriptionLifetime.h"

using engine::SubscriptionLifetime;
