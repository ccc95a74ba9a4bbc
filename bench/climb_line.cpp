/*
 * Writes climbed boards as lines of text and reads boards back from such lines. Only the 81 cells
 * and the origin survive the way back: the cost fields are skipped, to be measured anew.
 */
#include "climb_line.h"

#include <cstdio>
#include <fstream>

#include "climb_moves.h"

namespace {

const char* AnswerName(SolutionCount answer) {
    switch (answer) {
        case SolutionCount::NONE:
            return "none";
        case SolutionCount::ONE:
            return "one";
        case SolutionCount::SEVERAL:
            return "several";
    }
    return "?";
}

}  // namespace

std::string BoardText(const PuzzleCells& board) {
    std::string text(81, '.');
    for (std::size_t index = 0; index < 81; ++index) {
        if (board[index] != 0) text[index] = static_cast<char>('0' + board[index]);
    }
    return text;
}

std::string FormatClimbedLine(const ClimbedBoard& climbed) {
    char fields[160];
    std::snprintf(fields, sizeof fields,
                  " climbed %.1fus steps=%lld queries=%lld givens=%d solutions=%s",
                  climbed.cost.micros, static_cast<long long>(climbed.cost.steps),
                  static_cast<long long>(climbed.cost.queries), GivenCount(climbed.board),
                  AnswerName(climbed.cost.answer));
    // The origin has no length limit, so it is appended to the string and kept out of the fixed
    // buffer.
    std::string line = BoardText(climbed.board) + fields;
    if (!climbed.origin.empty()) line += " " + climbed.origin;
    return line;
}

bool ReadStartBoards(const std::string& path, std::vector<StartBoard>& boards, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    // Skipped lines are numbered too, so that a place names the line as an editor shows it.
    for (std::int64_t number = 1; std::getline(file, line); ++number) {
        if (line.size() < 81 || line.front() == '#') continue;
        StartBoard start;
        for (std::size_t index = 0; index < 81; ++index) {
            const char cell = line[index];
            start.board[index] =
                static_cast<std::uint8_t>(cell >= '1' && cell <= '9' ? cell - '0' : 0);
        }
        start.place = path + ":" + std::to_string(number);
        // The search starts past the cells and takes the first match, so an origin that names a
        // second seed further on is kept whole. The match includes the space before it, which
        // `seed + 1` drops.
        const std::size_t seed = line.find(" seed=", 81);
        start.origin = seed != std::string::npos ? line.substr(seed + 1) : "from=" + start.place;
        boards.push_back(start);
    }
    return true;
}
