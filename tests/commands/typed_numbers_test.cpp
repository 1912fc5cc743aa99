/*
 * Tables of typed text pin down how number fields are read: a comma or a point marks the decimals,
 * blanks around the number are ignored, and text that is not wholly one number gives an empty
 * optional.
 */
#include "commands/typed_numbers.h"

#include <gtest/gtest.h>

#include <optional>

TEST(TypedNumbers, ADecimalCommaIsTheDecimalPoint) {
  const struct {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"1,5", 1.5},  {"1.5", 1.5}, {" -0,25 ", -0.25}, {"+3", 3.0}, {",5", 0.5},  {"7,", 7.0},   {"1,5e2", 150.0},
      {"2E-1", 0.2}, {"", {}},     {"  ", {}},         {"abc", {}}, {"1,5x", {}}, {"1 2", {}},   {"-", {}},
      {",", {}},     {"1e", {}},   {"inf", {}},        {"nan", {}}, {"0x10", {}}, {"1,2,3", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::typedNumber(c.text), c.number) << '"' << c.text << '"';
  EXPECT_EQ(platform::withDecimalPoint("1,5;2,25"), "1.5;2.25");
}

TEST(TypedNumbers, WholeNumbers) {
  const struct {
    const char* text;
    // Empty when refused: "2.0" is, although its value is whole, and so is 99999999999, too large
    // for a 32-bit int.
    std::optional<int> number;
  } cases[] = {
      {"12", 12}, {" -5 ", -5}, {"+7", 7}, {"2,5", {}}, {"2.0", {}}, {"", {}}, {"x1", {}}, {"99999999999", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::typedInteger(c.text), c.number) << '"' << c.text << '"';
}
