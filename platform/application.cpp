#include "platform/application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/description.h"
#include "platform/published.h"

TApplication Application;

namespace {

constexpr const char* ApplicationTitle = "Ferguson Curve";
// The name of the installed desktop entry and icon, so that a desktop shows the running
// windows under the entry they were started from.
constexpr const char* DesktopEntry = "ferguson-curve";

// Deliberately never destroyed: the toolkit goes with the process, so that ending the
// program from inside a handler never unwinds the event loop beneath it.
QApplication* Toolkit = nullptr;

}  // namespace

void TApplication::Initialize(int& Argc, char** Argv) {
  if (Toolkit != nullptr) return;
  Toolkit = new QApplication(Argc, Argv);
  QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QString::fromUtf8(DesktopEntry));
  // Compiled in, so the windows carry the icon whether the program runs installed or
  // straight from the build tree.
  QIcon Icon;
  for (const char* Size : {"48", "128", "256"})
    Icon.addFile(QStringLiteral(":/icons/ferguson-curve-%1.png").arg(QLatin1String(Size)));
  QApplication::setWindowIcon(Icon);
}

std::string TApplication::Title() const { return ApplicationTitle; }

void TApplication::Adopt(TForm* Form, const TFormDesc& Description, const TPublished& Published) {
  Forms_.push_back(Form);
  try {
    Form->Load(Description, Published);
  } catch (const EDescriptionError& Error) {
    std::fprintf(stderr, "ferguson-curve: %s\n", Error.what());
    ShowException(Error.what());
    std::exit(EXIT_FAILURE);
  }
}

void TApplication::Run() {
  if (MainForm() != nullptr) MainForm()->SetVisible(true);
  QApplication::exec();
}

void TApplication::Terminate() { QApplication::quit(); }

void TApplication::Halt() {
  DestroyForms();
  std::exit(EXIT_SUCCESS);
}

void TApplication::DestroyForms() {
  while (!Forms_.empty()) {
    delete Forms_.back();
    Forms_.pop_back();
  }
}

void TApplication::ShowException(const std::string& Message) {
  QMessageBox Box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle), QString::fromStdString(Message),
                  QMessageBox::Ok, QApplication::activeWindow());
  Box.exec();
}
