// Closes the circle through the source file.
#include "low/second.h"

#include "low/first.h"
