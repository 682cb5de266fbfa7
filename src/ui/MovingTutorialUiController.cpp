#include "ui/MovingTutorialUiController.h"

#include "platform/scene/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(MovingTutorialUiController)
