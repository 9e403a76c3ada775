// How the program presents itself to the desktop it runs on.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QWidget>

#include "program_fixture.h"

using DesktopIdentity = ProgramTest;

TEST_F(DesktopIdentity, TheProgramHasItsNameAndTheInstalledDesktopEntrysName) {
  EXPECT_EQ(QApplication::applicationName(), "Ferguson Curve");
  // The installed entry is share/applications/ferguson-curve.desktop.
  EXPECT_EQ(QGuiApplication::desktopFileName(), "ferguson-curve");
}

TEST_F(DesktopIdentity, BothWindowsCarryTheIconAtEverySize) {
  const QIcon Icon = QApplication::windowIcon();
  EXPECT_EQ(Icon.availableSizes(), (QList<QSize>{{48, 48}, {128, 128}, {256, 256}}));
  for (TForm* Form : std::initializer_list<TForm*>{Control_Panel, Draw2D})
    EXPECT_EQ(Form->Widget()->windowIcon().cacheKey(), Icon.cacheKey()) << Form->Name();
  // The drawing itself: the curve's blue and the tangents' red on white.
  const QImage Small = Icon.pixmap(48, 48).toImage();
  bool Blue = false, Red = false;
  for (int Y = 0; Y < Small.height(); ++Y)
    for (int X = 0; X < Small.width(); ++X) {
      const QColor C = Small.pixelColor(X, Y);
      Blue = Blue || (C.blue() > 150 && C.red() < 60 && C.green() < 60);
      Red = Red || (C.red() > 150 && C.blue() < 60 && C.green() < 60);
    }
  EXPECT_TRUE(Blue && Red) << "the icon shows no curve and tangents";
}
