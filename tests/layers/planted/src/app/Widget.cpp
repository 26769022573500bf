/*
 * Puts code-like characters and a continued line between two includes.
 */
#include "app/App.h"

const char* kText =
    "a ; [ and a \
    continued line";
#include "high/High.h"
