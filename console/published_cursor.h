#pragma once

#include <cstdint>

#include "console/terminal_cursor.h"

// The terminal's cursor as a signal handler reads it. The console layer follows its operations
// in a TerminalCursor as it gathers their bytes and publishes the cursor when the bytes go out:
// a handler reads what was published, which is what the terminal has or is being sent, never
// bytes still gathered, to give the terminal back with the shell's next line below the drawing
// and to take it back as it was. Each published value is one sig_atomic_t, so a handler reads
// it whole.

// Publishes `cursor` for bytes that are being sent: the lowest row is kept at least at the one
// published before, since the terminal may still show rows that the new bytes clear.
void PublishSending(const TerminalCursor& cursor);

// Publishes `cursor` for bytes the terminal has taken in full.
void PublishSent(const TerminalCursor& cursor);

// The output position as last published; safe in a signal handler.
TrackedPosition TrackedOutputPosition();

// The lowest row drawn on, as last published; 0 while the output position has not been
// placed. Safe in a signal handler.
std::int32_t LowestDrawnRow();

// The colours as last published; safe in a signal handler.
TrackedColours TrackedTextColours();
