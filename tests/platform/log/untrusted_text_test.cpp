// Outside text in a log line: it may not forge a line, drive the terminal or flood the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "support/log_lines.h"

namespace {

// One outside text and the form it must take in the log.
struct HostileCase {
  // Also becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
  // underscores, and no duplicates.
  const char* what;
  // A std::string and not a char pointer, so that the Nul case can carry a zero byte in its
  // middle.
  std::string text;
  std::string logged;  // what lands between the quotes of the log line
};

// GoogleTest calls this to print a parameter; the short label keeps a mebibyte of text out of the
// test output.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.what; }

// Repeats pieces of several bytes, such as a two-byte letter or an escape, which the string
// constructor for a single repeated char cannot do.
std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out.append(piece);
  return out;
}

class UntrustedTextTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(UntrustedTextTest, StaysOnOneLineWithoutControlsAndWithinItsLimit) {
  const HostileCase& c = GetParam();
  game_log::SetConsoleEnabled(false);
  game_log::LogCapture log;
  game_log::Errorf("OpenURL: refused \"{}\"", game_log::Untrusted(c.text));
  game_log::SetConsoleEnabled(true);

  const std::vector<std::string> lines = log.Texts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "OpenURL: refused \"" + c.logged + "\"");
  EXPECT_EQ(test_support::LineWithControlBytes(lines), std::nullopt);
  // 256 bytes for the text, and 64 that leave room for the words around it and the note about the
  // cut. The longest note here, "... (1048576 bytes)", takes 19.
  EXPECT_LE(lines[0].size(), 256u + 64u);
}

const std::string kMiB(1 << 20, 'a');

// The limit counts the escaped output, while the note gives the size of the original. In
// CutBetweenEscapes "a" and 63 escapes of four characters make 253; one more would make 257 and
// pass 256, so the cut falls before it, and the note says 101 bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, UntrustedTextTest,
    ::testing::Values(
        HostileCase{"ForgedLine", "x\n12:00:00.000 E store: progress wiped",
                    "x\\n12:00:00.000 E store: progress wiped"},
        HostileCase{"Escape", "\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        HostileCase{"CarriageReturn", "ok\rERROR", "ok\\rERROR"},
        HostileCase{"Backspace", "abc\b\b\bxyz", "abc\\x08\\x08\\x08xyz"},
        HostileCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
        HostileCase{"TabAndDelete", "a\tb\x7f", "a\\tb\\x7f"},
        // A doubled backslash keeps a text "\n" from passing for an escaped newline.
        HostileCase{"Backslash", "C:\\new", "C:\\\\new"},
        HostileCase{"C1Controls", "\xc2\x9b[2J \xc2\x85", "\\u009b[2J \\u0085"},
        HostileCase{"LineSeparators", "a\xe2\x80\xa8 b\xe2\x80\xa9", "a\\u2028 b\\u2029"},
        HostileCase{"BytesThatAreNotUtf8", "\x9b \xc0\x8a \xed\xa0\x80 \xff \xe3\x81",
                    "\\x9b \\xc0\\x8a \\xed\\xa0\\x80 \\xff \\xe3\\x81"},
        HostileCase{"PlayerTextPasses", "Mia \xc3\x9f \xf0\x9f\x91\x91 \xe3\x81\x8b\xe3\x81\xbf",
                    "Mia \xc3\x9f \xf0\x9f\x91\x91 \xe3\x81\x8b\xe3\x81\xbf"},
        HostileCase{"OneMebibyte", kMiB, std::string(256, 'a') + "... (1048576 bytes)"},
        HostileCase{"OneMebibyteOfNewlines", std::string(1 << 20, '\n'),
                    Repeat("\\n", 128) + "... (1048576 bytes)"},
        // The cut never splits a letter or an escape.
        HostileCase{"CutBetweenLetters", Repeat("\xc3\xa9", 200),
                    Repeat("\xc3\xa9", 128) + "... (400 bytes)"},
        HostileCase{"CutBetweenEscapes", "a" + std::string(100, '\x1b'),
                    "a" + Repeat("\\x1b", 63) + "... (101 bytes)"},
        HostileCase{"Empty", "", ""}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(UntrustedText, TakesTheLimitOfTheCaller) {
  EXPECT_EQ(game_log::Untrusted("com.maker.app", 5), "com.m... (13 bytes)");
  // A text exactly as long as the limit is not cut and gets no note.
  EXPECT_EQ(game_log::Untrusted("com.maker.app", 13), "com.maker.app");
  // The escaped newline needs two characters and the limit allows one, so nothing but the note is
  // left.
  EXPECT_EQ(game_log::Untrusted("\n", 1), "... (1 bytes)");
}

}  // namespace
