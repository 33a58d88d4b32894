#pragma once
// Errors raised while a control paints carry the control's name, so that the report says what
// failed rather than only how.
#include "platform/controls/Controls.h"

class EPaintError : public Exception {
    using Exception::Exception;
};

// Call from a catch block: throws the error in flight as an EPaintError that names Control.
// One that already names a control (a child painting inside its parent) passes unchanged.
[[noreturn]] void RethrowAsPaintError(const TControl& Control);
