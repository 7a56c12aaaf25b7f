// The balloon of a list row's tool-tip: the balloon's translucent box and its
// first line only, in white unless the line's colour codes say otherwise.
#pragma once
#include "ui/controls/UIBalloonText.h"

class UIToolTipBalloon : public UIBalloonText {
public:
    void OnDraw() override;
};
