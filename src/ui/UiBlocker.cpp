#include "ui/UiBlocker.h"
