/*
 * Turns an exit() in the middle of a test into exit code 1. A listener keeps a flag set from each
 * test's start to its end, and an exit handler reads it along with the process id stored at
 * registration.
 */
#include "early_exit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace {

bool InsideATest = false;
long MainProcess = 0;

class TTestWatch : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { InsideATest = true; }
  void OnTestEnd(const ::testing::TestInfo&) override { InsideATest = false; }
};

// A death test that forks runs on in a child process, whose end is its own.
void AtExit() {
  if (!InsideATest || getpid() != MainProcess) return;
  const ::testing::TestInfo* Test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::fprintf(stderr, "The process ended inside the test %s.%s.\n", Test ? Test->test_suite_name() : "?",
               Test ? Test->name() : "?");
  std::fflush(stderr);
  // Ends at once with the new code; calling exit() again from an exit handler is undefined.
  std::_Exit(1);
}

}  // namespace

void FailAnEndInsideATest(int Argc, char** Argv) {
  // The 31 characters are the flag's name without its value. InitGoogleTest removes the flags it
  // knows from Argv, so this has to be called before it.
  for (int K = 1; K < Argc; ++K)
    if (std::strncmp(Argv[K], "--gtest_internal_run_death_test", 31) == 0) return;
  MainProcess = getpid();
  ::testing::UnitTest::GetInstance()->listeners().Append(new TTestWatch);
  std::atexit(AtExit);
}
