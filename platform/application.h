#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/form.h"

// A window description that names something its class does not offer.
class EDescriptionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The program's one application object: the toolkit, the forms and the event loop.
class TApplication {
public:
  // Creates a form of class T from T's description into Ref. Ref holds the new object
  // before its construction begins, so that the creation handler and anything it calls
  // can already reach the form through it. The first form created is the main form.
  // A description that does not resolve stops the program with a message naming the name.
  template <class T>
  void CreateForm(T*& Ref) {
    void* Storage = ::operator new(sizeof(T));
    Ref = static_cast<T*>(Storage);
    T* Form = new (Storage) T();
    Adopt(Form, T::Description, T::Published());
  }

  TForm* MainForm() const { return Forms_.empty() ? nullptr : Forms_.front(); }
  // Every form created, in the order of creation.
  const std::vector<TForm*>& Forms() const { return Forms_; }

  // Shows the main form and dispatches events until Terminate.
  void Run();
  // Ends the program at once from anywhere, a handler included: the forms are destroyed
  // and the process exits with code 0, without returning to the event loop.
  [[noreturn]] void Halt();
  // Destroys every form, the last created first.
  void DestroyForms();

  // Runs a handler; an error escaping it is shown in an error message box instead of
  // reaching the event loop.
  template <class F>
  void Guard(F&& Handler) {
    try {
      Handler();
    } catch (const std::exception& Error) {
      ShowException(Error.what());
    } catch (...) {
      ShowException("An unknown error occurred.");
    }
  }

  std::string Title() const;
  // Shows Message in a modal error box titled Title() and waits until it is closed.
  void ShowException(const std::string& Message);

  // ---- What each backend provides (platform/<backend>/) ----
  // Starts the windowing system once, before the first form; later calls do nothing.
  void Initialize(int& Argc, char** Argv);
  // Asks the event loop to end; the handler that asks returns first.
  void Terminate();
  // The desktop's error box for Message, titled Title(), modal; waits until it is closed.
  void ShowErrorBox(const std::string& Message);

private:
  // Dispatches events until Terminate; where the system's loop cannot return to its
  // caller, it ends the program as Halt does.
  void RunLoop();

  void Adopt(TForm* Form, const struct TFormDesc& Description, const struct TPublished& Published);

  std::vector<TForm*> Forms_;
};

extern TApplication Application;
