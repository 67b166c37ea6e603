#include "economy/summon_pities.h"
