#include "platform/application.h"

#include "platform/web/web_element.h"

namespace {

bool Terminating = false;

}  // namespace

void TApplication::Initialize(int&, char**) { fc_init(Title().c_str()); }

// The page gives the program no loop of its own: each wait hands the page back until an
// event comes (Asyncify), so events are still dispatched here one at a time. By then the
// page has long taken main's first wait as its return, so what follows main's own Run
// would end nothing: the end of the loop ends the program here, as main would, with
// the forms destroyed and exit code 0.
void TApplication::RunLoop() {
  while (!Terminating) {
    TWebEvent Event{};
    fc_next_event(&Event);
    DispatchWebEvent(Event);
  }
  Halt();
}

void TApplication::Terminate() { Terminating = true; }

void TApplication::ShowErrorBox(const std::string& Message) { fc_message_box(Title().c_str(), Message.c_str()); }
