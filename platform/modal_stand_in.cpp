#include "platform/modal_stand_in.h"

#include <utility>

namespace {

TChooserStandIn Chooser;
TErrorBoxStandIn ErrorBox;

}  // namespace

void SetChooserStandIn(TChooserStandIn StandIn) { Chooser = std::move(StandIn); }
const TChooserStandIn& ChooserStandIn() { return Chooser; }

void SetErrorBoxStandIn(TErrorBoxStandIn StandIn) { ErrorBox = std::move(StandIn); }
const TErrorBoxStandIn& ErrorBoxStandIn() { return ErrorBox; }
