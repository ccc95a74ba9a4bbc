#pragma once

#include <string>
#include <string_view>

#include "core/print_job.h"
#include "core/print_outcome.h"

// None of these operations writes to the terminal, reads the keyboard or waits without bound: a
// scheduler that wants a password gets none, and a connection to one that has not answered
// whole by its deadline (print/printer_deadlines.h) is cut, however many bytes it still sends.
// Each operation also notes what it found, which LastPrintOutcome reports.

// The default printer's name as libcups reports it for the user (LPDEST, then PRINTER, then
// the scheduler's default), whole; the empty text when there is none or no scheduler answers.
// The outcome is then why not; after a name, nothing yet.
std::string GetDefaultPrinterName();

// Starts a job on `printerName` titled `docName` with one document of `datatype` ("text" is
// plain text that the print system lays out); none when the job cannot be created or started,
// and a job created whose document cannot start is cancelled. Without a job the outcome says
// why: no default printer for the empty name, nothing for another datatype.
PrintJob OpenPrintJob(std::string_view printerName, std::string_view docName,
                      std::string_view datatype);

// Sends `line` and CR LF as the next line of the document; does nothing on none or a broken job.
void WritePrintLine(const PrintJob& job, std::string_view line);

// Ends the document, so the job prints, and closes the job's connection; a job whose document
// broke off or whose end the scheduler did not take is cancelled instead, so that nothing of
// it is kept or printed. A scheduler that does not answer the cancel, frozen or killed and
// started again, is asked again until shortly past the job's deadline. Does nothing on none or
// on a job already closed. The outcome is then the job sent, with its queue and id, or why it
// was not.
void ClosePrintJob(const PrintJob& job);

// What became of the last lookup or job of the operations above: sent, or why not; nothing
// before any of them has run and while a job is open.
PrintOutcome LastPrintOutcome();
