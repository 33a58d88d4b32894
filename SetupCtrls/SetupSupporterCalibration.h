#pragma once
// What the setup supporter's calibration cycle works with: the handler that reads one channel,
// and the views a step writes into.
#include "platform/stdctrls/StdCtrls.h"

#include <cstdint>

using TCalibEvent = std::function<String(TObject* Sender, std::uint8_t Channel, bool& ItsAllBad)>;

// A calibration view: each member names the place where the program keeps the object, which
// is looked up there at each use.
struct TChannelView {
    TStrings** TextView = nullptr;      // line n shows channel n
    TButton** RunButton = nullptr;      // given back its Start role when a run ends
    TControl** HiddenControl = nullptr; // hidden at the start of every step
};
