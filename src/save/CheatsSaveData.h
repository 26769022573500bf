#pragma once

namespace crownfield {

// The developer panel's own record.
class CheatsSaveData {
public:
    bool valid = false;
};

}  // namespace crownfield
