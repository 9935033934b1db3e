#include "app/energy_form.h"

#include <gtest/gtest.h>

#include "app/app_state.h"

namespace wayglow {
namespace {

// The window's profile fields show the session's profile, take a new one
// only when it can be used, and leave the old one otherwise.
TEST(EnergyForm, ProfileFieldsCheckedBeforeTheyAreTaken) {
  AppState state;
  EnergyForm form;
  form.Open(state);
  EXPECT_EQ(form.HoursText, "4200");
  EXPECT_EQ(form.DimText, "");

  form.HoursText = " 2200 ";
  form.DimText = "0.5:2000, 30%:500";
  EXPECT_EQ(form.Apply(state), "");
  EXPECT_EQ(state.Profile.FullPowerHours, 2200.0f);
  ASSERT_EQ(state.Profile.Dimmed.size(), 2u);
  form.Open(state);
  EXPECT_EQ(form.DimText, "0.5:2000, 0.3:500");

  for (const auto& [hours, dim, message] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"all night", "", "must be a number"},
           {"4200", "0.5", "Dimmed periods are FRACTION:HOURS"},
           {"8000", "0.5:1000", "more than the 8760 of a year"}}) {
    form.HoursText = hours;
    form.DimText = dim;
    EXPECT_NE(form.Apply(state).find(message), std::string::npos) << hours << " " << dim;
    EXPECT_EQ(state.Profile.FullPowerHours, 2200.0f);
  }
}

}  // namespace
}  // namespace wayglow
