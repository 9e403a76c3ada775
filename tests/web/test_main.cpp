#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/application.h"

// The test page runs main once, to its end, and its exit status goes to the runner. Making a
// window gives the page a turn, which the page takes as main's return, so the end is an
// exit of its own.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize(argc, argv);
  std::exit(RUN_ALL_TESTS());
}
