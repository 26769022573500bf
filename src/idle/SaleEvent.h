#pragma once

#include "engine/core/Event.h"

namespace IdleFramework {

class ProductController;

// Raised by the idle manager for every product sold, with the product.
using SaleEvent = engine::Event<ProductController&>;

}  // namespace IdleFramework
