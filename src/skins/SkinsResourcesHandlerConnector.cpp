#include "skins/SkinsResourcesHandlerConnector.h"
