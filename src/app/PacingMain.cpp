// Lays a pacing report out for its picture and its table (scripts/pacing, make pacing):
//
//   crownfield_pacing REPORT FOLDER
//
// writes FOLDER/pacing.dat (the currencies over game time, for the plot), FOLDER/milestones.gp (the plot
// commands that mark the milestones) and FOLDER/milestones.md (the milestone table). Exits 0 when done,
// 1 when the report cannot be read or a file cannot be written, 2 for bad arguments.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "autoplay/PacingTables.h"
#include "engine/platform/AtomicFile.h"

namespace {

bool WriteOut(const std::filesystem::path& file, const std::string& text) {
    if (engine::WriteFileAtomically(file, text))
        return true;
    std::fprintf(stderr, "crownfield_pacing: cannot write '%s'\n", file.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: crownfield_pacing REPORT FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path report = argv[1];
    const std::filesystem::path folder = argv[2];
    std::ifstream stream(report, std::ios::binary);
    if (!stream) {
        std::fprintf(stderr, "crownfield_pacing: cannot read the report '%s'\n", report.string().c_str());
        return 1;
    }
    const std::string json((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::string error;
    const std::optional<crownfield::PacingTables> tables = crownfield::PacingTables::Read(json, error);
    if (!tables) {
        std::fprintf(stderr, "crownfield_pacing: '%s': %s\n", report.string().c_str(), error.c_str());
        return 1;
    }
    const bool written = WriteOut(folder / "pacing.dat", tables->CurrencyData()) &&
                         WriteOut(folder / "milestones.gp", tables->MilestoneMarks()) &&
                         WriteOut(folder / "milestones.md", tables->MilestoneTable());
    return written ? 0 : 1;
}
