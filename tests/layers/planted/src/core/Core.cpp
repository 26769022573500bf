#include "Core.h"

#include <string>
