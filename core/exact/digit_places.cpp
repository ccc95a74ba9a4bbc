#include "core/exact/digit_places.h"

#include <bit>
#include <cstddef>

#if defined(__SSE2__) && !defined(CELLARITHMICS_SCALAR_PLACES)
#include <emmintrin.h>
#endif

// Where the processor counts bits in one instruction, the program uses it: chosen when the
// program starts, since the package runs on any x86-64 processor. GCC's clones only: clang
// (the fuzzer's build) names a clone's dispatcher so that other files do not find it. Not in
// the ThreadSanitizer build: the dynamic loader runs the clones' resolvers before the
// sanitizer's runtime is set up, and a resolver's instrumented entry crashes the program at
// load; that build runs the default clone's code, which the package runs without POPCNT.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__POPCNT__) && \
    !defined(__SANITIZE_THREAD__)
#define WITH_HARDWARE_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#else
#define WITH_HARDWARE_POPCOUNT
#endif
// Settling and Hall's condition, the solver's inner loop, in the same way: where the processor
// has the x86-64-v3 instructions (AVX2, BMI1 and BMI2, from about 2015 on), the compiler's
// vector instructions take three operands and its shifts and bit tests leave the flags alone.
// Everything they call is inlined, so that it runs in the same instructions.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__AVX2__) && \
    !defined(__SANITIZE_THREAD__)
#define WITH_NEWER_PROCESSORS __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define WITH_NEWER_PROCESSORS
#endif
#define INLINED [[gnu::always_inline]] inline

namespace {

constexpr BandCells WHOLE_BAND = (BandCells{1} << 27) - 1;
constexpr BandCells ROW_CELLS = 0x1FF;
constexpr std::uint32_t ALL_COLUMNS = 0x1FF;
constexpr int STACKS = 3;
constexpr BandCells FIRST_OF_ROWS = 1 | (1 << 9) | (1 << 18);  // the first cell of each row

constexpr BandCells ColumnCells(int column) {
    return (BandCells{1} << column) | (BandCells{1} << (column + 9)) |
           (BandCells{1} << (column + 18));
}

constexpr BandCells BoxCells(int box) { return ColumnCells(3 * box) * 7; }

// For a row of 9 bits, which of its three boxes it has a cell in.
constexpr std::array<std::uint8_t, 512> BOXES_OF_ROW = [] {
    std::array<std::uint8_t, 512> table{};
    for (std::uint32_t row = 0; row < 512; ++row) {
        for (std::uint32_t box = 0; box < 3; ++box) {
            if (((row >> (3 * box)) & 7) != 0) table[row] |= static_cast<std::uint8_t>(1 << box);
        }
    }
    return table;
}();

// A digit goes once into each row and once into each box of a band, so its three places in a
// band take row segments (row r, box k: bit 3r + k) of one of six patterns; in a stack, in the
// same way, column segments (band b, column k of the stack: bit 3b + k). The segments of each.
constexpr std::array<std::uint32_t, 6> PATTERNS = [] {
    constexpr int BOXES[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::array<std::uint32_t, 6> patterns{};
    for (std::size_t k = 0; k < patterns.size(); ++k) {
        patterns[k] = (1U << BOXES[k][0]) | (1U << (3 + BOXES[k][1])) | (1U << (6 + BOXES[k][2]));
    }
    return patterns;
}();

// For the segments that still have a cell, the segments that some pattern can use; 0 when none
// can.
constexpr std::array<std::uint16_t, 512> USABLE_SEGMENTS = [] {
    std::array<std::uint16_t, 512> table{};
    for (std::uint32_t segments = 0; segments < 512; ++segments) {
        std::uint32_t usable = 0;
        for (const std::uint32_t pattern : PATTERNS) {
            if ((segments & pattern) == pattern) usable |= pattern;
        }
        table[segments] = static_cast<std::uint16_t>(usable);
    }
    return table;
}();

// For the row segments that still have a cell, how many of the six patterns can use them.
constexpr std::array<std::uint8_t, 512> PATTERN_COUNT = [] {
    std::array<std::uint8_t, 512> table{};
    for (std::uint32_t segments = 0; segments < 512; ++segments) {
        for (const std::uint32_t pattern : PATTERNS) {
            if ((segments & pattern) == pattern) ++table[segments];
        }
    }
    return table;
}();

// The cells of a band that the usable row segments of its index cover.
constexpr std::array<BandCells, 512> SEGMENT_KEEP = [] {
    std::array<BandCells, 512> table{};
    for (std::uint32_t segments = 0; segments < 512; ++segments) {
        const std::uint32_t usable = USABLE_SEGMENTS[segments];
        for (int segment = 0; segment < 9; ++segment) {
            if ((usable >> segment & 1U) != 0) {
                table[segments] |= BandCells{7} << (9 * (segment / 3) + 3 * (segment % 3));
            }
        }
    }
    return table;
}();

// For each cell of a band, the cells of the band its digit leaves free: all but those of its
// row, column and box, and the cell itself.
constexpr std::array<BandCells, 27> PEERS_FREE = [] {
    std::array<BandCells, 27> table{};
    for (int cell = 0; cell < 27; ++cell) {
        const BandCells peers =
            (ROW_CELLS << (9 * (cell / 9))) | ColumnCells(cell % 9) | BoxCells(cell % 9 / 3);
        table[static_cast<std::size_t>(cell)] = (WHOLE_BAND & ~peers) | (BandCells{1} << cell);
    }
    return table;
}();

// The columns in which `cells` has a cell.
constexpr std::uint32_t ColumnsOf(BandCells cells) {
    return (cells | (cells >> 9) | (cells >> 18)) & ALL_COLUMNS;
}

// The columns in which `cells` has exactly one of the band's three rows.
constexpr std::uint32_t ColumnsOnce(BandCells cells) {
    const BandCells top = cells & ROW_CELLS;
    const BandCells middle = (cells >> 9) & ROW_CELLS;
    const BandCells bottom = cells >> 18;
    return (top ^ middle ^ bottom) & ~(top & middle & bottom);
}

constexpr BandCells CellsOfColumns(std::uint32_t columns) {
    return columns | (columns << 9) | (columns << 18);
}

BandCells& PlacesOf(DigitPlaces& places, int digit, int band) {
    return places.bands[static_cast<std::size_t>(band)][static_cast<std::size_t>(digit)];
}

BandCells PlacesOf(const DigitPlaces& places, int digit, int band) {
    return places.bands[static_cast<std::size_t>(band)][static_cast<std::size_t>(digit)];
}

// Keeps only `kept` of the places of `digit` in `band`, noting a change for Settle.
INLINED void Narrow(DigitPlaces& places, int digit, int band, BandCells kept) {
    BandCells& cells = PlacesOf(places, digit, band);
    if (kept == cells) return;
    cells = kept;
    places.changedWords |= 1U << (DIGITS * band + digit);
}

// Takes `cells` from the places of every digit in `band` but `digit`, noting the changes.
INLINED void TakeFromOthers(DigitPlaces& places, int digit, int band, BandCells cells) {
    auto& words = places.bands[static_cast<std::size_t>(band)];
    std::uint32_t had = 0;  // bit digit: the digits that could still go into one of `cells`
#if defined(__SSE2__) && !defined(CELLARITHMICS_SCALAR_PLACES)
    // Eight words at once (SSE2 is in every x86-64 processor), the ninth on its own.
    const __m128i taken = _mm_set1_epi32(static_cast<int>(cells));
    const __m128i zero = _mm_setzero_si128();
    auto* const low = reinterpret_cast<__m128i*>(&words[0]);
    auto* const high = reinterpret_cast<__m128i*>(&words[4]);
    const __m128i lowWords = _mm_loadu_si128(low);
    const __m128i highWords = _mm_loadu_si128(high);
    const int lowWithout =
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(lowWords, taken), zero)));
    const int highWithout =
        _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(highWords, taken), zero)));
    _mm_storeu_si128(low, _mm_andnot_si128(taken, lowWords));
    _mm_storeu_si128(high, _mm_andnot_si128(taken, highWords));
    had = ~static_cast<std::uint32_t>(lowWithout | highWithout << 4) & 0xFF;
    had |= static_cast<std::uint32_t>((words[8] & cells) != 0) << 8;
    words[8] &= ~cells;
#else
    for (std::size_t other = 0; other < DIGITS; ++other) {
        had |= static_cast<std::uint32_t>((words[other] & cells) != 0) << other;
        words[other] &= ~cells;
    }
#endif
    had &= ~(1U << digit);
    PlacesOf(places, digit, band) |= cells;
    places.changedWords |= had << (DIGITS * band);
}

// Places `digit` in every cell of `cells` in `band` at once; false when it can no longer go
// into one of them, or two of them share a row, column or box.
INLINED bool PlaceAll(DigitPlaces& places, int digit, int band, BandCells cells) {
    if (cells == 0) return true;
    const auto b = static_cast<std::size_t>(band);
    if ((PlacesOf(places, digit, band) & cells) != cells) return false;
    places.open[b] &= ~cells;
    BandCells keep = WHOLE_BAND;
    for (BandCells rest = cells; rest != 0; rest &= rest - 1) {
        keep &= PEERS_FREE[static_cast<std::size_t>(std::countr_zero(rest))];
    }
    if ((keep & cells) != cells) return false;  // two of them share a row, column or box
    TakeFromOthers(places, digit, band, cells);
    Narrow(places, digit, band, PlacesOf(places, digit, band) & keep);
    const BandCells columns = CellsOfColumns(ColumnsOf(cells));
    for (int other = 0; other < BANDS; ++other) {
        if (other != band) Narrow(places, digit, other, PlacesOf(places, digit, other) & ~columns);
    }
    return true;
}

// The row segments of a band (row r, box k: bit 3r + k) in which `cells` has a cell.
std::uint32_t SegmentsOf(BandCells cells) {
    return std::uint32_t{BOXES_OF_ROW[cells & ROW_CELLS]} |
           (std::uint32_t{BOXES_OF_ROW[(cells >> 9) & ROW_CELLS]} << 3U) |
           (std::uint32_t{BOXES_OF_ROW[cells >> 18]} << 6U);
}

// Follows up the places of one digit in one band: what the row-box patterns leave, and the
// rows left with one open place. False when the digit cannot go into the band at all.
INLINED bool FollowBand(DigitPlaces& places, int digit, int band) {
    const BandCells cells = PlacesOf(places, digit, band);
    const std::uint32_t segments = SegmentsOf(cells);
    const BandCells kept = cells & SEGMENT_KEEP[segments];
    if (kept == 0) return false;
    // Not noted as a change: following up what is kept keeps it all again (the patterns left
    // use only the segments kept), and its lone rows are placed here.
    PlacesOf(places, digit, band) = kept;
    // Every row has a place left (a pattern covers all three): each loses its lowest without a
    // borrow from the next, and a row left with none had one.
    const BandCells others = kept & (kept - FIRST_OF_ROWS);
    BandCells lone = 0;
    for (int row = 0; row < 3; ++row) {
        const BandCells rowCells = ROW_CELLS << (9 * row);
        if ((others & rowCells) == 0) lone |= kept & rowCells;
    }
    return PlaceAll(places, digit, band, lone & places.open[static_cast<std::size_t>(band)]);
}

// Places the digit of every open cell of `bands` (bit band) that has one digit left; false when
// a cell has none.
INLINED bool PlaceLoneDigits(DigitPlaces& places, std::uint32_t bands) {
    for (; bands != 0; bands &= bands - 1) {
        const int band = std::countr_zero(bands);
        const auto b = static_cast<std::size_t>(band);
        BandCells once = 0;
        BandCells twice = 0;
        for (const BandCells digit : places.bands[b]) {
            twice |= once & digit;
            once |= digit;
        }
        if ((places.open[b] & ~once) != 0) return false;
        BandCells lone = places.open[b] & ~twice;
        while (lone != 0) {
            const int bit = std::countr_zero(lone);
            lone &= lone - 1;
            // A digit placed in a neighbour just now may have taken the cell's last one.
            const std::uint32_t digits = DigitsOf(places, band, bit);
            if (digits == 0 ||
                !PlaceAll(places, std::countr_zero(digits), band, BandCells{1} << bit)) {
                return false;
            }
        }
    }
    return true;
}

#if defined(__SSE2__) && !defined(CELLARITHMICS_SCALAR_PLACES)
// Of nine columns in four lanes, bit k of each stack from the one k + 1 along in that stack,
// round to its first: with NextInStack twice, each column sees the other two of its stack.
INLINED __m128i NextInStack(__m128i columns) {
    constexpr std::uint32_t LAST_OF_STACKS = 0444;
    return _mm_or_si128(
        _mm_and_si128(_mm_srli_epi32(columns, 1),
                      _mm_set1_epi32(static_cast<int>(ALL_COLUMNS & ~LAST_OF_STACKS))),
        _mm_and_si128(_mm_slli_epi32(columns, 2), _mm_set1_epi32(LAST_OF_STACKS)));
}

// ColumnsOf for four band words at once.
INLINED __m128i ColumnsOf(__m128i cells) {
    return _mm_and_si128(
        _mm_or_si128(_mm_or_si128(cells, _mm_srli_epi32(cells, 9)), _mm_srli_epi32(cells, 18)),
        _mm_set1_epi32(ALL_COLUMNS));
}

// Of `digits`, the ones whose columns tell something: a stack where a band has a column that no
// column-band pattern uses, or an open place alone in its column. Most follow-ups tell nothing,
// and here the words of four digits are looked at at once.
INLINED std::uint32_t ColumnsWorthFollowing(const DigitPlaces& places, std::uint32_t digits) {
    const __m128i rowCells = _mm_set1_epi32(ROW_CELLS);
    std::uint32_t worth = 0;
    for (std::size_t first = 0; first < DIGITS; first += 4) {
        if (((digits >> first) & 0xFU) == 0) continue;
        __m128i words[BANDS];
        __m128i columns[BANDS];
        __m128i next[BANDS];       // each column from the next in its stack
        __m128i afterNext[BANDS];  // and from the one after
        for (std::size_t b = 0; b < BANDS; ++b) {
            // The ninth digit alone in its lane, the others empty (they are not asked about).
            words[b] =
                first + 4 <= DIGITS
                    ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(&places.bands[b][first]))
                    : _mm_cvtsi32_si128(static_cast<int>(places.bands[b][DIGITS - 1]));
            columns[b] = ColumnsOf(words[b]);
            next[b] = NextInStack(columns[b]);
            afterNext[b] = NextInStack(next[b]);
        }
        __m128i telling = _mm_setzero_si128();
        for (std::size_t b = 0; b < BANDS; ++b) {
            const std::size_t one = (b + 1) % 3;
            const std::size_t two = (b + 2) % 3;
            // A column is usable when the other two bands can take the other two columns of its
            // stack, one each.
            const __m128i usable =
                _mm_and_si128(columns[b], _mm_or_si128(_mm_and_si128(next[one], afterNext[two]),
                                                       _mm_and_si128(afterNext[one], next[two])));
            const __m128i top = _mm_and_si128(words[b], rowCells);
            const __m128i middle = _mm_and_si128(_mm_srli_epi32(words[b], 9), rowCells);
            const __m128i bottom = _mm_srli_epi32(words[b], 18);
            const __m128i once =
                _mm_andnot_si128(_mm_and_si128(_mm_and_si128(top, middle), bottom),
                                 _mm_xor_si128(_mm_xor_si128(top, middle), bottom));
            const __m128i open = ColumnsOf(
                _mm_and_si128(words[b], _mm_set1_epi32(static_cast<int>(places.open[b]))));
            const __m128i alone = _mm_andnot_si128(_mm_or_si128(columns[one], columns[two]),
                                                   _mm_and_si128(once, open));
            telling = _mm_or_si128(telling, _mm_or_si128(_mm_xor_si128(usable, columns[b]), alone));
        }
        const int quiet =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(telling, _mm_setzero_si128())));
        worth |= (~static_cast<std::uint32_t>(quiet) & 0xFU) << first;
    }
    return digits & worth;
}
#endif

// Follows up the columns of `digits` (bit digit): what the column-band patterns of each stack
// leave, and the columns left with one open place. False when a digit cannot go into a stack
// at all.
INLINED bool FollowColumns(DigitPlaces& places, std::uint32_t digits) {
#if defined(__SSE2__) && !defined(CELLARITHMICS_SCALAR_PLACES)
    digits = ColumnsWorthFollowing(places, digits);
#endif
    while (digits != 0) {
        const int digit = std::countr_zero(digits);
        digits &= digits - 1;
        std::array<BandCells, BANDS> bands = {
            PlacesOf(places, digit, 0), PlacesOf(places, digit, 1), PlacesOf(places, digit, 2)};
        // A digit in all its nine cells has no columns left to follow.
        if (((bands[0] & places.open[0]) | (bands[1] & places.open[1]) |
             (bands[2] & places.open[2])) == 0) {
            continue;
        }
        std::array<std::uint32_t, BANDS> columns = {ColumnsOf(bands[0]), ColumnsOf(bands[1]),
                                                    ColumnsOf(bands[2])};
        std::array<std::uint32_t, BANDS> kept{};
        for (std::uint32_t stack = 0; stack < 9; stack += 3) {
            const std::uint32_t segments = ((columns[0] >> stack) & 7) |
                                           (((columns[1] >> stack) & 7) << 3) |
                                           (((columns[2] >> stack) & 7) << 6);
            const std::uint32_t usable = USABLE_SEGMENTS[segments];
            if (usable == 0) return false;
            for (std::size_t b = 0; b < BANDS; ++b) kept[b] |= ((usable >> (3 * b)) & 7) << stack;
        }
        for (int band = 0; band < BANDS; ++band) {
            const auto b = static_cast<std::size_t>(band);
            bands[b] &= CellsOfColumns(kept[b]);
            Narrow(places, digit, band, bands[b]);
            columns[b] = kept[b];
        }
        for (int band = 0; band < BANDS; ++band) {
            const auto b = static_cast<std::size_t>(band);
            const std::uint32_t alone = columns[b] & ~columns[(b + 1) % 3] & ~columns[(b + 2) % 3] &
                                        ColumnsOnce(bands[b]) &
                                        ColumnsOf(bands[b] & places.open[b]);
            if (alone != 0 &&
                !PlaceAll(places, digit, band, CellsOfColumns(alone) & bands[b] & places.open[b])) {
                return false;
            }
        }
    }
    return true;
}

// Which of nine masks have each bit: at least one, two, three and four of them. The masks
// are four at once, one in each 16-bit lane, so that one count serves four kinds of triad.
struct MaskCounts {
    std::uint64_t one = 0;
    std::uint64_t two = 0;
    std::uint64_t three = 0;
    std::uint64_t four = 0;

    void Add(std::uint64_t masks) {
        four |= three & masks;
        three |= two & masks;
        two |= one & masks;
        one |= masks;
    }
    std::uint64_t ExactlyThree() const { return three & ~four; }
};

// The lanes of MaskCounts that FollowTriads counts in, and one lane's nine bits.
enum TriadLane : std::uint8_t { REACH = 0, NEED = 16, REACH_DOWN = 32, NEED_DOWN = 48 };
constexpr std::uint32_t Lane(std::uint64_t masks, TriadLane lane) {
    return static_cast<std::uint32_t>(masks >> lane) & 0777;
}

// The cells of a horizontal triad (row r of a band, box k: bit 3r + k) and what a digit that
// must go into it keeps: all but the rest of its row and of its box.
constexpr BandCells TriadCells(int triad) {
    return BandCells{7} << (9 * (triad / 3) + 3 * (triad % 3));
}
constexpr BandCells TriadKeeps(int triad) {
    return (WHOLE_BAND & ~((ROW_CELLS << (9 * (triad / 3))) | BoxCells(triad % 3))) |
           TriadCells(triad);
}

// For a set of horizontal triads, the cells they cover; the cells a digit that must go into
// each of them cannot take (the rest of their rows and boxes); and for a set of columns of a
// band (a vertical triad each), the cells a digit that must go into each of them cannot take
// in the band (the rest of their boxes there).
template <typename CellsOfOne>
constexpr std::array<BandCells, 512> UnionOverSets(CellsOfOne cellsOfOne) {
    std::array<BandCells, 512> table{};
    for (std::uint32_t set = 0; set < 512; ++set) {
        for (int one = 0; one < 9; ++one) {
            if ((set >> one & 1U) != 0) table[set] |= cellsOfOne(one);
        }
    }
    return table;
}
constexpr std::array<BandCells, 512> TRIADS_CELLS = UnionOverSets(TriadCells);
constexpr std::array<BandCells, 512> TRIADS_BARRED =
    UnionOverSets([](int triad) { return WHOLE_BAND & ~TriadKeeps(triad); });
constexpr std::array<BandCells, 512> COLUMNS_BARRED =
    UnionOverSets([](int column) { return BoxCells(column / 3) & ~ColumnCells(column); });

// For nine bits in three lines of three (bit 3 x line + k), those alone in their line, and
// those alone in their line or alone among the bits k, k + 3 and k + 6.
constexpr std::array<std::uint16_t, 512> LONE_IN_LINE = [] {
    std::array<std::uint16_t, 512> table{};
    for (std::uint32_t bits = 0; bits < 512; ++bits) {
        for (std::uint32_t line = 0; line < 3; ++line) {
            const std::uint32_t three = (bits >> (3 * line)) & 7;
            if ((three & (three - 1)) == 0)
                table[bits] |= static_cast<std::uint16_t>(three << (3 * line));
        }
    }
    return table;
}();
constexpr std::array<std::uint16_t, 512> LONE_IN_LINE_OR_ACROSS = [] {
    std::array<std::uint16_t, 512> table{};
    for (std::uint32_t bits = 0; bits < 512; ++bits) {
        std::uint32_t lone = LONE_IN_LINE[bits];
        for (std::uint32_t k = 0; k < 3; ++k) {
            const std::uint32_t across = bits & (0111U << k);
            if ((across & (across - 1)) == 0) lone |= across;
        }
        table[bits] = static_cast<std::uint16_t>(lone);
    }
    return table;
}();

// Of a digit's triads in a band (bit 3 x row + box), the ones it cannot do without: the only
// one left in its row, or in its box.
std::uint32_t LoneTriads(std::uint32_t triads) { return LONE_IN_LINE_OR_ACROSS[triads]; }

// Of a digit's columns in a band, the ones it cannot do without: its only places in their
// column (it has none `elsewhere`, in the other bands), or the only column it has left in its
// box of the band.
std::uint32_t NeededColumns(std::uint32_t columns, std::uint32_t elsewhere) {
    return (columns & ~elsewhere) | LONE_IN_LINE[columns];
}

// Follows up the three cells of each row in each box (a horizontal triad) and of each column in
// each band (a vertical one) across digits: a triad's three cells hold three different digits,
// so a triad that only three digits can reach takes all three, and one that three digits
// cannot do without takes no other. False when a triad can have fewer or more than three.
INLINED bool FollowTriads(DigitPlaces& places) {
    std::array<std::array<std::uint32_t, DIGITS>, BANDS> columnsOf{};  // [band][digit]
    for (std::size_t band = 0; band < BANDS; ++band) {
        for (std::size_t digit = 0; digit < DIGITS; ++digit) {
            columnsOf[band][digit] = ColumnsOf(places.bands[band][digit]);
        }
    }
    for (int band = 0; band < BANDS; ++band) {
        // A triad whose cells all have their digits has nothing left to tell.
        const BandCells open = places.open[static_cast<std::size_t>(band)];
        if (open == 0) continue;
        const auto& words = places.bands[static_cast<std::size_t>(band)];
        std::array<std::uint32_t, DIGITS> across{};
        std::array<std::uint32_t, DIGITS> down{};
        MaskCounts counts;
        std::array<std::uint32_t, DIGITS> neededDown{};
        for (std::size_t digit = 0; digit < DIGITS; ++digit) {
            across[digit] = SegmentsOf(words[digit]);  // a horizontal triad is a row segment
            down[digit] = columnsOf[static_cast<std::size_t>(band)][digit];
            const std::uint32_t elsewhere =
                columnsOf[static_cast<std::size_t>((band + 1) % 3)][digit] |
                columnsOf[static_cast<std::size_t>((band + 2) % 3)][digit];
            neededDown[digit] = NeededColumns(down[digit], elsewhere);
            counts.Add(std::uint64_t{across[digit]} << REACH |
                       std::uint64_t{LoneTriads(across[digit])} << NEED |
                       std::uint64_t{down[digit]} << REACH_DOWN |
                       std::uint64_t{neededDown[digit]} << NEED_DOWN);
        }
        // Every triad is reached by three digits at least and needed by three at most.
        if (Lane(counts.three, REACH) != 0777 || Lane(counts.three, REACH_DOWN) != 0777 ||
            Lane(counts.four, NEED) != 0 || Lane(counts.four, NEED_DOWN) != 0) {
            return false;
        }
        const std::uint32_t openAcross = SegmentsOf(open);
        const std::uint32_t openDown = ColumnsOf(open);
        const std::uint64_t exactlyThree = counts.ExactlyThree();
        const std::uint32_t taken = Lane(exactlyThree, REACH) & openAcross;
        const std::uint32_t filled = Lane(exactlyThree, NEED) & openAcross;
        const std::uint32_t takenDown = Lane(exactlyThree, REACH_DOWN) & openDown;
        const std::uint32_t filledDown = Lane(exactlyThree, NEED_DOWN) & openDown;
        if ((taken | filled | takenDown | filledDown) == 0) continue;
        // Needs told before any place changes: places only go, so the three digits that need a
        // triad still do, and a fourth that comes to need it is a contradiction either way.
        for (int digit = 0; digit < DIGITS; ++digit) {
            const auto d = static_cast<std::size_t>(digit);
            const std::uint32_t columns = takenDown & down[d];
            const BandCells barred =
                TRIADS_BARRED[taken & across[d]] | TRIADS_CELLS[filled & ~LoneTriads(across[d])] |
                COLUMNS_BARRED[columns] | CellsOfColumns(filledDown & ~neededDown[d]);
            Narrow(places, digit, band, words[d] & ~barred);
            if (columns == 0) continue;
            for (int other = 0; other < BANDS; ++other) {
                if (other != band) {
                    Narrow(places, digit, other,
                           PlacesOf(places, digit, other) & ~CellsOfColumns(columns));
                }
            }
        }
    }
    return true;
}

// Whether every member of a group (up to 9) can be given a choice of its own from `options`
// (bit k: choice k); augmenting paths, as in any bipartite matching.
class Matching {
public:
    Matching(const std::array<std::uint32_t, 9>& options, int members)
        : options_(options), members_(members) {}

    bool Complete() {
        // Most members take a choice nobody holds yet; only the rest need a path.
        std::uint32_t held = 0;
        std::uint32_t waiting = 0;
        for (int member = 0; member < members_; ++member) {
            const std::uint32_t free = options_[static_cast<std::size_t>(member)] & ~held;
            if (free == 0) {
                waiting |= 1U << member;
                continue;
            }
            const int choice = std::countr_zero(free);
            held |= 1U << choice;
            holders_[static_cast<std::size_t>(choice)] = member;
        }
        for (; waiting != 0; waiting &= waiting - 1) {
            tried_ = 0;
            if (!Augment(std::countr_zero(waiting))) return false;
        }
        return true;
    }

private:
    bool Augment(int member) {
        std::uint32_t open = options_[static_cast<std::size_t>(member)] & ~tried_;
        while (open != 0) {
            const int choice = std::countr_zero(open);
            open &= open - 1;
            tried_ |= 1U << choice;
            int& holder = holders_[static_cast<std::size_t>(choice)];
            if (holder < 0 || Augment(holder)) {
                holder = member;
                return true;
            }
        }
        return false;
    }

    const std::array<std::uint32_t, 9>& options_;
    int members_;
    std::uint32_t tried_ = 0;
    std::array<int, 9> holders_{-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// For each cell of a band, its column (high four bits) and its row in the band (low four).
constexpr std::array<std::uint8_t, 27> COLUMN_SLOT = [] {
    std::array<std::uint8_t, 27> table{};
    for (std::uint32_t bit = 0; bit < 27; ++bit) {
        table[bit] = static_cast<std::uint8_t>((bit % 9) << 4 | bit / 9);
    }
    return table;
}();

// [band][value]: the cells that hold each value of a puzzle, 0 the blanks, and after the
// digits three words of none, so that the nine digits make three whole vectors of four.
using CellsOfValues = std::array<std::array<BandCells, DIGITS + 4>, BANDS>;

// The cells of each value of `puzzle` in `cellsOf`, which starts all 0; false when a cell
// holds more than 9.
bool FindValues(const PuzzleCells& puzzle, CellsOfValues& cellsOf) {
#if defined(__SSE2__) && !defined(CELLARITHMICS_SCALAR_PLACES)
    // A band's 27 cells as two vectors that overlap, cells 0 to 15 and 11 to 26, both within
    // the 81 cells in the last band too; each value compared with all of them at once.
    constexpr std::size_t SECOND = 11;
    const __m128i most = _mm_set1_epi8(DIGITS);
    for (std::size_t b = 0; b < BANDS; ++b) {
        const auto* const band = puzzle.data() + (27 * b);
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(band));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(band + SECOND));
        const __m128i inRange = _mm_and_si128(_mm_cmpeq_epi8(_mm_min_epu8(first, most), first),
                                              _mm_cmpeq_epi8(_mm_min_epu8(second, most), second));
        if (_mm_movemask_epi8(inRange) != 0xFFFF) return false;
        for (std::size_t value = 0; value <= DIGITS; ++value) {
            const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
            cellsOf[b][value] =
                static_cast<BandCells>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, wanted))) |
                static_cast<BandCells>(_mm_movemask_epi8(_mm_cmpeq_epi8(second, wanted))) << SECOND;
        }
    }
#else
    for (std::size_t index = 0; index < puzzle.size(); ++index) {
        const std::uint8_t value = puzzle[index];
        if (value > DIGITS) return false;
        cellsOf[index / 27][value] |= BandCells{1} << (index % 27);
    }
#endif
    return true;
}

#if defined(__SSE2__) && !defined(CELLARITHMICS_SCALAR_PLACES)
// Four digits at once, those from `first` on: what PlaceGivens says of each digit below.
bool PlaceFourDigits(const CellsOfValues& cellsOf, std::size_t first, DigitPlaces& places) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi32(1);
    // Plain arrays: std::array would drop the vector type's alignment attribute.
    __m128i givens[BANDS];
    __m128i peers[BANDS];
    __m128i columns[BANDS];
    __m128i clash = zero;
    for (std::size_t b = 0; b < BANDS; ++b) {
        givens[b] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&cellsOf[b][first + 1]));
        peers[b] = zero;
        for (int line = 0; line < 3; ++line) {
            const __m128i rowCells = _mm_set1_epi32(static_cast<int>(ROW_CELLS << (9 * line)));
            const __m128i boxCells = _mm_set1_epi32(static_cast<int>(BoxCells(line)));
            const __m128i row = _mm_and_si128(givens[b], rowCells);
            const __m128i box = _mm_and_si128(givens[b], boxCells);
            clash = _mm_or_si128(clash, _mm_or_si128(_mm_and_si128(row, _mm_sub_epi32(row, one)),
                                                     _mm_and_si128(box, _mm_sub_epi32(box, one))));
            peers[b] = _mm_or_si128(
                peers[b], _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi32(row, zero), rowCells),
                                       _mm_andnot_si128(_mm_cmpeq_epi32(box, zero), boxCells)));
        }
        columns[b] =
            _mm_and_si128(_mm_or_si128(_mm_or_si128(givens[b], _mm_srli_epi32(givens[b], 9)),
                                       _mm_srli_epi32(givens[b], 18)),
                          _mm_set1_epi32(static_cast<int>(ALL_COLUMNS)));
    }
    clash = _mm_or_si128(
        clash, _mm_or_si128(_mm_and_si128(columns[0], columns[1]),
                            _mm_and_si128(_mm_or_si128(columns[0], columns[1]), columns[2])));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(clash, zero)) != 0xFFFF) return false;
    const __m128i anyColumn = _mm_or_si128(_mm_or_si128(columns[0], columns[1]), columns[2]);
    const __m128i columnCells = _mm_or_si128(_mm_or_si128(anyColumn, _mm_slli_epi32(anyColumn, 9)),
                                             _mm_slli_epi32(anyColumn, 18));
    for (std::size_t b = 0; b < BANDS; ++b) {
        const __m128i open = _mm_set1_epi32(static_cast<int>(places.open[b]));
        const __m128i kept =
            _mm_or_si128(_mm_andnot_si128(_mm_or_si128(peers[b], columnCells), open), givens[b]);
        // The ninth digit's vector holds three words of none: only its first is stored.
        if (first + 4 <= DIGITS) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&places.bands[b][first]), kept);
        } else {
            places.bands[b][first] = static_cast<BandCells>(_mm_cvtsi128_si32(kept));
        }
    }
    return true;
}
#endif

// The open cells of `band` with exactly two digits left.
BandCells PairCells(const DigitPlaces& places, std::int32_t band) {
    const auto b = static_cast<std::size_t>(band);
    BandCells once = 0;
    BandCells twice = 0;
    BandCells thrice = 0;
    for (const BandCells digit : places.bands[b]) {
        thrice |= twice & digit;
        twice |= once & digit;
        once |= digit;
    }
    return places.open[b] & twice & ~thrice;
}

}  // namespace

bool StartPlaces(const PuzzleCells& puzzle, DigitPlaces& places) {
    return PlaceGivens(puzzle, places) && Settle(places);
}

bool PlaceGivens(const PuzzleCells& puzzle, DigitPlaces& places) {
    CellsOfValues cellsOf{};
    if (!FindValues(puzzle, cellsOf)) return false;
    for (std::size_t b = 0; b < BANDS; ++b) places.open[b] = cellsOf[b][0];
    places.changedWords = (1U << (BANDS * DIGITS)) - 1;
    // Each digit keeps the cells of its givens and loses every other given's cell and every
    // peer of its own; false when two of its givens are peers.
#if defined(__SSE2__) && !defined(CELLARITHMICS_SCALAR_PLACES)
    return PlaceFourDigits(cellsOf, 0, places) && PlaceFourDigits(cellsOf, 4, places) &&
           PlaceFourDigits(cellsOf, 8, places);
#else
    for (std::size_t digit = 0; digit < DIGITS; ++digit) {
        std::array<BandCells, BANDS> peers{};  // the cells of the rows and boxes with a given
        std::array<std::uint32_t, BANDS> columns{};
        // Not 0 when two givens share a row or a box, or a column (in a band it lies in a box).
        BandCells clash = 0;
        for (std::size_t b = 0; b < BANDS; ++b) {
            const BandCells givens = cellsOf[b][digit + 1];
            for (int line = 0; line < 3; ++line) {
                const BandCells rowCells = ROW_CELLS << (9 * line);
                const BandCells row = givens & rowCells;
                const BandCells box = givens & BoxCells(line);
                clash |= (row & (row - 1)) | (box & (box - 1));
                peers[b] |= (row != 0 ? rowCells : 0) | (box != 0 ? BoxCells(line) : 0);
            }
            columns[b] = ColumnsOf(givens);
        }
        clash |= (columns[0] & columns[1]) | ((columns[0] | columns[1]) & columns[2]);
        if (clash != 0) return false;
        const BandCells columnCells = CellsOfColumns(columns[0] | columns[1] | columns[2]);
        for (std::size_t b = 0; b < BANDS; ++b) {
            places.bands[b][digit] =
                (places.open[b] & ~(peers[b] | columnCells)) | cellsOf[b][digit + 1];
        }
    }
    return true;
#endif
}

bool Place(DigitPlaces& places, std::int32_t digit, std::int32_t band, std::int32_t bit) {
    return PlaceAll(places, digit, band, BandCells{1} << bit);
}

void KeepDigits(DigitPlaces& places, std::int32_t band, std::int32_t bit, std::uint32_t digits) {
    const BandCells cell = BandCells{1} << bit;
    for (int digit = 0; digit < DIGITS; ++digit) {
        const BandCells cells = PlacesOf(places, digit, band);
        if ((digits >> digit & 1U) == 0 && (cells & cell) != 0) {
            Narrow(places, digit, band, cells & ~cell);
        }
    }
}

WITH_NEWER_PROCESSORS
bool Settle(DigitPlaces& places, Triads triads) {
    // The digits whose places changed since their columns were last followed up: kept here,
    // not in `places`, so that marking a change stays one store.
    std::uint32_t columnsToFollow = 0;
    // The bands where a place changed since their cells were last looked at for a lone digit:
    // in any other, every open cell has two digits left or more.
    std::uint32_t bandsToLookAt = 0;
    for (;;) {
        while (places.changedWords != 0) {
            const int index = std::countr_zero(places.changedWords);
            places.changedWords &= places.changedWords - 1;
            columnsToFollow |= 1U << (index % DIGITS);
            bandsToLookAt |= 1U << (index / DIGITS);
            if (!FollowBand(places, index % DIGITS, index / DIGITS)) return false;
        }
        if (!PlaceLoneDigits(places, bandsToLookAt)) return false;
        bandsToLookAt = 0;
        if (places.changedWords != 0) continue;
        if (!FollowColumns(places, columnsToFollow)) return false;
        columnsToFollow = 0;
        if (places.changedWords != 0) continue;
        if (triads == Triads::FOLLOWED && !FollowTriads(places)) return false;
        if (places.changedWords == 0) return true;
    }
}

bool Probe(DigitPlaces& places) {
    // A cell tried since the position last lost a digit would hold all its digits again: the
    // passes after the first skip it. `narrowings` counts the losses, `tried` tells for each
    // cell after which of them it held.
    std::int32_t narrowings = 0;
    std::array<std::array<std::int32_t, 27>, BANDS> tried{};
    for (auto& band : tried) band.fill(-1);
    // The digits that a try which held placed in other open cells, [band][digit]: settling only
    // takes away, so a try that places less cannot meet a contradiction that the one which
    // placed it did not, and it is taken as held without a try of its own. Still taken so once
    // the position has lost a digit since, when it may no longer hold: a probe that misses a
    // contradiction only settles less, and the tries saved cost more than the few it misses.
    std::array<std::array<BandCells, DIGITS>, BANDS> held{};
    for (bool narrowed = true; narrowed;) {
        narrowed = false;
        for (int band = 0; band < BANDS; ++band) {
            const auto b = static_cast<std::size_t>(band);
            for (BandCells open = places.open[b]; open != 0; open &= open - 1) {
                const int bit = std::countr_zero(open);
                std::int32_t& heldAfter = tried[b][static_cast<std::size_t>(bit)];
                if (heldAfter == narrowings) continue;
                const std::uint32_t digits = DigitsOf(places, band, bit);
                std::uint32_t kept = 0;
                for (std::uint32_t left = digits; left != 0; left &= left - 1) {
                    const int digit = std::countr_zero(left);
                    if ((held[b][static_cast<std::size_t>(digit)] >> bit & 1U) != 0) {
                        kept |= 1U << digit;
                        continue;
                    }
                    DigitPlaces trial = places;
                    if (!Place(trial, digit, band, bit) || !Settle(trial)) continue;
                    kept |= 1U << digit;
                    for (std::size_t other = 0; other < BANDS; ++other) {
                        const BandCells placed = places.open[other] & ~trial.open[other];
                        for (std::size_t d = 0; d < DIGITS; ++d) {
                            held[other][d] |= placed & trial.bands[other][d];
                        }
                    }
                }
                if (kept == digits) {
                    heldAfter = narrowings;
                    continue;
                }
                if (kept == 0) return false;
                KeepDigits(places, band, bit, kept);
                if (!Settle(places, Triads::FOLLOWED)) return false;
                ++narrowings;
                narrowed = true;
            }
        }
    }
    return true;
}

WITH_NEWER_PROCESSORS
bool Matchable(const DigitPlaces& places, const DigitPlaces* since) {
    // The bands and the columns where a place changed since `since`: only their units can
    // have lost a matching.
    std::uint32_t changedBands = 0b111;
    std::uint32_t changedColumns = ALL_COLUMNS;
    if (since != nullptr) {
        changedBands = 0;
        changedColumns = 0;
        for (std::size_t band = 0; band < BANDS; ++band) {
            BandCells changed = places.open[band] ^ since->open[band];
            for (std::size_t digit = 0; digit < DIGITS; ++digit) {
                changed |= places.bands[band][digit] ^ since->bands[band][digit];
            }
            if (changed != 0) changedBands |= 1U << band;
            changedColumns |= ColumnsOf(changed);
        }
    }
    // Rows and boxes from the digits' side: each digit still to place there, with its open
    // cells as nine bits; a band's words read once for its three rows and boxes.
    for (std::size_t band = 0; band < BANDS; ++band) {
        const BandCells open = places.open[band];
        if (open == 0 || (changedBands >> band & 1U) == 0) continue;
        std::array<std::array<std::uint32_t, 9>, 3> inRow{};
        std::array<std::array<std::uint32_t, 9>, 3> inBox{};
        std::array<int, 3> rowMembers{};
        std::array<int, 3> boxMembers{};
        for (const BandCells digit : places.bands[band]) {
            const BandCells cells = digit & open;
            if (cells == 0) continue;
            for (std::size_t line = 0; line < 3; ++line) {
                const std::uint32_t row = (cells >> (9 * line)) & ROW_CELLS;
                if (row != 0) inRow[line][static_cast<std::size_t>(rowMembers[line]++)] = row;
                const BandCells shifted = cells >> (3 * line);
                const std::uint32_t box =
                    (shifted & 7) | ((shifted >> 6) & 070) | ((shifted >> 12) & 0700);
                if (box != 0) inBox[line][static_cast<std::size_t>(boxMembers[line]++)] = box;
            }
        }
        for (std::size_t line = 0; line < 3; ++line) {
            if (!Matching(inRow[line], rowMembers[line]).Complete()) return false;
            if (!Matching(inBox[line], boxMembers[line]).Complete()) return false;
        }
    }
    // Columns from the cells' side: each open cell with the digits it can still take.
    std::array<std::array<std::uint32_t, 9>, 9> digitsOf{};  // [column][row]
    for (std::size_t band = 0; band < BANDS; ++band) {
        for (std::uint32_t digit = 0; digit < DIGITS; ++digit) {
            for (BandCells cells =
                     places.bands[band][digit] & places.open[band] & CellsOfColumns(changedColumns);
                 cells != 0; cells &= cells - 1) {
                const std::uint8_t slot =
                    COLUMN_SLOT[static_cast<std::size_t>(std::countr_zero(cells))];
                digitsOf[slot >> 4][3 * band + (slot & 15U)] |= 1U << digit;
            }
        }
    }
    for (std::uint32_t columns = changedColumns; columns != 0; columns &= columns - 1) {
        const auto& column = digitsOf[static_cast<std::size_t>(std::countr_zero(columns))];
        std::array<std::uint32_t, 9> options{};
        int members = 0;
        for (const std::uint32_t digits : column) {
            if (digits != 0) options[static_cast<std::size_t>(members++)] = digits;
        }
        if (!Matching(options, members).Complete()) return false;
    }
    return true;
}

bool Solved(const DigitPlaces& places) {
    return (places.open[0] | places.open[1] | places.open[2]) == 0;
}

std::uint32_t DigitsOf(const DigitPlaces& places, std::int32_t band, std::int32_t bit) {
    std::uint32_t digits = 0;
    const auto& words = places.bands[static_cast<std::size_t>(band)];
    for (std::uint32_t digit = 0; digit < DIGITS; ++digit) {
        digits |= (words[digit] >> bit & 1U) << digit;
    }
    return digits;
}

BandCells CellsWithDigitCount(const DigitPlaces& places, std::int32_t band, std::int32_t count) {
    const auto b = static_cast<std::size_t>(band);
    // The count of each cell as four bit planes, added digit by digit.
    std::array<BandCells, 4> planes{};
    for (const BandCells digit : places.bands[b]) {
        BandCells carry = digit;
        for (BandCells& plane : planes) {
            const BandCells sum = plane ^ carry;
            carry &= plane;
            plane = sum;
        }
    }
    BandCells cells = places.open[b];
    for (std::size_t k = 0; k < planes.size(); ++k) {
        cells &= (count >> k & 1) != 0 ? planes[k] : ~planes[k];
    }
    return cells;
}

// The segments of a digit in a band (row r, box k: bit 3r + k) or in a stack (band r, column k
// of the stack: bit 3r + k): units 0 to 2 are the bands, 3 to 5 the stacks.
std::uint32_t UnitSegmentsOf(const DigitPlaces& places, int digit, int unit) {
    if (unit < BANDS) return SegmentsOf(PlacesOf(places, digit, unit));
    const int stack = 3 * (unit - BANDS);
    std::uint32_t segments = 0;
    for (int band = 0; band < BANDS; ++band) {
        segments |= ((ColumnsOf(PlacesOf(places, digit, band)) >> stack) & 7U) << (3 * band);
    }
    return segments;
}

PatternChoice FewestPatterns(const DigitPlaces& places, std::uint32_t draw) {
    // The band or stack with the fewest patterns left over all its digits: the most constrained
    // one, where a choice settles most.
    int unit = -1;
    int fewestInUnit = DIGITS * 6 + 1;
    for (int candidate = 0; candidate < BANDS + STACKS; ++candidate) {
        int total = 0;
        bool open = false;
        for (int digit = 0; digit < DIGITS; ++digit) {
            const int patterns = PATTERN_COUNT[UnitSegmentsOf(places, digit, candidate)];
            total += patterns;
            open = open || patterns >= 2;
        }
        if (open && total < fewestInUnit) {
            fewestInUnit = total;
            unit = candidate;
        }
    }
    PatternChoice choice;
    if (unit < 0) return choice;
    int fewest = 7;
    std::uint32_t fewestSegments = 0;
    for (int digit = 0; digit < DIGITS && fewest > 2; ++digit) {
        const std::uint32_t segments = UnitSegmentsOf(places, digit, unit);
        const int patterns = PATTERN_COUNT[segments];
        if (patterns < 2 || patterns >= fewest) continue;
        fewest = patterns;
        fewestSegments = segments;
        choice.digit = digit;
    }
    // Of the digit's rows (in a stack: bands) with two boxes (columns) left or more, and of the
    // ways to split a row's boxes in two, the ones `draw` picks; draw 0 picks the first row and
    // its first box.
    std::array<std::uint32_t, 3> rows{};
    std::uint32_t splitRows = 0;
    for (std::uint32_t row = 0; row < 3; ++row) {
        const std::uint32_t boxes = (fewestSegments >> (3 * row)) & 7;
        if ((boxes & (boxes - 1)) != 0) rows[splitRows++] = row;
    }
    const std::uint32_t row = rows[draw % splitRows];
    const std::uint32_t boxes = (fewestSegments >> (3 * row)) & 7;
    // The boxes of the row that one side of the split takes: a nonempty part of them, not all.
    std::array<std::uint32_t, 6> parts{};
    std::uint32_t partCount = 0;
    for (std::uint32_t part = 1; part < 7; ++part) {
        if ((part & ~boxes) == 0 && part != boxes) parts[partCount++] = part;
    }
    const std::uint32_t part = draw == 0 ? boxes & (~boxes + 1) : parts[(draw >> 8) % partCount];
    if (unit < BANDS) {
        choice.band = unit;
        choice.line = ROW_CELLS << (9 * row);
        choice.cut = PatternLine::BAND_ROW;
        for (std::uint32_t box = 0; box < 3; ++box) {
            if ((part >> box & 1U) != 0) choice.part |= BandCells{7} << (9 * row + 3 * box);
        }
    } else {
        // In a stack, the digit's place in the box of band `row` against the box's columns.
        const int stack = unit - BANDS;
        choice.band = static_cast<std::int32_t>(row);
        choice.line = BoxCells(stack);
        choice.cut = PatternLine::STACK_BOX;
        for (int column = 0; column < 3; ++column) {
            if ((part >> column & 1U) != 0) choice.part |= ColumnCells(3 * stack + column);
        }
    }
    return choice;
}

void KeepPlaces(DigitPlaces& places, std::int32_t digit, std::int32_t band, BandCells kept) {
    Narrow(places, digit, band, PlacesOf(places, digit, band) & kept);
}

WITH_HARDWARE_POPCOUNT
std::int32_t OpenPlaces(const DigitPlaces& places, std::int32_t digit) {
    std::int32_t count = 0;
    for (std::size_t band = 0; band < BANDS; ++band) {
        count +=
            std::popcount(places.bands[band][static_cast<std::size_t>(digit)] & places.open[band]);
    }
    return count;
}

WITH_HARDWARE_POPCOUNT
std::pair<std::int32_t, std::int32_t> BusiestPairCell(const DigitPlaces& places) {
    std::pair<std::int32_t, std::int32_t> busiest{-1, 0};
    int most = -1;
    for (int band = 0; band < BANDS; ++band) {
        for (BandCells pairs = PairCells(places, band); pairs != 0; pairs &= pairs - 1) {
            const int bit = std::countr_zero(pairs);
            int peers = std::popcount(places.open[static_cast<std::size_t>(band)] &
                                      ~PEERS_FREE[static_cast<std::size_t>(bit)]);
            for (int other = 0; other < BANDS; ++other) {
                if (other != band) {
                    peers += std::popcount(places.open[static_cast<std::size_t>(other)] &
                                           ColumnCells(bit % 9));
                }
            }
            if (peers > most) {
                most = peers;
                busiest = {band, bit};
            }
        }
    }
    return busiest;
}

PuzzleCells CellsOf(const DigitPlaces& places) {
    PuzzleCells cells{};
    for (int digit = 0; digit < DIGITS; ++digit) {
        for (int band = 0; band < BANDS; ++band) {
            BandCells placed = PlacesOf(places, digit, band);
            while (placed != 0) {
                const int bit = std::countr_zero(placed);
                placed &= placed - 1;
                cells[27 * static_cast<std::size_t>(band) + static_cast<std::size_t>(bit)] =
                    static_cast<std::uint8_t>(digit + 1);
            }
        }
    }
    return cells;
}
