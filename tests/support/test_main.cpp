#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/application.h"

// Every suite runs headless on the toolkit's offscreen platform, whatever the display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  ::testing::InitGoogleTest(&argc, argv);
  Application.Initialize(argc, argv);
  return RUN_ALL_TESTS();
}
