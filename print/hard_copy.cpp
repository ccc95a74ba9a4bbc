#include "print/hard_copy.h"

#include "core/program_state.h"
#include "core/text_field.h"
#include "print/hard_copy_page.h"
#include "print/printer_layer.h"

void PrintHardCopy(ProgramState& state) {
    AssignText(state.printerName, GetDefaultPrinterName());
    state.printJob = OpenPrintJob(state.printerName, HARD_COPY_DOC_NAME, HARD_COPY_DATATYPE);
    if (!state.printJob) return;
    for (const std::string_view head : HARD_COPY_HEAD) WritePrintLine(state.printJob, head);
    for (std::int32_t row = 1; row <= 9; ++row) {
        BuildHardCopyRow(state.board, row, state.keyText);
        WritePrintLine(state.printJob, state.keyText);
        if (RuleFollowsRow(row)) WritePrintLine(state.printJob, HARD_COPY_RULE);
    }
    ClosePrintJob(state.printJob);
}
