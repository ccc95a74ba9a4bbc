// A puzzle line pasted at manual entry with a typo: the refused digit's cell stays blank and
// the rest of the line lands in its own cells.
#include <gtest/gtest.h>

#include <string>

#include "tests/screen/screen_steps.h"
#include "tests/screen/screen_texts.h"
#include "tests/terminal/terminal_session.h"

namespace {

TEST(PasteScreenTest, APastedLineWithATypoStillFillsEachCellWithItsOwnCharacter) {
    // Row 1, column 4 is blank in Easy; the pasted 4 there clashes with the 4 of column 3.
    const std::string typo = std::string(EASY_PUZZLE).replace(3, 1, "4");
    TerminalSession session;
    ASSERT_TRUE(StartManualEntry(session));
    session.Type(typo);
    ASSERT_TRUE(session.WaitForRow(20, HARD_COPY_PROMPT)) << "the board was not filled:\n"
                                                          << session.Dump();
    EXPECT_TRUE(WaitForBoard(session, EASY_SOLUTION)) << "Easy was not the board entered";
    ASSERT_TRUE(TypeKey(session, "n"));
    ASSERT_TRUE(session.WaitForRow(22, RUN_AGAIN_PROMPT)) << session.Dump();
    session.Type("n");
    EXPECT_TRUE(EndsWith(session, 0, 0));
}

}  // namespace
