#include "controls/EDiv.h"

EDiv Diversos;
