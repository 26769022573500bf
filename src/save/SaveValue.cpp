/*
 * Names the kind a SaveValue holds by visiting the variant, with "empty" for the monostate that
 * SaveValueTypeName does not cover.
 */
#include "save/SaveValue.h"

namespace crownfield {
namespace {

struct KindName {
    std::string_view operator()(std::monostate) const { return "empty"; }
    template <SaveValueType T>
    std::string_view operator()(const T&) const {
        return SaveValueTypeName<T>();
    }
};

}  // namespace

std::string_view SaveValueKindName(const SaveValue& value) {
    return std::visit(KindName{}, value);
}

}  // namespace crownfield
