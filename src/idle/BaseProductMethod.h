#pragma once

namespace IdleFramework {

// Which price of its base product a product starts from.
enum class BaseProductMethod {
    BasePrice = 100,     // the base product's own base price
    CurrentPrice = 200,  // the base product's current (modified) price
};

}  // namespace IdleFramework
