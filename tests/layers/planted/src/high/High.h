#pragma once

#include "base/Base.h"
#include "core/Core.h"
