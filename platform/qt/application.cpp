#include "platform/application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "platform/qt/accessible_role.h"

namespace {

// The name of the installed desktop entry and icon, so that a desktop shows the running
// windows under the entry they were started from.
constexpr const char* DesktopEntry = "ferguson-curve";

// Deliberately never destroyed: the toolkit goes with the process, so that ending the
// program from inside a handler never unwinds the event loop beneath it.
QApplication* Toolkit = nullptr;

}  // namespace

void TApplication::Initialize(int& Argc, char** Argv) {
  if (Toolkit != nullptr) return;
  // A Wayland compositor puts new windows where it likes, but the two windows belong at
  // their places side by side; an X server (XWayland on a Wayland desktop) lets them open
  // there. So X is used wherever one is offered, unless the user chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", QByteArray("xcb"));
  Toolkit = new QApplication(Argc, Argv);
  QApplication::setApplicationName(QString::fromStdString(Title()));
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QString::fromUtf8(DesktopEntry));
  InstallAccessibleRoles();
  // Compiled in, so the windows carry the icon whether the program runs installed or
  // straight from the build tree.
  QIcon Icon;
  for (const char* Size : {"48", "128", "256"})
    Icon.addFile(QStringLiteral(":/icons/ferguson-curve-%1.png").arg(QLatin1String(Size)));
  QApplication::setWindowIcon(Icon);
}

void TApplication::RunLoop() { QApplication::exec(); }

void TApplication::Terminate() { QApplication::quit(); }

void TApplication::ShowErrorBox(const std::string& Message) {
  QMessageBox Box(QMessageBox::Critical, QString::fromStdString(Title()), QString::fromStdString(Message),
                  QMessageBox::Ok, QApplication::activeWindow());
  Box.exec();
}
