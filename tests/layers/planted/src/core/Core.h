#pragma once

#include "base/Base.h"
#include "vendor/NotOurs.h"
