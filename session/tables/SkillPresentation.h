// How a skill looks and sounds: the user's effect and state on use, and the
// stage the hit presentation plays on (the game tier gives the actors,
// effects, sounds and the game mode's calls).
#pragma once

// The game tier's actor, opaque here.
class SkillHitActor;

class SkillHitStage {
public:
    virtual ~SkillHitStage() = default;
    // Launches the effect on the actor; an effect handle, or -1 when none was made.
    virtual int LaunchEffect(SkillHitActor* on, int effectId) = 0;
    // AM_SET_TARGET_POS with the actor's position.
    virtual void SetTargetPos(int effect, SkillHitActor* of) = 0;
    // AM_SET_TARGET_POS with the vector (0, the actor's id, 0).
    virtual void SetTargetId(int effect, SkillHitActor* of) = 0;
    // AM_EFFECT_PRESET with the number.
    virtual void SetPreset(int effect, int value) = 0;
    virtual void PlayWave(const char* fileName) = 0;
    virtual void StartQuake() = 0;
    // The game mode's effect at the actor's position for a number of frames.
    virtual void AnchorEffect(int effectId, SkillHitActor* at, int frames) = 0;
    virtual bool HasEffect(SkillHitActor* actor, int effectId) = 0;
    // The player actor of the game mode's world, or null.
    virtual SkillHitActor* OwnActor() = 0;
    // A bullet from the user to the target's cell, then to its eight neighbours.
    virtual void LaunchCellBullets(SkillHitActor* from, SkillHitActor* target) = 0;
};

// first: the effect on the user when its hit is shown (-1 none); second: the
// state the user enters (-1 keeps it). Every id has an answer.
void GetSkillActionParams(int skillId, int& first, int& second);
