// Shared main() of every test program. On Windows the test programs change
// the user's registry and locale, so they run only under Wine.
#include <gtest/gtest.h>

#ifdef _WIN32
#include "support/wine_support.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  if (const int refused = qz::test::RefuseUnlessWine(qz::test::RunningUnderWine())) return refused;
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
