#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"
#include "watch/search_frame.h"

// The first column of the panel beside the board, and the screen's width from which it is
// drawn: narrower screens show the board alone, as without it.
inline constexpr std::int32_t PANEL_COLUMN = 30;
inline constexpr std::int32_t PANEL_SCREEN_COLUMNS = 80;

// Rows of the panel: the rows of the board, 1 to 16.
inline constexpr std::int32_t PANEL_ROWS = 16;

// A choice of the search's path as the panel writes it: "r3c4=5" for 5 at row 3, column 4.
std::string ChoiceText(CellCode code, std::int32_t digit);

// The listed cells of `blanks` that hold a digit in `frame`, in the search's order: the cells
// the search holds, its path, oldest first.
std::vector<CellCode> SearchPath(const SearchFrame& frame, const BlankList& blanks);

// Why the frame's step was made: the reason for its placement, or for its take-back.
std::string StepReason(const SearchFrame& frame, const BlankList& blanks);

// The panel's PANEL_ROWS lines for `frame`, each cut to `width` characters: the search in a few
// lines of pseudo-code with the line its last step ran marked, the depth, why, and the path,
// newest first (`r3c4=5`), as much of it as fits.
std::vector<std::string> PanelLines(const SearchFrame& frame, const BlankList& blanks,
                                    std::int32_t width);

// Whether the screen is wide enough for the panel.
bool PanelFits();

// The panel's lines as last written, so that the next drawing writes only the rows that
// changed; empty before the first.
using ShownPanel = std::vector<std::string>;

// Gathers the panel for `frame` on rows 1 to 16 from PANEL_COLUMN when the screen is at least
// PANEL_SCREEN_COLUMNS wide, to go out with the next drawing, and keeps it in `shown`: a row
// that reads as `shown` says is not written again. Nothing on a narrower screen, and `shown`
// is then forgotten.
void WritePanel(const SearchFrame& frame, const BlankList& blanks, ShownPanel& shown);
