#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/types.h"

class TForm;

// What a form class lets its description name: component fields to be filled with the
// components the description creates, and handler methods to be bound to events.
struct TPublishedField {
  std::string Name;
  // Stores the component into the field; false when it is not of the field's class.
  std::function<bool(TForm& Owner, TObject* Component)> Assign;
};

struct TPublishedHandler {
  using TNotify = std::function<void(TForm& Owner, TObject* Sender)>;
  using TMouse = std::function<void(TForm& Owner, TObject* Sender, TMouseButton, TShiftState, int, int)>;
  std::string Name;
  std::variant<TNotify, TMouse> Call;
};

struct TPublished {
  std::vector<TPublishedField> Fields;
  std::vector<TPublishedHandler> Handlers;
};

template <class TOwner, class TComponent>
TPublishedField PublishedField(std::string Name, TComponent* TOwner::*Member) {
  return {std::move(Name), [Member](TForm& Owner, TObject* Component) {
            auto* Typed = dynamic_cast<TComponent*>(Component);
            if (Typed == nullptr) return false;
            static_cast<TOwner&>(Owner).*Member = Typed;
            return true;
          }};
}

template <class TOwner>
TPublishedHandler PublishedHandler(std::string Name, void (TOwner::*Method)(TObject*)) {
  return {std::move(Name), TPublishedHandler::TNotify([Method](TForm& Owner, TObject* Sender) {
            (static_cast<TOwner&>(Owner).*Method)(Sender);
          })};
}

template <class TOwner>
TPublishedHandler PublishedHandler(std::string Name,
                                   void (TOwner::*Method)(TObject*, TMouseButton, TShiftState, int, int)) {
  return {std::move(Name),
          TPublishedHandler::TMouse([Method](TForm& Owner, TObject* Sender, TMouseButton Button,
                                              TShiftState Shift, int X, int Y) {
            (static_cast<TOwner&>(Owner).*Method)(Sender, Button, Shift, X, Y);
          })};
}
