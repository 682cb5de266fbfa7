#include "skins/DefaultSkinResourceHandler.h"
