/*
 * Deletes objects in two steps and rejects assignments that no derived class handled.
 */
#include "platform/Object.h"

void TObject::Free() {
    BeforeDestruction();
    delete this;
}

void TPersistent::Assign(const TPersistent& Source) {
    throw EConvertError(String("Cannot assign a ") + Source.ClassName() + " to a " + ClassName());
}
