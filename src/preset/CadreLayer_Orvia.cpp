#include "CadreLayer_Orvia.h"
