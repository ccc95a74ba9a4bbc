#include "print/hard_copy.h"

#include "core/program_state.h"
#include "core/text_field.h"
#include "print/hard_copy_page.h"
#include "print/printer_layer.h"

PrintOutcome PrintHardCopy(ProgramState& state) {
    AssignText(state.printerName, GetDefaultPrinterName());
    // A lookup that found no name has noted why; a job on the empty name would only say less.
    if (state.printerName.empty()) {
        state.printJob = nullptr;
        return LastPrintOutcome();
    }
    state.printJob = OpenPrintJob(state.printerName, HARD_COPY_DOC_NAME, HARD_COPY_DATATYPE);
    if (!state.printJob) return LastPrintOutcome();
    for (const std::string& line : HardCopyPage(state.board)) {
        // The record keeps the row line being printed, so it holds row 9's line afterwards.
        if (line.starts_with(HARD_COPY_ROW_PREFIX)) {
            AssignText(state.keyText, line);
            WritePrintLine(state.printJob, state.keyText);
        } else {
            WritePrintLine(state.printJob, line);
        }
    }
    ClosePrintJob(state.printJob);
    return LastPrintOutcome();
}
