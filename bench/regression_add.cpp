// Adds boards to the exact solver's frozen regression file: each board of the inputs that the
// file does not hold yet is appended, with the answer the tests' reference counter gives for it.
// The lines already there are never rewritten, so the file only grows.
// Usage: cellarithmics_regression_add REGRESSION_FILE [BOARD_FILE...]
//   the boards are the lines of the BOARD_FILEs (standard input when none is given) whose first
//   81 characters are cells ('1'..'9' a digit, '.' or '0' a blank); '#' lines are passed over.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reference/regression_lines.h"

namespace {

// The boards of the regression file; false when it cannot be read or holds a broken line.
bool ReadKnownBoards(const std::string& path, std::set<std::string>& known, bool& endsInNewline) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << path << ": cannot be read\n";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    endsInNewline = text.empty() || text.back() == '\n';
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (IsRegressionComment(line)) continue;
        const std::optional<RegressionCase> knownCase = ParseRegressionLine(line);
        if (!knownCase) {
            std::cerr << path << ":" << number << ": not a board and its answer\n";
            return false;
        }
        known.insert(knownCase->cells);
    }
    return true;
}

// Appends the boards of `input` that `known` does not hold yet, adding them to it.
void AddBoards(std::istream& input, std::set<std::string>& known, std::ofstream& out, int& added) {
    std::string line;
    while (std::getline(input, line)) {
        if (IsRegressionComment(line)) continue;
        const std::optional<std::string> cells = RegressionCells(line);
        if (!cells || !known.insert(*cells).second) continue;
        out << RegressionLineOf(*cells) << '\n' << std::flush;
        ++added;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " REGRESSION_FILE [BOARD_FILE...]\n";
        return 2;
    }
    const std::string path = argv[1];
    std::set<std::string> known;
    bool endsInNewline = true;
    if (!ReadKnownBoards(path, known, endsInNewline)) return 1;
    const std::size_t before = known.size();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!endsInNewline) out << '\n';
    int added = 0;
    const std::vector<std::string> inputs(argv + 2, argv + argc);
    if (inputs.empty()) AddBoards(std::cin, known, out, added);
    for (const std::string& name : inputs) {
        std::ifstream input(name);
        if (!input) {
            std::cerr << name << ": cannot be read\n";
            return 1;
        }
        AddBoards(input, known, out, added);
    }
    if (!out) {
        std::cerr << path << ": could not be written\n";
        return 1;
    }
    std::cerr << path << ": " << added << " boards added to the " << before << " it held\n";
    return 0;
}
