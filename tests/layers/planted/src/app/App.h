#pragma once

#include "base/Base.h"
#include "secret/Secret.h"
