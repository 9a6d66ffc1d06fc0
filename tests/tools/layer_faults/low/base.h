// Includes a higher layer.
#pragma once

#include "high/top.h"
