#include <gtest/gtest.h>

#include "platform/application.h"

// The test page runs main once, to its end: its return is the program's exit, whose status
// the page hands on to the runner.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize(argc, argv);
  return RUN_ALL_TESTS();
}
