#include "LayerLimits.h"
