#include "core/MenuGameStateEntity.h"
