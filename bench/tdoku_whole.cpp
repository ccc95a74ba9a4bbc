// tdoku (github.com/t-dillon/tdoku) as a whole process doing the job of
// `cellarithmics --solve --jobs 1`: puzzle lines in on standard input, one answer line out for
// each, so that bench/whole-process.sh can time the two processes from start to end. A yardstick
// only, never part of our build nor a dependency: the script compiles it against the static
// library of a tdoku checkout.
//
// Usage: tdoku_whole [--first] [--solutions] < FILE
// Input: a board is a line of at least 81 characters, '1'..'9' a given, '.' or '0' a blank,
// anything after the 81st ignored; lines that start with '#' and shorter lines are skipped.
// Output, one line a board: `one` when it has one solution only, `unsolvable` when none,
// `several` when two or more, `invalid` for a line with another character among its cells.
// tdoku counting to two hands out no solution, so it is timed that way, the least it can do
// for the class ours tells; --solutions solves each board with one solution again, asking for
// one, and writes its 81 digits instead of `one`, for the script to check ours against.
// --first gives each board with several solutions the answer ours gives, its first solution in
// reading order, found a cell at a time (each open cell in turn takes the smallest digit with
// which tdoku still finds a solution, trying only the digits below the one of the last solution
// it found), and writes its 81 digits and `several`.
#include <tdoku.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/tdoku_first.h"

namespace {

// Output goes out in blocks of this size, as ours does, not a write a line.
constexpr std::size_t OUTPUT_BUFFER = 1 << 16;

// The board of `line` as tdoku reads it ('.' a blank, ended by a NUL), or false when one of
// its 81 cells is neither a digit nor a blank.
bool TdokuBoard(const char* line, char (&board)[82]) {
    for (std::size_t i = 0; i < 81; ++i) {
        const char c = line[i];
        if (c >= '1' && c <= '9') {
            board[i] = c;
        } else if (c == '.' || c == '0') {
            board[i] = '.';
        } else {
            return false;
        }
    }
    board[81] = '\0';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool solutions = false;
    bool first = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--solutions") == 0) {
            solutions = true;
        } else if (std::strcmp(argv[i], "--first") == 0) {
            first = true;
        } else {
            std::fputs("usage: tdoku_whole [--first] [--solutions] < FILE\n", stderr);
            return 2;
        }
    }
    static char buffer[OUTPUT_BUFFER];
    if (std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer) != 0) {
        std::perror("tdoku_whole: standard output");
        return 2;
    }
    char* line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    while ((length = getline(&line, &capacity, stdin)) != -1) {
        if (length > 0 && line[length - 1] == '\n') --length;
        if (length < 81 || line[0] == '#') continue;
        char board[82];
        if (!TdokuBoard(line, board)) {
            std::fputs("invalid\n", stdout);
            continue;
        }
        char solution[82]{};
        std::size_t guesses = 0;
        const std::size_t found = SolveSudoku(board, 2, 0, solution, &guesses);
        if (found == 1 && solutions) {
            SolveSudoku(board, 1, 0, solution, &guesses);
            solution[81] = '\n';
            std::fwrite(solution, 1, sizeof solution, stdout);
        } else if (found == 2 && first) {
            TdokuFirstSolution(board, solution);
            solution[81] = ' ';
            std::fwrite(solution, 1, sizeof solution, stdout);
            std::fputs("several\n", stdout);
        } else {
            std::fputs(found == 0 ? "unsolvable\n" : (found == 1 ? "one\n" : "several\n"), stdout);
        }
    }
    std::free(line);
    if (std::ferror(stdin) != 0) {
        std::perror("tdoku_whole: standard input");
        return 2;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::perror("tdoku_whole: standard output");
        return 2;
    }
    return 0;
}
