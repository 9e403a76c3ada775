#pragma once

#include <QColor>
#include <memory>
#include <QPoint>
#include <QSize>
#include <string>
#include <vector>

#include "x_session.h"

// One build of the real program, started in an X session and driven as a user drives it:
// the Linux build, or the Windows build under Wine.
class TProgramUnderTest {
public:
  virtual ~TProgramUnderTest() = default;
  virtual std::string Name() const = 0;
  // Starts the program in X and waits for both its windows; false when they do not appear.
  virtual bool Start(TXSession& X) = 0;
  // Chooses Colour in the colour chooser that "Curve Color" has opened and confirms it,
  // or cancels; returns once the chooser has closed.
  virtual bool AnswerChooser(TXSession& X, const QColor& Colour, bool Confirm) = 0;
  // Confirms the chooser as it opened, without choosing.
  virtual bool ConfirmChooserUnchanged(TXSession& X) = 0;
  // Whatever the program leaves running once it has ended.
  virtual void CleanUp() {}

  unsigned long Panel = 0, Drawing = 0;
};

// The builds that this test binary can reach: always the Linux one, and the Windows one
// when it has been built beside it.
std::vector<std::string> BuildsUnderTest();
std::unique_ptr<TProgramUnderTest> MakeProgramUnderTest(const std::string& Name);
