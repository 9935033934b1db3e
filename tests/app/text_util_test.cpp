/*
 * Checks NumberText against fixed strings: a blank stands in for the plus sign, no zero precedes
 * the point, and exponent form appears once a value needs more digits than its type keeps.
 */
#include "app/text_util.h"

#include <gtest/gtest.h>

namespace wayglow {
namespace {

TEST(NumberText, SingleAndDoubleForms) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.7f, " .7"},         {3800.0f, " 3800"},     {-1.0f, "-1"},          {0.0f, " 0"},
      {0.5f, " .5"},         {-0.25f, "-.25"},       {1234567.0f, " 1234567"}, {12345678.0f, " 1.234568E+07"},
      {0.0001f, " .0001"},   {0.00001f, " 1E-05"},   {2.675f, " 2.675"},     {100000.0f, " 100000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  // Double arguments keep up to fifteen significant digits, where the float cases above keep
  // seven.
  EXPECT_EQ(NumberText(0.1), " .1");
  EXPECT_EQ(NumberText(1.0 / 3.0), " .333333333333333");
  EXPECT_EQ(NumberText(1e15), " 1E+15");
  EXPECT_EQ(NumberText(-7), "-7");
}

}  // namespace
}  // namespace wayglow
