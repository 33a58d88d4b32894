#pragma once
// The base of fonts, pens and brushes: a drawing attribute that reports its changes.
#include "platform/objects/Classes.h"

class TGraphicsObject : public TPersistent {
  public:
    TNotifyEvent OnChange;

  protected:
    void Changed() {
        if (OnChange) OnChange(this);
    }
};
