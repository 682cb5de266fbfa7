#include "skins/ProgressSkinSettings.h"
