#include "app/input_reader.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "app/line_splitter.h"

namespace {

// Bytes taken from the input at a time, and so the block searched for a NUL byte.
constexpr std::size_t READ_BLOCK = 65536;

using Traits = std::streambuf::traits_type;

}  // namespace

InputRead ReadInputLines(std::streambuf& source, const TakeLine& take,
                         const BeforeBlock& beforeBlock) {
    LineSplitter lines;
    std::vector<char> block(READ_BLOCK);
    for (;;) {
        if (beforeBlock && !beforeBlock()) return {InputEnd::Stopped};
        if (Traits::eq_int_type(source.sgetc(), Traits::eof())) break;
        // What is ready, at least a byte and at most a block's worth.
        const std::streamsize ready = std::clamp<std::streamsize>(
            source.in_avail(), 1, static_cast<std::streamsize>(READ_BLOCK));
        const auto got = static_cast<std::size_t>(source.sgetn(block.data(), ready));
        const std::string_view bytes(block.data(), got);
        if (const std::int64_t nulLine = lines.NulLine(bytes); nulLine != 0) {
            // The lines that end before the NUL's line are read as any others.
            const std::size_t lineStart = bytes.rfind('\n', bytes.find('\0'));
            if (lineStart != std::string_view::npos &&
                !lines.Take(bytes.substr(0, lineStart + 1), take)) {
                return {InputEnd::Stopped};
            }
            return {InputEnd::Binary, nulLine};
        }

        if (!lines.Take(bytes, take)) return {InputEnd::Stopped};
    }
    if (!lines.Finish(take)) return {InputEnd::Stopped};
    return {InputEnd::Whole};
}

std::string BinaryInputFault(std::int64_t nulLine) {
    return "binary file, skipped (a NUL byte on line " + std::to_string(nulLine) + ")";
}
