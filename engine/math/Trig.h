// Whole-degree radian, sine and cosine tables (0..360) and their look-ups.
#pragma once

// Degrees become radians as degrees x kPi x kInv180, rounded to a float.
constexpr float kPi = 3.141592f;
constexpr float kInv180 = 0.0055555557f;

extern float g_radianTable[361];
extern float g_sinTable[361];
extern float g_cosTable[361];
extern float g_negRadianTable[361];
extern float g_negSinTable[361];

// Fills the tables; called once at start-up before any look-up.
void InitTrigTables();

// Degrees beyond +-360 fold to the remainder with the sign of the degree;
// negative degrees read the negated tables (cosine is even).
float GetRadianByDegree(int degree);
float GetSinByDegree(int degree);
float GetCosByDegree(int degree);
