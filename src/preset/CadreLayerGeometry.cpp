#include "CadreLayerGeometry.h"
