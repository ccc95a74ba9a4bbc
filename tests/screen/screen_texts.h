#pragma once

#include <array>
#include <string>
#include <string_view>

// The program's own texts as they stand on the screen, and the board frame built from cells.

inline constexpr std::string_view SOURCE_PROMPT = " Use Test data Manual data or Help [t,m or h]? ";
inline constexpr std::string_view DIFFICULTY_PROMPT = " Easy,Difficult,Hard, Xtreme (e,d,h,x)? ";
inline constexpr std::string_view SPEED_PROMPT = " Extra fast, Fast or Slow [e,f or s]? ";
inline constexpr std::string_view HARD_COPY_PROMPT = " Do you want a hard copy (y,n)? ";
inline constexpr std::string_view RUN_AGAIN_PROMPT = " Run again [y or n]? ";
inline constexpr std::string_view SOLVED_MESSAGE = "*** Sudoku Solved ***";
inline constexpr std::string_view UNSOLVABLE_MESSAGE = "--- Sudoku Unsolvable ---";
inline constexpr std::string_view TITLE_LINE = "      CELLARITHMICS v1.3";

// The built-in puzzles and their solutions, 81 digits in reading order, 0 for a blank.
inline constexpr std::string_view EASY_PUZZLE =
    "004008057002005003510070084026010370058360000000829060400700832200690705000480090";
inline constexpr std::string_view EASY_SOLUTION =
    "694138257872945613513276984926514378158367429347829561469751832281693745735482196";
inline constexpr std::string_view DIFFICULT_PUZZLE =
    "658000240002680095000254863090005001080020430043000000005000000000162900000030600";
inline constexpr std::string_view XTREME_PUZZLE =
    "000170082050008000002000070005027800700504060900000000000000040269001730073900600";
inline constexpr std::string_view EMPTY_BOARD =
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000";
// 1 to 8 on row 1 with its last cell blank and a 9 in row 4, column 9: the first blank cell
// has no digit left, so the search gives up at once.
inline const std::string UNSOLVABLE_BOARD =
    "123456780" + std::string(18, '0') + "000000009" + std::string(45, '0');

// The 16 rows of the title block and board for 81 cells in reading order: '0' is a blank
// cell, '>' the entry cursor, '1'..'9' a digit. Rows are given without trailing blanks.
std::array<std::string, 16> BoardFrame(std::string_view cells);

// One board row line for nine cells written as in BoardFrame.
std::string BoardRowLine(std::string_view nineCells);

// The 28 rows of the help screen, without trailing blanks.
std::array<std::string, 28> HelpRows();

// The text without its trailing blanks, as a screen row reads.
std::string Trimmed(std::string_view text);
