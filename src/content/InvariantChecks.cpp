/*
 * Keeps a list of checks and joins the problems they find into one list.
 */
#include "content/InvariantChecks.h"

#include <utility>

namespace crownfield {

void InvariantChecks::Add(InvariantCheck check) {
    checks_.push_back(std::move(check));
}

std::vector<std::string> InvariantChecks::Find(const engine::World& world) const {
    std::vector<std::string> problems;
    for (const InvariantCheck& check : checks_) {
        // The returned vector lives until the loop ends, so its strings can be moved out.
        for (std::string& problem : check(world))
            problems.push_back(std::move(problem));
    }
    return problems;
}

}  // namespace crownfield
