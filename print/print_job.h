#pragma once

// One open job of the printer layer; a null handle means there is no job.
struct PrintJobRecord;
using PrintJob = PrintJobRecord*;
