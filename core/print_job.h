#pragma once

#include <memory>

// The printer layer's record of one job: its own connection to the scheduler and the job's id.
struct PrintJobRecord;

// One job of the printer layer; null means there is no job. Shared, so that a copy kept after
// the job is closed still points at a record, one on which every operation does nothing.
using PrintJob = std::shared_ptr<PrintJobRecord>;
