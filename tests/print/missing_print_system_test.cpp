// A machine without libcups: the hard copy finds no print system and says so, and nothing of
// the program needs the library before a hard copy is asked for. A program of its own, since
// the library, once loaded, stays loaded for the rest of the process.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/program_state.h"
#include "print/cups_library.h"
#include "print/hard_copy.h"
#include "print/printer_layer.h"

namespace {

// Whether this process has `library` mapped, as /proc/self/maps lists its files.
bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(library) != std::string::npos) return true;
    }
    return false;
}

TEST(MissingPrintSystemTest, NoPrinterIsLookedUpAndTheOutcomeSaysWhy) {
    EXPECT_FALSE(Mapped("libcups")) << "libcups was loaded before any hard copy";
    UseCupsLibraryNamed("libcups-that-is-not-installed.so.2");
    EXPECT_EQ(GetDefaultPrinterName(), "");
    EXPECT_EQ(LastPrintOutcome().kind, PrintOutcomeKind::NO_PRINT_SYSTEM);
    EXPECT_EQ(OpenPrintJob("desk", "Sudoku", "text"), nullptr);
    EXPECT_EQ(LastPrintOutcome().kind, PrintOutcomeKind::NO_PRINT_SYSTEM);
    ProgramState state;
    EXPECT_EQ(PrintHardCopy(state).kind, PrintOutcomeKind::NO_PRINT_SYSTEM);
    EXPECT_FALSE(Mapped("libcups"));
}

}  // namespace
