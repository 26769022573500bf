/*
 * Keeps the registered summary sources and joins their lines in registration order.
 */
#include "content/SummaryLines.h"

namespace crownfield {

void SummaryLines::Add(SummarySource source) {
    // An empty std::function would throw when called, so it is dropped here and Collect can call
    // each source unchecked.
    if (source)
        sources_.push_back(std::move(source));
}

std::vector<std::string> SummaryLines::Collect(const engine::World& world) const {
    std::vector<std::string> lines;
    for (const SummarySource& source : sources_) {
        std::vector<std::string> more = source(world);
        lines.insert(lines.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return lines;
}

}  // namespace crownfield
