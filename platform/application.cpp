/*
 * Keeps the created forms in one list that owns them: Adopt appends and loads each, Run shows the
 * first before dispatching events, and Halt deletes them from the back before exiting.
 */
#include "platform/application.h"

#include <cstdio>
#include <cstdlib>

#include "platform/description.h"
#include "platform/modal_stand_in.h"
#include "platform/published.h"

TApplication Application;

std::string TApplication::Title() const { return "Ferguson Curve"; }

void TApplication::ShowException(const std::string& Message) {
  if (ErrorBoxStandIn()) {
    ErrorBoxStandIn()(Title(), Message);
  } else {
    ShowErrorBox(Message);
  }
}

void TApplication::Adopt(TForm* Form, const TFormDesc& Description, const TPublished& Published) {
  // Listed before loading, so code that Load runs can already find the form through Forms or
  // MainForm.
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
  // With no form created, the event loop still starts.
  if (MainForm() != nullptr) MainForm()->SetVisible(true);
  RunLoop();
}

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
