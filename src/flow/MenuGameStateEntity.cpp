#include "flow/MenuGameStateEntity.h"
