#include "audio/SoundsSettings.h"
