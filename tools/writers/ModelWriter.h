// Writes animated model files (the ".gr2" model format) and builds small
// sample models: a skinned column of two bones and its animations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/model/ModelFile.h"

std::vector<std::uint8_t> WriteModelFile(const ModelFile& file);

// A skinned column 2 x height x 0 units, two bones ("root" at the bottom,
// "top" half way up), a rigid square mesh named rigidName on the root bone,
// and one texture named texture (a colour map of 4 x 4, or none when empty).
ModelFile MakeSampleModel(const std::string& texture, const std::string& rigidName = "base");
// One animation of the sample skeleton of that height (the top bone half way
// up): the top bone turns by up to degrees about z over duration seconds and back.
ModelFile MakeSampleAnimation(float duration, float degrees, float height = 20.0f);
// Turns a model (and its animations) by the inverse of the turn about x a
// model is drawn with (a quarter turn, else half a turn), so that it stands as
// written once drawn. Bones must only be moved (rest matrices translations).
void TurnModelForDrawing(ModelFile& file, bool quarterTurn);
// The sample's model monster: a squat stone creature of boxes (legs on the
// root bone; body, arms and head on the top bone, so the skeleton's
// animations lean it), about 8 wide, 5 deep and 11 tall, textured from a
// small colour table named texture; its swaying stand animation in the same
// file, turned for drawing (half a turn). Its skeleton is the sample one of
// kSampleCreatureHeight: its other animations are MakeSampleAnimation's of that height.
constexpr float kSampleCreatureHeight = 10.0f;
ModelFile MakeSampleCreatureModel(const std::string& texture);
// The sample model with its swaying animation in the same file (a model file
// that is also its own stand animation), turned for drawing.
ModelFile MakeStandingSampleModel(const std::string& texture, const std::string& rigidName, bool quarterTurn);
