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
  void Initialize(int& Argc, char** Argv);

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
  // Asks the event loop to end.
  void Terminate();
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
  void ShowException(const std::string& Message);

  std::string Title() const;

private:
  void Adopt(TForm* Form, const struct TFormDesc& Description, const struct TPublished& Published);

  std::vector<TForm*> Forms_;
};

extern TApplication Application;
