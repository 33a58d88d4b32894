/*
 * Rethrows the exception in flight with the failing control's name in front, which needs an active
 * catch block. An EPaintError is caught first and passes as it is, so the innermost control stays
 * named.
 */
#include "platform/controls/PaintError.h"

namespace {
String Describe(const TControl& Control) {
    const String cls = Control.ClassName();
    return Control.Name().empty() ? cls : Control.Name() + " (" + cls + ")";
}
} // namespace

void RethrowAsPaintError(const TControl& Control) {
    const String prefix = "Could not paint " + Describe(Control) + ": ";
    try {
        throw;
    } catch (const EPaintError&) {
        throw;
    } catch (const std::exception& e) {
        throw EPaintError(prefix + e.what());
    } catch (...) {
        throw EPaintError(prefix + "unknown error");
    }
}
