// The second stat gauge of the character windows; it draws as UIStatGauge.
#pragma once
#include "ui/controls/UIStatGauge.h"

class UIStatGauge2 : public UIStatGauge {};
