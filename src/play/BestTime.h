#pragma once
// The best-time record is rounded to one decimal with the game's one rounding rule.
#include "data/Rounding.h"
