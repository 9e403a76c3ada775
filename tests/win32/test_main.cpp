#include <gtest/gtest.h>
#include <windows.h>

#include "early_exit.h"
#include "platform/application.h"
#include "platform/win32/message_loop.h"
#include "program.h"

void ProcessPendingEvents() { ProcessPendingMessages(); }

// Wine hands a minimise or restore to the X window manager, which carries it out in its own
// time; half a second is long past that.
void LetTheWindowManagerCatchUp() {
  for (int K = 0; K < 25; ++K) {
    ProcessPendingMessages();
    Sleep(20);
  }
}

int main(int argc, char** argv) {
  FailAnEndInsideATest(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize(argc, argv);
  return RUN_ALL_TESTS();
}
