#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/terminal/terminal_session.h"

// Steps that the whole-program tests take as a person at the terminal would, each answering
// whether it worked with a message that shows the screen when it did not.

// A readable name for the bytes of a key, such as "ESC[A" or "DEL", for failure messages.
std::string KeyName(std::string_view key);

// Waits for the start screen: the empty board and the source prompt on row 18.
testing::AssertionResult ReachesSourcePrompt(TerminalSession& session);

// Types one key and waits for the screen to change.
testing::AssertionResult TypeKey(TerminalSession& session, std::string_view key);

// Types each key of `keys` (one character each) one after another, each one changing the screen.
testing::AssertionResult TypeKeys(TerminalSession& session, std::string_view keys);

// Types one key that must leave the screen, the output position and the program as they were.
testing::AssertionResult TypeKeyChangingNothing(TerminalSession& session, std::string_view key);

// Compares the screen rows from `firstRow` on with `expected` (trailing blanks ignored).
testing::AssertionResult RowsAre(const TerminalSession& session, int firstRow,
                                 const std::vector<std::string>& expected);

// Waits until the rows from `firstRow` on read `expected`, and compares them.
testing::AssertionResult RowsBecome(TerminalSession& session, int firstRow,
                                    const std::vector<std::string>& expected);

// The rows 1 to 30 of a run screen: the board frame of `cells`, then rows 17 to 30 with the
// texts given for rows 18, 19, 20 and 22 and every other row empty.
std::vector<std::string> RunScreen(std::string_view cells, std::string_view row18,
                                   std::string_view row19, std::string_view row20,
                                   std::string_view row22);

// Waits until the program has drawn the board frame of `cells` on rows 1 to 16.
testing::AssertionResult WaitForBoard(TerminalSession& session, std::string_view cells);

// From the start screen: test data, the difficulty letter, extra fast; waits for the result.
testing::AssertionResult SolveTestPuzzle(TerminalSession& session, std::string_view difficulty,
                                         std::string_view expectedSolution);

// From the start screen into the search of Xtreme at the given speed letter, once it has
// placed digits of its own on row 1.
testing::AssertionResult ReachXtremeSearch(TerminalSession& session, std::string_view speed);

// From the start screen: manual data, extra fast; waits for the entry cursor at row 1, column 1.
testing::AssertionResult StartManualEntry(TerminalSession& session);

// From the start screen: manual data, extra fast, and the 81 cells typed one by one.
testing::AssertionResult EnterManualBoard(TerminalSession& session, std::string_view digits);

// Waits for the program to end and checks how: `exitCode` >= 0 for a normal exit with that
// status, or `signalNumber` > 0 for a death by that signal.
testing::AssertionResult EndsWith(TerminalSession& session, int exitCode, int signalNumber);

// The terminal is as the program found it: the same modes, a visible cursor, default colours
// set last, the output position at the start of a row below every row that holds text, and
// from that row down every cell in the terminal's own background, where the shell writes.
testing::AssertionResult LeftTerminalAsFound(TerminalSession& session);

// What was written from `offset` on holds no printable text, only control sequences and
// line ends.
testing::AssertionResult WroteNoTextSince(const TerminalSession& session, std::size_t offset);
