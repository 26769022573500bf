#include "high/High.h"
#include "secret/Secret.h"
