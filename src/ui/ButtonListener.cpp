#include "ui/ButtonListener.h"
