/*
 * Fills whole-degree tables once and answers look-ups by folding the degree into them; a look-up
 * made before InitTrigTables reads zeros.
 */
#include "engine/math/Trig.h"

#include <cmath>

float g_radianTable[361];
float g_sinTable[361];
float g_cosTable[361];
float g_negRadianTable[361];
float g_negSinTable[361];

void InitTrigTables() {
    for (int i = 0; i <= 360; ++i) {
        const float radian = static_cast<float>(i) * kPi * kInv180;
        g_radianTable[i] = radian;
        g_sinTable[i] = static_cast<float>(std::sin(radian));
        g_cosTable[i] = static_cast<float>(std::cos(radian));
        g_negRadianTable[i] = -radian;
        g_negSinTable[i] = -g_sinTable[i];
    }
}

namespace {

// Leaves 360 and -360 alone, hence the 361 entries; 725 folds to 5 and -725 to -5, whose sine
// comes from g_negSinTable[5].
int Fold(int degree) { return (degree > 360 || degree < -360) ? degree % 360 : degree; }

}  // namespace

float GetRadianByDegree(int degree) {
    const int d = Fold(degree);
    return d >= 0 ? g_radianTable[d] : g_negRadianTable[-d];
}

float GetSinByDegree(int degree) {
    const int d = Fold(degree);
    return d >= 0 ? g_sinTable[d] : g_negSinTable[-d];
}

float GetCosByDegree(int degree) {
    const int d = Fold(degree);
    return d >= 0 ? g_cosTable[d] : g_cosTable[-d];
}
