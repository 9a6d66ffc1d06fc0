// Half of a circle with low/second.
#pragma once

#include "low/second.h"
