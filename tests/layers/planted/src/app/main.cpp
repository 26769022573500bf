#include "app/App.h"
#include "high/High.h"
#include "secret/Secret.h"
