#pragma once

#include <vector>

// #include "high/High.h" is only a comment.
struct Base {};
