#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/win32/message_loop.h"
#include "program.h"

void ProcessPendingEvents() { ProcessPendingMessages(); }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize(argc, argv);
  return RUN_ALL_TESTS();
}
