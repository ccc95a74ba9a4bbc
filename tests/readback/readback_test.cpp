// The JSON Lines and CSV writers' output read back by Python's own json and csv modules: every
// line and record of seeded random bytes, ill-formed UTF-8 and control bytes among them, must
// parse, decode as strict UTF-8 and give back the text it was written from.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/csv_text.h"
#include "app/json_text.h"
#include "tests/readback/random_bytes.h"

namespace {

using namespace std::string_literals;

// `text` between single quotes for sh, each quote in it closed, escaped and opened again.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    quoted += '\'';
    return quoted;
}

// What a run of a reader script gave: its exit status (-1 when it did not exit) and its
// standard output and error together.
struct ScriptRun {
    int status = -1;
    std::string output;
};

// Runs the reader script `script` of this folder with python3 on `arguments`.
ScriptRun RunReader(const std::string& script, const std::vector<std::string>& arguments) {
    std::string command = "python3 " + ShellQuoted(std::string(READBACK_SCRIPTS) + "/" + script);
    for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
    command += " 2>&1";
    ScriptRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        run.output = "popen failed for: " + command;
        return run;
    }
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, got);
    }
    const int ended = ::pclose(pipe);
    if (ended != -1 && WIFEXITED(ended)) run.status = WEXITSTATUS(ended);
    return run;
}

// Why a reader run failed, for the test's message.
std::string Failure(const ScriptRun& run) {
    std::string message = "exit status " + std::to_string(run.status) + ":\n" + run.output;
    if (run.status == 127)
        message += "\n(python3 is needed: scripts/install-deps.sh test installs it)";
    return message;
}

// A folder for one test's files, removed afterwards.
class Readback : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cellarithmics-readback-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        for (const std::string& file : files_) ::unlink(file.c_str());
        ::rmdir(folder_.c_str());
    }

    // Writes `bytes` into the file `name` of the folder and gives its path.
    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        files_.push_back(path);
        return path;
    }

    std::string folder_;
    std::vector<std::string> files_;
};

// The JSON line for `value`, the index-th: the value, a name made of it, a flag and a null.
void AppendJsonLine(std::string& lines, const std::string& value, std::int64_t index, bool valid) {
    JsonObject(lines)
        .String("value", value)
        .Integer("name " + value, index)
        .Boolean("valid", valid)
        .Null("nothing")
        .End();
}

// A line of read_json_lines.py's expectations: v or x, well-formed or maybe not, and the hex.
std::string JsonExpectation(const std::string& value, bool valid) {
    return std::string(valid ? "v:" : "x:") + Hex(value) + "\n";
}

TEST_F(Readback, PythonsJsonModuleReadsEveryLineBack) {
    std::mt19937_64 random(20240611);
    std::string lines;
    std::string expected;
    const std::vector<std::string> chosen = {
        "",
        "\0"s,
        "\x7F",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xC0\x80",
        "\xE2\x80\xA8\xC2\x85",
        "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64"};
    std::int64_t index = 0;
    for (const std::string& value : chosen) {
        AppendJsonLine(lines, value, index++, false);
        expected += JsonExpectation(value, false);
    }
    for (int line = 0; line < 4000; ++line) {
        const bool valid = line % 3 == 0;
        const std::string value = RandomBytes(random, !valid);
        AppendJsonLine(lines, value, index++, valid);
        expected += JsonExpectation(value, valid);
    }
    const ScriptRun run = RunReader("read_json_lines.py",
                                    {File("lines.jsonl", lines), File("expected.txt", expected)});
    EXPECT_EQ(run.status, 0) << Failure(run);
    std::cout << run.output;
}

TEST_F(Readback, JsonReaderTellsALineThatDiffers) {
    std::string lines;
    AppendJsonLine(lines, "same", 0, true);
    AppendJsonLine(lines, "a\xFF", 1, false);
    const std::string expected = JsonExpectation("same", true) + JsonExpectation("a", false);
    const ScriptRun run = RunReader("read_json_lines.py",
                                    {File("lines.jsonl", lines), File("expected.txt", expected)});
    EXPECT_EQ(run.status, 1) << Failure(run);
    EXPECT_NE(run.output.find("line 2"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("line 1:"), std::string::npos) << run.output;
}

// A line of read_csv_records.py's expectations: the hex of each field, joined by commas.
std::string CsvExpectation(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (&field != &fields.front()) line += ',';
        line += Hex(field);
    }
    return line + "\n";
}

TEST_F(Readback, PythonsCsvModuleReadsEveryRecordBack) {
    std::mt19937_64 random(20240612);
    std::string records;
    std::string expected;
    const std::vector<std::vector<std::string>> chosen = {{""},
                                                          {"", ""},
                                                          {" ", "\t"},
                                                          {"\"", "\"\""},
                                                          {"a\r", "\nb", "\r\n"},
                                                          {"\xC3\"", "\xE2\x82,"}};
    for (const std::vector<std::string>& fields : chosen) {
        CsvRecord record(records);
        for (const std::string& field : fields) record.Field(field);
        record.End();
        expected += CsvExpectation(fields);
    }
    for (std::int64_t index = 0; index < 3000; ++index) {
        std::vector<std::string> fields = {std::to_string(index)};
        CsvRecord record(records);
        record.Integer(index);
        const auto count = std::uniform_int_distribution<int>(0, 4)(random);
        for (int field = 0; field < count; ++field) {
            fields.push_back(RandomBytes(random, index % 3 != 0));
            record.Field(fields.back());
        }
        record.End();
        expected += CsvExpectation(fields);
    }
    const ScriptRun run = RunReader("read_csv_records.py",
                                    {File("records.csv", records), File("expected.txt", expected)});
    EXPECT_EQ(run.status, 0) << Failure(run);
    std::cout << run.output;
}

TEST_F(Readback, CsvReaderTellsARecordThatDiffers) {
    std::string records;
    CsvRecord(records).Field("a").Field("b,c").End();
    CsvRecord(records).Field("d\xFF").End();
    const std::string expected = CsvExpectation({"a", "b,c"}) + CsvExpectation({"d"});
    const ScriptRun run = RunReader("read_csv_records.py",
                                    {File("records.csv", records), File("expected.txt", expected)});
    EXPECT_EQ(run.status, 1) << Failure(run);
    EXPECT_NE(run.output.find("record 2"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("record 1:"), std::string::npos) << run.output;
}

}  // namespace
