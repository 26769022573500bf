#include "save/LoadLosses.h"

namespace crownfield {
namespace {

// Loads run on the main thread, one at a time, but two games may share a process: each load's scope
// lives only for the duration of that load's call.
thread_local LoadLosses::Scope* innermost = nullptr;

}  // namespace

LoadLosses::Scope::Scope() : outer_(innermost) {
    innermost = this;
}

LoadLosses::Scope::~Scope() {
    innermost = outer_;
}

void LoadLosses::Report() {
    if (innermost != nullptr)
        ++innermost->count_;
}

}  // namespace crownfield
