#pragma once

#include <string>

// What one read of the terminal's input gave.
enum class InputRead {
    BYTES,  // some bytes came
    NONE,   // none came, and the terminal is still there
    GONE,   // the terminal hung up or failed: no more input can come
};

// Reads once from `fd`, which poll(2) found readable, and appends what came to `bytes`. A read
// that gives nothing is no lost terminal unless `fd` shows a hang-up: what poll saw can be gone
// by the read, taken by the shell while the job was stopped in between, or an end-of-file key
// typed while the shell's modes stood on the terminal.
InputRead ReadInput(int fd, std::string& bytes);
