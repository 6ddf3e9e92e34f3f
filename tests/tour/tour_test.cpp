// The committed pictures of docs/tour/ are the screens the program shows
// now: a change that alters what the user sees fails here until the tour
// is drawn again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "generators/tour/tour_shots.h"
#include "tests/support/param_names.h"
#include "tests/support/temp_folder.h"

namespace {

const std::filesystem::path kTour = PINTAVELOZ_TOUR_FOLDER;
constexpr const char* kRefresh =
    "; draw the tour again with `cmake --build BUILD --target tour` and commit docs/tour/";

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TourShot : public testing::TestWithParam<tour::Shot> {};

// Catches a committed picture that no longer shows what the program draws,
// and a shot whose script no longer reaches the screen it was written for
// (the program ends early, or never asks for the input the script ends on).
TEST_P(TourShot, MatchesTheCommittedPicture) {
  const tour::Shot& shot = GetParam();
  const testing_support::TempFolder out;
  const std::filesystem::path drawn = out.path() / (std::string(shot.name) + ".png");
  ASSERT_EQ(tour::RenderShot(shot, PINTAVELOZ_ICON_SHEET, drawn), "");
  const std::filesystem::path committed = kTour / drawn.filename();
  ASSERT_TRUE(std::filesystem::exists(committed)) << committed << " is missing" << kRefresh;
  EXPECT_TRUE(ReadAll(drawn) == ReadAll(committed)) << committed << " is out of date" << kRefresh;
}

// The same script draws the same bytes: the tour does not change on its
// own from one build to the next.
TEST_P(TourShot, IsTheSameOnEveryRun) {
  const tour::Shot& shot = GetParam();
  const testing_support::TempFolder out;
  ASSERT_EQ(tour::RenderShot(shot, PINTAVELOZ_ICON_SHEET, out.path() / "a.png"), "");
  ASSERT_EQ(tour::RenderShot(shot, PINTAVELOZ_ICON_SHEET, out.path() / "b.png"), "");
  EXPECT_TRUE(ReadAll(out.path() / "a.png") == ReadAll(out.path() / "b.png"));
}

std::string ShotName(const testing::TestParamInfo<tour::Shot>& info) {
  return testing_support::CaseName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Tour, TourShot,
                         testing::ValuesIn(tour::Shots().begin(), tour::Shots().end()), ShotName);

// Catches a page that lists other shots than the pictures, and pictures
// left behind by shots taken out of the tour.
TEST(TourPage, ListsExactlyTheCommittedPictures) {
  EXPECT_EQ(ReadAll(kTour / "README.md"), tour::TourPage()) << "docs/tour/README.md" << kRefresh;
  std::set<std::string> shots;
  for (const tour::Shot& shot : tour::Shots()) shots.insert(std::string(shot.name) + ".png");
  std::set<std::string> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(kTour)) {
    if (entry.path().extension() == ".png") pictures.insert(entry.path().filename().string());
  }
  EXPECT_EQ(pictures, shots) << kRefresh;
}

}  // namespace
