#include <cmath>
#include <cstdint>
#include <fstream>

#include "FuzzTarget.h"
#include "engine/platform/SettingsStore.h"

// The settings store reading whatever lies in its file: no input may crash it, and whatever it found,
// it writes a file it reads back with its own values intact.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using crownfield::fuzz::FuzzCheck;
    static const bool quiet = (crownfield::fuzz::QuietLog(), true);
    (void)quiet;
    static const crownfield::fuzz::ScratchFolder folder;
    folder.Empty();
    std::ofstream(folder.Path() / engine::SettingsStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::SettingsStore store(folder.Path());
        for (const char* key : {"onboarding", "haptics_enabled", "save_data", "totalPlaytime"}) {
            store.GetInt(key);
            FuzzCheck(std::isfinite(store.GetFloat(key)), "a float read from the file is finite");
            store.GetString(key);
        }
        store.SetInt("fuzz_int", -7);
        store.SetFloat("fuzz_float", 0.25f);
        store.SetString("fuzz_string", "K\xc3\xb6nig");
    }
    const engine::SettingsStore reread(folder.Path());
    FuzzCheck(reread.GetInt("fuzz_int") == -7, "an int written survives");
    FuzzCheck(reread.GetFloat("fuzz_float") == 0.25f, "a float written survives");
    FuzzCheck(reread.GetString("fuzz_string") == "K\xc3\xb6nig", "a string written survives");
    return 0;
}
