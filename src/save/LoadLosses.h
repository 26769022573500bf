#pragma once

namespace crownfield {

// Counts what a load had to drop or change on the way in: a saved value that could not be converted to
// the kind its owner reads, or one outside its valid range that was clamped. The save manager opens a
// scope around handing a loaded record out; readers report to the innermost scope open on their thread
// (a report with none open, from a listener that reads its entry later, is only logged by its reader).
class LoadLosses {
public:
    static void Report();

    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        int Count() const { return count_; }

    private:
        friend class LoadLosses;
        Scope* outer_;
        int count_ = 0;
    };
};

}  // namespace crownfield
