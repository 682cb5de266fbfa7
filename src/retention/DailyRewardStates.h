#pragma once
// How a day of the daily rewards looks: taken, the one to take today, or still ahead.
enum class DailyRewardStates { Received = 0, CurrentReceive = 1, NotReceived = 2 };
