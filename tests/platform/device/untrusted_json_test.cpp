#include "platform/device/untrusted_json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "support/temp_dir.h"

namespace {

using device::JsonObjectFile;
using Status = JsonObjectFile::Status;

// Small limits, so the edges are cheap to reach: three levels, 32 KiB.
constexpr device::JsonLimits kLimits{32 * 1024, 3};

struct FileCase {
  const char* name;
  std::optional<std::string> contents;  // absent: no file; "<folder>": a folder in its place
  Status status;
  const char* error;  // a fragment of the reason, empty when read
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class UntrustedJsonFileTest : public ::testing::TestWithParam<FileCase> {
 protected:
  // A folder of its own: ctest runs the cases of this file side by side in separate processes.
  test_support::TempDir dir;
};

TEST_P(UntrustedJsonFileTest, ReadsOneObjectOrSaysWhyNot) {
  const FileCase& c = GetParam();
  const auto file = dir / "settings.json";
  if (c.contents == "<folder>")
    std::filesystem::create_directory(file);
  else if (c.contents)
    std::ofstream(file, std::ios::binary) << *c.contents;

  const JsonObjectFile read = device::ReadUntrustedJsonObjectFile(file, kLimits);
  EXPECT_EQ(read.status, c.status);
  EXPECT_EQ(read.object.has_value(), c.status == Status::Read);
  EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
  if (read.object) {
    EXPECT_EQ(read.object->at("a").dump(), "[[1]]");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UntrustedJsonFileTest,
    ::testing::Values(
        FileCase{"GoodAtTheDepthLimit", R"({"a": [[1]]})", Status::Read, ""},
        FileCase{"Missing", std::nullopt, Status::Missing, "no such file"},
        FileCase{"AFolder", "<folder>", Status::Unreadable, "not readable"},
        FileCase{"TooLarge", std::string(40000, ' ') + "{}", Status::TooLarge,
                 "40002 bytes, over the limit of 32768"},
        FileCase{"NotJson", R"({"a": )", Status::BadJson, "not valid JSON"},
        FileCase{"Empty", "", Status::BadJson, "not valid JSON"},
        FileCase{"OneLevelTooDeep", R"({"a": [[[1]]]})", Status::BadJson,
                 "nested deeper than 3 levels"},
        // Kept whole, this tree would overflow the stack when copied; it must never be built.
        FileCase{"TenThousandArrays", std::string(10000, '[') + std::string(10000, ']'),
                 Status::BadJson, "nested deeper than 3 levels"},
        FileCase{"NotAnObject", "[1, 2]", Status::BadJson, "a JSON array, not an object"}),
    [](const ::testing::TestParamInfo<FileCase>& row) { return std::string(row.param.name); });

TEST(UntrustedJsonTextTest, AnyValueParsesButOnlyAnObjectPassesAsOne) {
  std::string error = "left over";
  const auto value = device::ParseUntrustedJson("[1, 2]", kLimits, error);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->size(), 2u);
  EXPECT_EQ(error, "");
  EXPECT_FALSE(device::ParseUntrustedJsonObject("7", kLimits, error));
  EXPECT_EQ(error, "a JSON number, not an object");
  // Text over the limit is refused before it is parsed at all.
  EXPECT_FALSE(device::ParseUntrustedJson(std::string(40000, '['), kLimits, error));
  EXPECT_EQ(error, "40000 bytes, over the limit of 32768");
}

TEST(UntrustedJsonTextTest, Int32OnlyFromWholeNumbersInRange) {
  const struct {
    const char* json;
    std::optional<int> expected;
  } cases[] = {
      {"7", 7},
      {"-2147483648", -2147483647 - 1},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"1.9", std::nullopt},
      {"1e30", std::nullopt},
      {"\"14\"", std::nullopt},
      {"true", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(device::ReadJsonInt32(nlohmann::json::parse(c.json)), c.expected) << c.json;
}

}  // namespace
